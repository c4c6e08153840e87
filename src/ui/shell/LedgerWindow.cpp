#include "shell/LedgerWindow.h"

#include "foundation/L.h"
#include "foundation/LedgerSheet.h"
#include "foundation/WindowPlacement.h"
#include "shell/RootView.h"
#include "store/LedgerStore.h"

#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

LedgerWindow::LedgerWindow(LedgerStore &store, QSettings &defaults, QWidget *parent)
    : QMainWindow(parent), m_root(new RootView(store, defaults, this))
{
    setObjectName(QStringLiteral("ledgerWindow"));
    setWindowTitle(L{ store.locale() }(QStringLiteral("app")));
    m_root->setMinimumSize(kMinimumSize);
    setCentralWidget(m_root);
    // The frame is not known yet: the size is fitted again once it is.
    resize(WindowPlacement::firstSize(screen()->availableGeometry(), QMargins(), kDefaultSize,
                                      kMinimumSize));
}

void LedgerWindow::closeEvent(QCloseEvent *event)
{
    for (LedgerSheet *sheet : findChildren<LedgerSheet *>()) {
        if (sheet->isVisible() && sheet->holdsUnsavedWork()) {
            // The sheet's own question decides; the window stays meanwhile.
            event->ignore();
            sheet->raise();
            sheet->askToClose();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void LedgerWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_placing)
        return;
    // A window manager puts its frame around the window as it maps it, after this; the window
    // knows the frame by the time it is first exposed.
    windowHandle()->installEventFilter(this);
    fitOnScreen();
}

bool LedgerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_placing && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        // Placed once: whatever the member does with the window afterwards stays theirs.
        m_placing = false;
        watched->removeEventFilter(this);
        fitOnScreen();
    }
    return QMainWindow::eventFilter(watched, event);
}

void LedgerWindow::fitOnScreen()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect available = screen()->availableGeometry();
    const QMargins frame = windowHandle()->frameMargins();
    const QSize size = WindowPlacement::firstSize(available, frame, kDefaultSize, kMinimumSize);
    if (size != this->size())
        resize(size);
    const QRect framed(frameGeometry().topLeft(), size.grownBy(frame));
    const QPoint at = WindowPlacement::framePosition(available, framed);
    // A top-level window's position is its frame's.
    if (at != framed.topLeft())
        move(at);
}
