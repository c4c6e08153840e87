/*
 * Assembles the row of controls above a report. The two menus follow one pattern: copy m_browsing,
 * change one field, hand the copy to writeBrowsing; the accounts button opens a sheet instead.
 * exportArea creates m_exportButton with the state of the moment, and updateExportButton later
 * refreshes whether it can be pressed without building the page again. The button exists only when
 * the state says it is shown, so m_exportButton may be null.
 */
#include "foundation/ButtonMenu.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/SymbolIcon.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportSectionParts.h"
#include "reports/ReportsPageModel.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// The bar over the analysis: the comparison, the currency and the accounts it covers, and the
// export of the report on screen.

using ReportSection::TextStyle;

QWidget *FinancialReportsView::scopeBar(const FinancialReportData &report)
{
    auto *menus = new QWidget;
    auto *flow = new LedgerWrappingRow(14, 8, menus);
    flow->addWidget(comparisonMenu());
    flow->addWidget(currencyMenu());
    flow->addWidget(accountsButton());
    // exportArea always returns a widget, even an empty one, so the pair has both of its sides.
    auto *bar = new LedgerAdaptivePair(menus, exportArea(report), 12, 6);
    bar->setObjectName(QStringLiteral("scopeBar"));
    bar->setContentsMargins(0, 0, 0, 8);
    return bar;
}

QWidget *FinancialReportsView::comparisonMenu()
{
    // The raw value of a basis doubles as the key of its word, here and in the menu entries, so
    // each basis needs a word under that key.
    QToolButton *comparison = ReportSection::menuButton(
        word(QStringLiteral("compare")) + ReportSection::kDot
            + word(FinancialComparisonBases::rawValue(m_browsing.comparisonBasis)),
        word(QStringLiteral("compare")));
    comparison->setObjectName(QStringLiteral("comparisonMenu"));
    // Unlike the other menus it carries no chevron: its symbol leads the label.
    comparison->setLayoutDirection(Qt::LeftToRight);
    comparison->setIcon(SymbolIcon::icon(QStringLiteral("arrow.left.arrow.right"),
                                         comparison->palette().color(QPalette::ButtonText)));
    ReportSection::sizeSymbolToText(comparison);
    // Owned by the button, so the menu goes when the page is rebuilt.
    auto *comparisons = new QMenu(comparison);
    for (FinancialComparisonBasis basis : FinancialComparisonBases::allCases()) {
        QAction *action = comparisons->addAction(word(FinancialComparisonBases::rawValue(basis)));
        action->setCheckable(true);
        action->setChecked(basis == m_browsing.comparisonBasis);
        // triggered comes from a choice, not from setChecked, so marking the current basis writes
        // nothing.
        connect(action, &QAction::triggered, this, [this, basis] {
            ReportBrowseState browsing = m_browsing;
            browsing.comparisonBasis = basis;
            writeBrowsing(browsing);
        });
    }
    ButtonMenu::attach(comparison, comparisons);
    return comparison;
}

QWidget *FinancialReportsView::currencyMenu()
{
    const QString currencyWord = L{ m_store.locale() }(QStringLiteral("currency"));
    QToolButton *currency = ReportSection::menuButton(
        m_browsing.currency.isEmpty() ? currencyWord : m_browsing.currency,
        currencyWord + ReportSection::kDot + m_browsing.currency);
    currency->setObjectName(QStringLiteral("currencyMenu"));
    currency->setMinimumHeight(44);
    auto *currencies = new QMenu(currency);
    // Kept apart from offered, because the labels below must tell currencies on offer from the one
    // added for show.
    const QStringList onOffer = ReportsPage::currencies(m_store.snapshot(), m_browsing);
    // With EUR and USD on offer and CHF chosen, the list becomes CHF, EUR, USD. An empty choice is
    // put first in the same way unless it is on offer.
    QStringList offered = onOffer;
    // A currency no longer on offer stays listed first, by its bare code, so the menu shows
    // what is chosen.
    if (!offered.contains(m_browsing.currency))
        offered.prepend(m_browsing.currency);
    for (const QString &code : std::as_const(offered)) {
        // An empty code reads as the word for currency; a code on offer gets its wording from
        // EntryWords; the added one stays bare.
        const QString label = code.isEmpty() ? currencyWord
            : onOffer.contains(code)         ? EntryWords::currency(code, m_store.locale())
                                             : code;
        QAction *action = currencies->addAction(label);
        action->setCheckable(true);
        action->setChecked(code == m_browsing.currency);
        connect(action, &QAction::triggered, this, [this, code] {
            // Works on a copy taken at the click, so choices made since the menu was built are
            // kept.
            ReportBrowseState browsing = m_browsing;
            browsing.currency = code;
            writeBrowsing(browsing);
        });
    }
    ButtonMenu::attach(currency, currencies);
    return currency;
}

