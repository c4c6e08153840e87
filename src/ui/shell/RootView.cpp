#include "shell/RootView.h"

#include "foundation/FileChooserTranslator.h"
#include "foundation/L.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellCopy.h"
#include "shared/StoreTask.h"
#include "shell/SessionAlert.h"
#include "shell/SessionAlertBox.h"
#include "shell/SignInPage.h"
#include "shell/WorkspaceView.h"
#include "store/FreedMemory.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Hides a workspace and deletes it once control returns to the event loop. With it go the last
// copies of its company's snapshot and what its pages made from it: on a large company, a
// hundred megabytes and more that the allocator would keep, so those pages are handed back once
// the deletion has run to its end and the member has left the application idle for a moment (the
// sign-in page or the next company's workspace is what they wait for meanwhile).
void dropWorkspace(WorkspaceView *workspace)
{
    workspace->hide();
    QObject::connect(workspace, &QObject::destroyed, qApp, &FreedMemory::returnWhenIdle);
    workspace->deleteLater();
}

} // namespace

RootProgressView::RootProgressView(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("progress"));
    auto *spinner = new QProgressBar(this);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(160);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setForegroundRole(QPalette::PlaceholderText);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void RootProgressView::setLocale(const QString &locale)
{
    m_label->setText(ShellCopy::text(QStringLiteral("openingLedger"), locale));
}

QString RootProgressView::text() const
{
    return m_label->text();
}

RootView::RootView(LedgerStore &store, QSettings &defaults, QWidget *parent)
    : QWidget(parent), m_store(store), m_defaults(defaults),
      m_refresh(QGuiApplication::applicationState() == Qt::ApplicationActive),
      m_stack(new QStackedLayout(this)), m_progress(new RootProgressView(this))
{
    setObjectName(QStringLiteral("root"));

    m_stack->addWidget(m_progress);

    connect(&m_store, &LedgerStore::snapshotChanged, this, &RootView::updateContent);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &RootView::refreshIfNeeded);
    connect(&m_store, &LedgerStore::errorMessageChanged, this, &RootView::updateAlert);
    connect(&m_store, &LedgerStore::noticeMessageChanged, this, &RootView::updateAlert);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &RootView::updateTexts);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &RootView::applicationStateChanged);
    updateTexts();
    updateContent();
}

RootView::~RootView() = default;

WorkspaceView *RootView::workspace() const
{
    return m_workspace;
}

QMessageBox *RootView::alert() const
{
    return m_alert;
}

RootContent RootView::content() const
{
    return rootContent(m_restoring, m_store.snapshot().has_value());
}

void RootView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        restore();
}

void RootView::paintEvent(QPaintEvent *)
{
    // The surface colour is painted rather than taken as the background role: children would
    // inherit that role and draw their text in another colour than the same page on its own.
    QPainter(this).fillRect(rect(), LedgerTheme::surface(LedgerTheme::scheme(palette())));
}

void RootView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_workspace)
        m_workspace->setContainerSize(size());
}

void RootView::restore()
{
    // The store restores at most once per run and returns at once when it has nothing to do;
    // a failure is the store's own message, so the window only waits for it.
    auto run = [](QPointer<RootView> self, LedgerStore *store) -> QCoro::Task<> {
        try {
            co_await store->restoreSession();
        } catch (...) {
        }
        if (self)
            self->finishRestore();
    };
    auto task = run(QPointer<RootView>(this), &m_store);
    Q_UNUSED(task);
}

void RootView::finishRestore()
{
    if (!m_restoring)
        return;
    m_restoring = false;
    updateContent();
    refreshIfNeeded();
}

void RootView::updateContent()
{
    switch (content()) {
    case RootContent::progress:
        m_stack->setCurrentWidget(m_progress);
        return;
    case RootContent::signIn:
        if (m_workspace) {
            dropWorkspace(m_workspace);
            m_workspace = nullptr;
        }
        if (!m_signIn) {
            m_signIn = makeSignInPage(m_store, this);
            m_stack->addWidget(m_signIn);
        }
        m_stack->setCurrentWidget(m_signIn);
        return;
    case RootContent::workspace:
        break;
    }
    const LedgerSnapshot &snapshot = *m_store.snapshot();
    if (m_signIn) {
        m_signIn->hide();
        m_signIn->deleteLater();
        m_signIn = nullptr;
    }
    if (m_workspace && m_workspace->identity() == WorkspaceIdentity::of(snapshot)) {
        m_workspace->setSnapshot(snapshot);
        return;
    }
    if (m_workspace)
        dropWorkspace(m_workspace);
    m_workspace = new WorkspaceView(m_store, snapshot, m_defaults, this);
    m_workspace->setContainerSize(size());
    m_stack->addWidget(m_workspace);
    m_stack->setCurrentWidget(m_workspace);
}

void RootView::updateTexts()
{
    // Dates and numbers formatted by the toolkit follow the interface language, and so do the
    // toolkit's own words that the product shows (every field's Undo/Copy/Paste menu), not only
    // once a file chooser has opened.
    QLocale::setDefault(QLocale(m_store.locale()));
    FileChooserTranslator::speak(m_store.locale());
    m_progress->setLocale(m_store.locale());
    updateAlert();
}

void RootView::applicationStateChanged(Qt::ApplicationState state)
{
    m_refresh.phaseChanged(state == Qt::ApplicationActive);
    refreshIfNeeded();
}

void RootView::refreshIfNeeded()
{
    const ForegroundRefresh::Conditions conditions{ m_refresh.active(), m_restoring,
                                                    m_store.snapshot().has_value(),
                                                    m_store.isBusy() };
    if (!m_refresh.take(conditions))
        return;
    refreshStoreInBackground(m_store);
}

void RootView::updateAlert()
{
    const QString locale = m_store.locale();
    const std::optional<SessionAlert> alert
        = SessionAlert::of(m_store.errorMessage(), m_store.noticeMessage(), locale);
    if (!alert) {
        if (m_alert)
            m_alert->done(QMessageBox::Close);
        return;
    }
    if (!m_alert) {
        m_alert = new SessionAlertBox(this);
        m_alert->setAttribute(Qt::WA_DeleteOnClose);
        // However the alert goes, both messages go with it. The keys go back to the window the
        // member was in: a window manager gives them to the window the box belongs to, which a
        // sheet open in front of it keeps from answering any key.
        QPointer<LedgerStore> store(&m_store);
        QPointer<QWidget> before = QApplication::activeWindow();
        connect(m_alert, &QMessageBox::finished, this, [store, before] {
            if (before && before->isVisible())
                before->activateWindow();
            if (!store)
                return;
            store->setErrorMessage(std::nullopt);
            store->setNoticeMessage(std::nullopt);
        });
        // The box opens at the size of its texts: grown while the window system maps it, it has
        // been put in the screen's corner, its title bar off the screen.
        m_alert->setAlert(*alert, locale);
        m_alert->open();
        return;
    }
    m_alert->setAlert(*alert, locale);
}
