#pragma once

#include "AccessChallenges.h"
#include "CompanyState.h"
#include "Mailbox.h"
#include "PasswordWork.h"
#include "SampleCompany.h"
#include "ServiceClock.h"
#include "ServiceWire.h"
#include "SessionTable.h"
#include "SignInLimiter.h"
#include "SnapshotEncoder.h"
#include "UserDirectory.h"

#include "model/AccessChallenge.h"
#include "model/AccountRequests.h"
#include "model/AuthResponse.h"
#include "model/CapitalCommand.h"
#include "model/CategoryCreationResponse.h"
#include "model/CategoryRequests.h"
#include "model/CompanyChoice.h"
#include "model/DividendCommand.h"
#include "model/FinancialSettingsCommand.h"
#include "model/InvitationPreview.h"
#include "model/PendingCompanyRegistration.h"
#include "model/PendingInvitation.h"
#include "model/SessionRequests.h"
#include "model/TeamRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

// The state and rules of the stand-in service, apart from HTTP: every endpoint is one member
// function that takes the decoded body (and the caller's session) and returns the reply record
// or throws ServiceError. The HTTP front end only routes, decodes and encodes.
class BookkeepingService
{
public:
    using Session = SessionTable::Session;

    // Sign-in, sign-up and the access-code flow (no bearer token). Those that take a password
    // refuse what they can at once and answer once the password is hashed or checked
    // (PasswordStep, through passwords()).
    PasswordStep<AuthResponse> login(const Login &request);
    PasswordStep<std::variant<PendingCompanyRegistration, AuthResponse>>
    registerUser(const Registration &request);
    void logout(const QString &token);
    AccessChallenge startAccess(const AccessStartRequest &request);
    AccessVerification verifyAccess(const AccessVerifyRequest &request);
    PasswordStep<std::variant<OK, AuthResponse>>
    completeAccess(const AccessCompleteRequest &request);
    AuthResponse startDemo(const DemoRequest &request);

    // Calls with a bearer token; `session` comes from `sessions().find`.
    LedgerSnapshot snapshot(const Session &session);
    // The snapshot answer as encoded bytes: the same bytes again while nothing has changed.
    AnswerText encodedSnapshot(const Session &session);
    CompanyChoices companies(const Session &session);
    LedgerSnapshot switchCompany(Session &session, const SwitchCompanyRequest &request);
    PendingCompanyRegistration applyForCompany(const Session &session,
                                               const CompanyApplicationRequest &request);
    InvitationPreview previewInvitation(const Session &session,
                                        const InvitationCodeRequest &request);
    InviteResponse invite(const Session &session, const Invite &request);
    InvitationListResponse invitations(const Session &session);
    InvitationListResponse revokeInvitation(const Session &session, const QString &invitationID);
    LedgerSnapshot acceptInvitation(Session &session, const InvitationCodeRequest &request);
    LedgerSnapshot updateMember(const Session &session, const QString &memberID,
                                const MemberUpdate &request);
    LedgerSnapshot updateSettings(const Session &session, const SettingsUpdate &request);
    LedgerSnapshot updateProfile(const Session &session, const ProfileUpdate &request);
    LedgerSnapshot setCategoryPreference(const Session &session, const CategorySelection &request);
    LedgerSnapshot setTransactionColor(const Session &session,
                                       const TransactionColorSelection &request);

    // --- Ledger side: accounts, transactions, receipts, categories ---
    LedgerSnapshot createAccount(const Session &session, const AccountCreate &request);
    LedgerSnapshot updateAccount(const Session &session, const QString &accountID,
                                 const AccountUpdate &request);
    LedgerSnapshot postTransaction(const Session &session, const TransactionInput &input);
    LedgerSnapshot reverseTransaction(const Session &session, const QString &transactionID,
                                      const Reversal &request);
    LedgerSnapshot linkAttachments(const Session &session, const QString &transactionID,
                                   const AttachmentLink &request);
    Attachment uploadAttachment(const Session &session, const Upload &request);
    struct AttachmentFile
    {
        QString mime;
        QByteArray bytes;
    };
    AttachmentFile attachmentFile(const Session &session, const QString &attachmentID);
    CategoryCreationResponse createCategory(const Session &session, const CategoryCreate &request);
    LedgerSnapshot updateCategory(const Session &session, const QString &categoryID,
                                  const CategoryUpdate &request);
    LedgerSnapshot reorderCategories(const Session &session, const CategoryReorder &request);
    // Sample companies started from now on carry this many generated transactions on top of
    // their year of sample entries (for benchmarks).
    void setLargeSeed(qint64 count) { m_largeSeed = count; }
    // Makes the generated history of every interface locale now, so that the first sample
    // company of each starts as quickly as the later ones.
    void prepareLargeSamples();
    [[nodiscard]] qint64 largeSeed() const { return m_largeSeed; }

