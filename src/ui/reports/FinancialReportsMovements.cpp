/*
 * Lays out the fund movements as widgets. movementReport words the opening and closing days once
 * and gives them to both of its panels, the bridge and the accounts, so the two name the same
 * days; accountMatrix stands alone and takes over its figures. ReportFigures supplies each amount
 * with the ids of the records behind it, and a click opens those same records, through open() in
 * the bridge and through setDrilldown for an account.
 */
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerDatePresentation.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportAccountMatrixView.h"
#include "reports/ReportCashSource.h"
#include "reports/ReportSectionFigures.h"
#include "reports/ReportSectionParts.h"
#include "reports/ReportsPageModel.h"
#include "shared/DashboardPanel.h"
#include "shared/FinanceCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The fund distribution: the balance matrix, the bridge from the balance before the period to
// the closing one, and each account's balance movements.

using ReportSection::TextStyle;

// Consumes the figures: they come by value and are moved into the view, so a caller that moves
// them in must not read them again.
QWidget *FinancialReportsView::accountMatrix(ReportAccountMatrix figures,
                                             const FinancialReportScope &scope)
{
    auto *matrix = new ReportAccountMatrixView(std::move(figures), scope, m_store.locale());
    matrix->setObjectName(QStringLiteral("accountMatrix"));
    connect(matrix, &ReportAccountMatrixView::opened, this,
            [this](const OverviewDrilldown &drilldown) { setDrilldown(drilldown); });
    return matrix;
}

QWidget *FinancialReportsView::movementReport(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    const FinancialReportScope &scope = report.scope;
    const MovementDays days{
        word(QStringLiteral("opening")) + ReportSection::kDot
            + LedgerDatePresentation::day(scope.period.startID(), locale),
        FinanceCopy::text(QStringLiteral("asOf"), locale) + QLatin1Char(' ')
            + LedgerDatePresentation::day(ReportsPage::cutoffDay(scope), locale),
    };
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(20, &column);
    box->setObjectName(QStringLiteral("movementReport"));
    column->addWidget(fundBridge(report, days));
    column->addWidget(accountMovements(report, days));
    return box;
}

QWidget *FinancialReportsView::fundBridge(const FinancialReportData &report,
                                          const MovementDays &days)
{
    QVBoxLayout *inner = nullptr;
    QWidget *bridge = ReportSection::stack(6, &inner);
    QLabel *title = ReportSection::text(word(QStringLiteral("fundBridge")) + ReportSection::kDot
                                            + m_browsing.currency,
                                        TextStyle::headline, false, QFont::Medium);
    title->setContentsMargins(0, 0, 0, 6);
    inner->addWidget(title);
    // For an opening, two movements and a closing, the column reads opening, divider, movement,
    // movement, divider, closing: one divider follows the period start line and one precedes the
    // cutoff line.
    for (const ReportBridgeLine &line : ReportFigures::bridge(report)) {
        // Stays empty for a line tied to neither day, so open() gets no date text for it.
        std::optional<QString> date;
        if (line.day == ReportBridgeLine::Day::periodStart)
            date = days.opening;
        else if (line.day == ReportBridgeLine::Day::cutoff)
            date = days.closing;
        // The balances stand apart from the movements between them.
        if (line.day == ReportBridgeLine::Day::cutoff)
            inner->addWidget(ledgerDivider());
        const QString label = word(line.figure.key);
        // money() shows a missing amount as a dash; the flag tells the row that there is none.
        QPushButton *row = ReportSection::amountRow(label, money(line.figure.amount),
                                                    line.figure.amount.has_value());
        row->setObjectName(QStringLiteral("bridge-") + line.id);
        // label, ids and date are copied in, since line and date end with this pass of the loop.
        connect(row, &QPushButton::clicked, this, [this, label, ids = line.figure.ids, date] {
            open(label, ids, date, LedgerFlowDirection::all);
        });
        inner->addWidget(row);
        if (line.day == ReportBridgeLine::Day::periodStart)
            inner->addWidget(ledgerDivider());
    }
    // A bridge that does not reconcile is still shown in full; the result only picks the symbol
    // and wording below.
    const bool reconciles = ReportsPage::bridgeReconciles(report);
    auto *check = new QWidget;
    check->setObjectName(QStringLiteral("reconciliation"));
    auto *checkLine = new QHBoxLayout(check);
    checkLine->setContentsMargins(0, 4, 0, 0);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("reconciliationSymbol"));
    // A symbol of the line's caption size, growing with the member's text size.
    const int side = ledgerFont(TextStyle::caption).pixelSize();
    icon->setPixmap(SymbolIcon::icon(reconciles ? QStringLiteral("checkmark.circle")
                                                : QStringLiteral("info.circle"),
                                     icon->palette().color(QPalette::PlaceholderText))
                        .pixmap(side, side));
    checkLine->addWidget(icon);
    QLabel *checkText = ReportSection::text(
        word(reconciles ? QStringLiteral("reconciled") : QStringLiteral("unreconciled")),
        TextStyle::caption, true);
    checkText->setObjectName(QStringLiteral("reconciliationText"));
    checkLine->addWidget(checkText, 1);
    inner->addWidget(check);
    return dashboardPanel(bridge);
}

