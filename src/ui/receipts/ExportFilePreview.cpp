#include "receipts/ExportFilePreview.h"

#include "receipts/ReceiptPreviewDialog.h"
#include "store/LedgerStore.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

ExportFilePreview::ExportFilePreview(LedgerStore &store, QWidget *host, QString previewName,
                                     Presentation presentation)
    : QObject(host), m_store(store), m_host(host), m_previewName(std::move(previewName)),
      m_presentation(presentation)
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
    preview->show();
    // The member's keys go to the preview first, as they would to a sheet: Escape closes it. A
    // member who went to another program meanwhile is not called back.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        preview->activateWindow();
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
