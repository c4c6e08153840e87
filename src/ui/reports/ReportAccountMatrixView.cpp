/*
 * Draws a balance table as a grid of widgets inside a sideways scroll area and rebuilds the whole
 * grid whenever the width changes. The constructor lays out the title, hint and scroll area, then
 * fill makes the header, account rows and totals, asking cell for one widget per account and
 * currency. columnWidth reads m_availableWidth for both of them, so a new width must be stored
 * before fill runs. A click on a known balance leaves as the opened signal, carrying the record
 * ids of that balance.
 */
#include "reports/ReportAccountMatrixView.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "reports/ReportsPageModel.h"
#include "shared/DashboardPanel.h"
#include "shared/ReportCopy.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using LedgerTextSize::TextStyle;

// The grid is first filled with the starting width of 800, so the table exists before any resize
// event; a different real width refills it. fill comes last because it reads the moved-in matrix
// and scope and hands its grid to m_scroll.
ReportAccountMatrixView::ReportAccountMatrixView(ReportAccountMatrix matrix,
                                                 FinancialReportScope scope, const QString &locale,
                                                 QWidget *parent)
    : QWidget(parent), m_matrix(std::move(matrix)), m_scope(std::move(scope)), m_locale(locale),
      m_scroll(new QScrollArea)
{
    auto *content = new QWidget;
    auto *column = edgeColumn(content, 12);
    QLabel *title = ledgerLabel(TextStyle::headline, false, true);
    title->setText(ReportAnalysisCopy::text(QStringLiteral("matrix"), m_locale));
    column->addWidget(title);
    QLabel *hint = ledgerLabel(TextStyle::caption, true, true);
    hint->setText(ReportAnalysisCopy::text(QStringLiteral("matrixHint"), m_locale));
    column->addWidget(hint);
    m_scroll->setObjectName(QStringLiteral("matrixScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The grid keeps the size fill gives it instead of being fitted to the viewport, which is what
    // lets a wide one scroll.
    m_scroll->setWidgetResizable(false);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setBackgroundRole(QPalette::Base);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardPanel(content));
    fill();
}

// One starting width for all currency columns, from the available width and the number of
// currencies; fill may widen single columns beyond it.
double ReportAccountMatrixView::columnWidth() const
{
    return ReportsPage::matrixColumnWidth(m_availableWidth, m_matrix.currencies.size());
}

// fill changes the fixed height of the scroll area, which can bring another resize with the same
// width. Comparing widths stops that from rebuilding the grid in a loop.
void ReportAccountMatrixView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double width = event->size().width();
    if (width > 0 && width != m_availableWidth) {
        m_availableWidth = width;
        fill();
    }
}

// Gives a dash when the account has no row in this currency, a disabled button reading "unknown"
// when the row has no closing balance, and otherwise a button with the formatted amount. A balance
// of zero is a known one and can be opened. The widget has no parent until fill adds it to the
// grid's layout.
QWidget *ReportAccountMatrixView::cell(const Account &account, const QString &currency)
{
    const int width = static_cast<int>(columnWidth());
    const FinancialAccountRow *row = m_matrix.cell(account.id, currency);
    if (!row) {
        // In the body style of the balances beside it.
        QLabel *none = ledgerLabel(TextStyle::body, true, false);
        none->setText(QStringLiteral("\u2014"));
        none->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        none->setFixedWidth(width);
        return none;
    }
    const std::optional<qint64> closing = row->totals.closingBalance;
    auto *button
        = new QPushButton(closing ? Money::format(*closing, currency, m_locale)
                                  : ReportAnalysisCopy::text(QStringLiteral("unknown"), m_locale));
    button->setObjectName(QStringLiteral("cell-%1-%2").arg(account.id, currency));
    button->setFlat(true);
    button->setFixedWidth(width);
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral("text-align: right;"));
    QPalette accent = button->palette();
    accent.setColor(QPalette::ButtonText, LedgerTheme::accent(LedgerTheme::scheme(palette())));
    button->setPalette(accent);
    // A disabled button emits no click, so the drilldown built below is not sent for an unknown
    // balance.
    button->setEnabled(closing.has_value());
    OverviewDrilldown drilldown;
    drilldown.title = account.name + QStringLiteral(" \u00B7 ")
        + ReportAnalysisCopy::text(QStringLiteral("closing"), m_locale);
    drilldown.dateLabel = LedgerDatePresentation::day(ReportsPage::cutoffDay(m_scope), m_locale);
    drilldown.accountID = account.id;
    drilldown.accountName = account.name;
    drilldown.currency = currency;
    // The set of a balance's records is made when they are opened, not for every cell drawn.
    connect(button, &QPushButton::clicked, this,
            [this, drilldown, ids = row->finance.closingBalanceIDs]() mutable {
                // A new id on each click keeps two openings of the same balance apart; changing
                // the captured copy is why the lambda is mutable.
                drilldown.id = QUuid::createUuid();
                drilldown.transactionIDs = ids;
                emit opened(drilldown);
            });
    return button;
}

