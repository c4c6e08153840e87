/*
 * Lays out the ledger page and keeps it in step with a browse state and the store's snapshot. A
 * filter change comes in through writeBrowsing and a new snapshot through snapshotChanged; both
 * lead to derive, which computes the page data from m_source and m_browsing, refills the table and
 * ends in apply. apply only puts the derived data on the other widgets, so it can also run alone
 * when the export offer changes. m_source has to be set before either runs. Choices made on the
 * page go out as signals, while setBrowsing and setSelectedID bring in values from outside.
 */
#include "ledger/LedgerListView.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/FileChooser.h"
#include "foundation/L.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/TransactionColors.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerFileCopy.h"
#include "ledger/LedgerFilterControls.h"
#include "ledger/LedgerFlowPanel.h"
#include "ledger/LedgerFlowScroll.h"
#include "ledger/LedgerSettlementDetailView.h"
#include "receipts/ExportFilePreview.h"
#include "shared/LedgerRowText.h"
#include "shared/LedgerTypography.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMetaMethod>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A hairline in the palette's rule colour, which follows a change of scheme by itself.
QFrame *pageDivider(QWidget *parent)
{
    QFrame *line = ledgerDivider(parent);
    line->setFixedHeight(1);
    return line;
}

// Browse states are compared field by field; the page only acts on a real change.
bool sameBrowsing(const LedgerBrowseState &a, const LedgerBrowseState &b)
{
    // A field added to LedgerBrowseState has to be added here too; otherwise setBrowsing would
    // ignore a change to it and writeBrowsing would not derive the page again.
    return a.month == b.month && a.selectedPeriod == b.selectedPeriod && a.accountID == b.accountID
        && a.currency == b.currency && a.search == b.search && a.kind == b.kind
        && a.receiptFilter == b.receiptFilter && a.flow == b.flow && a.dateRange == b.dateRange;
}

QList<Account> visibleAccountsOf(const LedgerPageSource &source)
{
    // Without a snapshot the list is empty, and visibleShell() is not asked.
    return source.hasSnapshot() ? source.visibleShell().accounts : QList<Account>{};
}

} // namespace

