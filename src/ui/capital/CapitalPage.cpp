/*
 * Provides the common frame of the capital pages: a vertical scroll area, optional bars below it,
 * and the link to the store. Store and language changes reach the subclass through
 * onStoreChanged(), and the subclass hands its finished widget to showContent() or showLocked().
 * The page also tells its surroundings whether a sheet is open, remembering the last report so
 * that updatePresentation() signals only a change.
 */
#include "capital/CapitalPage.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/ViewLeaving.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"
#include "shared/PageCompanyWatcher.h"
#include "shared/StoreTask.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

// Does not draw anything: a virtual call from here would not reach the subclass, which has to call
// rebuild() at the end of its own constructor.
CapitalPage::CapitalPage(LedgerStore &store, const QString &objectName, QWidget *parent)
    : QWidget(parent), m_store(store), m_scroll(new QScrollArea(this)),
      m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(objectName);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto *layout = edgeColumn(this, 0);
    layout->addWidget(makeVerticalScroll(m_scroll), 1);

    auto *watcher = new PageCompanyWatcher(
        store, [&store] { return store.canViewCapital(); }, this);
    connect(watcher, &PageCompanyWatcher::lost, this, [this] { clear(); });
    connect(watcher, &PageCompanyWatcher::changed, this, [this] { onStoreChanged(); });
    // Every text of the page, the lock's included, is in the interface's language of the moment.
    connect(&store, &LedgerStore::preferredAppLocaleChanged, this, [this] { onStoreChanged(); });
}

// The task captures only the store, so it uses nothing of the page that started it.
void CapitalPage::refreshFromUser(LedgerStore &store)
{
    runStoreTask(store, [&store]() -> QCoro::Task<> { co_await store.refreshFromUser(); });
}

// Needs the layout made in the constructor, so a subclass may call it from its initialiser list.
// The leading stretch sends widgets added later to the trailing edge.
QWidget *CapitalPage::addBar(const QString &objectName)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(objectName);
    bar->setBackgroundRole(QPalette::Base);
    bar->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 8, 24, 8);
    row->addStretch(1);
    layout()->addWidget(bar);
    return bar;
}

void CapitalPage::addRefreshShortcut()
{
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // Works while the focus is in the page or one of its children, so it does not fire for other
    // parts of the window.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { refreshFromUser(m_store); });
}

QString CapitalPage::copy(const char *key) const
{
    return CapitalCopy::text(QLatin1String(key), m_store.locale());
}

QWidget *CapitalPage::showContent(QWidget *content)
{
    // Read before setWidget(), which deletes the old content and its position with it. Restoring
    // clamps to the new range: 900 becomes 400 if the content now scrolls only that far.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QWidget *frame = ledgerPageFrame(content);
    m_scroll->setWidget(frame);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    return frame;
}

QWidget *CapitalPage::showLocked()
{
    auto *lock
        = new EmptyLedgerView(DividendsCopy::text(QStringLiteral("restricted"), m_store.locale()),
                              QString(), QStringLiteral("lock"));
    m_scroll->setWidget(lock);
    return lock;
}

// A hidden page stays silent unless it is set to report while hidden; a change missed that way is
// made good by showEvent().
void CapitalPage::updatePresentation()
{
    if (!isVisible() && !m_reportsWhileHidden)
        return;
    const bool active = presentationActive();
    if (m_reported == active)
        return;
    m_reported = active;
    emit actionPresentationChanged(active);
}

// For use in a subclass's destructor. Null entries are harmless, as deleting a null pointer does
// nothing.
void CapitalPage::deleteSheets(std::initializer_list<QWidget *> sheets)
{
    // A sheet let go by clear() may still be closing; no child reports to a page torn down.
    for (QObject *child : children())
        disconnect(child, nullptr, this, nullptr);
    for (QWidget *sheet : sheets)
        delete sheet;
}

void CapitalPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updatePresentation();
}

void CapitalPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!hasLeftView(*this))
        return;
    // Forgets the last report, so that a sheet still open is announced again when the page is next
    // shown.
    m_reported = false;
    emit actionPresentationChanged(false);
}
