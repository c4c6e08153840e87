#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QVariantAnimation>

// The circular new-entry button: a plus on the creation fill, Ctrl+N, its title as tooltip and
// accessible name. A disabled button ignores the shortcut.
class LedgerCornerEntryButton : public QPushButton
{
    Q_OBJECT

public:
    explicit LedgerCornerEntryButton(const QString &title, QWidget *parent = nullptr);
    void setTitle(const QString &title);

protected:
    bool hitButton(const QPoint &position) const override;

private:
    void animatePress(bool down);

    QVariantAnimation m_press;
};

// A section tab: a checkable button whose long title wraps instead of being cut. Drawn by
// LedgerStyle::drawSectionTab.
class LedgerSectionTab : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LedgerSectionTab(const QString &title, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