// The store is kept by reference and has to outlive the page.
LedgerListView::LedgerListView(LedgerStore &store, const LedgerBrowseState &browsing,
                               const std::optional<QString> &selectedID, QWidget *parent)
    : QWidget(parent), m_store(store), m_locale(store.locale()), m_browsing(browsing),
      m_selectedID(selectedID), m_header(new LedgerBrowseHeader(m_locale, this)),
      m_direction(new LedgerDirectionPicker(browsing.flow, m_locale, this)),
      m_flowArea(new QWidget(this)), m_flow(new LedgerFlowPanel({}, m_locale, m_flowArea)),
      m_body(new QStackedWidget(this)), m_table(new LedgerDesktopTable(m_body)),
      m_emptyPage(new QWidget(m_body)),
      m_empty(new EmptyLedgerView(QString(), QString(), QStringLiteral("list.bullet.rectangle"),
                                  m_emptyPage)),
      m_emptyClear(new QPushButton(L{ m_locale }(QStringLiteral("clearFilters")), m_emptyPage)),
      m_count(new QLabel(this)), m_scope(new LedgerWrappingLabel(QString(), this)),
      m_newEntry(new LedgerCornerEntryButton(L{ m_locale }(QStringLiteral("newEntry")), this)),
      // The preview leaves the page in use: its filter menu offers the file for download while
      // the preview shows it.
      m_export(new ExportFilePreview(store, this, QStringLiteral("ledgerExportPreview"),
                                     ExportFilePreview::Presentation::besidePage, m_header))
{
    setObjectName(QStringLiteral("ledgerList"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto *controls = new QWidget(this);
    auto *controlsColumn = new QVBoxLayout(controls);
    controlsColumn->setContentsMargins(24, 4, 24, 4);
    controlsColumn->setSpacing(8);
    m_direction->setMinimumHeight(32);
    controlsColumn->addWidget(m_direction, 0, Qt::AlignLeft);

    // The panel keeps clear of the table's receipt column on its right.
    const double receiptTitle = LedgerTextMetrics::width(
        LedgerV3Copy::text(QStringLiteral("receiptShort"), m_locale), 12);
    // A title 30 wide gives max(38, 40) + 28 = 68, one 50 wide gives 58 + 28 = 86. The result is
    // added to the column's right margin of 24.
    const int rightInset = int(std::max(receiptTitle + 8, 40.0) + 12 + 16);
    auto *flowColumn = new QVBoxLayout(m_flowArea);
    flowColumn->setContentsMargins(24, 8, 24 + rightInset, 8);
    flowColumn->addWidget(m_flow);
    m_flowBlock = new QWidget(this);
    auto *flowBlockColumn = edgeColumn(m_flowBlock, 0);
    // The scroll area takes m_flowArea over as its widget. With the share set below, a page 700
    // high allows it 350, or its own minimum where that is more.
    auto *flowScroll = new LedgerFlowScroll(m_flowArea, m_flowBlock);
    flowScroll->setObjectName(QStringLiteral("flowScroll"));
    // However many currencies the panel lists, the records keep at least half of the page.
    flowScroll->limitToShareOf(this, 0.5);
    flowBlockColumn->addWidget(flowScroll);
    // The line belongs to the block, so it goes with the panel when apply hides the block.
    flowBlockColumn->addWidget(pageDivider(this));
    m_flowArea->setObjectName(QStringLiteral("flowArea"));
    m_flowBlock->setObjectName(QStringLiteral("flowBlock"));

    auto *emptyColumn = new QVBoxLayout(m_emptyPage);
    emptyColumn->setContentsMargins(0, 0, 0, 24);
    emptyColumn->addWidget(m_empty, 1);
    emptyColumn->addWidget(m_emptyClear, 0, Qt::AlignHCenter);
    m_emptyClear->setObjectName(QStringLiteral("emptyClearFilters"));
    m_body->addWidget(m_table);
    m_body->addWidget(m_emptyPage);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("ledgerFooter"));
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(24, 8, 24, 8);
    footerRow->setSpacing(8);
    const QFont caption = LedgerTypography::font(LedgerTypography::Style::caption);
    auto *dot = new QLabel(QStringLiteral("·"), footer);
    for (QLabel *label : { m_count, dot, m_scope }) {
        label->setFont(caption);
        label->setForegroundRole(QPalette::PlaceholderText);
        // A QLabel otherwise guesses from the text whether it is markup.
        label->setTextFormat(Qt::PlainText);
        label->setParent(footer);
        footerRow->addWidget(label);
    }
    m_count->setObjectName(QStringLiteral("resultCount"));
    // The count stays on its line; the scope's words wrap where the footer is narrower than the
    // line, beside the new entry button, so the page keeps to its window's width.
    m_scope->setWordWrap(true);
    footerRow->addStretch(1);
    footerRow->addSpacing(8);
    m_newEntry->setParent(footer);
    m_newEntry->setObjectName(QStringLiteral("newEntry"));
    footerRow->addWidget(m_newEntry);

    auto *column = edgeColumn(this, 0);
    column->addWidget(m_header);
    column->addWidget(controls);
    column->addWidget(pageDivider(this));
    column->addWidget(m_flowBlock);
    column->addWidget(m_body, 1);
    column->addWidget(footer);

    connect(m_header, &LedgerBrowseHeader::browsingChanged, this, &LedgerListView::writeBrowsing);
    connect(m_header, &LedgerBrowseHeader::exportRequested, this,
            [this] { emit exportRequested(m_browsing); });
    connect(m_header, &LedgerBrowseHeader::exportShareRequested, this,
            &LedgerListView::shareExportFile);
    connect(m_direction, &LedgerDirectionPicker::directionChosen, this,
            [this](LedgerFlowDirection direction) {
                LedgerBrowseState next = m_browsing;
                next.flow = direction;
                writeBrowsing(next);
            });
    connect(m_emptyClear, &QPushButton::clicked, this,
            [this] { writeBrowsing(LedgerPageData::clearingDetailFilters(m_browsing)); });
    connect(m_table, &LedgerDesktopTable::selectedIDChosen, this,
            [this](const std::optional<QString> &id) {
                // Choosing the record that is already open sends nothing out.
                if (id == m_selectedID)
                    return;
                m_selectedID = id;
                emit selectedIDChanged(id);
            });
    connect(m_table, &LedgerDesktopTable::settlementOpened, this,
            [this](const LedgerSettlementRecord &record) { openSettlement(record.movementID); });
    connect(m_newEntry, &QPushButton::clicked, this, &LedgerListView::newEntryRequested);
    // The share entry offers the file only while the preview holds it.
    connect(m_export, &ExportFilePreview::fileChanged, this, [this] {
        // A copy is saved of the file on offer; once it is withdrawn (its preview closed, another
        // export) the chooser goes unanswered rather than fail on a file no longer there.
        if (m_exportCopy)
            m_exportCopy->withdraw();
        // The rows do not depend on the exported file, so the widgets are refreshed without
        // deriving again.
        apply();
    });
    connect(&m_store, &LedgerStore::snapshotChanged, this, &LedgerListView::snapshotChanged);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &LedgerListView::updateBusy);

    // The signals connected above report later changes only, so the first state is read here. The
    // m_last values are what snapshotChanged compares with, and derive needs m_source in place.
    m_source = std::make_shared<const LedgerPageSource>(m_store.snapshot());
    if (const auto &snapshot = m_store.snapshot()) {
        m_lastMember = snapshot->currentMember;
        m_lastCompanyID = snapshot->company.id;
    }
    m_lastAccounts = m_store.snapshot() ? m_store.snapshot()->accounts : QList<Account>{};
    m_lastCanViewDividends = m_store.canViewDividends();
    derive();
    updateBusy();
}

