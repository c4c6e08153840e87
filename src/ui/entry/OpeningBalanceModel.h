#pragma once

#include "model/Account.h"
#include "model/Member.h"
#include "model/TransactionInput.h"
#include "shared/NumericDraftFormat.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;

// The undrawn half of the opening-balance form: one account and currency fixed by the opener, the
// typed amount and note, the date the opening rules give, and the one command a retry may send.
// The form closes itself when the company, the member or the member's right to view the account
// goes; a command whose outcome is then unknown is reported through the store's notice.
class OpeningBalanceModel : public QObject
{
    Q_OBJECT

public:
    enum class Notice { none, dateChanged, unavailable };

    OpeningBalanceModel(LedgerStore &store, QString accountID, QString currency,
                        QObject *parent = nullptr);
    ~OpeningBalanceModel() override;

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] const QString &accountID() const { return m_accountID; }
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] const NumericDraftFormat &numericFormat() const { return m_numericFormat; }
    [[nodiscard]] QString locale() const;

    [[nodiscard]] const QString &amount() const { return m_amount; }
    [[nodiscard]] const QString &note() const { return m_note; }
    [[nodiscard]] const QString &recordingDate() const { return m_recordingDate; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] const std::optional<TransactionInput> &pending() const { return m_pending; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] bool confirmClose() const { return m_confirmClose; }

    void setAmount(const QString &text);
    void setNote(const QString &text);
    void setConfirmClose(bool shown);

    [[nodiscard]] std::optional<Account> account() const;
    [[nodiscard]] std::optional<qint64> parsedAmount() const;
    [[nodiscard]] std::optional<QString> startDate() const;
    // A start date exists and differs from the date taken.
    [[nodiscard]] bool dateChanged() const;
    [[nodiscard]] bool canSave() const;
    // Why the typed amount cannot be recorded, in the interface language: it does not read as an
    // amount of the currency (a fraction of a currency without minor units among others) or is
    // not above zero. None while nothing is typed or while a kept command is what would be sent.
    [[nodiscard]] std::optional<QString> amountRefusal() const;
    // The availability line under the message, shown while no command is held.
    [[nodiscard]] Notice notice() const;
    // Fields are locked while the store is busy and while a command is sent or held.
    [[nodiscard]] bool locked() const;
    // The platform's own ways of closing are refused while anything would be lost.
    [[nodiscard]] bool mayDismissDirectly() const;

    // The first appearance: the date is taken once.
    void appear();
    void save();
    // The notice's button: adopts the current start date when it is a real day.
    void loadLatestDate();
    // The footer's close: at once without work, else the confirmation.
    void close();
    // The confirmation's destructive button.
    void closeConfirmed();
    // For the screen gallery, whose store reaches no service: the form as after an uncertain
    // answer to its draft. Nothing is sent.
    void showUnconfirmedPreview();

    // Texts.
    [[nodiscard]] QString primaryTitle() const;
    [[nodiscard]] QString noticeText() const;

signals:
    void changed();
    void dismissRequested();

private:
    static QCoro::Task<void> send(QPointer<OpeningBalanceModel> self, LedgerStore *store,
                                  TransactionInput input, bool hadPending, QString companyID,
                                  QString memberID);
    void finished(const std::exception_ptr &failure, bool hadPending, const QString &companyID,
                  const QString &memberID);
    void snapshotChanged();
    // Leaves with the workspace's change: a held command is reported as possibly recorded.
    void leave();

    LedgerStore &m_store;
    QString m_accountID;
    QString m_currency;
    NumericDraftFormat m_numericFormat;
    QString m_amount;
    QString m_note;
    QString m_recordingDate;
    bool m_loaded = false;
    bool m_saving = false;
    std::optional<TransactionInput> m_pending;
    std::optional<QString> m_message;
    bool m_confirmClose = false;
    bool m_left = false;

    QString m_seenCompany;
    QString m_seenMemberID;
    std::optional<Member> m_seenMember;
};