// Builds a complete new grid, measures it, then swaps it for the old one. Row 0 is the header,
// each account takes a row and a divider row, and the total comes last: two accounts sit in rows 1
// and 3, dividers in 2 and 4, the total in 5. Currency c is in column c + 1, after the names.
void ReportAccountMatrixView::fill()
{
    const int width = static_cast<int>(columnWidth());
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("matrixGrid"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(24);
    layout->setVerticalSpacing(0);
    const qsizetype columns = m_matrix.currencies.size();

    QLabel *accountsHead = ledgerLabel(TextStyle::caption, true, false);
    accountsHead->setText(L{ m_locale }(QStringLiteral("accounts")));
    accountsHead->setFixedWidth(200);
    accountsHead->setContentsMargins(0, 10, 0, 10);
    layout->addWidget(accountsHead, 0, 0);
    for (qsizetype c = 0; c < columns; ++c) {
        QLabel *code = ledgerLabel(TextStyle::caption, true, false);
        code->setText(m_matrix.currencies[c]);
        code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        code->setFixedWidth(width);
        layout->addWidget(code, 0, static_cast<int>(c) + 1);
    }
    int line = 1;
    for (const Account &account : m_matrix.accounts) {
        auto *label = new QWidget;
        label->setFixedWidth(200);
        label->setMinimumHeight(52);
        auto *labelColumn = new QVBoxLayout(label);
        labelColumn->setContentsMargins(0, 4, 0, 4);
        labelColumn->setSpacing(3);
        QLabel *name = ledgerLabel(TextStyle::subheadline, false, true);
        name->setText(account.name);
        QLabel *purpose = ledgerLabel(TextStyle::caption, true, true);
        purpose->setText(ReportAnalysisCopy::text(account.isEmployeeAccount()
                                                      ? QStringLiteral("reserveAccounts")
                                                      : QStringLiteral("operatingAccounts"),
                                                  m_locale));
        labelColumn->addWidget(name);
        labelColumn->addWidget(purpose);
        layout->addWidget(label, line, 0);
        for (qsizetype c = 0; c < columns; ++c)
            layout->addWidget(cell(account, m_matrix.currencies[c]), line, static_cast<int>(c) + 1);
        ++line;
        layout->addWidget(ledgerDivider(), line, 0, 1, static_cast<int>(columns) + 1);
        ++line;
    }
    // Both forms of selection must be absent for the "all" wording; even an empty set counts as a
    // selection.
    const bool all = !m_scope.selectedAccountIDs && m_scope.accountID.isEmpty();
    QLabel *total = ledgerLabel(TextStyle::subheadline, false, true);
    total->setFont(ledgerFont(TextStyle::subheadline, QFont::Medium));
    total->setText(ReportAnalysisCopy::text(
        all ? QStringLiteral("allTotal") : QStringLiteral("selectedTotal"), m_locale));
    total->setFixedWidth(200);
    total->setContentsMargins(0, 12, 0, 12);
    total->setObjectName(QStringLiteral("matrixTotalLabel"));
    layout->addWidget(total, line, 0);
    for (qsizetype c = 0; c < columns; ++c) {
        const QString &code = m_matrix.currencies[c];
        // The total is the closing balance of the currency's own report, not a sum of the cells
        // above it.
        const FinancialReportData *report = m_matrix.report(code);
        QLabel *sum = ledgerLabel(TextStyle::subheadline, false, false);
        sum->setFont(ledgerFont(TextStyle::subheadline, QFont::DemiBold));
        sum->setText(report && report->totals.closingBalance
                         ? Money::format(*report->totals.closingBalance, code, m_locale)
                         : ReportAnalysisCopy::text(QStringLiteral("unknown"), m_locale));
        sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sum->setFixedWidth(width);
        sum->setObjectName(QStringLiteral("matrixTotal-") + code);
        layout->addWidget(sum, line, static_cast<int>(c) + 1);
    }
    // A figure is never cut: a column whose widest figure (or "unknown", at a large text size)
    // needs more than the shared width takes that; the matrix scrolls sideways for it.
    for (qsizetype c = 0; c < columns; ++c) {
        const int column = static_cast<int>(c) + 1;
        QList<QWidget *> cells;
        // Starts at the shared width, so a column can grow but not shrink: with 120 shared and
        // hints of 90 and 150, its cells end at 150.
        int needed = width;
        for (int row = 0; row < layout->rowCount(); ++row) {
            const QLayoutItem *item = layout->itemAtPosition(row, column);
            QWidget *cell = item ? item->widget() : nullptr;
            // A divider spans every column from the first.
            if (!cell || layout->itemAtPosition(row, 0) == item)
                continue;
            cells.append(cell);
            needed = std::max(needed, cell->sizeHint().width());
        }
        for (QWidget *cell : std::as_const(cells))
            cell->setFixedWidth(needed);
    }
    grid->adjustSize();
    // The old grid is deleted with its buttons and labels; at the first fill there is none, and
    // deleting null does nothing. The new grid already has its layout, as QScrollArea needs before
    // setWidget.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(grid);
    m_grid = grid;
    // An account name wraps over lines in its column: the rows are as tall as their lines.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(grid->width())
                                                   : grid->sizeHint().height();
    grid->resize(grid->width(), height);
    // Room for the horizontal scroll bar is kept even while it is hidden, so it does not cover the
    // total row when it appears.
    m_scroll->setFixedHeight(height + m_scroll->horizontalScrollBar()->sizeHint().height());
}
