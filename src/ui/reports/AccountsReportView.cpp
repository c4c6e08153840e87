/*
 * Draws one account's figures in one currency for a chosen period, and leads from each figure to
 * the records behind it. The constructor lays out a fixed toolbar and bottom bar, and rebuild()
 * refills the scrolling column between them whenever the snapshot, the period, the open state of
 * the explanatory texts or the report's moment changes. Figures and the bottom button both work
 * from a scope made of m_period, the route and m_capturedNow, so they cover the same days. Clicks
 * pass through setDrilldown(), which keeps the request and the records sheet in step and announces
 * both.
 */
#include "reports/AccountsReportView.h"

#include "finance/FinancialReportData.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/SheetTitleBar.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "reports/AccountReportRules.h"
#include "reports/ReportSectionParts.h"
#include "shared/AccountsReportCopy.h"
#include "shared/EntryWords.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/OverviewAmount.h"
#include "shared/StoreTask.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using ReportSection::TextStyle;

// m_column takes m_content as its parent, so it relies on being declared after it in the class.
// m_refresh exists from the initializer list on, because toolbar() only dresses it, while
// m_periodButton stays null until bottomBar() has run.
AccountsReportView::AccountsReportView(LedgerStore &store, AccountReportRoute route,
                                       bool offersLedger, QWidget *parent)
    : LedgerSheet(parent, QSize(620, 620), false), m_store(store), m_route(std::move(route)),
      m_offersLedger(offersLedger), m_period(LedgerPeriodKind::month, LedgerClock::now()),
      m_capturedNow(LedgerClock::now()), m_content(new QWidget),
      m_column(new QVBoxLayout(m_content)), m_refresh(new QPushButton)
{
    setObjectName(QStringLiteral("accountReport"));
    LedgerFormSurface::apply(this);
    auto *layout = edgeColumn(this, 0);
    layout->addWidget(toolbar());
    layout->addWidget(ledgerDivider());

    m_column->setContentsMargins(24, 8, 24, 20);
    m_column->setSpacing(20);
    auto *scroll = verticalScroll(m_content);
    layout->addWidget(scroll, 1);
    layout->addWidget(bottomBar());

    // A new snapshot redraws the whole column, while a change of the busy state touches only the
    // refresh button.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &AccountsReportView::rebuild);
    connect(&m_store, &LedgerStore::isBusyChanged, this,
            [this] { m_refresh->setEnabled(!m_store.isBusy()); });
    // The signal reports changes only, so a store that is already busy when the sheet opens has to
    // be read once here.
    m_refresh->setEnabled(!m_store.isBusy());
    // This comes last because rebuild() uses m_periodButton, which bottomBar() creates, and fills
    // m_column, which must have its margins and place by then.
    rebuild();
}

