/*
 * Keeps a set of currency buttons in step with a list of codes, replacing all of them or none. The
 * button and code lists run parallel: show() rewrites both together, and the lookups pair them by
 * index.
 */
#include "accounts/AccountCurrencyButtons.h"

#include <QAbstractButton>
#include <QLayout>

void AccountCurrencyButtons::show(const QList<CurrencyInfo> &shown, const QString &locale,
                                  const Make &make)
{
    QStringList codes;
    for (const CurrencyInfo &currency : shown)
        codes.append(currency.code);
    // Order counts, so the same codes rearranged are made again, while a different `make` alone
    // changes nothing.
    if (codes == m_codes && locale == m_locale)
        return;
    // A button may be made again from inside its own signal: the old ones go later.
    for (QAbstractButton *button : m_buttons) {
        // deleteLater() acts only after this call, so the old button leaves its layout now to free
        // its place for the new ones.
        if (QWidget *holder = button->parentWidget(); holder && holder->layout())
            holder->layout()->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    m_codes = codes;
    m_locale = locale;
    for (const QString &code : codes)
        m_buttons.append(make(code, m_buttons.size()));
}

void AccountCurrencyButtons::forEach(
    const std::function<void(QAbstractButton *, const QString &code)> &visit) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        visit(m_buttons.at(i), m_codes.at(i));
}

QAbstractButton *AccountCurrencyButtons::button(const QString &code) const
{
    const qsizetype index = m_codes.indexOf(code);
    return index >= 0 ? m_buttons.at(index) : nullptr;
}
