/*
 * Draws the dividends page and replaces its whole content when something it shows changes. A store
 * change renews the book index and the currencies and then rebuilds at once, while changes of
 * scope, period, busy state or the participants fold queue a rebuild for the event loop. Clicks
 * open sheets or start an export; routes, a flag, the export and a set of row IDs record what is
 * presented, and the host is told when the page goes from presenting nothing to something or back.
 * The index points into the store's snapshot, so it must be renewed before content is built from a
 * new one.
 */
#include "dividends/DividendsView.h"

#include "books/DividendSummary.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendBatchReportList.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPeopleSection.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendSheetLauncher.h"
#include "dividends/DividendsPageData.h"
#include "foundation/ButtonMenu.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerSegmentedControl.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/ViewLeaving.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"
#include "rules/FinancialFeaturePolicy.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/PageCompanyWatcher.h"
#include "shared/PeriodControlCopy.h"
#include "shared/StoreTask.h"
#include "store/LedgerStore.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The instant is moved into the ledger's time zone before the month is taken, because the two can
// disagree near midnight: 23:30 UTC on 31 March is already April in a zone two hours ahead.
LedgerPeriod currentMonth()
{
    const QDateTime now = LedgerClock::now().toTimeZone(LedgerClock::timeZone());
    return LedgerPeriod(LedgerPeriodKind::month, now);
}

// Reads the same clock and zone as currentMonth. The result is the last day counted in the current
// figures.
QString todayID()
{
    return LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
}

// Whom an export was started for, and whether its result still belongs on the page.
struct DividendExportViewer
{
    // Both IDs are empty when the store has no snapshot. The defaulted comparison needs both to
    // match, so another member of the same company counts as a different viewer.
    std::optional<QString> companyID;
    std::optional<QString> memberID;
    friend bool operator==(const DividendExportViewer &, const DividendExportViewer &) = default;
};

DividendExportViewer exportViewer(const LedgerStore &store)
{
    const auto &s = store.snapshot();
    if (!s)
        return {};
    return { s->company.id, s->currentMember.id };
}

bool dividendExportStillApplies(const LedgerStore &store, const DividendExportViewer &started)
{
    // The rights are read afresh and the viewer is compared with the one captured at the start, so
    // a result is refused after a change of member even if the new one may export too.
    return store.canViewDividends() && store.canExportDividends() && exportViewer(store) == started;
}

} // namespace

// The page keeps a reference to the store, which must outlive it. The index and the currencies
// have to be filled before the closing rebuild reads them. The initial participant and currency
// are only stored here; startWork uses them once the page is shown.
DividendsView::DividendsView(LedgerStore &store, std::optional<QString> initialParticipantID,
                             std::optional<QString> initialCurrency, bool embedded,
                             bool historyMode, std::function<void(bool)> onActionPresentationChange,
                             QWidget *parent)
    : QWidget(parent), m_store(store), m_initialParticipantID(std::move(initialParticipantID)),
      m_initialCurrency(std::move(initialCurrency)), m_embedded(embedded),
      m_historyMode(historyMode),
      m_onActionPresentationChange(std::move(onActionPresentationChange)), m_period(currentMonth()),
      m_export(new BookCSVExport(store, this)), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("dividendsView"));
    if (!embedded)
        setWindowTitle(copy("title"));
    // The surface colour set below goes into the Window role, which a child widget paints for
    // itself only when it fills its background automatically.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, LedgerTheme::surface(LedgerTheme::scheme(p)));
    setPalette(p);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the content's width the same whether or not it is taller
    // than the page, so the rows do not reflow as it grows.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_scroll);

    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    // Limits the key to focus inside this page. The default context would also answer when focus
    // is elsewhere in the same window.
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, &DividendsView::refresh);

    const auto &snapshot = store.snapshot();
    // The company and the export right are the baseline against which onStoreChanged detects
    // another company or a lost right.
    m_companyID = snapshot ? std::optional(snapshot->company.id) : std::nullopt;
    m_couldExport = store.canExportDividends();
    m_index = DividendBookIndex(snapshot ? &*snapshot : nullptr);
    m_currencies = snapshot ? DividendDisplay::currencies(*snapshot) : QList<QString>{};
    // Another company or member, or the view right gone, ends whatever the page presents.
    auto *watcher = new PageCompanyWatcher(
        store, [&store] { return store.canViewDividends(); }, this);
    connect(watcher, &PageCompanyWatcher::lost, this, &DividendsView::clearPresentation);
    connect(watcher, &PageCompanyWatcher::changed, this, &DividendsView::onStoreChanged);
    // An export counts as something presented, so its changes have to be reported like those of
    // the sheets.
    connect(m_export, &BookCSVExport::presentationChanged, this,
            &DividendsView::updatePresentation);
    // The creation button and the operations menu take their enabled state while they are built,
    // so a change of the busy state needs a redraw.
    connect(&store, &LedgerStore::isBusyChanged, this, &DividendsView::scheduleRebuild);
    rebuild();
}

