// The library's add whose answer is lost, played by a scripted server: the snapshot is read
// again, and the failure's message survives that read.
#include "categories/CategoryLibraryState.h"
#include "support/Fixtures.h"
#include "support/ScriptedServer.h"
#include "support/StoreTesting.h"

#include <QTemporaryDir>

TEST(CategoryLibraryUncertainTest, ALostAddKeepsItsMessageThroughTheRereadSnapshot)
{
    const QByteArray snapshot = readFixture(QStringLiteral("snapshot/minimal.json"));
    ScriptedServer scripted;
    // Replies are used up in the order queued, so they must match the requests: the login takes
    // the token and snapshot, the add gets the dropped answer, and the read after it takes the
    // last one.
    scripted.enqueue(
        ScriptedServer::Reply::http(200, "{\"token\":\"tok-1\",\"snapshot\":" + snapshot + "}"));
    scripted.enqueue(ScriptedServer::Reply::drop()); // the create: did it arrive?
    scripted.enqueue(ScriptedServer::Reply::http(200, snapshot)); // the read that tells
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    LedgerStore store(
        QUrl(scripted.baseURL()), settings,
        std::make_unique<MemoryCredentialStore>(std::make_shared<MemoryCredentialStore::State>()));
    ASSERT_EQ(settle(store.login(QStringLiteral("mai@example.com"), QStringLiteral("pw"))),
              nullptr);

    CategoryLibraryState library(store, QStringLiteral("expense"), false);
    const QList<EnterpriseCategoryPreset> presets = library.presets();
    ASSERT_FALSE(presets.isEmpty());
    // The add settles with nullptr even though its create failed. The failure shows only in
    // localError and the store's message, which is why both are checked below.
    ASSERT_EQ(settle(library.add(presets.first())), nullptr);

    // Login, create and reread make three, so index 2 is the reread. A create sent twice would
    // break this count.
    ASSERT_EQ(scripted.requests().size(), 3);
    EXPECT_EQ(scripted.requests().at(2).method + ' ' + scripted.requests().at(2).target,
              QByteArray("GET /v1/snapshot"));
    ASSERT_TRUE(library.localError().has_value());
    ASSERT_TRUE(store.errorMessage().has_value()) << "the read must not clear the failure";
    EXPECT_EQ(*store.errorMessage(), *library.localError());
    // The pending mark is cleared after a failure too, so the preset isn't left waiting for an
    // answer that won't come.
    EXPECT_FALSE(library.pendingID().has_value());
}
