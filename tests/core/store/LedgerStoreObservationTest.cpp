// The observation rule, the interface language, the service address and what a change of the
// signed-in member releases, against the local service.
#include "support/StoreTesting.h"

#include "language/AppLanguage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

using LedgerStoreObservationTest = StoreServiceTest;

// Creates the folder with its missing parents and puts a four-byte receipt.pdf in it. It returns
// void because the fatal ASSERT macros need that; a failed one leaves only this helper, and the
// calling test runs on.
void touch(const QString &folder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/receipt.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
}

// Automatic removal is switched off so that the folder outlives the local QTemporaryDir. If it is
// gone later in a test, the store removed it and not this object's destructor.
QString exportFolder()
{
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    touch(dir.path());
    return dir.path();
}

TEST_F(LedgerStoreObservationTest, NotifiesOnlyWhenAValueChanges)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    auto store = makeStore();
    // The spies are connected before the sign-in and never cleared, so each count below is a
    // running total since then.
    QSignalSpy snapshots(store.get(), &LedgerStore::snapshotChanged);
    QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
    QSignalSpy errors(store.get(), &LedgerStore::errorMessageChanged);
    QSignalSpy notices(store.get(), &LedgerStore::noticeMessageChanged);

    ASSERT_EQ(settle(store->login(QStringLiteral("mai@example.com"), kPassword)), nullptr);
    EXPECT_EQ(snapshots.count(), 1);
    EXPECT_EQ(busy.count(), 2); // on, then off
    EXPECT_EQ(errors.count(), 0); // it was none and stays none
    EXPECT_EQ(notices.count(), 0);

    // The service answers the same company again: an equal snapshot notifies nobody.
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    EXPECT_EQ(snapshots.count(), 1);

    // The same text twice gives one notification. The total reaches 2 only when the refresh at the
    // end takes the message away.
    store->setErrorMessage(QStringLiteral("shown"));
    store->setErrorMessage(QStringLiteral("shown"));
    EXPECT_EQ(errors.count(), 1);
    // The notice was already none, so setting none again is no change.
    store->setNoticeMessage(std::nullopt);
    EXPECT_EQ(notices.count(), 0);

    // A change the service made is a new snapshot.
    call("PATCH", QStringLiteral("v1/settings"), QJsonObject{ { "name", "Mai Trading 2" } },
         tokenOf(QStringLiteral("mai@example.com")));
    // The rename was sent straight to the service, past the store, so the store can learn of it
    // only through this refresh.
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    EXPECT_EQ(snapshots.count(), 2);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading 2"));
    EXPECT_EQ(errors.count(), 2); // the refresh cleared the shown message
}

TEST_F(LedgerStoreObservationTest, AnEqualAnswerKeepsTheRecordsThePagesShare)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(QStringLiteral("mai@example.com"), kPassword)), nullptr);
    // What a page keeps of the snapshot it drew: copies that share the store's data.
    const LedgerSnapshot drawn = *store->snapshot();
    // Two empty lists can both have a null data pointer and would then look shared without being
    // so; the pointer check below needs at least one member.
    ASSERT_FALSE(drawn.members.isEmpty());

    // The service answers the same company again: the store keeps the lists the page shares
    // instead of holding a second, equal copy beside them.
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    // Equal values come first: if the answer had really differed, new storage would be right and
    // the pointer checks would say nothing.
    ASSERT_EQ(*store->snapshot(), drawn);
    // constData() never detaches, so asking for the pointer does not itself make the copy this
    // test looks for.
    EXPECT_EQ(store->snapshot()->members.constData(), drawn.members.constData());
    EXPECT_EQ(store->snapshot()->company.name.constData(), drawn.company.name.constData());
}

TEST_F(LedgerStoreObservationTest, ServiceAddressChangesOnlyWhileSignedOutAndIdle)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    auto store = makeStore();
    QSignalSpy addresses(store.get(), &LedgerStore::serverURLChanged);

    store->setServerURL(server()); // the same text: no notification
    EXPECT_EQ(addresses.count(), 0);
    store->setServerURL(QStringLiteral("https://books.example.com"));
    EXPECT_EQ(addresses.count(), 1);
    EXPECT_EQ(store->serverURL(), QStringLiteral("https://books.example.com"));
    // The address goes back to the local service, or the sign-in below would be sent to the other
    // one.
    store->setServerURL(server());

    ASSERT_EQ(settle(store->login(QStringLiteral("mai@example.com"), kPassword)), nullptr);
    // Kept for comparison: the refused change must leave both the address and the running session
    // alone.
    const auto token = LedgerStoreTestAccess::token(*store);
    store->setServerURL(QStringLiteral("https://elsewhere.example.com"));
    EXPECT_EQ(store->serverURL(), server());
    EXPECT_EQ(LedgerStoreTestAccess::token(*store), token);
}