// Defined here, where LedgerRowContext is a complete type, as std::unique_ptr needs in order to
// delete it.
LedgerListView::~LedgerListView() = default;

void LedgerListView::showEvent(QShowEvent *event)
{
    // reconcileAccounts may emit browsingChanged, which nobody could be connected to during the
    // constructor. It therefore waits for the first show, and m_shown keeps later shows from
    // repeating it.
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    reconcileAccounts();
}

void LedgerListView::changeEvent(QEvent *event)
{
    // A palette change can arrive before the constructor has set m_source, and derive dereferences
    // it; hence the test below.
    QWidget::changeEvent(event);
    // Colours are part of the prepared rows.
    if (event->type() == QEvent::PaletteChange && m_source)
        derive();
}

void LedgerListView::connectNotify(const QMetaMethod &signal)
{
    // The call to apply is queued, so it runs from the event loop once connect() has finished, and
    // isSignalConnected then finds the new receiver.
    QWidget::connectNotify(signal);
    // The export entries appear once something can take the request.
    if (signal == QMetaMethod::fromSignal(&LedgerListView::exportRequested))
        QMetaObject::invokeMethod(this, &LedgerListView::apply, Qt::QueuedConnection);
}

void LedgerListView::setBrowsing(const LedgerBrowseState &browsing)
{
    // An owner may hand back the state it got from browsingChanged: it equals the current one and
    // stops here. A different state is taken without emitting browsingChanged from this method.
    if (sameBrowsing(browsing, m_browsing))
        return;
    m_browsing = browsing;
    derive();
}

void LedgerListView::setSelectedID(const std::optional<QString> &id)
{
    // The id is not checked against the rows here; if it is not among them, the next derive drops
    // it and emits selectedIDChanged.
    m_selectedID = id;
    m_table->setSelectedID(id);
}