// Called once, from the constructor. It takes over the existing m_refresh rather than making a
// button of its own, so the member the constructor enables and disables is the one on screen.
QWidget *AccountsReportView::toolbar()
{
    auto *toolbar = new QWidget;
    const L l{ m_store.locale() };
    auto *close = new QPushButton(l(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    QLabel *title = ReportSection::text(word(QStringLiteral("detail")), TextStyle::headline, false);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setText(l(QStringLiteral("refresh")));
    m_refresh->setIcon(
        SymbolIcon::icon(QStringLiteral("arrow.clockwise"), palette().color(QPalette::ButtonText)));
    connect(m_refresh, &QPushButton::clicked, this, &AccountsReportView::refresh);
    // A title whose word cannot stand between the two buttons goes under them.
    toolbar->setLayout(sheetTitleBar(close, title, m_refresh, QMargins(16, 10, 16, 10)));
    return toolbar;
}

// The bar stands outside the scrolling column, so rebuild() never replaces it and only switches
// its button on or off. The button's words are settled here once, by m_offersLedger.
QWidget *AccountsReportView::bottomBar()
{
    auto *bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("bottomBar"));
    auto *bottomColumn = edgeColumn(bottom, 0);
    bottomColumn->addWidget(ledgerDivider());
    auto *inset = new QHBoxLayout;
    inset->setContentsMargins(24, 10, 24, 10);
    // On a narrow sheet or at a large text size its words wrap rather than widen the sheet.
    m_periodButton = new LedgerWrappingButton(
        word(m_offersLedger ? QStringLiteral("viewLedger") : QStringLiteral("viewRecords")));
    m_periodButton->setObjectName(QStringLiteral("periodRecords"));
    m_periodButton->setMinimumHeight(44);
    m_periodButton->setFont(ledgerFont(TextStyle::subheadline, QFont::Medium));
    LedgerStyle::setButtonKind(m_periodButton, LedgerStyle::ButtonKind::prominent);
    m_periodButton->setIcon(
        SymbolIcon::icon(QStringLiteral("list.bullet.rectangle"),
                         LedgerTheme::onAccent(LedgerTheme::scheme(palette()))));
    inset->addWidget(m_periodButton);
    bottomColumn->addLayout(inset);
    connect(m_periodButton, &QPushButton::clicked, this, &AccountsReportView::openPeriodRecords);
    return bottom;
}

// Works the period's records out again from the current snapshot instead of keeping what rebuild()
// computed. It does nothing when there is no snapshot, when the account is no longer in it, or
// when the presentation says the period cannot be opened.
void AccountsReportView::openPeriodRecords()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (!snapshot)
        return;
    // The moment is the captured one, not the present time, so the records end at the same cutoff
    // as the figures on the sheet even if the sheet has stood open past midnight.
    const FinancialReportScope scope{ m_period, m_route.accountID, std::nullopt, m_route.currency,
                                      m_capturedNow };
    const QString cutoff = scope.cutoffDate();
    for (const Account &account : snapshot->accounts) {
        if (account.id != m_route.accountID)
            continue;
        const FinancialAccountRow row(*snapshot, scope, account);
        const AccountReportPresentation shown(row, *snapshot, scope);
        // The same condition sets the button's enabled state in rebuild(); it is tested again
        // because the presentation is made anew here.
        if (!shown.canOpenPeriod)
            return;
        if (m_offersLedger) {
            // The request carries the cutoff as well as the period, and it is emitted before the
            // sheet closes itself.
            emit ledgerRequested(
                { m_route.companyID, m_route.currency, m_period, cutoff, m_route.accountID });
            dismiss();
            return;
        }
        // Without a ledger to go to, the records open over this sheet. No flow is set, so the
        // drilldown keeps its default, unlike one opened from a figure.
        OverviewDrilldown drilldown;
        drilldown.id = QUuid::createUuid();
        drilldown.title = word(QStringLiteral("viewRecords"));
        drilldown.dateLabel
            = LedgerDatePresentation::range(m_period.startID(), cutoff, m_store.locale());
        drilldown.accountID = account.id;
        drilldown.accountName = account.name;
        drilldown.currency = m_route.currency;
        drilldown.transactionIDs = shown.periodIDs;
        setDrilldown(drilldown);
        return;
    }
}

QString AccountsReportView::word(const QString &key) const
{
    return AccountsReportCopy::text(key, m_store.locale());
}

// Redraws at once, which replaces the period toolbar too; a caller inside that toolbar's own
// signal must therefore queue the call. The captured moment stays as it is.
void AccountsReportView::setPeriod(const LedgerPeriod &period)
{
    m_period = period;
    rebuild();
}

// Takes the same path as opening, with no request, so that the sheet, the stored drilldown and the
// signal stay in step.
void AccountsReportView::closeDrilldown()
{
    setDrilldown(std::nullopt);
}

OverviewRecordsSheet *AccountsReportView::recordsSheet() const
{
    return m_recordsSheet;
}

// Only stores the binding; it is read the next time setDrilldown() runs.
void AccountsReportView::setPendingReceipts(PendingReceiptsBinding pendingReceipts)
{
    m_pendingReceipts = std::move(pendingReceipts);
}

// The single place where a request is set. The member is assigned before the sheet is replaced,
// because the replacement reads it, and the signal comes last so that listeners find the new
// state.
void AccountsReportView::setDrilldown(std::optional<OverviewDrilldown> drilldown)
{
    m_drilldown = std::move(drilldown);
    // Closing the records sheet, by any means, ends the request.
    OverviewRecordsSheet::replace(m_recordsSheet, m_store, m_drilldown, m_pendingReceipts, this,
                                  [this] {
                                      // Both members are cleared before the signal, so a listener
                                      // asking for drilldown() or recordsSheet() finds none.
                                      m_recordsSheet = nullptr;
                                      m_drilldown.reset();
                                      emit drilldownChanged();
                                  });
    emit drilldownChanged();
}

