/*
 * Builds the summary, account list, period comparison and pending-records link of the funds sheet
 * as Qt widgets and layouts. CurrencyFundsRules decides what may be shown, and the code here turns
 * its figures into tiles, rows and buttons whose clicks pass a drilldown request to
 * openDrilldown(). Click handlers hold copies of the data they need, because the snapshot and
 * overview references are only borrowed while a section is built. Sections are returned without a
 * parent, so the caller has to place them in a layout or widget that takes ownership. Currency,
 * period and locale come from the shared object.
 */
#include "dashboard/CurrencyDetailMetric.h"
#include "dashboard/CurrencyFundsCopy.h"
#include "dashboard/CurrencyFundsDetail.h"
#include "dashboard/CurrencyFundsParts.h"
#include "dashboard/CurrencyFundsRules.h"
#include "dashboard/DashboardAccountsData.h"
#include "finance/DashboardFigureButton.h"
#include "finance/FundsComparison.h"
#include "finance/OverviewMetric.h"
#include "finance/OverviewValueRow.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTextSize.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DashboardPanel.h"
#include "shared/FinanceCopy.h"
#include "shared/OverviewAmount.h"
#include "shared/OverviewRule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

// The sections of the funds sheet's content: the summary box, the funds by account, the
// comparison with the previous period and the records that still lack documentation.

using CurrencyFundsParts::Style;
using CurrencyFundsRules::Figure;

// The handler copies the figure, its data set and the account details, since the references passed
// in may be gone by the time of a click. Currency and locale are read through this at that moment
// instead.
QWidget *CurrencyFundsDetail::figureTile(const Figure &figure, const FinanceOverviewData &set,
                                         const QString &accountID,
                                         const std::optional<QString> &name)
{
    auto *tile
        = new CurrencyDetailMetric(figure.title, figure.amount, m_currency, locale(), QColor(),
                                   [this, figure, set, accountID, name] {
                                       openDrilldown(CurrencyFundsRules::figureDrilldown(
                                           figure, set, accountID, name, m_currency, locale()));
                                   });
    // An empty colour kind becomes "ink", so the property always names a role; "income" and
    // "expense" pass through unchanged.
    tile->setProperty(CurrencyFundsParts::kRole,
                      figure.colorKind.isEmpty() ? QStringLiteral("ink") : figure.colorKind);
    return tile;
}

QWidget *CurrencyFundsDetail::figureTiles(const QList<Figure> &figures,
                                          const FinanceOverviewData &set, const QString &accountID,
                                          const std::optional<QString> &name)
{
    // At accessibility text sizes the tiles go into one plain column, giving each the full width
    // instead of leaving the arrangement to the adaptive columns.
    if (LedgerTextSize::isAccessibilitySize()) {
        auto *tiles = new QWidget;
        auto *column = edgeColumn(tiles, 8);
        for (const Figure &figure : figures)
            column->addWidget(figureTile(figure, set, accountID, name));
        return tiles;
    }
    auto *columns = new LedgerAdaptiveColumns(16, 8);
    for (const Figure &figure : figures)
        columns->addWidget(figureTile(figure, set, accountID, name));
    return columns;
}

// The single-line counterpart of figureTile(), opening the same kind of drilldown. It always takes
// the ink role and disregards the figure's colour kind.
QWidget *CurrencyFundsDetail::figureRow(const Figure &figure, const FinanceOverviewData &set,
                                        const QString &accountID,
                                        const std::optional<QString> &name)
{
    auto *row = new OverviewValueRow(figure.title, figure.amount, m_currency, locale(),
                                     [this, figure, set, accountID, name] {
                                         openDrilldown(CurrencyFundsRules::figureDrilldown(
                                             figure, set, accountID, name, m_currency, locale()));
                                     });
    row->setProperty(CurrencyFundsParts::kRole, QStringLiteral("ink"));
    return row;
}

