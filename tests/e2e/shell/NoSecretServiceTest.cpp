// A desktop without a Secret Service (a bare X session, some minimal desktops): each test runs
// itself again in a child process whose session bus has no secret store and can start none.
#include "ShellFixture.h"

#include "service/APIError.h"
#include "service/SessionKeychain.h"
#include "shell/RootView.h"
#include "support/TaskOutcome.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const char *const kChildMarker = "BRINVALE_NO_SECRET_SERVICE_CHILD";

bool inChild()
{
    return qEnvironmentVariableIsSet(kChildMarker);
}

// Starts a session bus without services and runs the named test of this suite in a child
// process on it; the child's verdict is this test's verdict.
void runWithoutSecretService(const char *test)
{
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              { QStringLiteral("--config-file=" BRINVALE_FIXTURES_DIR
                               "/dbus/no-secret-service.conf"),
                QStringLiteral("--print-address=1"), QStringLiteral("--nofork") });
    ASSERT_TRUE(bus.waitForStarted()) << "dbus-daemon is missing (package dbus)";
    while (!bus.canReadLine())
        ASSERT_TRUE(bus.waitForReadyRead(10000)) << bus.readAllStandardError().toStdString();
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QString::fromLatin1(kChildMarker), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--gtest_filter=NoSecretServiceTest.") + QLatin1String(test) });
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    bus.terminate();
    bus.waitForFinished();
}

void awaitVoid(QCoro::Task<void> task)
{
    if (const std::exception_ptr failure = settle(std::move(task)))
        std::rethrow_exception(failure);
}

} // namespace

TEST(NoSecretServiceTest, NothingIsSavedSoNothingIsReadOrDeletedButSavingFails)
{
    if (!inChild())
        return runWithoutSecretService("NothingIsSavedSoNothingIsReadOrDeletedButSavingFails");
    SessionKeychain keychain;
    const QString server = QStringLiteral("http://127.0.0.1:48731");
    auto read = waitForOutcome(keychain.readSession(server));
    ASSERT_FALSE(read.error);
    EXPECT_EQ(*read.value, std::nullopt);
    EXPECT_NO_THROW(awaitVoid(keychain.deleteSession(server)));
    try {
        awaitVoid(keychain.saveSession({ QStringLiteral("token"), false }, server));
        ADD_FAILURE() << "saving without a Secret Service succeeded";
    } catch (const APIError &error) {
        EXPECT_EQ(error, APIError(0, SessionCredentialStore::kUnavailableCode));
    }
}

TEST(NoSecretServiceTest, WindowStartsQuietlyOnTheSignInPageAndASessionStaysInMemory)
{
    if (!inChild())
        return runWithoutSecretService(
            "WindowStartsQuietlyOnTheSignInPageAndASessionStaysInMemory");
    ServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // The store as the application makes it: its saved sessions live in the Secret Service.
    LedgerStore store(service.baseUrl(), settings);
    store.setAppLanguage(QStringLiteral("en-US"));
    RootView root(store, settings);
    root.resize(1160, 760);
    root.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !root.isRestoring(); }, 10000));
    EXPECT_EQ(root.content(), RootContent::signIn);
    EXPECT_EQ(store.errorMessage(), std::nullopt);
    EXPECT_EQ(store.noticeMessage(), std::nullopt);
    EXPECT_EQ(root.alert(), nullptr);

    // Only a session that is made tells the user it lasts for this run.
    ASSERT_FALSE(settle(store.startDemo(QStringLiteral("en-US"), QStringLiteral("finance"))));
    EXPECT_EQ(root.content(), RootContent::workspace);
    EXPECT_EQ(store.errorMessage(), std::nullopt);
    const QString inMemory = APIError(0, SessionCredentialStore::kUnavailableCode)
                                 .friendlyMessage(QStringLiteral("en-US"));
    EXPECT_EQ(store.noticeMessage(), inMemory);
    ASSERT_TRUE(root.alert());
    EXPECT_EQ(root.alert()->informativeText(), inMemory);
}