TEST_F(LedgerStoreObservationTest, InterfaceLanguageIsKeptInTheSettings)
{
    // The value is written before the store is made, so the store meets it as a preference left
    // from an earlier run.
    m_settings->setValue(AppLanguage::preferenceKey, QStringLiteral("en-GB"));
    auto store = makeStore();
    EXPECT_EQ(store->preferredAppLocale(), std::nullopt); // not one of the four
    // An unsupported preference reads as none but is not erased or overwritten by the mere
    // creation of a store.
    EXPECT_EQ(m_settings->value(AppLanguage::preferenceKey).toString(), QStringLiteral("en-GB"));

    QSignalSpy languages(store.get(), &LedgerStore::preferredAppLocaleChanged);
    store->setAppLanguage(QStringLiteral("vi-VN"));
    EXPECT_EQ(store->locale(), QStringLiteral("vi-VN"));
    EXPECT_EQ(m_settings->value(AppLanguage::preferenceKey).toString(), QStringLiteral("vi-VN"));
    store->setAppLanguage(QStringLiteral("fr-FR")); // ignored
    store->setAppLanguage(QStringLiteral("vi-VN")); // no change
    // Only the step from none to vi-VN counts: fr-FR is refused and the second vi-VN equals the
    // current value, so three calls give one notification.
    EXPECT_EQ(languages.count(), 1);
    EXPECT_EQ(m_settings->value(AppLanguage::preferenceKey).toString(), QStringLiteral("vi-VN"));

    // A second store over the same settings finds the choice, which shows that it was written at
    // once and not when the first store goes.
    auto next = makeStore();
    EXPECT_EQ(next->preferredAppLocale(), QStringLiteral("vi-VN"));

    // Choosing none removes the key instead of storing an empty value, and the locale falls back
    // to the one the application runs with.
    store->setAppLanguage(std::nullopt);
    EXPECT_FALSE(m_settings->contains(AppLanguage::preferenceKey));
    EXPECT_EQ(store->locale(), AppLanguage::runningLocale());
}

TEST_F(LedgerStoreObservationTest, RightsChangeReleasesExportsAndThePreviousReceiptCache)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    const QString owner = tokenOf(QStringLiteral("mai@example.com"));
    const QString budi
        = joinedMember(owner, QStringLiteral("budi@example.com"),
                       QJsonArray{ QStringLiteral("viewCompany"), QStringLiteral("exportData") });
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(QStringLiteral("budi@example.com"), kPassword)), nullptr);
    // The path is taken while Budi is signed in, because the namespace depends on the member and
    // cannot be had without a snapshot.
    const QString cache = LedgerStoreTestAccess::cacheRoot(store->attachmentCacheNamespace());
    touch(cache);
    const QString firstExport = exportFolder();
    // Registering the folder hands its removal to the store; the store did not create it itself.
    LedgerStoreTestAccess::addTemporaryDirectory(*store, firstExport);
    // Matches the four bytes touch() wrote, so a later 0 shows that the count was reset together
    // with the folder.
    LedgerStoreTestAccess::setAttachmentCacheBytes(*store, 4);

    // A new display name is not a change of rights: everything stays.
    call("PATCH", QStringLiteral("v1/me/profile"), QJsonObject{ { "name", "Budi S." } },
         tokenOf(QStringLiteral("budi@example.com")));
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    EXPECT_EQ(store->snapshot()->currentMember.name, QStringLiteral("Budi S."));
    EXPECT_TRUE(QDir(cache).exists());
    EXPECT_TRUE(QDir(firstExport).exists());
    EXPECT_EQ(store->attachmentCacheBytes(), 4);

    // One permission word less: what the member could see before is released.
    const RawReply changed = call(
        "PATCH", QStringLiteral("v1/members/") + budi,
        QJsonObject{ { "permissions", QJsonArray{ QStringLiteral("viewCompany") } } }, owner);
    // Without this stop, a refused change would leave the rights as they were and the checks below
    // would fail for a misleading reason.
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    EXPECT_FALSE(QDir(cache).exists());
    EXPECT_FALSE(QDir(firstExport).exists());
    EXPECT_EQ(store->attachmentCacheBytes(), 0);
    // The prefix ends in a slash, so a sibling folder whose name merely starts with the same
    // letters would not pass.
    EXPECT_TRUE(
        QDir(LedgerStoreTestAccess::cacheRoot(QString(64, QLatin1Char('0'))))
            .absolutePath()
            .startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                        + QStringLiteral("/Vantor/Receipts/")));
}