QWidget *CurrencyFundsDetail::summaryBox(const LedgerSnapshot &snapshot,
                                         const FinanceOverviewData &data)
{
    const QString lang = locale();
    // Amounts are taken from these gated totals, while the record IDs still come from data.
    // Reading an amount directly from data would bypass the coverage check.
    const FinancialReportTotals totals = CurrencyFundsRules::totals(&snapshot, data);
    auto *summary = new DashboardPanel;
    summary->setRecessed(true);
    summary->setInset(14);
    auto *summaryBody = new QWidget;
    auto *summaryStack = edgeColumn(summaryBody, 12);
    summaryStack->addWidget(new LedgerAdaptivePair(
        CurrencyFundsParts::muted(LedgerDatePresentation::period(m_period, lang), Style::caption),
        CurrencyFundsParts::muted(FinanceCopy::text(QStringLiteral("asOf"), lang) + QLatin1Char(' ')
                                      + LedgerDatePresentation::day(data.cutoffDate, lang),
                                  Style::caption),
        12, 3));
    // The empty account ID goes with the visible-accounts name, marking a balance that belongs to
    // no single account. The overview data is captured by value so the request can be built after
    // this method has returned.
    auto *balance = new OverviewMetric(
        CurrencyFundsRules::balanceTitle(data, lang), totals.closingBalance, m_currency, lang,
        [this, data] {
            openDrilldown(CurrencyFundsRules::balanceDrilldown(
                data, QString(), FinanceCopy::text(QStringLiteral("visibleAccounts"), locale()),
                m_currency, locale()));
        });
    balance->setObjectName(QStringLiteral("funds.balance"));
    balance->setAmountFont(LedgerTypography::font(Style::title1, QFont::DemiBold));
    balance->setProperty(CurrencyFundsParts::kRole, QStringLiteral("ink"));
    summaryStack->addWidget(balance);
    // A period that has not begun shows its balance alone, without the rule or the income, expense
    // and surplus tiles.
    if (!data.isFuturePeriod) {
        summaryStack->addWidget(new OverviewRule);
        summaryStack->addWidget(figureTiles(CurrencyFundsRules::summaryTiles(data, totals, lang),
                                            data, QString(), std::nullopt));
    }
    summary->setContent(summaryBody);
    return summary;
}

QWidget *CurrencyFundsDetail::accountsSection(const LedgerSnapshot &snapshot,
                                              const FinanceOverviewData &data,
                                              const QList<DashboardAccountSummary> &rows)
{
    const QString lang = locale();
    auto *accounts = new QWidget;
    auto *accountStack = edgeColumn(accounts, 8);
    auto *header = new QHBoxLayout;
    header->addWidget(
        CurrencyFundsParts::label(CurrencyFundsCopy::text(QStringLiteral("accounts"), lang),
                                  Style::headline, QFont::Medium, {}, false));
    header->addWidget(CurrencyFundsParts::muted(QLocale::system().toString(qlonglong(rows.size())),
                                                Style::caption));
    header->addStretch(1);
    QLabel *title
        = CurrencyFundsParts::muted(CurrencyFundsRules::balanceTitle(data, lang), Style::caption);
    title->setObjectName(QStringLiteral("funds.accountsBalanceTitle"));
    header->addWidget(title);
    accountStack->addLayout(header);
    // Collected across the rows so that the explanatory line about employee accounts appears once,
    // below the list, and only if at least one such account was shown.
    bool anyEmployee = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const DashboardAccountSummary &row = rows[i];
        const DashboardAccountCurrency *entry = row.entry(m_currency);
        // The lookup yields null for an account without this currency. Rows from
        // CurrencyFundsRules::accountRows() have already been filtered for that, but the check
        // keeps the dereference below valid for any other list.
        if (!entry)
            continue;
        anyEmployee = anyEmployee || row.account.isEmployeeAccount();
        accountStack->addLayout(accountRow(snapshot, row.account, entry->data));
        // Rules go between rows, not after the last: three rows get one after index 0 and one
        // after index 1.
        if (i + 1 < rows.size())
            accountStack->addWidget(new OverviewRule);
    }
    if (anyEmployee)
        accountStack->addWidget(CurrencyFundsParts::muted(
            FinanceCopy::text(QStringLiteral("reserveSubset"), lang), Style::caption));
    return accounts;
}