DividendsView::~DividendsView()
{
    // The sheets go first, without reporting back to a page whose state is going away.
    for (LedgerSheet *sheet :
         { static_cast<LedgerSheet *>(m_actionSheet), static_cast<LedgerSheet *>(m_personSheet),
           static_cast<LedgerSheet *>(m_batchSheet),
           static_cast<LedgerSheet *>(m_settingsSheet) }) {
        if (sheet) {
            // Cuts the handlers that reset routes and report presentation; without this, deleting
            // the sheet could run them on a page already in its destructor.
            sheet->disconnect(this);
            delete sheet;
        }
    }
    // The list is not deleted here. Inside the content it goes with the child widgets, after the
    // page's own members have been destroyed, so its signals must be cut now.
    if (m_movements)
        m_movements->disconnect(this);
}

QString DividendsView::copy(const char *key) const
{
    return DividendsCopy::text(QLatin1String(key), m_store.locale());
}

QList<DividendPeopleSection *> DividendsView::peopleSections() const
{
    // Searches only the content now shown, at any depth. While the participants group is folded no
    // section exists and the list is empty.
    return m_content ? m_content->findChildren<DividendPeopleSection *>()
                     : QList<DividendPeopleSection *>{};
}

bool DividendsView::presentationActive() const
{
    // The one place that decides whether something lies over the page. Whatever new kind of sheet
    // the page opens has to be added here, or the host will not hear of it.
    return m_action || m_person || m_batch || m_settings || m_export->presented()
        || !m_presentedRows.isEmpty();
}

void DividendsView::setTimeScope(DividendTimeScope scope)
{
    // Choosing the segment that is already chosen costs no rebuild.
    if (scope == m_timeScope)
        return;
    m_timeScope = scope;
    // Month and year keep the remembered day; all time leaves the period as it was.
    if (scope == DividendTimeScope::month)
        m_period = m_period.withKind(LedgerPeriodKind::month);
    else if (scope == DividendTimeScope::year)
        m_period = m_period.withKind(LedgerPeriodKind::year);
    // Queued because this runs inside a signal of the picker, which belongs to the content that
    // the rebuild deletes.
    scheduleRebuild();
}

void DividendsView::setPeriod(const LedgerPeriod &period)
{
    // The period navigator also lives in the content, so its change is queued in the same way, and
    // an equal period is ignored.
    if (period == m_period)
        return;
    m_period = period;
    scheduleRebuild();
}

void DividendsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An empty value equals neither true nor false, so the next call reports the state on every
    // show, even if it is the one reported last.
    m_reported.reset();
    updatePresentation();
    QPointer<DividendsView> self(this);
    // Queued so that the show event is over before startWork can open a sheet. It is queued on
    // each show; startWork itself makes sure that it acts only once.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->startWork();
        },
        Qt::QueuedConnection);
}

void DividendsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A sheet over a page whose window is only minimised still holds the page.
    if (!hasLeftView(*this))
        return;
    // A page that has left counts as inactive whatever is still open. It is reported directly
    // because updatePresentation stays silent while the page is hidden.
    if (m_onActionPresentationChange)
        m_onActionPresentationChange(false);
    emit actionPresentationChanged(false);
    m_reported = false;
}

void DividendsView::startWork()
{
    if (m_initialOpened)
        return;
    // Set before the checks below, so a page first shown without the view right or a book does not
    // open the initial participant at some later show.
    m_initialOpened = true;
    // Besides choosing the currency of the initial person, this value is what the creation form is
    // opened with later.
    m_currency = DividendsPage::startCurrency(m_initialCurrency, m_currencies);
    if (!m_store.canViewDividends() || !m_index.book())
        return;
    // An initial ID that the index does not know gives no route, and the page just stays as it is.
    if (const auto route
        = DividendsPage::startPerson(m_initialParticipantID, m_currency, m_currencies, m_index))
        openPerson(route->id, route->currency);
}