QWidget *FinancialReportsView::accountMovements(const FinancialReportData &report,
                                                const MovementDays &days)
{
    QVBoxLayout *inner = nullptr;
    QWidget *accounts = ReportSection::stack(12, &inner);
    inner->addWidget(ReportSection::text(word(QStringLiteral("accountChanges"))
                                             + ReportSection::kDot + m_browsing.currency,
                                         TextStyle::headline, false, QFont::Medium));
    // Without accounts the panel holds its heading alone.
    for (qsizetype i = 0; i < report.accounts.size(); ++i) {
        inner->addWidget(accountMovementBlock(report.accounts[i], days));
        if (i + 1 < report.accounts.size())
            inner->addWidget(ledgerDivider());
    }
    return dashboardPanel(accounts);
}

// One account's name, its movement figures, then its opening entries when it has any. metric
// builds every figure button, so the entries open their records the same way as the others.
QWidget *FinancialReportsView::accountMovementBlock(const FinancialAccountRow &row,
                                                    const MovementDays &days)
{
    QVBoxLayout *blockColumn = nullptr;
    QWidget *block = ReportSection::stack(8, &blockColumn);
    block->setObjectName(QStringLiteral("accountBlock-") + row.id());
    block->setContentsMargins(0, 6, 0, 6);
    blockColumn->addWidget(
        ReportSection::text(row.account.name, TextStyle::subheadline, false, QFont::Medium));
    // Captures by reference and so is for use within this call only; the click handler it connects
    // holds copies.
    auto metric = [&](const ReportFigure &figure) {
        const QString label = word(figure.key);
        QPushButton *button
            = ReportSection::figure(label, money(figure.amount), figure.amount.has_value(),
                                    TextStyle::subheadline, QFont::Medium, 44, 4);
        // The name repeats in each account's block, so a lookup has to start from the accountBlock
        // widget.
        button->setObjectName(QStringLiteral("account-") + figure.key);
        OverviewDrilldown drilldown;
        drilldown.title = row.account.name + ReportSection::kDot + label;
        // Only the opening figure is dated by the opening day; each other key gets the closing
        // one.
        drilldown.dateLabel = figure.key == QLatin1String("opening") ? days.opening : days.closing;
        drilldown.accountID = row.account.id;
        drilldown.accountName = row.account.name;
        drilldown.currency = row.currency;
        drilldown.flow = figure.flow;
        // mutable lets the handler edit its own copy: every click stamps a new id, so two clicks
        // on one figure give two distinct drilldowns.
        connect(button, &QPushButton::clicked, this, [this, drilldown, ids = figure.ids]() mutable {
            drilldown.id = QUuid::createUuid();
            drilldown.transactionIDs = ids;
            setDrilldown(drilldown);
        });
        return button;
    };
    auto *figures = new LedgerAdaptiveColumns(16);
    for (const ReportFigure &figure : ReportFigures::accountMovements(row))
        figures->addWidget(metric(figure));
    blockColumn->addWidget(figures);
    if (const std::optional<ReportFigure> entries = ReportFigures::accountOpeningEntries(row)) {
        // Opening entries correct the balance beside the movements; their amount reads as the
        // note it is, in the secondary style like its label.
        QPushButton *button = metric(*entries);
        // Finds the label by the name "amount" inside the button; without a match the colour
        // simply stays.
        if (auto *amount = button->findChild<QLabel *>(QStringLiteral("amount")))
            amount->setForegroundRole(QPalette::PlaceholderText);
        blockColumn->addWidget(button);
    }
    return block;
}