QLayout *CurrencyFundsDetail::accountRow(const LedgerSnapshot &snapshot, const Account &account,
                                         const FinanceOverviewData &set)
{
    const QString lang = locale();
    // Totals are worked out from this account's own data set, so one account can lack a balance
    // while others in the list show theirs.
    const FinancialReportTotals rowTotals = CurrencyFundsRules::totals(&snapshot, set);
    // The layout has no parent until accountsSection() adds it; Qt then reparents the widgets
    // inside it to the widget that owns the outer layout.
    auto *rowBox = new QVBoxLayout;
    rowBox->setContentsMargins(0, 4, 0, 4);
    rowBox->setSpacing(6);
    auto *names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(CurrencyFundsParts::label(account.name, Style::subheadline, QFont::Medium));
    if (account.isEmployeeAccount())
        names->addWidget(CurrencyFundsParts::muted(
            CurrencyFundsRules::employeeOwnerLabel(account, snapshot, lang), Style::caption));
    if (account.archived)
        names->addWidget(
            CurrencyFundsParts::muted(L{ lang }(QStringLiteral("archived")), Style::caption));
    auto *nameColumn = new QWidget;
    names->setContentsMargins(0, 0, 0, 0);
    nameColumn->setLayout(names);
    // The pointer is kept because the button's accessible name below reuses the formatted text, so
    // a screen reader hears the same amount that is drawn.
    auto *amount = new OverviewAmount(rowTotals.closingBalance, m_currency, lang);
    amount->setAmountFont(LedgerTypography::font(Style::subheadline, QFont::DemiBold));
    amount->setProperty(CurrencyFundsParts::kRole, QStringLiteral("ink"));
    auto *face = new QVBoxLayout;
    face->addWidget(new CurrencyFundsParts::AccountFace(
        nameColumn, amount,
        CurrencyFundsParts::chevron(Style::caption2, CurrencyFundsParts::ChevronColor::muted)));
    auto *balance = new DashboardFigureButton(face, 44);
    // The account ID makes the object name distinct for each row, so a lookup by name can find one
    // particular account.
    balance->setObjectName(QStringLiteral("funds.account.") + account.id);
    // Without a known balance the button is disabled and its drilldown cannot be opened by
    // clicking.
    balance->setEnabled(rowTotals.closingBalance.has_value());
    balance->setAccessibleName(account.name + QLatin1Char(' ') + amount->text());
    balance->setAccessibleDescription(
        FinanceCopy::text(QStringLiteral("openContributingRecords"), lang));
    // Copied out for the click handler, because account is a reference into the caller's rows and
    // may not outlive this call.
    const QString accountID = account.id;
    const QString accountName = account.name;
    connect(balance, &QAbstractButton::clicked, this, [this, set, accountID, accountName] {
        openDrilldown(CurrencyFundsRules::balanceDrilldown(set, accountID, accountName, m_currency,
                                                           locale()));
    });
    rowBox->addWidget(balance);
    // Funding, returns and operating expenses apply only to employee accounts in a period that has
    // begun. They receive the account's ID and name, so their drilldowns stay tied to this account
    // rather than the visible-accounts label.
    if (account.isEmployeeAccount() && !set.isFuturePeriod) {
        rowBox->addWidget(figureTiles(CurrencyFundsRules::employeeFigures(
                                          snapshot, set, rowTotals, accountID, m_currency, lang),
                                      set, accountID, accountName));
        // The refund row is optional: legacyRefund() returns nothing when there are no refund
        // records and the sum is known, and then no row is added.
        if (const std::optional<Figure> refund
            = CurrencyFundsRules::legacyRefund(set, rowTotals, lang))
            rowBox->addWidget(figureRow(*refund, set, accountID, accountName));
    }
    // Explains a missing balance beneath the row. A future period gets no such line, as it is not
    // a gap in the records.
    if (!rowTotals.closingBalance && !set.isFuturePeriod)
        rowBox->addWidget(CurrencyFundsParts::muted(
            CurrencyFundsCopy::text(QStringLiteral("accountUnknown"), lang), Style::caption));
    return rowBox;
}