void DividendsView::updatePresentation()
{
    const bool active = presentationActive();
    // Reports changes only. A change made while the page is hidden is not lost: showEvent clears
    // the last report and calls this again.
    if (m_reported == active || !isVisible())
        return;
    m_reported = active;
    if (m_onActionPresentationChange)
        m_onActionPresentationChange(active);
    emit actionPresentationChanged(active);
}

void DividendsView::clearPresentation()
{
    m_presentedRows.clear();
    if (m_movements)
        m_movements->clearPresentations();
    // Closing what the rows present may run the handler that edits this set, so it is emptied once
    // more afterwards.
    m_presentedRows.clear();
    // The routes go before the sheets are dismissed, so a handler that runs during a dismissal
    // already finds the page's state cleared.
    m_action.reset();
    m_person.reset();
    m_batch.reset();
    m_settings = false;
    m_export->drop();
    for (LedgerSheet *sheet :
         { static_cast<LedgerSheet *>(m_actionSheet), static_cast<LedgerSheet *>(m_personSheet),
           static_cast<LedgerSheet *>(m_batchSheet),
           static_cast<LedgerSheet *>(m_settingsSheet) }) {
        if (sheet)
            sheet->dismiss();
    }
    updatePresentation();
}

void DividendsView::onStoreChanged()
{
    const auto &snapshot = m_store.snapshot();
    const std::optional<QString> company
        = snapshot ? std::optional(snapshot->company.id) : std::nullopt;
    const bool canExport = m_store.canExportDividends();
    // Both comparisons need the remembered values and so must come before the two assignments that
    // overwrite them.
    const bool companyChanged = company != m_companyID;
    const bool lostExport = m_couldExport && !canExport;
    m_companyID = company;
    m_couldExport = canExport;

    m_index = DividendBookIndex(snapshot ? &*snapshot : nullptr);
    m_currencies = snapshot ? DividendDisplay::currencies(*snapshot) : QList<QString>{};
    // A currency the new snapshot no longer lists must not stay preselected, or the creation form
    // would open with it.
    if (!m_currency.isEmpty() && !m_currencies.contains(m_currency))
        m_currency.clear();

    // Losing only the export right leaves the page readable, so the export alone is dropped and
    // the open sheets stay.
    if (lostExport) {
        m_export->drop();
        updatePresentation();
    }
    // The start's participant and currency were meant for the company the page opened with.
    if (companyChanged) {
        m_initialOpened = true;
        m_currency.clear();
    }
    // Rows must never read a snapshot that has gone: the index points into the store's.
    rebuild();
}

void DividendsView::scheduleRebuild()
{
    // Several changes within one turn of the event loop end in a single rebuild; rebuild clears
    // the flag as it starts, so a change made from then on can queue the next.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    QPointer<DividendsView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->rebuild();
        },
        Qt::QueuedConnection);
}

