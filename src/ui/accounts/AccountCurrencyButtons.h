#pragma once

#include "money/CurrencyInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;

// The currencies an account form offers, one button each. The buttons are made again only when
// the codes shown or the language change, so a button keeps its focus while the user picks.
class AccountCurrencyButtons
{
public:
    // Makes and places the button of one code; `index` counts the buttons made before it.
    using Make = std::function<QAbstractButton *(const QString &code, qsizetype index)>;

    void show(const QList<CurrencyInfo> &shown, const QString &locale, const Make &make);
    // Calls `visit` with each button and its code, in order.
    void forEach(const std::function<void(QAbstractButton *, const QString &code)> &visit) const;
    // The button of a code, or null when the list does not show it.
    [[nodiscard]] QAbstractButton *button(const QString &code) const;

private:
    QList<QAbstractButton *> m_buttons;
    QStringList m_codes;
    QString m_locale;
};
