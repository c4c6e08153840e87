#pragma once

#include "csv/LedgerExportRequest.h"
#include "csv/ReportExportAuthorization.h"
#include "model/AccessChallenge.h"
#include "model/AccountRequests.h"
#include "model/AnswerDigest.h"
#include "model/Attachment.h"
#include "model/CapitalCommand.h"
#include "model/CapitalModuleTab.h"
#include "model/Category.h"
#include "model/CategoryRequests.h"
#include "model/CompanyChoice.h"
#include "model/DividendCommand.h"
#include "model/FinancialSettingsCommand.h"
#include "model/InvitationPreview.h"
#include "model/LedgerSnapshot.h"
#include "model/PendingCompanyRegistration.h"
#include "model/PendingInvitation.h"
#include "model/TeamRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"
#include "service/APIClient.h"
#include "service/SessionCredentialStore.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace EmailAddress {
enum class Use;
}

// The one store of the client. It owns all shared mutable state, publishes it through properties
// whose change signals fire only when a value really changes (the snapshot by whole-record
// equality), and runs the operations that talk to the service one at a time under the busy and
// error discipline. It lives on the interface thread; every read and write happens there.
//
// The implementation is split by topic: LedgerStore.cpp (state and lifetime),
// LedgerStoreOperation.cpp (the discipline), LedgerStoreRights.cpp (rights and switches),
// LedgerStoreRequests.cpp (the shared sign-in, mutation and invitation-list requests),
// LedgerStoreSession.cpp (restore, sign-in, sign-up, demo, refresh, sign-out),
// LedgerStoreCompanies.cpp (company choice and invitations), LedgerStoreAccess.cpp
// (e-mail access codes), LedgerStoreAttachments.cpp (receipts and their cache) and
// LedgerStoreExports.cpp (private export files and the report export check). The write
// operations: LedgerStoreTransactions.cpp, LedgerStoreBooks.cpp, LedgerStoreAccounts.cpp
// (accounts, colours, categories) and LedgerStoreTeam.cpp.
class LedgerStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<LedgerSnapshot> snapshot READ snapshot NOTIFY snapshotChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage WRITE setErrorMessage NOTIFY
                   errorMessageChanged)
    Q_PROPERTY(std::optional<QString> noticeMessage READ noticeMessage WRITE setNoticeMessage NOTIFY
                   noticeMessageChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY isDemoChanged)
    Q_PROPERTY(std::optional<PendingCompanyRegistration> pendingCompanyRegistration READ
                   pendingCompanyRegistration NOTIFY pendingCompanyRegistrationChanged)
    Q_PROPERTY(std::optional<QString> preferredAppLocale READ preferredAppLocale NOTIFY
                   preferredAppLocaleChanged)
    Q_PROPERTY(
        qint64 attachmentCacheBytes READ attachmentCacheBytes NOTIFY attachmentCacheBytesChanged)
    Q_PROPERTY(QString serverURL READ serverURL WRITE setServerURL NOTIFY serverURLChanged)