void DividendsView::rebuild()
{
    m_rebuildQueued = false;
    // Replacing the widget of a scroll area loses its position, so the value is read first and put
    // back at the end.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // These lists and pointers describe the old content. They are cleared before the early return
    // below, which would otherwise leave pointers to deleted buttons.
    m_batchIDs.clear();
    m_summaryCurrencies.clear();
    m_bannerTitle.clear();
    m_create = nullptr;
    m_menuButton = nullptr;
    m_participantsToggle = nullptr;

    auto *content = new QWidget;
    // The page follows the window's width; its rows and pairs stack rather than scroll sideways.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(24);
    const DividendState *book = m_index.book();
    m_showsBook = book != nullptr;
    if (!book) {
        // The records list goes with the old content, and so do the sheets its rows opened.
        if (m_movements)
            m_movements->clearPresentations();
        column->addWidget(
            new EmptyLedgerView(copy("restricted"), QString(), QStringLiteral("lock"), content), 1);
        // The scroll area takes ownership of the new content and deletes the previous one together
        // with its child widgets.
        m_scroll->setWidget(content);
        m_content = content;
        return;
    }

    auto *headerBlock = new QVBoxLayout;
    headerBlock->setSpacing(8);
    headerBlock->addWidget(header());
    column->addLayout(headerBlock);

    const auto banner
        = DividendsPage::banner(m_store.dividendsEnabled(), m_historyMode, m_embedded);
    if (banner != DividendsPage::Banner::none) {
        const bool disabled = banner == DividendsPage::Banner::disabled;
        const QString titleKey
            = disabled ? QStringLiteral("dividendsDisabled") : QStringLiteral("historyMode");
        m_bannerTitle = CapitalCopy::text(titleKey, m_store.locale());
        column->addWidget(new CapitalFeatureBanner(
            m_store.locale(), titleKey,
            disabled ? QStringLiteral("disabledSettlementHint") : QStringLiteral("historyModeHint"),
            content));
    }

    auto *summaries = new QWidget(content);
    auto *summaryColumn = edgeColumn(summaries, 0);
    // Worked out once per redraw and shared by the summary blocks and the people sections.
    QHash<QString, DividendsPage::CurrencySummaries> figures;
    // The days are settled before the loops, so every currency is summed over the same ones even
    // if midnight passes meanwhile.
    const DividendScopeRange range
        = DividendsPage::range(m_timeScope, m_period, LedgerClock::now());
    const QString today = todayID();
    for (const QString &code : m_currencies) {
        // Building a pair means two summaries over the currency's records, so a code is worked out
        // only if it is not in the hash yet.
        if (!figures.contains(code))
            figures.insert(code, DividendsPage::currencySummaries(m_index, code, range, today));
    }
    for (const QString &code : m_currencies) {
        m_summaryCurrencies.append(code);
        summaryColumn->addWidget(currencySummary(code, figures.value(code)));
        summaryColumn->addWidget(ledgerDivider());
    }
    column->addWidget(summaries);
    column->addWidget(
        CapitalTextStyle::label(copy("scopeHint"), CapitalTextStyle::Role::caption, true, content));

    if (book->participants.isEmpty()) {
        auto *empty = new QWidget(content);
        auto *emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(0, 32, 0, 32);
        emptyColumn->setSpacing(12);
        emptyColumn->addWidget(emptyParticipants());
        column->addWidget(empty);
    } else {
        column->addWidget(batchesSection(*book));
        // Moves the kept records list from the old content into the new, which has to happen
        // before setWidget deletes the old content.
        column->addWidget(recordsSection(*book));
        column->addWidget(participantsGroup(*book, figures));
    }
    column->addStretch(1);
    m_scroll->setWidget(content);
    m_content = content;
    // The bar holds the value within its range, so content that became shorter cannot be scrolled
    // past its end.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *DividendsView::header()
{
    const QString locale = m_store.locale();
    auto *block = new QWidget;
    auto *layout = edgeColumn(block, 8);

    // The scope picker: one chosen segment of three, its label read out but not shown.
    auto *picker = new LedgerSegmentedControl;
    picker->setObjectName(QStringLiteral("dividendScopePicker"));
    picker->setAccessibleName(PeriodControlCopy::text(QStringLiteral("period"), locale));
    const QList<std::pair<DividendTimeScope, QString>> scopes{
        { DividendTimeScope::month, PeriodControlCopy::text(QStringLiteral("month"), locale) },
        { DividendTimeScope::year, PeriodControlCopy::text(QStringLiteral("year"), locale) },
        { DividendTimeScope::all, copy("scopeAll") },
    };
    // Maps a segment's position back to its scope: with month, year and all added in that order, a
    // click on index 1 gives year.
    QList<DividendTimeScope> order;
    for (const auto &[scope, title] : scopes) {
        picker->addSegment(title)->setObjectName(QStringLiteral("scope-")
                                                 + DividendTimeScopes::rawValue(scope));
        // The size is read before this scope is appended, so it is the index of the segment just
        // added: 0 for month, 1 for year, 2 for all.
        if (scope == m_timeScope)
            picker->setCurrentIndex(int(order.size()));
        order.append(scope);
    }
    // The list is captured by value because the local one is gone by the time a segment is
    // clicked.
    connect(picker->group(), &QButtonGroup::idClicked, this,
            [this, order](int index) { setTimeScope(order.value(index)); });

    QWidget *creation = nullptr;
    const LedgerSnapshot *snapshot = m_store.snapshot() ? &*m_store.snapshot() : nullptr;
    if (DividendsPage::showsCreation(snapshot, m_historyMode)) {
        m_create = new QPushButton(DividendCreationCopy::text(QStringLiteral("new"), locale));
        m_create->setObjectName(QStringLiteral("dividendCreate"));
        m_create->setDefault(true);
        LedgerStyle::setButtonKind(m_create, LedgerStyle::ButtonKind::prominentLightAccent);
        // Visible and usable are separate questions: a member with the right sees the button, but
        // it is disabled while the store is busy or when there is no active participant or
        // currency.
        m_create->setEnabled(DividendsPage::creationEnabled(snapshot, m_store.isBusy()));
        connect(m_create, &QPushButton::clicked, this, &DividendsView::openCreation);
        creation = m_create;
    }
    // Without the creation button the picker keeps its own width, as beside the button.
    if (creation)
        layout->addWidget(new LedgerAdaptivePair(picker, creation, 12, 6));
    else
        layout->addWidget(picker, 0, Qt::AlignLeading);

    QWidget *navigator = nullptr;
    // All time has no period to step through, so a centred label takes the navigator's place and
    // the row keeps its two parts.
    if (m_timeScope == DividendTimeScope::all) {
        QLabel *all = CapitalTextStyle::label(copy("scopeAllTime"),
                                              CapitalTextStyle::Role::subheadline, false);
        all->setMinimumHeight(44);
        all->setAlignment(Qt::AlignCenter);
        navigator = all;
    } else {
        auto *periods = new LedgerPeriodNavigator(m_period, locale, true);
        connect(periods, &LedgerPeriodNavigator::periodChosen, this, &DividendsView::setPeriod);
        navigator = periods;
    }

    // Goes into the row even when the member gets no menu; the pair below is then built with an
    // empty second part.
    auto *operations = new QWidget;
    auto *operationsRow = edgeRow(operations, 12);
    const auto items = DividendsPage::menuItems(snapshot);
    if (items.shown) {
        m_menuButton = new QToolButton;
        m_menuButton->setObjectName(QStringLiteral("dividendOperations"));
        m_menuButton->setIcon(SymbolIcon::icon(QStringLiteral("ellipsis.circle"),
                                               LedgerTheme::accent(LedgerTheme::currentScheme())));
        // The symbol is set in a 16-point font, so it grows with the member's text size.
        m_menuButton->setIconSize(QSize(16, 16) * CapitalTextStyle::scale());
        m_menuButton->setFixedSize(44, 44);
        m_menuButton->setAutoRaise(true);
        m_menuButton->setAccessibleName(copy("moreActions"));
        m_menuButton->setToolTip(copy("moreActions"));
        m_menuButton->setEnabled(!m_store.isBusy());
        auto *menu = new QMenu(m_menuButton);
        QAction *refreshItem = menu->addAction(
            SymbolIcon::icon(QStringLiteral("arrow.clockwise"), palette().text().color()),
            L{ locale }(QStringLiteral("refresh")));
        refreshItem->setShortcut(QKeySequence::Refresh);
        connect(refreshItem, &QAction::triggered, this, &DividendsView::refresh);
        if (items.settings) {
            QAction *settings = menu->addAction(
                SymbolIcon::icon(QStringLiteral("gearshape"), palette().text().color()),
                copy("settings"));
            connect(settings, &QAction::triggered, this, &DividendsView::openSettings);
        }
        if (items.exportRecords) {
            QAction *exportItem = menu->addAction(
                SymbolIcon::icon(QStringLiteral("square.and.arrow.up"), palette().text().color()),
                copy("export"));
            connect(exportItem, &QAction::triggered, this, &DividendsView::exportRecords);
        }
        ButtonMenu::attach(m_menuButton, menu);
        operationsRow->addWidget(m_menuButton);
    }
    layout->addWidget(new LedgerAdaptivePair(navigator, operations, 8, 6));
    return block;
}

QWidget *DividendsView::emptyParticipants()
{
    auto *block = new QWidget;
    auto *layout = edgeColumn(block, 12);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *symbol = new QLabel;
    // The symbol is set in the headline beside it, so it grows with the text.
    symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("person.2"),
                                         QSize(18, 18) * CapitalTextStyle::scale(),
                                         palette().text().color(), devicePixelRatioF()));
    titleRow->addWidget(symbol);
    titleRow->addWidget(
        CapitalTextStyle::label(copy("noParticipants"), CapitalTextStyle::Role::headline, false),
        1);
    layout->addLayout(titleRow);
    layout->addWidget(CapitalTextStyle::label(copy("noParticipantsHint"),
                                              CapitalTextStyle::Role::subheadline, true));
    // Everybody else sees only the hint. Participants are added in the settings sheet, so the
    // button opens the same sheet as the menu's settings item.
    if (m_store.canManage()) {
        auto *add = new QPushButton(copy("addPerson"));
        add->setObjectName(QStringLiteral("addParticipant"));
        add->setDefault(true);
        LedgerStyle::setButtonKind(add, LedgerStyle::ButtonKind::prominent);
        connect(add, &QPushButton::clicked, this, &DividendsView::openSettings);
        layout->addWidget(add, 0, Qt::AlignLeft);
    }
    return block;
}

