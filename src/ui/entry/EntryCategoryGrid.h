#pragma once

#include "model/Category.h"

#include <QAbstractButton>
#include <QMap>
#include <QWidget>

#include <functional>

class LedgerAdaptiveGridLayout;

// One category tile: its symbol over its label, in the kind's colour with a tinted background and
// a border while chosen, in ink otherwise. A click chooses it; its context menu pins or unpins it.
class EntryCategoryTile : public QAbstractButton
{
    Q_OBJECT

public:
    EntryCategoryTile(const Category &category, const QString &label, QWidget *parent = nullptr);

    [[nodiscard]] const QString &categoryID() const { return m_category.id; }
    void setChosen(bool chosen);
    [[nodiscard]] bool isChosen() const { return m_chosen; }
    void setPinned(bool pinned) { m_pinned = pinned; }
    [[nodiscard]] bool isPinned() const { return m_pinned; }
    void setKindColor(const QColor &color);
    void setLabelSize(double points);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

signals:
    void pinRequested(const QString &categoryID);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The chosen state comes from the form only; a click never toggles it.
    void nextCheckState() override { }
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] QFont labelFont() const;
    [[nodiscard]] int symbolSize() const;

    Category m_category;
    QColor m_kindColor;
    double m_labelSize = 12;
    bool m_chosen = false;
    bool m_pinned = false;
    QString m_locale;
    friend class EntryCategoryGrid;
};

// The member's categories of one kind as a grid of tiles. It reports choices and pin gestures
// and changes nothing itself.
class EntryCategoryGrid : public QWidget
{
    Q_OBJECT

public:
    explicit EntryCategoryGrid(QWidget *parent = nullptr);

    // Rebuilds the tiles only when the categories or their labels changed.
    void setCategories(const QList<Category> &categories, const QMap<QString, QString> &labels,
                       const QString &locale);
    void setSelection(const QString &selectedID, const QList<QString> &pinnedIDs);
    void setKindColors(const std::function<QColor(const QString &kind)> &color);

    [[nodiscard]] QList<EntryCategoryTile *> tiles() const { return m_tiles; }
    [[nodiscard]] EntryCategoryTile *tile(const QString &categoryID) const;
    // The minimum cell width of the current labels.
    [[nodiscard]] double cellWidth() const { return m_cellWidth; }

signals:
    void categoryChosen(const QString &categoryID);
    void pinRequested(const QString &categoryID);

private:
    LedgerAdaptiveGridLayout *m_layout;
    QList<EntryCategoryTile *> m_tiles;
    QList<Category> m_categories;
    QMap<QString, QString> m_labels;
    QString m_locale;
    double m_cellWidth = 60;
};
