#include "receipts/ExportFilePreview.h"

#include "receipts/ReceiptPreviewDialog.h"
#include "store/LedgerStore.h"

#include <QFileInfo>
#include <QWidget>

ExportFilePreview::ExportFilePreview(LedgerStore &store, QWidget *host, QString previewName)
    : QObject(host), m_store(store), m_host(host), m_previewName(std::move(previewName))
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
    auto *preview = new ReceiptPreviewDialog(path, QFileInfo(path).fileName(), m_store.locale(),
                                             ReceiptPreviewDialog::Reading::csvTable, m_host);
    preview->setObjectName(m_previewName);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview = preview;
    // However it closes, the file was only kept for this preview.
    connect(preview, &QDialog::finished, this, [this, path] {
        m_store.discardExportFile(path);
        if (m_file == path) {
            m_file.reset();
            emit fileChanged();
        }
    });
    preview->open();
}