QWidget *DividendsView::currencySummary(const QString &code,
                                        const DividendsPage::CurrencySummaries &summaries)
{
    const QString locale = m_store.locale();
    // Either summary may be missing. The block is still drawn, with a dash for each figure that
    // has no value.
    const auto figures = DividendsPage::currencyFigures(summaries);
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("dividendSummary-") + code);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(8);

    QLabel *codeLabel = CapitalTextStyle::label(code, CapitalTextStyle::Role::subheadline, false);
    codeLabel->setFont(
        CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::DemiBold));
    auto *paid = new QWidget;
    auto *paidRow = edgeRow(paid, 8);
    auto *paidLabel = CapitalTextStyle::nameLabel(copy("paid"), CapitalTextStyle::Role::caption);
    paidLabel->setForegroundRole(QPalette::PlaceholderText);
    paidRow->addWidget(paidLabel, 0, Qt::AlignBaseline);
    QLabel *paidAmount
        = CapitalTextStyle::label(DividendsPage::figureText(figures.netPaid, code, locale),
                                  CapitalTextStyle::Role::body, false);
    // Digits of equal width keep the amounts steady from one currency block to the next.
    paidAmount->setFont(LedgerTextSize::monospacedDigits(
        CapitalTextStyle::font(CapitalTextStyle::Role::body, QFont::DemiBold)));
    paidAmount->setObjectName(QStringLiteral("netPaid"));
    paidRow->addWidget(paidAmount, 0, Qt::AlignBaseline);
    layout->addWidget(new LedgerAdaptivePair(codeLabel, paid, 12, 6));

    // This line and the next stand as of today in every scope; only the paid amount above follows
    // the picker.
    QLabel *unpaid
        = CapitalTextStyle::label(CapitalCopy::text(QStringLiteral("currentUnpaid"), locale) + u' '
                                      + DividendsPage::figureText(figures.unpaid, code, locale),
                                  CapitalTextStyle::Role::caption, true);
    unpaid->setObjectName(QStringLiteral("currentUnpaid"));
    QLabel *advance
        = CapitalTextStyle::label(CapitalCopy::text(QStringLiteral("currentAdvance"), locale) + u' '
                                      + DividendsPage::figureText(figures.advance, code, locale),
                                  CapitalTextStyle::Role::caption, true);
    advance->setObjectName(QStringLiteral("currentAdvance"));
    layout->addWidget(new LedgerAdaptivePair(unpaid, advance, 12, 6));
    return block;
}

