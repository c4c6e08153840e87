#pragma once

#include "model/Attachment.h"
#include "model/LedgerTransaction.h"
#include "model/Member.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class LedgerStore;
class EntryReversalSheet;
class QAbstractButton;
class QDialog;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ReceiptPicker;
class TransactionReceiptView;

// One recorded transaction in full with what may be done with it: its receipt card, the
// correction by reversal, the actual exchange rate of an exchange, its receipts (open one, link
// uploaded ones), the advance offsets of a dividend record and the links into the capital and
// dividend pages. Everything it shows follows the store's snapshot; it keeps only its own view
// state and the receipts uploaded for the record and not yet linked, which it reports so that
// its builder can keep them beyond the pane's life.
class TransactionDetailView : public QWidget
{
    Q_OBJECT

public:
    // The books a record made by a capital or dividend action links to.
    enum class Book { capital, dividends };
    // Opens the capital page on `book`'s records of a participant, in a currency when given, as
    // a sheet over `parent`. The capital area draws that page, so the application registers it.
    using BookSheet
        = std::function<QDialog *(LedgerStore &, Book, const QString &participantID,
                                  const std::optional<QString> &currency, QWidget *parent)>;
    // Every pane, wherever it is built, opens its links through this; without it the links do
    // not show.
    static void setBookSheet(BookSheet sheet);

    TransactionDetailView(LedgerStore &store, const LedgerTransaction &transaction,
                          const QStringList &pendingReceipts, QWidget *parent = nullptr);
    ~TransactionDetailView() override;

    [[nodiscard]] const LedgerTransaction &transaction() const { return m_transaction; }

    // Derived from the store's current snapshot.
    [[nodiscard]] bool canReverse() const;
    [[nodiscard]] bool canAttach() const;
    [[nodiscard]] QList<Attachment> attachments() const;
    [[nodiscard]] std::optional<QString> actualExchangeRate() const;

    // The correction: the sheet asks for a reason; confirming sends the reversal. A reason of
    // only white space is refused with a message and sends nothing; otherwise the reason is
    // sent as typed, and a repeat after a lost answer resends the identical command.
    void beginReversal();
    void reverse(const QString &reason);
    [[nodiscard]] bool isReversing() const { return m_reversing; }
    // The reversal sheet while it shows, over the pane's window.
    [[nodiscard]] EntryReversalSheet *reversalSheet() const;
    [[nodiscard]] QAbstractButton *correctionButton() const { return m_correction; }

    // Receipts.
    void openReceipt(const QString &attachmentID);
    void linkPending();
    // What the receipt picker reports: a batch started or ended, and the ids it uploaded.
    void setReceiptBusy(bool busy);
    void appendUploadedReceipts(const QStringList &ids);
    [[nodiscard]] const QStringList &pendingReceipts() const { return m_pending; }
    [[nodiscard]] bool isLinking() const { return m_linking; }
    [[nodiscard]] int linkedCount() const { return m_linkedCount; }
    [[nodiscard]] const std::optional<QString> &linkError() const { return m_linkError; }
    [[nodiscard]] const QMap<QString, QString> &previewErrors() const { return m_previewErrors; }
    [[nodiscard]] const std::optional<QString> &previewingID() const { return m_previewingID; }
    [[nodiscard]] const std::optional<QString> &downloadedReceipt() const
    {
        return m_downloadedReceipt;
    }
    [[nodiscard]] const std::optional<QString> &previewFile() const { return m_previewFile; }
    // The in-app preview of `previewFile` while it shows.
    [[nodiscard]] QDialog *previewDialog() const;
    void closePreview();
    [[nodiscard]] bool receiptsExpanded() const { return m_receiptsExpanded; }
    void setReceiptsExpanded(bool expanded);
    [[nodiscard]] QWidget *receiptsSection() const { return m_receipts; }
    [[nodiscard]] TransactionReceiptView *receiptCard() const { return m_receiptCard; }
    // The column slot of the receipt card, and the slot that holds the picker.
    [[nodiscard]] QVBoxLayout *cardSlot() const { return m_cardSlot; }
    [[nodiscard]] QVBoxLayout *pickerSlot() const { return m_pickerSlot; }
    [[nodiscard]] ReceiptPicker *receiptPicker() const { return m_picker; }

    // The links into the capital page, and the sheet one of them opened for this record while it
    // shows (opened from this pane or from one this pane took the place of).
    [[nodiscard]] QPushButton *dividendLink() const { return m_dividendLink; }
    [[nodiscard]] QPushButton *capitalLink() const { return m_capitalLink; }
    void openBook(Book book);
    [[nodiscard]] QDialog *bookSheet() const;

signals:
    void pendingReceiptsChanged(const QString &transactionID, const QStringList &ids);
    // The reversal sheet should show (true) or close (false).
    void reversalPresented(bool presented);
    // A downloaded receipt should open in the in-app preview.
    void previewRequested(const QString &path);

private:
    void presentReversal(bool presented);
    // The participant a link to `book` opens at, while the link shows.
    [[nodiscard]] std::optional<QString> linkedParticipant(Book book) const;
    void showPreview(const QString &path);
    void storeChanged();
    void refresh();
    void refreshReceipts();
    // A listed receipt: its open button, and its preview failure with a retry.
    [[nodiscard]] QWidget *attachmentRow(const Attachment &attachment, bool blocked);
    // The receipts waiting to be linked, with the link run's state and its retry.
    [[nodiscard]] QWidget *pendingBlock(bool attachable);
    void setPending(const QStringList &ids);
    void setLinking(bool linking);
    [[nodiscard]] QString locale() const;

    LedgerStore &m_store;
    LedgerTransaction m_transaction;
    std::optional<Member> m_member;

    bool m_reversing = false;
    QString m_reason; // kept while the pane lives, also after a reversal
    QPointer<EntryReversalSheet> m_reversalSheet;
    QPointer<QDialog> m_previewDialog;
    QStringList m_pending;
    bool m_receiptBusy = false;
    bool m_linking = false;
    int m_linkedCount = 0;
    bool m_receiptsExpanded = false;
    bool m_pendingInfo = false;
    std::optional<QString> m_linkError;
    QMap<QString, QString> m_previewErrors;
    std::optional<QString> m_previewingID;
    std::optional<QString> m_downloadedReceipt;
    std::optional<QString> m_previewFile;

    QVBoxLayout *m_cardSlot;
    TransactionReceiptView *m_receiptCard;
    QAbstractButton *m_correction;
    QLabel *m_correctionHint;
    QLabel *m_rate;
    QWidget *m_receipts;
    QToolButton *m_receiptsTitle;
    QWidget *m_receiptContent;
    QVBoxLayout *m_receiptRows;
    QVBoxLayout *m_pickerSlot;
    ReceiptPicker *m_picker;
    QWidget *m_settlementSection;
    QPushButton *m_dividendLink;
    QPushButton *m_capitalLink;
};