// An unknown id gives null, and so does a button that has been destroyed since, because the hash
// holds guarded pointers.
QPushButton *AccountsReportView::figureButton(const QString &id) const
{
    return m_figures.value(id);
}

void AccountsReportView::refresh()
{
    // The sheet may be gone before the store answers, so the task holds it by a guarded pointer
    // and tests that after the wait. The store is taken separately so that the call itself does
    // not go through the sheet.
    QPointer<AccountsReportView> self(this);
    LedgerStore *store = &m_store;
    runStoreTask(m_store, [self, store]() -> QCoro::Task<> {
        co_await store->refresh(true);
        // Only a refresh that came back moves the report's moment on.
        if (!self)
            co_return;
        // A snapshot that arrives during the wait redraws the figures with the old moment. The
        // moment is therefore moved first and the column drawn once more, or the cutoff would lag
        // behind the refreshed books.
        self->m_capturedNow = LedgerClock::now();
        self->rebuild();
    });
}

// Ends in one of three states: a progress bar without a snapshot, a restricted notice when the
// account may not be reported on, or the full report. Nothing in the column survives a call; what
// must last, such as the period and the open state of the texts, lives in members.
void AccountsReportView::rebuild()
{
    // The index is emptied along with the column, so figureButton() cannot hand out a button of
    // the previous layout.
    m_figures.clear();
    ReportSection::clear(m_column);
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    // Switched off before the early returns, so the button stays disabled in both states that have
    // no report; only the full report can enable it again.
    m_periodButton->setEnabled(false);
    if (!snapshot) {
        auto *progress = new QProgressBar;
        // An empty range makes Qt show a busy indicator instead of a percentage.
        progress->setRange(0, 0);
        m_column->addWidget(progress);
        m_column->addStretch(1);
        return;
    }
    // The account belongs to the store's snapshot, so the pointer is used only within this call;
    // what the buttons need later is copied into the span.
    const Account *account = AccountReportRules::reportedAccount(*snapshot, m_route);
    if (!account) {
        auto *restricted = new EmptyLedgerView(word(QStringLiteral("restricted")), QString(),
                                               QStringLiteral("lock"));
        restricted->setObjectName(QStringLiteral("accountReportRestricted"));
        m_column->addWidget(restricted);
        m_column->addStretch(1);
        return;
    }

    const FinancialReportScope scope{ m_period, account->id, std::nullopt, m_route.currency,
                                      m_capturedNow };
    const FinancialAccountRow row(*snapshot, scope, *account);
    const AccountReportPresentation shown(row, *snapshot, scope);
    const FigureSpan span{ account->id, account->name, m_period.startID(),
                           m_period.dayID(m_period.end()), scope.cutoffDate() };
    // Day ids are compared as text, which relies on their text order being date order. A cutoff on
    // the first day itself counts as begun; only an earlier one does not.
    const bool begun = !(span.cutoff < span.start);
    m_periodButton->setEnabled(shown.canOpenPeriod);

    m_column->addWidget(accountHeader(*account, *snapshot));
    // With a cutoff of 17 March, the March report shows 1 to 17 March. For April, not yet begun,
    // the cutoff lies before the start, so the whole month is shown instead of a reversed range.
    m_column->addWidget(periodChooser(span.start, begun ? span.cutoff : span.last));
    for (const QString &key : AccountReportRules::noticeKeys(row, begun)) {
        QLabel *label = ReportSection::text(word(key), TextStyle::caption, true);
        label->setObjectName(QStringLiteral("notice"));
        m_column->addWidget(label);
    }
    m_column->addWidget(figureList(QStringLiteral("movements"), shown.balances, span));
    if (!shown.employeeActivity.isEmpty()) {
        QWidget *employee
            = figureList(QStringLiteral("employeeTitle"), shown.employeeActivity, span);
        QLabel *hint
            = ReportSection::text(word(QStringLiteral("operatorHint")), TextStyle::caption, true);
        hint->setContentsMargins(0, 6, 0, 0);
        // figureList() returns only the box, so the hint is added through the box's layout and
        // lands below the last figure.
        employee->layout()->addWidget(hint);
        m_column->addWidget(employee);
    }
    m_column->addWidget(basis(account->isEmployeeAccount()));
    m_column->addStretch(1);
}

