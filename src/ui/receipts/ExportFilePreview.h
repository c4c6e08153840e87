#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class LedgerStore;
class QWidget;
class ReceiptPreviewDialog;

// A file an export page wrote, kept only for its in-app preview: setting a file opens the
// preview of it as a table, as a sheet of the page that holds it. However the preview closes,
// the store removes the file and the holder forgets it; another file, no file or the holder
// going closes the preview and removes the file the same way.
class ExportFilePreview : public QObject
{
    Q_OBJECT

public:
    // `host` holds the preview and the holder; `previewName` names the preview's sheet.
    ExportFilePreview(LedgerStore &store, QWidget *host, QString previewName);
    ~ExportFilePreview() override;

    void setFile(const std::optional<QString> &path);
    [[nodiscard]] const std::optional<QString> &file() const { return m_file; }
    // The preview while it is open.
    [[nodiscard]] ReceiptPreviewDialog *preview() const;

signals:
    // The file was set or cleared, by the holder or by the preview closing.
    void fileChanged();

private:
    void open(const QString &path);

    LedgerStore &m_store;
    QWidget *m_host;
    QString m_previewName;
    std::optional<QString> m_file;
    QPointer<ReceiptPreviewDialog> m_preview;
};
