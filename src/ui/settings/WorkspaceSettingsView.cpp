/*
 * Shows a directory of settings beside the page chosen from it and keeps both in step with the
 * store. A chosen row, a dismissed page and a store change all meet in setSheet, which rebuilds
 * the page, then the directory, then places the panes. The directory is drawn from plan(), which
 * mixes store facts with m_sheet, m_navigationLocked and m_creatingExample, so code that changes
 * one of these must call rebuildDirectory afterwards. An open page can lock navigation through
 * m_lock, which disables the directory until it lets go.
 */
#include "settings/WorkspaceSettingsView.h"

#include "foundation/FileChooser.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ViewLeaving.h"
#include "receipts/ExportFilePreview.h"
#include "settings/SettingsDirectoryContent.h"
#include "settings/SettingsDirectoryCopy.h"
#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

WorkspaceSettingsView::WorkspaceSettingsView(LedgerStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_watched(SettingsWatchedValues::of(store)),
      m_directoryScroll(new QScrollArea(this)), m_divider(new QWidget(this)),
      m_pagePane(new QWidget(this)), m_lock(new SettingsNavigationLock(this)),
      m_export(new ExportFilePreview(store, this, QStringLiteral("settingsExportPreview")))
{
    setObjectName(QStringLiteral("workspaceSettings"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_directoryScroll->setObjectName(QStringLiteral("settingsDirectory"));
    makeVerticalScroll(m_directoryScroll);
    // The viewport leaves its background unpainted so that the Base colour filled by this view
    // shows through.
    m_directoryScroll->viewport()->setAutoFillBackground(false);
    m_divider->setObjectName(QStringLiteral("settingsDivider"));
    m_divider->setAutoFillBackground(true);
    m_pagePane->setObjectName(QStringLiteral("settingsPagePane"));
    auto *paneLayout = new QVBoxLayout(m_pagePane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    const QString locale = m_store.locale();
    m_emptyPane
        = new EmptyLedgerView(FinancialSettingsCopy::text(QStringLiteral("settings"), locale),
                              SettingsDirectoryCopy::text(QStringLiteral("emptyPane"), locale),
                              QStringLiteral("gearshape"), m_pagePane);
    m_emptyPane->setObjectName(QStringLiteral("settingsEmptyPane"));
    paneLayout->addWidget(m_emptyPane);

    connect(m_lock, &SettingsNavigationLock::lockedChanged, this,
            &WorkspaceSettingsView::setNavigationLocked);
    // These signals share one handler; storeChanged itself works out whether a change closes
    // something or only alters what the directory shows.
    for (auto signal :
         { &LedgerStore::snapshotChanged, &LedgerStore::isBusyChanged, &LedgerStore::isDemoChanged,
           &LedgerStore::attachmentCacheBytesChanged, &LedgerStore::preferredAppLocaleChanged })
        connect(&m_store, signal, this, &WorkspaceSettingsView::storeChanged);

    // The empty pane and the connections must exist by now: rebuildPage sets the pane's
    // visibility, and placePanes then corrects it for the width.
    rebuildDirectory();
    rebuildPage();
    placePanes();
}

WorkspaceSettingsView::~WorkspaceSettingsView()
{
    // The page's last lock change must not rebuild a directory that is going.
    disconnect(m_lock, nullptr, this, nullptr);
    // Left to QWidget's destructor, the page would go only after this class's members were
    // destroyed, while its callbacks may still reach them. Deleting null is harmless when no page
    // is open.
    delete m_page;
}

// Worked out afresh on each call. The sign-out, switch and restart flows test the same plan before
// they act, so what the directory offers and what a click may do follow one rule.
SettingsDirectoryPlan WorkspaceSettingsView::plan() const
{
    SettingsDirectoryFacts facts = SettingsDirectoryFacts::of(m_store);
    facts.sheet = m_sheet;
    facts.navigationLocked = m_navigationLocked;
    facts.creatingExample = m_creatingExample;
    return settingsDirectoryPlan(facts);
}

const std::optional<QString> &WorkspaceSettingsView::exportURL() const
{
    return m_export->file();
}

ReceiptPreviewDialog *WorkspaceSettingsView::exportPreview() const
{
    return m_export->preview();
}

QWidget *WorkspaceSettingsView::directoryPane() const
{
    return m_directoryScroll;
}

// Buttons are found by object name, so these names must match the ones the directory content
// gives. The result is null when no such row is shown, and it goes stale once the directory is
// rebuilt.
QAbstractButton *WorkspaceSettingsView::rowButton(const QString &key) const
{
    if (!m_directory)
        return nullptr;
    return m_directory->findChild<QAbstractButton *>(QStringLiteral("settingsRow-") + key);
}

QAbstractButton *WorkspaceSettingsView::signOutButton() const
{
    return m_directory ? m_directory->findChild<QAbstractButton *>(QStringLiteral("signOut"))
                       : nullptr;
}

QAbstractButton *WorkspaceSettingsView::switchCompanyButton() const
{
    return m_directory ? m_directory->findChild<QAbstractButton *>(QStringLiteral("switchCompany"))
                       : nullptr;
}

QAbstractButton *WorkspaceSettingsView::sampleButton() const
{
    return m_directory ? m_directory->findChild<QAbstractButton *>(QStringLiteral("restartSample"))
                       : nullptr;
}

// The lock is tested here and not in setSheet, so a dismissed page or a store change can still
// close a page while navigation is locked.
void WorkspaceSettingsView::choose(SettingsSheet sheet)
{
    if (m_navigationLocked || m_sheet == sheet)
        return;
    setSheet(sheet);
}

void WorkspaceSettingsView::closePage()
{
    setSheet(std::nullopt);
}

void WorkspaceSettingsView::setSheet(std::optional<SettingsSheet> sheet)
{
    // Asking for the open sheet again keeps its page and whatever has been typed there.
    if (sheet == m_sheet)
        return;
    // Set first because the three steps below read it; the signal comes last so that listeners
    // find the new page in place.
    m_sheet = sheet;
    rebuildPage();
    rebuildDirectory();
    placePanes();
    emit sheetChanged();
}

void WorkspaceSettingsView::setNavigationLocked(bool locked)
{
    if (locked == m_navigationLocked)
        return;
    m_navigationLocked = locked;
    // A directory built while this is disabled becomes disabled too when it is put into the scroll
    // area.
    m_directoryScroll->setEnabled(!locked);
    rebuildDirectory();
    emit navigationLockedChanged(locked);
}

void WorkspaceSettingsView::storeChanged()
{
    const SettingsWatchedValues now = SettingsWatchedValues::of(m_store);
    if (now != m_watched) {
        const SettingsClosing closing = settingsClosing(m_watched, now, m_sheet);
        // Stored before setSheet, which builds pages and emits a signal: a store change arriving
        // from inside that call is then compared with the new values, and the same difference is
        // not handled twice.
        m_watched = now;
        if (closing.clearExportPreview)
            m_export->setFile(std::nullopt);
        // When the closing keeps the open sheet, setSheet returns at once and the page stays as it
        // is.
        setSheet(closing.sheet);
    }
    const QString locale = m_store.locale();
    // The cast holds because the constructor puts an EmptyLedgerView here. The texts are set again
    // each time since a language change also arrives through this handler.
    static_cast<EmptyLedgerView *>(m_emptyPane)
        ->setTexts(FinancialSettingsCopy::text(QStringLiteral("settings"), locale),
                   SettingsDirectoryCopy::text(QStringLiteral("emptyPane"), locale));
    rebuildDirectory();
}

void WorkspaceSettingsView::rebuildDirectory()
{
    const SettingsDirectoryPlan next = plan();
    auto *shown = qobject_cast<SettingsDirectoryContent *>(m_directory.data());
    // The content first tries to take the new plan in place; only when it cannot, or when there is
    // none yet, is a new one built.
    if (shown && shown->update(next))
        return;
    auto *directory = new SettingsDirectoryContent(next);
    connect(directory, &SettingsDirectoryContent::rowPressed, this,
            &WorkspaceSettingsView::pressRow);
    connect(directory, &SettingsDirectoryContent::switchCompanyRequested, this,
            &WorkspaceSettingsView::switchCompany);
    connect(directory, &SettingsDirectoryContent::restartSampleRequested, this,
            &WorkspaceSettingsView::restartSample);
    connect(directory, &SettingsDirectoryContent::signOutRequested, this,
            &WorkspaceSettingsView::askSignOut);

    // The scroll position and the focused control survive the rebuild; the old directory may be
    // in the middle of its own click, so it goes once that has returned.
    const int scrolled = m_directoryScroll->verticalScrollBar()->value();
    QWidget *focused = shown ? shown->focusWidget() : nullptr;
    // focusWidget also names a control that merely had focus last, so hasFocus is asked too;
    // otherwise a rebuild would pull the focus out of the open page. This must be read before the
    // old directory is hidden, which moves the focus.
    const QString focusName = focused && focused->hasFocus() ? focused->objectName() : QString();
    // Taken out first because setWidget deletes at once the widget it replaces.
    if (QWidget *old = m_directoryScroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_directoryScroll->setWidget(directory);
    // The scroll bar clamps the value: a position of 400 in a directory that now scrolls only to
    // 250 becomes 250.
    m_directoryScroll->verticalScrollBar()->setValue(scrolled);
    m_directory = directory;
    if (!focusName.isEmpty()) {
        if (auto *again = directory->findChild<QWidget *>(focusName))
            again->setFocus();
    }
}

void WorkspaceSettingsView::rebuildPage()
{
    if (m_page) {
        SettingsNavigationContainer *old = m_page;
        // Cleared before the delete, so that a lock change sent by the dying page finds no
        // half-destroyed page here.
        m_page = nullptr;
        delete old;
    }
    if (m_sheet) {
        m_page = settingsDestination(*m_sheet);
        m_pagePane->layout()->addWidget(m_page);
        // Queued because closePage deletes the page, which must first return from emitting its own
        // signal.
        connect(m_page, &SettingsNavigationContainer::dismissRequested, this,
                &WorkspaceSettingsView::closePage, Qt::QueuedConnection);
        m_lock->watch(m_page);
        // A widget added to a pane that is already visible stays hidden until it is shown.
        m_page->show();
    }
    m_emptyPane->setVisible(!m_sheet);
}

// Must run after rebuildPage, which shows the empty pane whenever no sheet is open, whatever the
// width. The panes lie left to right: a directory of 300 and a divider of 1 would start the page
// at 301.
void WorkspaceSettingsView::placePanes()
{
    m_geometry = settingsPaneGeometry(width(), m_sheet.has_value());
    const int h = height();
    m_directoryScroll->setGeometry(0, 0, m_geometry.directory, h);
    m_directoryScroll->setVisible(m_geometry.directoryShown());
    m_divider->setGeometry(m_geometry.directory, 0, m_geometry.divider, h);
    m_divider->setVisible(m_geometry.divider > 0);
    m_pagePane->setGeometry(m_geometry.directory + m_geometry.divider, 0, m_geometry.page, h);
    m_pagePane->setVisible(m_geometry.page > 0);
    // The empty pane only stands beside the directory; narrow, the directory stands alone.
    m_emptyPane->setVisible(!m_sheet && m_geometry.wide);
    QPalette dividerPalette = m_divider->palette();
    dividerPalette.setColor(QPalette::Window, LedgerTheme::rule(LedgerTheme::scheme(palette())));
    // This changes only the divider's palette, so it does not send this view another PaletteChange
    // and changeEvent does not loop.
    m_divider->setPalette(dividerPalette);
}

void WorkspaceSettingsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanes();
}

// A changed size comes back through attachmentCacheBytesChanged and storeChanged, which redraws
// the directory.
void WorkspaceSettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QPointer<WorkspaceSettingsView> self(this);
    LedgerStore *store = &m_store;
    // The size of the receipt cache for the storage row; a page gone meanwhile changes nothing.
    ledgerTask([store, self]() -> QCoro::Task<> {
        if (self)
            co_await store->refreshAttachmentCacheSize();
    });
}

void WorkspaceSettingsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The template's save dialog belongs to the page on screen; a page that goes takes it down.
    if (m_templateChooser && hasLeftView(*this))
        m_templateChooser->withdraw();
}

void WorkspaceSettingsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The palette changes once while the page is being built, before its panes exist.
    if (event->type() == QEvent::PaletteChange && m_emptyPane)
        placePanes();
}