void LedgerListView::setExportFile(const std::optional<QString> &path)
{
    m_export->setFile(path);
}

const std::optional<QString> &LedgerListView::exportFile() const
{
    return m_export->file();
}

ReceiptPreviewDialog *LedgerListView::exportPreview() const
{
    return m_export->preview();
}

void LedgerListView::writeBrowsing(const LedgerBrowseState &browsing)
{
    // Compared before m_browsing is overwritten, as derive reads the new state from there.
    // browsingChanged goes out even when nothing changed, and after derive, so a receiver finds
    // the page already updated.
    const bool changed = !sameBrowsing(browsing, m_browsing);
    m_browsing = browsing;
    if (changed)
        derive();
    emit browsingChanged(browsing);
}

void LedgerListView::reconcileAccounts()
{
    // Worked out on a copy and written back only if it differs, so a state that still fits the
    // accounts emits nothing.
    LedgerBrowseState next = m_browsing;
    next.reconcile(visibleAccountsOf(*m_source));
    if (!sameBrowsing(next, m_browsing))
        writeBrowsing(next);
}

void LedgerListView::snapshotChanged()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    m_source = std::make_shared<const LedgerPageSource>(snapshot);
    const QList<Account> accounts = snapshot ? snapshot->accounts : QList<Account>{};
    const std::optional<Member> member
        = snapshot ? std::optional<Member>(snapshot->currentMember) : std::nullopt;
    const QString companyID = snapshot ? snapshot->company.id : QString();
    const bool canViewDividends = m_store.canViewDividends();

    // A different member, or none at all, ends the offer of the exported file.
    if (!(member == m_lastMember))
        setExportFile(std::nullopt);
    // Losing the right to view dividends closes the sheet, gaining it does not; another company
    // closes it in either case.
    if ((m_lastCanViewDividends && !canViewDividends) || companyID != m_lastCompanyID) {
        if (m_settlementSheet)
            m_settlementSheet->close();
    }
    // Updated only after the comparisons above, which need the previous values.
    m_lastMember = member;
    m_lastCompanyID = companyID;
    m_lastCanViewDividends = canViewDividends;
    derive();
    // Filters are checked against the accounts after the page is derived; if they have to change,
    // writeBrowsing derives it once more.
    if (!(accounts == m_lastAccounts)) {
        m_lastAccounts = accounts;
        reconcileAccounts();
    }
}

void LedgerListView::derive()
{
    const QString locale = m_locale;
    m_data = LedgerPageData::derive(*m_source, m_browsing, locale, m_store.canRecord());
    // Built anew each time, since it depends on the index of the current m_source and on the
    // account, currency and flow filters.
    m_tableContext = std::make_unique<LedgerRowContext>(
        m_source->index(), locale, m_browsing.accountID, m_browsing.currency, m_browsing.flow);
    LedgerTableModel::Look look;
    look.locale = locale;
    look.scheme = LedgerTheme::scheme(palette());
    if (m_source->hasSnapshot())
        look.colors = companyTransactionColors(m_source->visibleShell().company);
    // The model is filled first, then the view is told, and the selection is set again further
    // down, once it is known whether its record is still listed.
    m_table->ledgerModel()->rebuild(m_data.entries, *m_tableContext, look);
    m_table->modelRebuilt();

    // The open record goes when it leaves the rows.
    if (m_selectedID) {
        const bool listed
            = std::any_of(m_data.rows.cbegin(), m_data.rows.cend(),
                          [&](const LedgerTransaction *t) { return t->id == *m_selectedID; });
        // The id is cleared before the signal, so a receiver that answers through setSelectedID
        // does not meet the old one.
        if (!listed) {
            m_selectedID.reset();
            emit selectedIDChanged(std::nullopt);
        }
    }
    m_table->setSelectedID(m_selectedID);
    apply();
}