    // --- The three books ---
    LedgerSnapshot submitFinancialSettings(const Session &session,
                                           const FinancialSettingsCommand &command);
    LedgerSnapshot submitCapital(const Session &session, const CapitalCommand &command);
    LedgerSnapshot submitDividend(const Session &session, const DividendCommand &command);
    // --- end of the ledger side ---

    // How much the service keeps, and for how long; set once, before the first request.
    struct Limits
    {
        int maxSampleCompanies = 64; // past it, the least recently used sample company goes
        qint64 unlinkedReceiptSeconds = 24 * 3600; // a receipt no entry names is dropped then
        qint64 maxUnlinkedReceiptBytes = 100 * 1024 * 1024; // per member
        // Per member too: what each receipt costs to keep beside its bytes (its record, its
        // name, its place in the lookups) stays bounded however small the receipts are.
        qint64 maxUnlinkedReceipts = 1000;
    };
    void setLimits(const Limits &limits) { m_limits = limits; }
    // Drops the receipts left unlinked for longer than the limit (by the service's clock).
    void dropStaleReceipts();
    // Drops the access challenges and the failed sign-ins past their lifetime (by the service's
    // clock).
    void dropExpiredSignInState();

    // Encodes a snapshot answer, reusing what earlier answers encoded of its transactions.
    [[nodiscard]] AnswerText encode(const LedgerSnapshot &snapshot)
    {
        return m_encoder.encode(snapshot);
    }
    // A sign-in's answer as bytes. Its snapshot is kept as the answer of the session's next read,
    // which the client makes right after signing in.
    [[nodiscard]] QByteArray encodedSignIn(const AuthResponse &reply);
    // Every request but a read may change what the service holds; the front end calls this
    // before it carries out such a request, so no answer kept from before is given again.
    void noteChange() { ++m_revision; }

    // For the test hooks.
    void decideApplication(const QString &applicationID, bool approve);
    // Keeps the account of `email` under `stored`, unchecked, as a service that took such an
    // address before it was refused would have kept it; its memberships show it too.
    void storeOlderAddress(const QString &email, const QString &stored);
    void reset();

    [[nodiscard]] SessionTable &sessions() { return m_sessions; }
    // Whether the company is a sample company, which anyone can start.
    [[nodiscard]] bool isSampleCompany(const QString &companyID);
    [[nodiscard]] ServiceClock &clock() { return m_clock; }
    [[nodiscard]] Mailbox &mailbox() { return m_mailbox; }
    [[nodiscard]] PasswordWork &passwords() { return m_passwords; }
    [[nodiscard]] const AccessChallenges &challenges() const { return m_challenges; }
    [[nodiscard]] const SignInLimiter &signIns() const { return m_signIns; }

    // Building blocks shared by the endpoints and by the sample company.
    CompanyState &createCompany(const QString &name, const QList<QString> &countries,
                                const QString &locale);
    Member &addMember(CompanyState &company, const UserDirectory::User &user, const QString &role,
                      const QString &locale);
    [[nodiscard]] QString newID(const char *prefix);
    [[nodiscard]] UserDirectory &users() { return m_users; }

private:
    // The caller's company and membership; throws 401 when the session lost them, and
    // inactive_member for company-bound calls of a deactivated member.
    struct Context
    {
        CompanyState &company;
        // The caller's membership as the request found it. A copy, never a reference into the
        // member list: the list is shared with any copy of the company (a rollback copy, a
        // snapshot), and a lookup during a change detaches it, which would leave a reference
        // pointing into a list that the copy then frees.
        Member member;
        // The membership as it stands now, looked up afresh: for writes and for the reply. Hold
        // the reference no longer than the statement that uses it.
        [[nodiscard]] Member &live() const;
    };
    Context context(const Session &session, bool requireActive = true);
    Context managerContext(const Session &session);
    CompanyState *companyByID(const QString &companyID);
    AuthResponse signIn(const UserDirectory::User &user, const QString &companyID);
    Invitation *findInvitation(const QString &code, CompanyState **company);
    Member &joinByInvitation(CompanyState &company, Invitation &invitation,
                             const UserDirectory::User &user, const QString &locale);
    void checkGrants(const CompanyState &company, const std::optional<QList<QString>> &accountIDs,
                     const std::optional<QList<QString>> &permissions,
                     const std::optional<QList<AccountGrant>> &grants) const;
    // The rules of who may give which rights to whom, for an invitation (no target) and for a
    // change of `target`; nothing is changed when one refuses.
    static void checkMemberRights(const CompanyState &company, const Member &caller,
                                  const Member *target, const std::optional<QString> &role,
                                  const std::optional<QList<QString>> &permissions,
                                  const std::optional<QList<AccountGrant>> &grants);
    static void checkPassword(const QString &password);
    // Adding or choosing categories of a kind: a manager, or a member who may book entries of
    // that kind on some account with a currency.
    static bool mayAddCategories(const CompanyState &company, const Member &member,
                                 const QString &kind);

