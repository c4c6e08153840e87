#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class LedgerStore;
class QWidget;
class ReceiptPreviewDialog;

// A file an export page wrote, kept only for its in-app preview: setting a file opens the
// preview of it as a table over the page that holds it. However the preview closes, the store
// removes the file and the holder forgets it; another file, no file or the holder going closes
// the preview and removes the file the same way.
class ExportFilePreview : public QObject
{
    Q_OBJECT

public:
    // How the preview stands to its page.
    enum class Presentation {
        // A window-modal sheet: the page waits until it closes.
        sheet,
        // A window of its own, kept above the page's window, which stays in use meanwhile: for a
        // page that offers something for the file while it shows.
        besidePage,
    };

    // `host` holds the preview and the holder; `previewName` names the preview's window. A
    // preview beside its page opens below `controls`, the page's controls that offer something
    // for the file, so that they stay in sight and in reach.
    ExportFilePreview(LedgerStore &store, QWidget *host, QString previewName,
                      Presentation presentation = Presentation::sheet, QWidget *controls = nullptr);
    ~ExportFilePreview() override;

    void setFile(const std::optional<QString> &path);
    [[nodiscard]] const std::optional<QString> &file() const { return m_file; }
    // The preview while it is open.
    [[nodiscard]] ReceiptPreviewDialog *preview() const;
    // What a chooser or question for the file belongs to: the preview while it shows beside the
    // page, so that the window system keeps them above it (a click on the preview would raise it
    // over windows of the page's own), else the page. Either goes with the page.
    [[nodiscard]] QWidget *fileOwner() const;

signals:
    // The file was set or cleared, by the holder or by the preview closing.
    void fileChanged();

private:
    void open(const QString &path);
    void closed(ReceiptPreviewDialog *preview, const QString &path);
    void placeBelowControls(ReceiptPreviewDialog *preview) const;

    LedgerStore &m_store;
    QWidget *m_host;
    QString m_previewName;
    Presentation m_presentation;
    QPointer<QWidget> m_controls;
    std::optional<QString> m_file;
    QPointer<ReceiptPreviewDialog> m_preview;
};