void LedgerListView::apply()
{
    // Reads m_data as the last derive left it and computes no rows.
    const L words{ m_locale };
    LedgerBrowseHeader::State header;
    header.browsing = m_browsing;
    header.currencies = m_source->currencies();
    if (m_source->hasSnapshot()) {
        for (const Account &account : m_source->visibleShell().accounts)
            header.accounts.append({ account.id, account.name });
    }
    header.accountName = m_data.accountName;
    header.filterTitle = m_data.filterTitle;
    header.hasDetailFilters = m_data.hasDetailFilters;
    // Without a taker (the export sheet) the entries would do nothing, so they stay away.
    header.canExport = m_store.canExport()
        && isSignalConnected(QMetaMethod::fromSignal(&LedgerListView::exportRequested));
    header.hasExportFile = exportFile().has_value();
    m_header->setState(header);
    m_direction->setDirection(m_browsing.flow);

    // Hidden until there is a snapshot, so an unloaded ledger does not look like one without cash
    // flow.
    m_flowBlock->setVisible(m_source->hasSnapshot());
    m_flow->setTotals(m_data.cashSummaries);

    const bool empty = m_data.entries.isEmpty();
    m_body->setCurrentWidget(empty ? m_emptyPage : static_cast<QWidget *>(m_table));
    m_empty->setTexts(m_data.emptyTitle, m_data.emptyDescription);
    // A period that is empty without detail filters offers no button, as there would be nothing to
    // clear.
    m_emptyClear->setVisible(m_data.hasDetailFilters);

    // The words follow the page's locale, the number's digits and grouping the system's. It counts
    // the entries given to the table, not m_data.rows.
    m_count->setText(LedgerV3Copy::text(QStringLiteral("visibleResults"), m_locale)
                     + QStringLiteral(" · ")
                     + QLocale::system().toString(qint64(m_data.entries.size())));
    // Without a currency filter the footer takes the text for separate currencies, with one the
    // text for the detail scope.
    m_scope->setText(words(m_browsing.currency.isEmpty() ? QStringLiteral("separateCurrencies")
                                                         : QStringLiteral("detailScope")));
    m_newEntry->setVisible(m_data.canAdd);
}

void LedgerListView::updateBusy()
{
    // Only enables or disables the button; whether it shows at all is decided in apply.
    m_newEntry->setEnabled(!m_store.isBusy());
}

void LedgerListView::openSettlement(const QString &movementID)
{
    // One settlement sheet at a time: an open one is closed before the next is made.
    if (m_settlementSheet)
        m_settlementSheet->close();
    auto *sheet = new LedgerSettlementDetailView(m_store, movementID, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Kept so that snapshotChanged can close the sheet; WA_DeleteOnClose above deletes it once it
    // is closed.
    m_settlementSheet = sheet;
    sheet->open();
}

void LedgerListView::shareExportFile()
{
    // Without a file there is nothing to save. The path is then copied, because exportFile()
    // returns a reference to the preview's own value, which can be reset while the chooser is
    // open.
    if (!exportFile())
        return;
    // Saving a copy stands in for the share picker; nothing is handed to another program.
    const QString source = *exportFile();
    FileChoice choice;
    choice.objectName = QStringLiteral("ledgerExportSave");
    choice.title = L{ m_locale }(QStringLiteral("download"));
    // The name alone, without its folder: "/tmp/ledger.csv" would be proposed as "ledger.csv".
    choice.proposedName = QFileInfo(source).fileName();
    choice.contentType = contentTypeOf(source);
    choice.locale = m_locale;
    // Over the preview while it shows, so that a click on the preview leaves the chooser and its
    // question above it. A page that goes meanwhile (a company change) takes them with it.
    QWidget *owner = m_export->fileOwner();
    // Kept so that the fileChanged handler in the constructor can withdraw the copy when the file
    // goes.
    m_exportCopy = chooseAndSave(owner, choice, ledgerFileCopy(m_store, source, m_locale));
}