    // --- Ledger side helpers ---
    // Runs a keyed request once and answers the caller's snapshot. A request is compared by its
    // route, the member who sent it and its body: the same request under a used key answers
    // without running again, any other throws idempotency_key_reused. The key is kept only when
    // `apply` succeeds.
    LedgerSnapshot keyed(const Session &session, const QString &route, const QByteArray &body,
                         const QString &key, const std::function<void(const Context &)> &apply);
    // Records an entry of `member` with a new id and time, linking its receipts.
    LedgerTransaction &bookEntry(CompanyState &company, const Member &member,
                                 LedgerTransaction entry);
    // Books the reversal of a ledger entry that a book correction undoes; returns its id.
    QString bookReversal(CompanyState &company, const Member &member, const QString &transactionID,
                         const QString &date, const QString &note);
    // Sets the dividend participants' ratios from an ownership split (see README).
    void copyOwnership(CompanyState &company, const CapitalOwnershipVersion &version,
                       const CapitalState &capital);
    // Checks (apply false) or makes (apply true) the link of uploaded receipts to an entry.
    void linkReceipts(CompanyState &company, const Member &member, const QList<QString> &ids,
                      const QString &transactionID, bool apply);
    // --- end of the ledger side helpers ---
    // A sample company with the large generated history, no company of the service: new sample
    // companies of its locale are copied from it while its day (its entries end then) is today.
    struct LargeSample
    {
        QDate day;
        std::unique_ptr<CompanyState> company;
        QHash<QString, QString> memberByProfile;
    };
    // The large sample of `locale`, made afresh when there is none of today.
    [[nodiscard]] const LargeSample &largeSample(const QString &locale);
    // --- Retention ---
    // Drops least recently used sample companies until one more fits under the limit.
    void makeRoomForSample();
    // 429 unlinked_receipt_limit when one more receipt, or `bytes` more, would pass what the
    // member may hold unlinked.
    void checkUnlinkedRoom(const CompanyState &company, const QString &memberID,
                           qint64 bytes) const;
    static QString checkedLocale(const std::optional<QString> &locale, const QString &fallback);
    // What sign-up checks, before the password is hashed and again after.
    struct CheckedRegistration
    {
        QString name;
        CompanyState *company = nullptr; // with an invitation
        Invitation *invitation = nullptr;
        QString companyName; // without one
    };
    CheckedRegistration checkRegistration(const Registration &request);
    // What completing an access challenge will do, checked before the password task and again
    // after it; `user` is who the ticket's address belongs to, if anybody.
    struct CheckedCompletion
    {
        AccessChallenges::Challenge challenge;
        UserDirectory::User *user = nullptr;
        CompanyState *company = nullptr; // a join's
        Invitation *invitation = nullptr;
    };
    CheckedCompletion checkCompletion(const AccessCompleteRequest &request);
    AuthResponse finishLogin(const QString &emailKey, const std::optional<QString> &userID,
                             const QByteArray &checkedSalt, const PasswordOutcome &outcome);

    ServiceClock m_clock;
    Mailbox m_mailbox;
    UserDirectory m_users;
    SessionTable m_sessions;
    AccessChallenges m_challenges;
    std::vector<std::unique_ptr<CompanyState>> m_companies; // in creation order
    QHash<QString, QString> m_applicationsByRequest; // userID + requestID -> application id
    // Failed sign-ins per e-mail key, known or not: wrong passwords slow down.
    SignInLimiter m_signIns;
    quint64 m_nextID = 1;
    qint64 m_largeSeed = 0;
    Limits m_limits;
    quint64 m_uses = 0; // company-bound calls so far, for CompanyState::lastUse
    quint64 m_revision = 0; // requests so far that may have changed something
    std::map<QString, LargeSample> m_largeSamples; // by locale
    SnapshotEncoder m_encoder;
    // Last, so it goes first: the password tasks still running end while the rest is whole.
    PasswordWork m_passwords;
};