public:
    // `baseURL` is the validated service address (or the loopback default); the interface
    // language is read from and written to `languageDefaults`, which must outlive the store.
    // `credentials` is the saved-session store: the system keychain unless a test passes its own.
    LedgerStore(const QUrl &baseURL, QSettings &languageDefaults,
                std::unique_ptr<SessionCredentialStore> credentials = nullptr,
                QObject *parent = nullptr);
    ~LedgerStore() override;

    // Published state.
    [[nodiscard]] const std::optional<LedgerSnapshot> &snapshot() const { return m_snapshot; }
    [[nodiscard]] bool isBusy() const { return m_isBusy; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString> &message);
    [[nodiscard]] const std::optional<QString> &noticeMessage() const { return m_noticeMessage; }
    void setNoticeMessage(const std::optional<QString> &message);
    [[nodiscard]] bool isDemo() const { return m_isDemo; }
    [[nodiscard]] const std::optional<PendingCompanyRegistration> &
    pendingCompanyRegistration() const
    {
        return m_pendingCompanyRegistration;
    }
    [[nodiscard]] const std::optional<QString> &preferredAppLocale() const
    {
        return m_preferredAppLocale;
    }
    [[nodiscard]] qint64 attachmentCacheBytes() const { return m_attachmentCacheBytes; }
    [[nodiscard]] QString serverURL() const { return m_endpoint; }
    // Ignored while somebody is signed in or an operation runs. Otherwise the address is taken
    // as written (it is validated when the next request is made) and the token and a shown
    // company application are forgotten.
    void setServerURL(const QString &address);

    // Derived state, observed through the properties it reads.
    [[nodiscard]] QString locale() const;
    [[nodiscard]] std::optional<QString> memberPreferredLocale() const;
    [[nodiscard]] bool languagePreferenceNeedsRelaunch() const;
    [[nodiscard]] bool isLegacyDemo() const;

    // Shows a snapshot that no service sent, for the screen gallery and benchmarks. Ignored while
    // a session is held; with none held, every operation still fails with "NO_SESSION".
    void showPreview(std::optional<LedgerSnapshot> snapshot);

    // Chooses the interface language: one of the four locales, or none to follow the desktop.
    // Any other text is ignored.
    void setAppLanguage(const std::optional<QString> &locale);

    // The receipt-cache namespace: lower-case hex SHA-256 of address, NUL, company id, NUL,
    // member id.
    [[nodiscard]] static QString attachmentCacheNamespace(const QString &endpoint,
                                                          const QString &companyID,
                                                          const QString &memberID);
    // The namespace of the signed-in member; "NO_SESSION" without a snapshot.
    [[nodiscard]] QString attachmentCacheNamespace() const;

    // An identifier that may be placed in a service path: non-empty ASCII letters, digits, "_"
    // and "-" only; anything else is APIError(0, "INVALID_ID") before any request is sent.
    [[nodiscard]] static QString segment(const QString &id);

    // Runs a page's own asynchronous work outside the busy flag; a failure other than a
    // cancellation becomes the error message. Never fails.
    QCoro::Task<void> perform(std::function<QCoro::Task<void>()> work);

    // Rights of the signed-in member; all false without a snapshot.
    [[nodiscard]] bool canViewCompany() const;
    [[nodiscard]] bool canExport() const;
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] bool canManageFinancialSettings() const;
    [[nodiscard]] bool canViewDividends() const;
    [[nodiscard]] bool canSettleDividends() const;
    [[nodiscard]] bool canPostDividends() const;
    [[nodiscard]] bool canCorrectDividends() const;
    [[nodiscard]] bool canExportDividends() const;
    [[nodiscard]] bool canViewCapital() const;
    [[nodiscard]] bool canPostCapital() const;
    [[nodiscard]] bool canCorrectCapital() const;
    [[nodiscard]] bool canExportCapital() const;
    [[nodiscard]] bool canManageCapital() const;
    [[nodiscard]] bool canCopyOwnershipToDividends() const;
    [[nodiscard]] bool canAccessCapital() const;
    [[nodiscard]] bool canRecord() const;
    [[nodiscard]] bool can(const QString &action, const QString &accountID) const;

    // Feature switches of the company's financial settings; false or empty without a snapshot.
    [[nodiscard]] bool contributionsEnabled() const;
    [[nodiscard]] bool dividendsEnabled() const;
    [[nodiscard]] QList<CapitalModuleTab> capitalActiveTabs() const;
    [[nodiscard]] bool showsCapitalNavigation() const;

    // Session: restore, sign-in, sign-up and the sample company.
    QCoro::Task<void> restoreSession();
    QCoro::Task<void> login(QString email, QString password);
    QCoro::Task<void> loginAndAcceptInvitation(QString email, QString password, QString code);
    // Sign-up with a new company; ends signed in or with an application awaiting approval.
    QCoro::Task<void> registerAccount(QString name, QString email, QString password,
                                      QString companyName, QList<QString> countries,
                                      std::optional<QString> invitationCode);
    void clearPendingCompanyRegistration();
    QCoro::Task<void> startDemo(std::optional<QString> locale, std::optional<QString> profile);

    // Company choice and invitations.
    QCoro::Task<CompanyChoices> listCompanies();
    QCoro::Task<void> switchCompany(QString id);
    QCoro::Task<InvitationPreview> previewInvitation(QString code);
    QCoro::Task<void> acceptCompanyInvitation(QString code);
    QCoro::Task<PendingCompanyRegistration> createAnotherCompany(QString name, QString requestID);

    // E-mail access codes.
    QCoro::Task<AccessChallenge> startAccess(QString email, QString code, QString purpose);
    QCoro::Task<AccessVerification> verifyAccess(QString challengeID, QString code);
    QCoro::Task<void> completeAccess(QString challengeID, QString ticket, QString name,
                                     QString password, bool reset);

    // Refresh and sign-out.
    QCoro::Task<void> refresh(bool publishError);
    QCoro::Task<void> refreshFromUser();
    QCoro::Task<void> logout();

    // The company's pending invitations (managers only).
    QCoro::Task<QList<PendingInvitation>> loadInvitations(bool publishError);
    QCoro::Task<QList<PendingInvitation>> revokeInvitation(QString id, bool publishError);

    // ---- Write operations ------------------------------------------------------------------
    // Each sends one command and takes the complete new snapshot of the answer. Failures are
    // APIError records; checks that name no request (rights, identifiers) come first.

    // Transactions (LedgerStoreTransactions.cpp). A posting and an import accept an answer only
    // for the company and member they were sent for; a posting refused for rights or for the
    // bookkeeping start re-reads the snapshot before it reports the refusal.
    QCoro::Task<void> postTransaction(TransactionInput input, bool publishError);
    // Posts the rows in order within one busy period and stops at the first failure, keeping
    // what was posted; `progress` gets the number of rows done after each one. Never publishes.
    // A row whose key the service already held is answered with the current books and nothing
    // new: `replayed` gets the index of each such row (it still counts as done), so that a page
    // never reports a row as imported that this run did not record.
    QCoro::Task<void> importTransactions(QList<TransactionInput> inputs,
                                         std::function<void(qint64)> progress,
                                         std::function<void(qsizetype)> replayed = {});
    // A retry with the same id and reason resends the identical request (same key and day)
    // until one succeeds.
    QCoro::Task<void> reverseTransaction(QString id, QString reason);

    // Book commands (LedgerStoreBooks.cpp): sent once as built; the rights of the action are
    // checked first, and a refusal for rights, a stale revision, a switched-off feature or the
    // bookkeeping start re-reads the snapshot before it is reported.
    QCoro::Task<void> submitFinancialSettings(FinancialSettingsCommand command, bool publishError);
    QCoro::Task<void> submitCapital(CapitalCommand command, bool publishError);
    QCoro::Task<void> submitDividend(DividendCommand command, bool publishError);

    // Accounts, transaction colours and categories (LedgerStoreAccounts.cpp).
    QCoro::Task<void> createAccount(AccountCreate account);
    // Only the fields set in `changes` are sent.
    QCoro::Task<void> updateAccount(QString id, AccountUpdate changes);
    QCoro::Task<void> archiveAccount(QString id);
    [[nodiscard]] QString transactionColorID(const QString &kind) const;
    QCoro::Task<void> setTransactionColor(QString kind, QString colorID);
    // Whether the category is switched on in the signed-in member's entry pickers.
    [[nodiscard]] bool isCategorySelected(const QString &id) const;
    // The switched-on, unarchived categories of a kind in directory order.
    [[nodiscard]] QList<Category> entryCategories(const QString &kind) const;
    QCoro::Task<void> setCategorySelected(QString id, bool selected);
    // Whether the member may add or choose categories of a kind ("income" and "expense" only).
    [[nodiscard]] bool canAddCategory(const QString &kind) const;
    // Categories are made at the top level only; returns the new category's id, checked
    // against the answer.
    QCoro::Task<QString> createCategory(QString kind, QMap<QString, QString> names, QString symbol,
                                        std::optional<QString> parentID,
                                        std::optional<QString> presetID);
    // Only the fields set in `changes` are sent; `updateParent` moves it to the top level.
    QCoro::Task<void> updateCategory(QString id, CategoryUpdate changes);
    // The service refuses an order made from a stale list ("CATEGORY_ORDER_CHANGED").
    QCoro::Task<void> reorderCategories(QString kind, std::optional<QString> parentID,
                                        QList<QString> orderedIDs, QList<QString> expectedIDs);

    // Team, profile and company settings (LedgerStoreTeam.cpp).
    // Returns the invitation's activation code; the snapshot is left as it is.
    QCoro::Task<QString> invite(Invite invitation, bool publishError);
    QCoro::Task<void> acceptInvitation(QString code);
    QCoro::Task<void> updateProfile(QString name, bool publishError);
    // Only the fields set in `changes` are sent.
    QCoro::Task<void> updateMember(QString id, MemberUpdate changes, bool publishError);
    QCoro::Task<void> updateSettings(SettingsUpdate changes);
    // ---- end of write operations -----------------------------------------------------------

    // ---- Receipts and export files (LedgerStoreAttachments.cpp, LedgerStoreExports.cpp) ----

    // Largest receipt an upload accepts, in bytes.
    static constexpr qint64 kMaxUploadBytes = 10 * 1024 * 1024;
    // Sends one receipt file ahead of the entry that will name it; returns the stored record.
    // Over kMaxUploadBytes: 413 "FILE_TOO_LARGE", nothing sent. Leaves the snapshot alone.
    QCoro::Task<Attachment> uploadAttachment(QString name, QString mime, QByteArray data);
    // Links uploaded receipts to a recorded transaction; the answer replaces the snapshot. A bad
    // transaction id fails with "INVALID_ID" before the busy flag is taken.
    QCoro::Task<void> attach(QString transactionID, QList<QString> attachmentIDs);
    // The path of the receipt file inside the signed-in member's receipt cache (not a copy),
    // fetched from the service only when the cache has no copy of the recorded size.
    QCoro::Task<QString> downloadAttachment(QString id);
    // Measures the member's receipt cache into attachmentCacheBytes (0 without a session).
    // Never fails; does not take the busy flag.
    QCoro::Task<void> refreshAttachmentCacheSize();
    // Receipts were once cached below the application's own cache folder; that folder
    // ("Vantor" there) is removed, once at start-up, by whoever starts the application. Links
    // are removed, never followed.
    static void removeLegacyReceiptCache();
    // Deletes the member's receipt cache; attachmentCacheBytes becomes 0. Throws
    // FileSystemError when the folder cannot be removed. Does not take the busy flag.
    QCoro::Task<void> clearAttachmentCache();

    // Export files are written into private folders of their own (owner-only), which the store
    // deletes when the member or the member's rights change and when the session ends. Each
    // returns the path of the written file.
    // The whole ledger of the current snapshot, without a request and without the busy flag.
    QString exportCSV();
    // The whole ledger of a freshly read snapshot.
    QCoro::Task<QString> exportCSVAsync();
    // A prepared ledger export, checked against the current and a freshly read snapshot.
    QCoro::Task<QString> exportCSVAsync(LedgerExportRequest request, bool publishError);
    // The capital book of a freshly read snapshot. "CAPITAL_EXPORT_SCOPE_CHANGED" when the
    // company or member changed while it was read.
    QCoro::Task<QString> exportCapitalCSVAsync();
    // The dividend book of a freshly read snapshot.
    QCoro::Task<QString> exportDividendsCSVAsync();
    // Removes the private folder of an export file written by this store once the user is done
    // with it. A path of anything else, or of a folder already removed, is left alone. Does not
    // take the busy flag.
    void discardExportFile(const QString &filePath);
    // Checks a prepared report export against the current and a freshly read snapshot; the
    // report page writes the file itself once this returns.
    QCoro::Task<void> validateReportExport(ReportExportAuthorization authorization,
                                           bool publishError);

