/*
 * Gives store tests a credential store held in memory and a fixture over a real service process.
 * The suite's set-up starts the process, each test's SetUp() resets it and makes fresh credentials
 * and settings, and the suite's tear-down stops it. The helpers arrange state over HTTP and build
 * on one another: approvedOwner() creates an account, tokenOf() signs it in, and that token lets
 * invite() and joinedMember() add people. makeStore() then builds the store under test on the same
 * service.
 */
#include "support/StoreTesting.h"

#include <QJsonDocument>

std::optional<SavedSession> MemoryCredentialStore::read(const QString &server)
{
    // A broken store throws while a missing entry gives nullopt, so tests can tell the two apart.
    if (m_state->failReads)
        throw APIError(0, kUnavailableCode);
    if (!m_state->entries.contains(server))
        return std::nullopt;
    return m_state->entries.value(server);
}

void MemoryCredentialStore::save(const SavedSession &session, const QString &server)
{
    if (m_state->failWrites)
        throw APIError(0, kUnavailableCode);
    // Counted after the failure check, so a refused save leaves both the count and the entries
    // alone.
    ++m_state->writes;
    m_state->entries.insert(server, session);
}

void MemoryCredentialStore::remove(const QString &server)
{
    if (m_state->failDeletes)
        throw APIError(0, kUnavailableCode);
    // Counts calls that were let through, even when the server had no entry to remove.
    ++m_state->deletes;
    m_state->entries.remove(server);
}

std::optional<APIError> apiErrorOf(std::exception_ptr failure)
{
    // No exception means no error; a null pointer is not passed on to APIError::from().
    if (!failure)
        return std::nullopt;
    return APIError::from(failure);
}

namespace {
// Returns a reference to the owning pointer, so that set-up can fill it and tear-down can empty
// it.
std::unique_ptr<ServiceProcess> &process()
{
    static std::unique_ptr<ServiceProcess> instance;
    return instance;
}
} // namespace

void StoreServiceTest::SetUpTestSuite()
{
    // Tear-down empties the pointer, so the next suite starts a process of its own.
    if (!process())
        process() = std::make_unique<ServiceProcess>();
}

void StoreServiceTest::TearDownTestSuite()
{
    // This resets the pointer, not the service's state: it destroys the ServiceProcess, whose
    // destructor stops the child and reports an unclean exit as a failure.
    process().reset();
}

void StoreServiceTest::SetUp()
{
    // A fatal failure here ends SetUp(), and GoogleTest then does not run the test body, so no
    // test goes on without a service.
    ASSERT_TRUE(process() && process()->isRunning());
    process()->reset();
    m_credentials = std::make_shared<MemoryCredentialStore::State>();
    // The settings file lies in this directory. The directory is declared before the settings, so
    // it is destroyed after them, once they have written their file.
    m_settingsDir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<QSettings>(m_settingsDir->filePath(QStringLiteral("s.ini")),
                                             QSettings::IniFormat);
}

ServiceProcess &StoreServiceTest::service()
{
    // Needs the suite's set-up to have run; the pointer is not checked here.
    return *process();
}

RawReply StoreServiceTest::call(const QByteArray &method, const QString &path,
                                const std::optional<QJsonObject> &body, const QString &token)
{
    // No body stays distinct from an empty object, which would be sent as "{}".
    std::optional<QByteArray> bytes;
    if (body)
        bytes = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    return rawRequest(service().baseUrl(), method, path, bytes, token);
}

QJsonObject StoreServiceTest::json(const RawReply &reply)
{
    // A body that is not a JSON object gives an empty object, so lookups in it yield empty values.
    return QJsonDocument::fromJson(reply.body).object();
}

QString StoreServiceTest::approvedOwner(const QString &email, const QString &companyName)
{
    const RawReply registered
        = call("POST", QStringLiteral("v1/auth/register"),
               QJsonObject{ { "name", QStringLiteral("Mai Tran") },
                            { "email", email },
                            { "password", kPassword },
                            { "companyName", companyName },
                            { "countries", QJsonArray{ QStringLiteral("VN") } } });
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; after a
    // failure the steps below still run, with an empty id if the answer held none.
    EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
    const QString applicationID = json(registered).value("applicationID").toString();
    service().decideApplication(applicationID, true);
    return applicationID;
}

QString StoreServiceTest::tokenOf(const QString &email)
{
    const RawReply reply = call("POST", QStringLiteral("v1/auth/login"),
                                QJsonObject{ { "email", email }, { "password", kPassword } });
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return json(reply).value("token").toString();
}

QString StoreServiceTest::invite(const QString &managerToken, const QString &email,
                                 const QJsonArray &permissions)
{
    QJsonObject body{ { "name", QStringLiteral("Budi") },
                      { "email", email },
                      { "role", QStringLiteral("finance") },
                      { "accountIDs", QJsonArray{} } };
    // With no permissions the key is left out altogether, which is not the same request as one
    // with an empty list.
    if (!permissions.isEmpty())
        body.insert("permissions", permissions);
    const RawReply reply = call("POST", QStringLiteral("v1/invites"), body, managerToken);
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return json(reply).value("code").toString();
}

QString StoreServiceTest::joinedMember(const QString &managerToken, const QString &email,
                                       const QJsonArray &permissions)
{
    const QString code = invite(managerToken, email, permissions);
    // Company name and countries are left empty, as this person joins through the code. The code
    // ties the sign-up to the invitation, so both must carry the same address.
    const RawReply registered = call("POST", QStringLiteral("v1/auth/register"),
                                     QJsonObject{ { "name", QStringLiteral("Budi") },
                                                  { "email", email },
                                                  { "password", kPassword },
                                                  { "companyName", QString() },
                                                  { "countries", QJsonArray{} },
                                                  { "invitationCode", code } });
    EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
    // The id is read from snapshot.currentMember.id; a missing step on the way gives an empty
    // text.
    return json(registered)
        .value("snapshot")
        .toObject()
        .value("currentMember")
        .toObject()
        .value("id")
        .toString();
}

std::unique_ptr<LedgerStore> StoreServiceTest::makeStore(const QString &address)
{
    // Stores made in one test share the settings and the credential state, so a second store can
    // find the session the first one saved, as after a restart. An empty address means the test
    // service.
    return std::make_unique<LedgerStore>(QUrl(address.isEmpty() ? server() : address), *m_settings,
                                         std::make_unique<MemoryCredentialStore>(m_credentials));
}