QWidget *AccountsReportView::accountHeader(const Account &account, const LedgerSnapshot &snapshot)
{
    const QString locale = m_store.locale();
    QVBoxLayout *column = nullptr;
    QWidget *header = ReportSection::stack(5, &column);
    QLabel *name = ReportSection::text(account.name, TextStyle::title3, false, QFont::DemiBold);
    name->setObjectName(QStringLiteral("accountName"));
    column->addWidget(name);
    column->addWidget(ReportSection::text(EntryWords::currency(m_route.currency, locale),
                                          TextStyle::subheadline, true));
    if (account.archived)
        column->addWidget(
            ReportSection::text(L{ locale }(QStringLiteral("archived")), TextStyle::caption, true));
    // The operator comes first and the owner stands in when there is none. With neither, the line
    // is left out; with a member whose name is not available from the snapshot, a dash takes the
    // name's place.
    const std::optional<QString> operatorID
        = account.operatorMemberID ? account.operatorMemberID : account.ownerMemberID;
    if (operatorID) {
        QLabel *line
            = ReportSection::text(word(QStringLiteral("currentOperator")) + ReportSection::kDot
                                      + overviewVisibleMemberName(*operatorID, snapshot)
                                            .value_or(QStringLiteral("\u2014")),
                                  TextStyle::caption, true);
        line->setObjectName(QStringLiteral("operatorLine"));
        column->addWidget(line);
    }
    return header;
}

// Made anew on each rebuild, so the toolbar starts from the current m_period. The days passed in
// are those the report covers, which can end before the period does.
QWidget *AccountsReportView::periodChooser(const QString &first, const QString &last)
{
    const QString locale = m_store.locale();
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(8, &column);
    auto *toolbar = new LedgerPeriodToolbar(m_period, locale, 6);
    toolbar->setObjectName(QStringLiteral("periodToolbar"));
    // Setting the period rebuilds the column and discards this very toolbar. Queuing the call lets
    // the toolbar finish its signal first, and the period is copied because the reference may not
    // last until then.
    connect(toolbar, &LedgerPeriodToolbar::periodChosen, this, [this](const LedgerPeriod &period) {
        QMetaObject::invokeMethod(
            this, [this, period] { setPeriod(period); }, Qt::QueuedConnection);
    });
    column->addWidget(toolbar);
    QLabel *span = ReportSection::text(LedgerDatePresentation::range(first, last, locale),
                                       TextStyle::caption, true);
    span->setObjectName(QStringLiteral("periodSpan"));
    column->addWidget(span);
    return box;
}

QWidget *AccountsReportView::figureList(const QString &titleKey,
                                        const QList<AccountReportMetric> &metrics,
                                        const FigureSpan &span)
{
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(4, &column);
    column->addWidget(ReportSection::text(word(titleKey), TextStyle::headline, false));
    for (qsizetype i = 0; i < metrics.size(); ++i) {
        column->addWidget(figureButton(metrics[i], span));
        // Dividers stand between rows only: three figures get two.
        if (i + 1 < metrics.size())
            column->addWidget(ledgerDivider());
    }
    return box;
}

