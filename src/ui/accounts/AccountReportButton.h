#pragma once

#include <QPushButton>

// The report button of a currency row: the currency's name, then its balance and a chevron,
// side by side while they fit and the balance under the name when they do not. A push button
// sizes itself by its own text, never by the layout of what it holds, so this one asks that
// layout; its height follows its width and is never below 44 points.
class AccountReportButton : public QPushButton
{
    Q_OBJECT

public:
    AccountReportButton(QWidget *currency, QWidget *balance, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
};