// Works on snapshots set by hand, so one field can change at a time and each effect on the export
// folder has a single cause.
TEST_F(LedgerStoreObservationTest, PermissionsFromAbsentToEmptyCountAsAChange)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("co_1");
    snapshot.currentMember.id = QStringLiteral("m_1");
    snapshot.currentMember.active = true;
    auto store = makeStore();
    LedgerStoreTestAccess::setSnapshot(*store, snapshot);
    // Registered after the first snapshot is in place, so the step from no snapshot to this one
    // cannot be what removes it.
    const QString folder = exportFolder();
    LedgerStoreTestAccess::addTemporaryDirectory(*store, folder);

    // In place: GCC 12 misreads a moved-in list here as uninitialised.
    snapshot.currentMember.selectedCategoryIDs.emplace(1, QStringLiteral("c"));
    // The member now has a selected category, but the permissions are still absent, and the folder
    // must stay.
    LedgerStoreTestAccess::setSnapshot(*store, snapshot);
    EXPECT_TRUE(QDir(folder).exists());

    // emplace() without arguments makes the optional hold an empty list. That grants no permission
    // word, yet it differs from an absent list and must release the folder.
    snapshot.currentMember.permissions.emplace();
    LedgerStoreTestAccess::setSnapshot(*store, snapshot);
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(LedgerStoreObservationTest, CacheNamespaceIsTheDigestOfAddressCompanyAndMember)
{
    const QString ns = LedgerStore::attachmentCacheNamespace(
        QStringLiteral("http://127.0.0.1:48731"), QStringLiteral("co"), QStringLiteral("m"));
    QByteArray text("http://127.0.0.1:48731");
    // The zero bytes are part of the digest and keep the parts apart: without them, company "co"
    // with member "m" would give the same text as "c" with "om". They are appended as single
    // characters because a C string ends at its first zero byte.
    text.append('\0').append("co").append('\0').append("m");
    EXPECT_EQ(
        ns,
        QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
    // SHA-256 gives 32 bytes, written as two hexadecimal digits each.
    EXPECT_EQ(ns.size(), 64);
    auto store = makeStore();
    // A new store has no company or member to build the name from, so it throws instead of
    // returning a name that several members could share.
    EXPECT_THROW((void)store->attachmentCacheNamespace(), APIError);
}

TEST_F(LedgerStoreObservationTest, ReceiptCacheRemovalNeverFollowsALinkOutOfTheCache)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("co_1");
    snapshot.currentMember.id = QStringLiteral("m_1");
    auto store = makeStore();
    LedgerStoreTestAccess::setSnapshot(*store, snapshot);
    const QString cache = LedgerStoreTestAccess::cacheRoot(store->attachmentCacheNamespace());

    QTemporaryDir outside;
    touch(outside.path());
    // Only the parent is created, since a link cannot be made where a folder already stands.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cache).absolutePath()));
    ASSERT_TRUE(QFile::link(outside.path(), cache));

    // Dropping the snapshot is what sets off the removal of the previous member's cache.
    LedgerStoreTestAccess::setSnapshot(*store, std::nullopt);
    // isSymLink() is also true for a link whose target is gone, so false here means that the link
    // itself was removed.
    EXPECT_FALSE(QFileInfo(cache).isSymLink());
    EXPECT_TRUE(QFile::exists(outside.filePath(QStringLiteral("receipt.pdf"))));
}

// The demo flag decides first, then the version: the flag off gives false even with version 7,
// while with the flag on a missing snapshot, a missing descriptor or version 7 gives true and
// version 8 gives false.
TEST_F(LedgerStoreObservationTest, LegacyDemoIsADemoWithoutCurrentSampleData)
{
    struct Case
    {
        const char *name;
        bool demo;
        bool withSnapshot;
        std::optional<qint64> version;
        bool legacy;
    } cases[] = {
        { "not a demo", false, true, 7, false },
        { "demo before the snapshot arrived", true, false, std::nullopt, true },
        { "demo without descriptor", true, true, std::nullopt, true },
        { "version 7", true, true, 7, true },
        { "version 8", true, true, 8, false },
    };
    for (const Case &c : cases) {
        // A new store for each case, so the flag and snapshot of the case before cannot carry
        // over.
        auto store = makeStore();
        LedgerStoreTestAccess::setIsDemo(*store, c.demo);
        if (c.withSnapshot) {
            LedgerSnapshot snapshot;
            if (c.version)
                snapshot.company.demo = DemoDescriptor{ *c.version, QStringLiteral("en-US") };
            LedgerStoreTestAccess::setSnapshot(*store, snapshot);
        }
        EXPECT_EQ(store->isLegacyDemo(), c.legacy) << c.name;
    }
}

} // namespace