void CurrencyFundsDetail::addComparison(QVBoxLayout *stack, const LedgerSnapshot &snapshot)
{
    // Comparison with the previous period, closed until asked for.
    const FundsComparison comparison(snapshot, m_period, m_currency, m_capturedNow, QString(),
                                     FinancialComparisonBasis::previousPeriod, std::nullopt);
    auto *toggle = new QToolButton;
    toggle->setObjectName(QStringLiteral("funds.comparison"));
    toggle->setText(CurrencyFundsCopy::text(QStringLiteral("comparison"), locale()));
    toggle->setFont(LedgerTypography::font(Style::subheadline, QFont::Medium));
    toggle->setCheckable(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setAutoRaise(true);
    toggle->setMinimumHeight(44);
    // Qt emits toggled for changes made in code as well as by a click, but only when the checked
    // state really changes. Any setChecked() call on this button therefore also reaches
    // setComparisonExpanded().
    connect(toggle, &QToolButton::toggled, this,
            [this](bool expanded) { setComparisonExpanded(expanded); });
    stack->addWidget(toggle);
    QWidget *body = comparisonBody(comparison);
    stack->addWidget(body);
    // Both pointers are stored before the expansion state is applied, so they already name the new
    // widgets. Passing m_comparisonExpanded starts the section in the remembered state instead of
    // forcing it closed.
    m_comparisonToggle = toggle;
    m_comparisonBody = body;
    setComparisonExpanded(m_comparisonExpanded);
}

QWidget *CurrencyFundsDetail::comparisonBody(const FundsComparison &comparison)
{
    const QString lang = locale();
    const auto words = [&](const char *key) {
        return CurrencyFundsCopy::text(QString::fromLatin1(key), lang);
    };
    auto *body = new QWidget;
    auto *bodyStack = new QVBoxLayout(body);
    bodyStack->setContentsMargins(0, 8, 0, 0);
    bodyStack->setSpacing(12);
    const QString dot = QStringLiteral(" \u00B7 ");
    // Both date ranges are added before the availability test, so the reader can see which periods
    // were meant even when they cannot be compared.
    bodyStack->addWidget(CurrencyFundsParts::muted(
        words("current") + dot + CurrencyFundsRules::countedRange(comparison.current, lang),
        Style::caption));
    bodyStack->addWidget(CurrencyFundsParts::muted(
        words("previous") + dot + CurrencyFundsRules::countedRange(comparison.previous, lang),
        Style::caption));
    // Returning early leaves out the figures and the note on unequal ranges, both of which make
    // sense only for a valid comparison.
    if (!comparison.canCompare) {
        bodyStack->addWidget(
            CurrencyFundsParts::muted(words("comparisonUnavailable"), Style::subheadline));
        return body;
    }
    bodyStack->addLayout(
        comparedFigure(FinanceCopy::text(QStringLiteral("income"), lang), comparison.netReceipts));
    bodyStack->addLayout(
        comparedFigure(FinanceCopy::text(QStringLiteral("expense"), lang), comparison.expense));
    // Shown in addition to the figures, not in place of them: ranges of different length are still
    // compared, with a caution underneath.
    if (CurrencyFundsRules::rangesUnequal(comparison.alignment))
        bodyStack->addWidget(CurrencyFundsParts::muted(words("unequalRanges"), Style::caption));
    return body;
}

QLayout *CurrencyFundsDetail::comparedFigure(const QString &title, const MetricComparison &metric)
{
    const QString lang = locale();
    auto *box = new QVBoxLayout;
    box->setSpacing(5);
    box->addWidget(CurrencyFundsParts::label(title, Style::subheadline, QFont::Medium));
    auto *values = new LedgerAdaptiveColumns(16, 6);
    // Captures by reference are fine here, because the lambda is called only within this method
    // and is never stored. Each call adds one captioned column, so the order of the three calls
    // sets the order on screen.
    const auto value = [&](const char *captionKey, std::optional<qint64> amount, bool sign) {
        auto *column = new QWidget;
        auto *columnStack = edgeColumn(column, 3);
        columnStack->addWidget(CurrencyFundsParts::muted(
            CurrencyFundsCopy::text(QString::fromLatin1(captionKey), lang), Style::caption));
        auto *shown = new OverviewAmount(amount, m_currency, lang);
        shown->setShowsPositiveSign(sign);
        shown->setAmountFont(LedgerTypography::font(Style::subheadline));
        shown->setProperty(CurrencyFundsParts::kRole, QStringLiteral("ink"));
        columnStack->addWidget(shown);
        values->addWidget(column);
    };
    value("current", metric.current, false);
    value("previous", metric.previous, false);
    // Only the difference asks for a plus sign, which tells a rise of 50 from an ordinary amount
    // of 50. An absent value is passed on as it is and not replaced by zero.
    value("difference", metric.delta, true);
    box->addWidget(values);
    // Overflow is the one state that gets a sentence of its own; the columns above are built the
    // same way in every state.
    if (metric.state == MetricComparison::State::overflow)
        box->addWidget(CurrencyFundsParts::muted(
            CurrencyFundsCopy::text(QStringLiteral("differenceUnavailable"), lang),
            Style::caption));
    return box;
}

QLayout *CurrencyFundsDetail::pendingLink(const FinanceOverviewData &data)
{
    // Records that still lack documentation.
    const QSet<QString> pending = CurrencyFundsRules::pendingIDs(data);
    // A null result means there is nothing to link to, so the caller must test it before adding
    // the layout.
    if (pending.isEmpty())
        return nullptr;
    const QString lang = locale();
    const QString dot = QStringLiteral(" \u00B7 ");
    const QString title = CurrencyFundsCopy::text(QStringLiteral("pendingMaterials"), lang);
    const QString count = QLocale(lang).toString(qlonglong(pending.size()));
    auto *face = new QHBoxLayout;
    face->setSpacing(12);
    // The stretch factor gives the label all the spare width and pushes the chevron to the far
    // edge.
    face->addWidget(
        CurrencyFundsParts::label(title + dot + count + QLatin1Char(' ')
                                      + CurrencyFundsCopy::text(QStringLiteral("recordUnit"), lang),
                                  Style::body, QFont::Normal, QStringLiteral("accent")),
        1);
    face->addWidget(
        CurrencyFundsParts::chevron(Style::caption, CurrencyFundsParts::ChevronColor::accent));
    auto *link = new DashboardFigureButton(face, 44);
    link->setObjectName(QStringLiteral("funds.pending"));
    link->setAccessibleName(title + dot + count);
    // Captures the very set that was counted above, so the opened list matches the number on the
    // link even if the ledger changes in the meantime.
    connect(link, &QAbstractButton::clicked, this, [this, data, pending] {
        openDrilldown(CurrencyFundsRules::pendingDrilldown(data, pending, m_currency, locale()));
    });
    auto *pendingBox = new QVBoxLayout;
    pendingBox->setSpacing(3);
    pendingBox->addWidget(link);
    pendingBox->addWidget(CurrencyFundsParts::muted(
        CurrencyFundsCopy::text(QStringLiteral("pendingScope"), lang), Style::caption));
    return pendingBox;
}