QWidget *DividendsView::batchesSection(const DividendState &book)
{
    const QString locale = m_store.locale();
    auto *section = new DividendSection(copy("batches"), 0);
    section->setObjectName(QStringLiteral("dividendBatches"));
    // The result holds pointers into the book, so it is used up while this section is built and
    // not stored; the page keeps only the IDs.
    const auto batches = DividendsPage::batchesInScope(book, m_timeScope, m_period);
    if (batches.isEmpty())
        section->addWidget(
            CapitalTextStyle::label(copy("noBatches"), CapitalTextStyle::Role::subheadline, true));
    // Records the IDs in the order drawn. The list was emptied at the start of rebuild, so a
    // second call within the same rebuild would enter them twice.
    for (const DividendBatch *batch : batches)
        m_batchIDs.append(batch->id);
    if (!batches.isEmpty()) {
        auto *list = new DividendBatchReportList;
        list->setRows(m_index, batches, locale);
        list->setAccessibleName(copy("batches"));
        connect(list, &DividendBatchReportList::batchOpened, this, &DividendsView::openBatch);
        section->addWidget(list);
    }
    return section;
}

QWidget *DividendsView::recordsSection(const DividendState &book)
{
    auto *section = new DividendSection(copy("paymentList"), 0);
    section->setObjectName(QStringLiteral("dividendRecords"));
    const auto movements = DividendsPage::movementsInScope(
        book, DividendsPage::range(m_timeScope, m_period, LedgerClock::now()));
    // The list is kept from one rebuild to the next instead of being made anew, so what its rows
    // present need not end with a redraw. Its signals are connected only on creation, or each
    // redraw would add another set of handlers.
    if (!m_movements) {
        m_movements = new DividendMovementList(m_store);
        connect(m_movements, &DividendMovementList::actionRequested, this,
                &DividendsView::actionRequested);
        connect(m_movements, &DividendMovementList::rowPresentationChanged, this,
                [this](const QString &id, bool presents) {
                    // The IDs form a set, so a row that reports twice still counts once and one
                    // removal clears it.
                    if (presents)
                        m_presentedRows.insert(id);
                    else
                        m_presentedRows.remove(id);
                    updatePresentation();
                });
    }
    QList<DividendMovementListEntry> entries;
    entries.reserve(movements.size());
    for (const DividendMovement *m : movements)
        entries.append({ m->id, m->kind, m_index.participantName(m->participantID), std::nullopt });
    // Runs on every rebuild, with or without new rows, because the previous index may point into a
    // snapshot that has been replaced.
    m_movements->setRows(m_index, entries);
    if (movements.isEmpty())
        section->addWidget(
            CapitalTextStyle::label(copy("noRecords"), CapitalTextStyle::Role::subheadline, true));
    // An empty list is hidden but still added below. Left out, it would stay in the old content
    // and be deleted with it.
    m_movements->setVisible(!movements.isEmpty());
    section->addWidget(m_movements);
    return section;
}

