#pragma once

#include "receipts/TransactionReceiptDocument.h"
#include "shared/SignInLabel.h"

#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class ReceiptShareSheet;
class LedgerStore;
class QPushButton;
class QVBoxLayout;
class ReceiptShareButton;
class TransactionReceiptCard;

// The receipt section at the top of a record's detail pane: the receipt card and, for a member
// who may export, a button that renders the card into a private PNG and opens a sheet from which
// the image can be saved or copied. The image is made in a fixed light appearance, lives in a
// folder only this view creates and removes, and goes away as soon as the sheet closes or
// anything it shows may have gone stale. Before the image is made, and again before every hand
// over, the snapshot is read afresh from the service and compared with what was rendered.
class TransactionReceiptView : public QWidget
{
    Q_OBJECT

public:
    TransactionReceiptView(LedgerStore &store, const QString &transactionID,
                           QWidget *parent = nullptr);
    ~TransactionReceiptView() override;

    // The receipt for display, and the one that may leave the application; absent when the
    // store holds no snapshot or the record's receipt is refused to this member.
    [[nodiscard]] std::optional<TransactionReceiptDocument> document() const;
    [[nodiscard]] std::optional<TransactionReceiptDocument> exportableDocument() const;

    // Renders the exportable receipt and opens the sheet; failures end in the store's error
    // message unless the view was cleared meanwhile. Never throws.
    QCoro::Task<> prepare();
    // Closes the sheet and deletes the image; any preparation or check still waiting for the
    // service turns stale.
    void clear();
    // The image's path after a fresh check of the snapshot; throws when anything changed.
    QCoro::Task<QString> checkedShareURL();

    [[nodiscard]] bool isPreparing() const { return m_preparing; }
    [[nodiscard]] bool isPresented() const { return m_presented; }
    [[nodiscard]] const std::optional<TransactionReceiptDocument> &prepared() const
    {
        return m_prepared;
    }
    [[nodiscard]] const std::optional<QString> &shareURL() const { return m_shareURL; }

    [[nodiscard]] TransactionReceiptCard *card() const { return m_card; }
    [[nodiscard]] QPushButton *shareButton() const { return m_shareButton; }
    [[nodiscard]] ReceiptShareSheet *sheet() const;
    [[nodiscard]] ReceiptShareButton *sheetShareButton() const;

    // Where image folders are made; the system's temporary directory unless set.
    void setTemporaryRoot(const QString &folder) { m_temporaryRoot = folder; }
    [[nodiscard]] const QString &temporaryRoot() const { return m_temporaryRoot; }

    // The shareable picture of a document: the card 480 points wide, 16 points of white around
    // it, light scheme, standard text size, at two pixels per point (1,024 pixels wide).
    [[nodiscard]] static QImage renderImage(const TransactionReceiptDocument &document);

signals:
    // Preparing, the image or the sheet changed.
    void stateChanged();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void documentsChanged();
    void updateButton();
    void setPreparing(bool preparing);
    void presentSheet();
    void shareFailed();

    LedgerStore &m_store;
    QString m_transactionID;
    QString m_temporaryRoot;
    std::optional<TransactionReceiptDocument> m_shown;
    std::optional<TransactionReceiptDocument> m_prepared;
    std::optional<QString> m_shareURL;
    bool m_presented = false;
    bool m_preparing = false;
    QUuid m_generation;

    QVBoxLayout *m_column;
    TransactionReceiptCard *m_card = nullptr;
    SignInLink *m_shareButton;
    QPointer<ReceiptShareSheet> m_sheet;
};
