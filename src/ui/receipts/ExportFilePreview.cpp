#include "receipts/ExportFilePreview.h"

#include "foundation/WindowPlacement.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "store/LedgerStore.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

ExportFilePreview::ExportFilePreview(LedgerStore &store, QWidget *host, QString previewName,
                                     Presentation presentation, QWidget *controls)
    : QObject(host), m_store(store), m_host(host), m_previewName(std::move(previewName)),
      m_presentation(presentation), m_controls(controls)
{
}

ExportFilePreview::~ExportFilePreview()
{
    // The preview goes with its host without closing; its file must not stay behind.
    if (m_file)
        m_store.discardExportFile(*m_file);
}

void ExportFilePreview::setFile(const std::optional<QString> &path)
{
    if (path == m_file)
        return;
    m_file = path;
    // A preview of another file closes, and its file goes with it.
    if (m_preview)
        m_preview->dismiss();
    if (m_file)
        open(*m_file);
    emit fileChanged();
}

ReceiptPreviewDialog *ExportFilePreview::preview() const
{
    return m_preview;
}

QWidget *ExportFilePreview::fileOwner() const
{
    if (m_presentation == Presentation::besidePage && m_preview && m_preview->isVisible())
        return m_preview;
    return m_host;
}

void ExportFilePreview::open(const QString &path)
{
    // A child of the host: it goes with the page, whatever takes the page away.
    auto *preview = new ReceiptPreviewDialog(path, QFileInfo(path).fileName(), m_store.locale(),
                                             ReceiptPreviewDialog::Reading::csvTable, m_host);
    preview->setObjectName(m_previewName);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview = preview;
    // However it closes, the file was only kept for this preview.
    connect(preview, &QDialog::finished, this, [this, preview, path] { closed(preview, path); });
    if (m_presentation == Presentation::sheet) {
        preview->open();
        return;
    }
    // Not open(), which makes every dialog window-modal. A dialog window of the page's window
    // stays above it (the window system keeps it over its parent) and blocks nothing.
    preview->setWindowModality(Qt::NonModal);
    placeBelowControls(preview);
    preview->show();
    // The member's keys go to the preview first, as they would to a sheet: Escape closes it. A
    // member who went to another program meanwhile is not called back.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        preview->activateWindow();
}

void ExportFilePreview::placeBelowControls(ReceiptPreviewDialog *preview) const
{
    // Qt would centre the window over the page, over the very controls the member may want next.
    if (!m_controls || !m_controls->isVisible())
        return;
    const QRect page(m_host->mapToGlobal(QPoint(0, 0)), m_host->size());
    constexpr int kGap = 8;
    // Short enough to show a few of the file's rows and its buttons.
    constexpr int kMinimumHeight = 360;
    const QPoint at(page.center().x() - preview->width() / 2,
                    m_controls->mapToGlobal(QPoint(0, m_controls->height())).y() + kGap);
    const QScreen *screen = m_host->screen();
    if (!screen) {
        preview->move(at);
        return;
    }
    // The window system frames the preview as it frames the page's window, which it has done
    // already: the preview's own frame is not known before it shows.
    const QWindow *pageWindow = m_host->window()->windowHandle();
    const QMargins frame = pageWindow ? pageWindow->frameMargins() : QMargins();
    // On a short screen it gives up height to stay whole below the controls, and covers them
    // only where even its least height does not fit there.
    const WindowPlacement::Hung hung = WindowPlacement::hangBelow(
        screen->availableGeometry(), frame, at, preview->requestedSize(), kMinimumHeight);
    preview->setRequestedSize(hung.size);
    preview->move(hung.at);
}

void ExportFilePreview::closed(ReceiptPreviewDialog *preview, const QString &path)
{
    // Deleted once control returns to the event loop; until then it is no longer the open one.
    if (m_preview == preview)
        m_preview = nullptr;
    m_store.discardExportFile(path);
    // The keys the preview had go back to the page's window, where the member was before; not
    // when they are in another window of the application, or the member is in another program.
    QWindow *keys = QGuiApplication::focusWindow();
    QWidget *pageWindow = m_host->window();
    if (m_presentation == Presentation::besidePage
        && QGuiApplication::applicationState() == Qt::ApplicationActive
        && (!keys || keys == preview->windowHandle()) && pageWindow->isVisible())
        pageWindow->activateWindow();
    if (m_file == path) {
        m_file.reset();
        emit fileChanged();
    }
}