QPushButton *AccountsReportView::figureButton(const AccountReportMetric &metric,
                                              const FigureSpan &span)
{
    const QString locale = m_store.locale();
    // A cutoff other than the last day marks the period as cut short: for March, 17 March does and
    // 31 March does not.
    const QString title = word(AccountReportRules::titleKey(metric.id, span.cutoff != span.last));
    const QString date = AccountReportRules::dayLine(metric.id, span.start, span.cutoff, locale);
    // Without transaction ids the row still shows its amount, but it has no chevron and the button
    // is disabled.
    const bool openable = !metric.transactionIDs.isEmpty();
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("figure-") + metric.id);
    // The hash has one entry per id, so ids must differ across both figure lists or the later
    // button would replace the earlier one.
    m_figures.insert(metric.id, button);
    button->setFlat(true);
    button->setMinimumHeight(44);
    button->setAccessibleDescription(openable ? word(QStringLiteral("knownRecords")) : QString());
    QList<QWidget *> texts{ ReportSection::text(title, TextStyle::subheadline, true) };
    if (!date.isEmpty())
        texts.append(ReportSection::text(date, TextStyle::caption, true));
    auto *amount = new OverviewAmount(metric.amount, m_route.currency, locale);
    amount->setObjectName(QStringLiteral("amount"));
    amount->setAmountFont(metric.id == QLatin1String("closing")
                              ? ledgerFont(TextStyle::title3, QFont::DemiBold)
                              : ledgerFont(TextStyle::body, QFont::Medium));
    amount->setColor(LedgerTheme::ink(LedgerTheme::scheme(palette())));
    auto *chevron = new QLabel;
    chevron->setObjectName(QStringLiteral("chevron"));
    // In the caption-2 size, growing with the text; a row without records keeps its place empty.
    const int chevronSide = int(std::lround(LedgerTextSize::points(TextStyle::caption2)));
    if (openable)
        chevron->setPixmap(
            SymbolIcon::pixmap(QStringLiteral("chevron.right"), QSize(chevronSide, chevronSide),
                               palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    chevron->setFixedWidth(chevronSide);
    // The amount moves under its title when the sheet is too narrow for both on one line.
    QVBoxLayout *line = edgeColumn(button, 0);
    line->setContentsMargins(4, 4, 4, 4);
    line->addWidget(new LedgerAdaptivePair(
                        ReportSection::pairSide(texts, Qt::Vertical, 3),
                        ReportSection::pairSide({ amount, chevron }, Qt::Horizontal, 8), 16, 6),
                    0, Qt::AlignVCenter);
    // Labels would otherwise take the clicks meant for the button. The loop has to follow the
    // layout calls, since it finds only widgets that already have the button as an ancestor.
    for (QWidget *part : button->findChildren<QWidget *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row is as tall as its content at the width it gets: a layout's own size hint would
    // count the amount's narrowest stacked form and leave a tall gap.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The button has no text of its own, so a screen reader gets the title and the amount as
    // drawn.
    button->setAccessibleName(title + ReportSection::kDot + amount->text());
    button->setEnabled(openable);
    // The request is put together while drawing and copied into the click handler, so a click
    // opens the records that made up the figure shown.
    OverviewDrilldown drilldown;
    drilldown.title = title;
    // A figure tied to a day, such as the opening balance, carries that day's line; one without a
    // day line gets the range from the first day to the cutoff.
    drilldown.dateLabel
        = date.isEmpty() ? LedgerDatePresentation::range(span.start, span.cutoff, locale) : date;
    drilldown.accountID = span.accountID;
    drilldown.accountName = span.accountName;
    drilldown.currency = m_route.currency;
    drilldown.transactionIDs = metric.transactionIDs;
    drilldown.flow = AccountReportRules::flow(metric.id);
    // The handler changes its own copy, hence mutable: each click gets a fresh id, so opening the
    // same figure twice makes two distinct requests.
    connect(button, &QPushButton::clicked, this, [this, drilldown]() mutable {
        drilldown.id = QUuid::createUuid();
        setDrilldown(drilldown);
    });
    return button;
}

QWidget *AccountsReportView::basis(bool employeeAccount)
{
    // How the figures are made, opened and closed by its title.
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(6, &column);
    QToolButton *toggle = ReportSection::disclosure(word(QStringLiteral("scope")), m_showsBasis,
                                                    ledgerFont(TextStyle::subheadline));
    toggle->setObjectName(QStringLiteral("basisToggle"));
    // The choice is kept in a member because the rebuild discards the toggle. The rebuild is
    // queued for the same reason: the toggle is still sending its signal here.
    connect(toggle, &QToolButton::toggled, this, [this](bool shown) {
        m_showsBasis = shown;
        QMetaObject::invokeMethod(this, &AccountsReportView::rebuild, Qt::QueuedConnection);
    });
    column->addWidget(toggle);
    // The texts are created only while open; closing them means a rebuild without them.
    if (m_showsBasis) {
        // The lines stand further apart from one another than from the title above them.
        QVBoxLayout *lines = nullptr;
        QWidget *content = ReportSection::stack(8, &lines);
        content->setObjectName(QStringLiteral("basisLines"));
        for (const QString &key : AccountReportRules::basisKeys(employeeAccount))
            lines->addWidget(ReportSection::text(word(key), TextStyle::caption, true));
        column->addWidget(content);
    }
    return box;
}
