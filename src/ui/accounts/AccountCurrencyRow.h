#pragma once

#include <QAbstractButton>

class LedgerWrappingLabel;

// One currency of the multi-currency list: its chosen or empty circle, then its name in the
// subheadline size, wrapping within the cell the grid gives it; at least 44 points high, the
// whole row the hit area. The name is the row's accessible name.
class AccountCurrencyRow : public QAbstractButton
{
    Q_OBJECT

public:
    AccountCurrencyRow(const QString &title, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRect titleRect(const QRect &row) const;

    LedgerWrappingLabel *m_title;
};
