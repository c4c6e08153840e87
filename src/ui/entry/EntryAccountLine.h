#pragma once

#include <QLayout>

class QLabel;

// The account line of the single-account money panel: the caption, the account chooser and the
// available balance on one line while they fit the width, the balance against the trailing
// edge; otherwise the chooser above the balance, without the caption, the chooser's name
// wrapping within the width. A hidden balance takes no room.
class EntryAccountLine : public QLayout
{
public:
    EntryAccountLine(QLabel *caption, QWidget *chooser, QLabel *available, QWidget *parent);
    ~EntryAccountLine() override;

    static constexpr int kSpacing = 8;
    static constexpr int kStackedSpacing = 2;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

    // Whether the three stand on one line at `width`.
    [[nodiscard]] bool fitsOnOneLine(int width) const;

private:
    [[nodiscard]] bool showsAvailable() const;
    // The one-line height of the line, each part at its own one-line width.
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] int stackedHeight(int width) const;

    QLabel *m_caption;
    QWidget *m_chooser;
    QLabel *m_available;
    QList<QLayoutItem *> m_items;
};