signals:
    void snapshotChanged();
    void isBusyChanged();
    void errorMessageChanged();
    void noticeMessageChanged();
    void isDemoChanged();
    void pendingCompanyRegistrationChanged();
    void preferredAppLocaleChanged();
    void attachmentCacheBytesChanged();
    void serverURLChanged();

private:
    friend class LedgerStoreTestAccess;

    // State writes; each notifies only on a real change. `digest` is that of the answer bytes the
    // snapshot was read from, when it came whole in one answer; it is forgotten otherwise.
    void setSnapshot(std::optional<LedgerSnapshot> snapshot,
                     std::optional<AnswerDigest> digest = std::nullopt);
    void setBusy(bool busy);
    void setIsDemo(bool demo);
    void setPendingCompanyRegistration(const std::optional<PendingCompanyRegistration> &value);
    void setAttachmentCacheBytes(qint64 bytes);

    // Deletes export folders and the previous member's receipt cache when `previous` gave way
    // to no snapshot or to one whose member differs in identity or rights.
    void releaseAfterSnapshotChange(const LedgerSnapshot &previous);
    void deleteTemporaryDirectories();
    [[nodiscard]] static QString cacheRoot(const QString &cacheNamespace);
    static void removeCache(const QString &cacheNamespace);
    // Forgets everything the store holds about a session; keeps the error message, the busy
    // flag, the address, the language, the client and the saved session.
    void clearMemory();

    [[nodiscard]] APIClient client();
    // The absolute text of the validated address: the key of the saved session.
    [[nodiscard]] QString credentialServer() const;

    // Words a failure that the operation knows more of than the shared message table, in a
    // locale; none leaves the table's text.
    using FailureWording
        = std::function<std::optional<QString>(const std::exception_ptr &, const QString &)>;
    // The discipline: one operation at a time ("BUSY" otherwise, never published), busy flag
    // and message cleared at the start, failures turned into a message (by `wording` first,
    // when given), an expired session dropped, the message published when asked, the busy flag
    // cleared last. Defined in LedgerStoreOperation.h, which only the store's own sources
    // include.
    template <class Body>
    auto operation(bool publishError, Body body, FailureWording wording = {})
        -> std::invoke_result_t<Body>;
    // Refuses with "BUSY" or takes the busy flag and clears the message.
    void beginOperation();
    // The failure steps of the discipline, after which the caller rethrows.
    QCoro::Task<void> endFailedOperation(std::exception_ptr failure, bool publishError,
                                         FailureWording wording);
    QCoro::Task<void> clearExpiredSession(std::exception_ptr failure);
    [[nodiscard]] QString friendly(std::exception_ptr failure,
                                   const std::optional<QString> &locale = std::nullopt) const;
    [[nodiscard]] static bool isCancellation(std::exception_ptr failure);

    // The shared requests.
    QCoro::Task<void> authenticate(QString path, QByteArray body, bool demo);
    QCoro::Task<void> authenticateBody(QString path, QByteArray body, bool demo);
    // `resend` allowed only for a body under an idempotency key (see APIClient::Resend).
    QCoro::Task<void> mutate(QString path, QString method, QByteArray body, bool publishError,
                             APIClient::Resend resend = APIClient::Resend::refused);
    QCoro::Task<void> mutateBody(QString path, QString method, QByteArray body,
                                 APIClient::Resend resend);
    QCoro::Task<QList<PendingInvitation>> invitationList(QString path, QString method,
                                                         bool publishError);
    QCoro::Task<QList<PendingInvitation>> invitationListBody(QString path, QString method);
    // Installs a new session: token, snapshot (with the digest of its bytes, when known), demo
    // flag, then the saved session (a failed save becomes the notice; the sign-in stands).
    QCoro::Task<void> completeSignIn(QString token, LedgerSnapshot snapshot, bool demo,
                                     std::optional<AnswerDigest> digest = std::nullopt);
    // Takes an answer that is a whole snapshot. Bytes equal to those the held snapshot was read
    // from are dropped without being decoded: the snapshot stays and nothing is signalled. Any
    // other answer is decoded and installed; an unreadable one throws and changes nothing.
    void takeSnapshotAnswer(QByteArray answer);
    // Refuses a snapshot whose company is not approved.
    static void checkApproval(const LedgerSnapshot &snapshot);
    // Refuses, as input the client does not send ("INVALID_INPUT"), an e-mail address that the
    // service refuses for that use (EmailAddress): signing in and a reset take any address an
    // account may have been made with, what makes an account or an invitation only today's.
    // Every operation that sends an address asks first.
    static void checkAddress(const QString &email, EmailAddress::Use use);
    [[nodiscard]] static bool mayManage(const Member &member);
    QCoro::Task<void> refreshBody();

    // ---- Write operations: shared steps (LedgerStoreTransactions.cpp) ----------------------
    // The company and member a command was made for.
    struct SessionIdentity
    {
        QString companyID;
        QString memberID;
    };
    [[nodiscard]] static SessionIdentity identityOf(const LedgerSnapshot &snapshot);
    [[nodiscard]] static bool carries(const LedgerSnapshot &snapshot,
                                      const SessionIdentity &identity);
    // Whether the store still holds a snapshot of that company and member.
    [[nodiscard]] bool stillSignedInAs(const SessionIdentity &identity) const;
    // POST `body` to `path` and take the answer when both the store and the answer still
    // belong to `identity`; after a refusal that `rereadWhen` names, re-read the snapshot
    // first. The failure reported is always the command's own.
    QCoro::Task<void> sendCommand(QString path, QByteArray body, SessionIdentity identity,
                                  std::function<bool(const APIError &)> rereadWhen);
    // Reads the snapshot again after a refusal; publishes nothing and never fails.
    QCoro::Task<void> rereadAfterRefusal(SessionIdentity identity);
    // ---- end of write operations -----------------------------------------------------------

    // Receipts and exports.
    QCoro::Task<QString> downloadAttachmentBody(QString id);
    // GET v1/snapshot with the session's token, decoded; publishes nothing.
    QCoro::Task<LedgerSnapshot> fetchFreshSnapshot();
    // Writes a private export file off the interface thread and records its folder.
    QCoro::Task<QString> writeExportInBackground(QByteArray bytes, QString filename);
    void recordExportFolder(const QString &filePath);

    std::optional<LedgerSnapshot> m_snapshot;
    // The digest of the answer bytes m_snapshot was read from, when known.
    std::optional<AnswerDigest> m_snapshotDigest;
    bool m_isBusy = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_noticeMessage;
    bool m_isDemo = false;
    std::optional<PendingCompanyRegistration> m_pendingCompanyRegistration;
    std::optional<QString> m_preferredAppLocale;
    qint64 m_attachmentCacheBytes = 0;
    QString m_endpoint;
    std::optional<QString> m_token;
    bool m_restored = false;
    QStringList m_temporaryDirectories;
    QMap<QString, Reversal> m_reversalRequests;
    std::optional<APIClient> m_cachedClient;
    QMap<QString, Attachment> m_uploadedAttachmentMetadata;
    std::unique_ptr<SessionCredentialStore> m_credentials;
    QSettings &m_languageDefaults;
};
