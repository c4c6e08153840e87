/*
 * Builds a button that names the chosen currency and opens a menu of the offered ones. The
 * constructor does the whole set-up from its arguments, and the selection is not changed
 * afterwards. A pick runs from the menu through picked(), which restores the check marks and then
 * calls the caller's function.
 */
#include "dashboard/DashboardCurrencyStrip.h"

#include "dashboard/DashboardCopy.h"
#include "foundation/ButtonMenu.h"
#include "ledger/LedgerRowViews.h"
#include "shared/EntryWords.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>

namespace {

constexpr int kStripPadding = 6;

} // namespace

// Members are initialised in the order the class declares them, so m_selected and m_locale must
// stay declared before m_label, which is built from them.
DashboardCurrencyStrip::DashboardCurrencyStrip(QList<DashboardCurrencySummary> rows,
                                               QString selected, QString locale, Choose choose,
                                               QWidget *parent)
    : LedgerMenuButton(parent), m_rows(std::move(rows)), m_selected(std::move(selected)),
      m_locale(std::move(locale)), m_choose(std::move(choose)),
      m_label(new LedgerFilterLabel(DashboardCopy::currencyChoice(m_selected, m_locale), this))
{
    setObjectName(QStringLiteral("currencyStrip"));
    // The label covers the button's face, so it must let the pointer through to the button
    // beneath.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kStripPadding, 0, kStripPadding, 0);
    layout->addWidget(m_label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    const QString pickerTitle = DashboardCopy::text(QStringLiteral("analysisCurrency"), m_locale);
    auto *menu = new QMenu(this);
    menu->setTitle(pickerTitle);
    menu->setAccessibleName(pickerTitle);
    menu->addSection(pickerTitle);
    QStringList titles;
    QStringList values;
    // The two lists are filled in step: the title at one index belongs to the code at the same
    // index.
    for (const DashboardCurrencySummary &row : m_rows) {
        titles.append(EntryWords::currency(row.currency, m_locale));
        values.append(row.currency);
    }
    m_choices = LedgerMenuButton::addChoices(menu, titles, values, m_selected,
                                             [this](const QString &code) { picked(code); });
    ButtonMenu::attach(this, menu);

    setToolTip(title());
    setAccessibleName(DashboardCopy::stripAccessibleName(m_selected, m_locale));
    setAccessibleDescription(DashboardCopy::text(QStringLiteral("chooseCurrency"), m_locale));
    // Nothing to pick from: the strip still names the choice but cannot open.
    setEnabled(!m_rows.isEmpty());
}

QString DashboardCurrencyStrip::title() const
{
    return m_label->title();
}

QSize DashboardCurrencyStrip::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    // The padding counts once per side, matching the layout's margins: a label 100 wide gives a
    // hint of 112.
    return { label.width() + 2 * kStripPadding, label.height() };
}

QSize DashboardCurrencyStrip::minimumSizeHint() const
{
    const QSize label = m_label->minimumSizeHint();
    return { label.width() + 2 * kStripPadding, label.height() };
}

void DashboardCurrencyStrip::picked(const QString &currency)
{
    // The marks go back before the callback runs, because the caller may answer it by replacing
    // this strip.
    showSelected();
    if (m_choose)
        m_choose(currency);
}

void DashboardCurrencyStrip::showSelected()
{
    for (QAction *action : m_choices->actions())
        action->setChecked(action->data().toString() == m_selected);
}