QWidget *
DividendsView::participantsGroup(const DividendState &book,
                                 const QHash<QString, DividendsPage::CurrencySummaries> &summaries)
{
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("dividendParticipantsGroup"));
    auto *layout = edgeColumn(group, 8);
    auto *toggle = new QToolButton(group);
    toggle->setObjectName(QStringLiteral("participantsToggle"));
    toggle->setText(copy("participants"));
    toggle->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setAutoRaise(true);
    toggle->setCheckable(true);
    // Set before the signal is connected. Otherwise restoring an open group would call the
    // handler, queue a rebuild, restore the group again and so redraw without end.
    toggle->setChecked(m_participantsOpen);
    toggle->setArrowType(m_participantsOpen ? Qt::DownArrow : Qt::RightArrow);
    m_participantsToggle = toggle;
    layout->addWidget(toggle, 0, Qt::AlignLeft);
    // The state lives in the page because the toggle is replaced with the content. The redraw is
    // queued since the toggle is still sending its signal.
    connect(toggle, &QToolButton::toggled, this, [this](bool open) {
        m_participantsOpen = open;
        scheduleRebuild();
    });
    // A folded group consists of its toggle only; the people sections are not built at all.
    if (!m_participantsOpen)
        return group;

    for (const QString &code : m_currencies) {
        // On a const hash this operator returns a value and inserts nothing, so a code without an
        // entry would give an empty pair. The reference keeps that value alive for this turn of
        // the loop.
        const DividendsPage::CurrencySummaries &figures = summaries[code];
        // Today's summary goes in before the scope's, the reverse of the field order in
        // CurrencySummaries. The callback copies the code, as it is called long after the loop has
        // ended.
        auto *section = new DividendPeopleSection(
            m_store, book, code, figures.current, figures.scoped,
            [this, code](const QString &participantID) { openPerson(participantID, code); }, group);
        layout->addWidget(section);
    }
    return group;
}

void DividendsView::openCreation()
{
    const auto &snapshot = m_store.snapshot();
    // Tested again at the click: the button shows the state of the last rebuild, and after a
    // change of the busy state the next one is only queued.
    if (!snapshot || !DividendsPage::creationEnabled(&*snapshot, m_store.isBusy()))
        return;
    if (m_actionSheet)
        m_actionSheet->dismiss();
    // The route is recorded before the request is announced and the form opened, so the page
    // already counts as presenting while they run.
    m_action = DividendsPage::creationRoute(*snapshot, m_currency);
    emit actionRequested(*m_action);
    m_actionSheet
        = DividendSheetLauncher::openActionForm(m_store, *m_action, m_historyMode, true, this);
    if (m_actionSheet) {
        connect(m_actionSheet, &QObject::destroyed, this, [this] {
            m_action.reset();
            updatePresentation();
        });
    } else {
        // No form came up, so the route is taken back; otherwise the page would go on reporting a
        // presentation that nothing could end.
        m_action.reset();
    }
    updatePresentation();
}

