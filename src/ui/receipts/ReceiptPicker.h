#pragma once

#include "model/Attachment.h"
#include "receipts/ReceiptCompressor.h"
#include "receipts/ReceiptPickerText.h"
#include "receipts/ReceiptPreviewDialog.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class LedgerStore;
class QLabel;
class QMimeData;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The one control through which receipt files enter the client. It takes files from the file
// chooser (several at once), from a drop of local files, from one picture chosen in the
// pictures folder and from the clipboard; prepares each (ReceiptCompressor) off the interface
// thread, uploads it through the store and appends the stored receipt's identifier to the list
// that belongs to its owner. It also lists those receipts with their size, previews one in the
// app and takes one off the list (which sends nothing). The owner decides what the list is for.
class ReceiptPicker : public QWidget
{
    Q_OBJECT

public:
    explicit ReceiptPicker(LedgerStore *store, QWidget *parent = nullptr);
    ~ReceiptPicker() override;

    // The owner's list: set by the owner, changed by the picker (attachmentIDsChanged).
    [[nodiscard]] const QList<QString> &attachmentIDs() const { return m_attachmentIDs; }
    void setAttachmentIDs(const QList<QString> &ids);
    // Receipts the record already holds elsewhere; they count against the limit.
    void setExistingCount(int count);
    // Told true when an intake starts and false when it ends.
    void setOnBusyChange(std::function<void(bool)> callback)
    {
        m_onBusyChange = std::move(callback);
    }
    // Told the list at the end of every intake and after a removal.
    void setOnUploaded(std::function<void(const QList<QString> &)> callback)
    {
        m_onUploaded = std::move(callback);
    }

    // Intake: files by path (chooser or drop); one picture chosen from the pictures folder;
    // one file given as bytes (paste). Each refuses to start while another runs, while the store
    // is busy or when there is no room, as the limit rules say.
    void importFiles(const QList<QString> &paths);
    void setPhoto(const std::optional<QString> &path);
    void loadPhoto();
    void upload(const QByteArray &data, const QString &name, const QString &mime);
    // The paste button: the first receipt format the clipboard data offers.
    void paste(const QMimeData *data);

    void openPreview(const QString &id);
    void remove(const QString &id);

    [[nodiscard]] qsizetype receiptCount() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool uploading() const { return m_uploading; }
    [[nodiscard]] const std::optional<QString> &importMessage() const { return m_importMessage; }
    [[nodiscard]] const QHash<QString, QString> &previewErrors() const { return m_previewErrors; }
    [[nodiscard]] const std::optional<QString> &previewingID() const { return m_previewingID; }
    [[nodiscard]] const QHash<QString, ReceiptUploadSize> &uploadSizes() const
    {
        return m_uploadSizes;
    }
    [[nodiscard]] const QList<Attachment> &uploaded() const { return m_uploaded; }
    [[nodiscard]] const std::optional<QString> &photo() const { return m_photo; }
    [[nodiscard]] ReceiptPreviewDialog *previewDialog() const { return m_preview; }
    [[nodiscard]] QToolButton *addMenuButton() const { return m_addMenu; }
    [[nodiscard]] QPushButton *pasteButton() const { return m_paste; }
    // A state an intake and previews would leave, for the screen gallery.
    struct Arrangement
    {
        QList<Attachment> uploaded;
        QHash<QString, ReceiptUploadSize> uploadSizes;
        bool uploading = false;
        std::optional<QString> importMessage;
        QHash<QString, QString> previewErrors;
    };
    void arrange(const Arrangement &arrangement);

    // The entry widgets, one per listed identifier, in list order.
    [[nodiscard]] QList<QWidget *> entries() const;

signals:
    void attachmentIDsChanged(const QList<QString> &ids);
    // An intake or a preview download has ended (tests and owners may wait for it).
    void intakeFinished();
    void previewFinished();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Source { files, photo, paste };

    bool startIntake();
    void finishIntake(Source source);
    void record(const Attachment &attachment, const PreparedReceipt &prepared);
    // Prepares and uploads one receipt, then lists it on a picker still there; failures pass on.
    static QCoro::Task<> uploadAndRecord(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                         QByteArray data, QString name, QString mime);
    static QCoro::Task<> runFiles(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                  QList<QString> paths);
    static QCoro::Task<> runPhoto(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                  QString path);
    static QCoro::Task<> runUpload(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                   QByteArray data, QString name, QString mime);
    static QCoro::Task<> runPreview(QPointer<ReceiptPicker> self, QPointer<LedgerStore> store,
                                    QString id);
    void showPreview(const QString &id, const QString &path);
    void chooseFiles();
    void choosePhoto();
    [[nodiscard]] QString locale() const;
    [[nodiscard]] std::optional<Attachment> attachment(const QString &id) const;
    void setIDs(QList<QString> ids);
    void refresh();
    void rebuildEntries();
    [[nodiscard]] QWidget *makeEntry(const QString &id);

    QPointer<LedgerStore> m_store;
    QList<QString> m_attachmentIDs;
    int m_existingCount = 0;
    std::function<void(bool)> m_onBusyChange;
    std::function<void(const QList<QString> &)> m_onUploaded;

    std::optional<QString> m_photo;
    bool m_uploading = false;
    QList<Attachment> m_uploaded;
    std::optional<QString> m_importMessage;
    QHash<QString, QString> m_previewErrors;
    std::optional<QString> m_previewingID;
    QHash<QString, ReceiptUploadSize> m_uploadSizes;
    QPointer<ReceiptPreviewDialog> m_preview;

    QToolButton *m_addMenu;
    QLabel *m_hint;
    QLabel *m_counter;
    QPushButton *m_paste;
    QLabel *m_dropCaption;
    QWidget *m_progress;
    QLabel *m_progressText;
    QLabel *m_message;
    QVBoxLayout *m_entries;
};