QWidget *FinancialReportsView::accountsButton()
{
    const auto scheme = LedgerTheme::scheme(palette());
    // The accounts' names wrap beside the symbol, so a long one makes the button taller
    // instead of the page wider.
    auto *accounts = new LedgerWrappingButton(
        ReportsPage::accountName(m_store.snapshot(), m_browsing, m_store.locale()));
    accounts->setObjectName(QStringLiteral("accountMenu"));
    accounts->setFlat(true);
    accounts->setFont(ledgerFont(TextStyle::subheadline));
    accounts->setMinimumHeight(32);
    accounts->setIcon(SymbolIcon::icon(QStringLiteral("line.3.horizontal.decrease.circle"),
                                       LedgerTheme::accent(scheme)));
    ReportSection::sizeSymbolToText(accounts);
    QPalette accent = accounts->palette();
    accent.setColor(QPalette::ButtonText, LedgerTheme::accent(scheme));
    accounts->setPalette(accent);
    connect(accounts, &QPushButton::clicked, this, &FinancialReportsView::openAccountSheet);
    return accounts;
}

QWidget *FinancialReportsView::exportArea(const FinancialReportData &report)
{
    QWidget *trailing = new QWidget;
    auto *trailingLine = new QHBoxLayout(trailing);
    trailingLine->setContentsMargins(0, 0, 0, 0);
    // Computed from the report at hand; busy and exporting are read as they stand now, and later
    // changes reach the button through updateExportButton.
    const ReportsPage::ExportButtonState state
        = ReportsPage::exportButton(m_store.canViewCompany(), m_store.canExport(),
                                    ReportsPage::validScope(m_store.snapshot(), m_browsing),
                                    m_store.isBusy(), m_exporting, report, m_browsing.kind);
    // m_exportButton stays null here, as rebuild cleared it, and updateExportButton then does
    // nothing.
    if (!state.shown)
        return trailing;
    m_exportButton = new QPushButton(word(state.labelKey));
    m_exportButton->setObjectName(QStringLiteral("reportExport"));
    m_exportButton->setIcon(SymbolIcon::icon(QStringLiteral("square.and.arrow.up"),
                                             palette().color(QPalette::ButtonText)));
    ReportSection::sizeSymbolToText(m_exportButton);
    m_exportButton->setMinimumHeight(32);
    m_exportButton->setEnabled(state.enabled);
    connect(m_exportButton, &QPushButton::clicked, this, &FinancialReportsView::startExport);
    // The button was made without a parent; the layout gives it to trailing.
    trailingLine->addWidget(m_exportButton);
    return trailing;
}

// Called when m_exporting changes, at the start and the end of an export. Refreshes the enabled
// state alone; the wording and whether the button is shown wait for the next rebuild.
void FinancialReportsView::updateExportButton()
{
    if (!m_exportButton || !m_store.snapshot())
        return;
    // The report's scope is the browse state's: no need to compute the report for it.
    m_exportButton->setEnabled(
        ReportsPage::exportButton(m_store.canViewCompany(), m_store.canExport(),
                                  ReportsPage::validScope(m_store.snapshot(), m_browsing),
                                  m_store.isBusy(), m_exporting, ReportsPage::scope(m_browsing),
                                  m_browsing.kind)
            .enabled);
}