void DividendsView::openPerson(const QString &participantID, const QString &currency)
{
    // Only one person's sheet is up at a time, so opening a second person dismisses the first.
    if (m_personSheet)
        m_personSheet->dismiss();
    m_person = DividendPersonRoute{ participantID, currency };
    auto *detail = new DividendPersonDetail(m_store, participantID, currency, m_historyMode, this);
    // Closing the sheet deletes it, and the destroyed signal connected below is what ends the
    // route.
    detail->setAttribute(Qt::WA_DeleteOnClose);
    connect(detail, &DividendPersonDetail::actionRequested, this, &DividendsView::actionRequested);
    // A widget says it is destroyed while it is half torn down and before the pointers that
    // guard it are cleared, so the page looks once it is gone: the guard is empty then, unless a
    // replacement is already up, which stays.
    connect(
        detail, &QObject::destroyed, this,
        [this] {
            if (m_personSheet.isNull()) {
                m_person.reset();
                updatePresentation();
            }
        },
        Qt::QueuedConnection);
    // The guard is set before control returns to the event loop, so a queued signal from the sheet
    // just dismissed finds this one and leaves its route alone.
    m_personSheet = detail;
    detail->open();
    updatePresentation();
}

void DividendsView::openBatch(const QString &batchID)
{
    if (m_batchSheet)
        m_batchSheet->dismiss();
    m_batch = DividendBatchRoute{ batchID };
    auto *detail = new DividendBatchDetail(m_store, batchID, this);
    detail->setAttribute(Qt::WA_DeleteOnClose);
    connect(detail, &DividendBatchDetail::actionRequested, this, &DividendsView::actionRequested);
    // Queued and checked against the guard for the same reason as in openPerson: the late signal
    // of a replaced batch sheet must not clear the route of its successor.
    connect(
        detail, &QObject::destroyed, this,
        [this] {
            if (m_batchSheet.isNull()) {
                m_batch.reset();
                updatePresentation();
            }
        },
        Qt::QueuedConnection);
    m_batchSheet = detail;
    detail->open();
    updatePresentation();
}

void DividendsView::openSettings()
{
    // An open settings sheet stays instead of being replaced, since no participant or batch is
    // chosen here that could differ from the one shown.
    if (m_settingsSheet)
        return;
    m_settings = true;
    m_settingsSheet = DividendSheetLauncher::openSettings(m_store, this);
    if (m_settingsSheet) {
        connect(m_settingsSheet, &QObject::destroyed, this, [this] {
            m_settings = false;
            updatePresentation();
        });
    } else {
        // Without a sheet nothing would ever clear the flag, so it is taken back here.
        m_settings = false;
    }
    updatePresentation();
}

void DividendsView::refresh()
{
    // The refresh key works even while the page shows only the restricted notice, so the right is
    // tested here and not left to the menu.
    if (!m_store.canViewDividends())
        return;
    LedgerStore *store = &m_store;
    // The task holds the store and not the page, so nothing inside it depends on the page still
    // being there when the refresh ends.
    runStoreTask(m_store, [store]() -> QCoro::Task<> { co_await store->refreshFromUser(); });
}

void DividendsView::exportRecords()
{
    // Tested here as well because the menu shows the rights and busy state of the last rebuild.
    if (!m_store.canExportDividends() || m_store.isBusy())
        return;
    BookCSVExport::Request request;
    request.fetch = [store = &m_store] {
        return store->exportDividendsCSVAsync();
    };
    // The viewer is read now, while the request is put together, and the store again each time the
    // question is asked; the comparison is therefore between whoever started the export and
    // whoever is signed in then.
    request.stillApplies = [store = &m_store, started = exportViewer(m_store)] {
        return dividendExportStillApplies(*store, started);
    };
    request.words = &DividendsCopy::text;
    request.fileName = QStringLiteral("dividends");
    request.onlyWhilePresented = true;
    m_export->start(std::move(request));
}
