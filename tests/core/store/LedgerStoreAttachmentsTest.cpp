// Receipts through the store: upload, linking, download through the member's private receipt
// cache, and the cache's size and clearing.
#include "PermissionBits.h"
#include "ScriptedSession.h"
#include "support/StoreTesting.h"

#include "model/TransactionRequests.h"
#include "store/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Reply = ScriptedServer::Reply;
using LedgerStoreAttachmentsTest = ScriptedStoreTest;

// The byte count is the size the record claims, and a cached copy is held against it. Unless a
// mismatch is wanted, it has to equal the length of the scripted body, as 5 does for "%PDF1".
Attachment receipt(const QString &id, const QString &name, qint64 bytes)
{
    return Attachment{
        id, std::nullopt, name, kPDF, bytes, QStringLiteral("2026-03-02T08:00:00Z")
    };
}

// The path follows the namespace the store has at the time of the call. After a change of member a
// second call gives another folder, so a test that wants to look at the old one must keep the
// earlier string.
QString rootOf(const LedgerStore &store)
{
    return LedgerStoreTestAccess::cacheRoot(store.attachmentCacheNamespace());
}

TEST_F(LedgerStoreAttachmentsTest, DownloadFetchesOnceIntoAPrivateCacheAndRefetchesOnAnotherSize)
{
    ScriptedServer server;
    LedgerSnapshot company = ownerCompany();
    company.attachments = { receipt(QStringLiteral("att_1"), QStringLiteral("scan.pdf"), 5) };
    auto store = signedIn(server, company);
    const QString root = rootOf(*store);

    // The reply is queued before the call that uses it, since settle does not return until the
    // download has finished.
    server.enqueue(Reply::http(200, "%PDF1"));
    const auto first = settle(store->downloadAttachment(QStringLiteral("att_1")));
    ASSERT_TRUE(first.value)
        << apiErrorOf(first.error).value_or(APIError(0, "?")).code().toStdString();
    EXPECT_EQ(*first.value, root + QStringLiteral("/att_1/scan.pdf"));
    EXPECT_EQ(fileContents(*first.value), QByteArray("%PDF1"));
    // Qt can also report the bits of the current user, so both sides are compared on the masked
    // bits and an exact match means that group and others have none.
    EXPECT_EQ(QFile::permissions(*first.value) & kPosixBits, QFile::ReadOwner | QFile::WriteOwner);
    for (const QString &folder : { root, root + QStringLiteral("/att_1") })
        EXPECT_EQ(QFile::permissions(folder) & kPosixBits,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Signing in made the first request, so the download is the one at index 1.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].method, QByteArray("GET"));
    EXPECT_EQ(server.requests()[1].target, QByteArray("/v1/attachments/att_1"));
    EXPECT_EQ(server.requests()[1].header("authorization"), QByteArray("Bearer tok_scripted"));
    EXPECT_EQ(store->attachmentCacheBytes(), 5);

    // A hit reads the local copy and asks the service nothing.
    const auto second = settle(store->downloadAttachment(QStringLiteral("att_1")));
    EXPECT_EQ(second.value, first.value);
    EXPECT_EQ(server.requests().size(), 2);

    // The record now names another size: the copy is dropped and fetched again.
    company.attachments[0].byteCount = 6;
    // The member stays the same, so the cache folder does too, and the copy of 5 bytes is found
    // there but no longer fits the record's 6.
    LedgerStoreTestAccess::setSnapshot(*store, company);
    server.enqueue(Reply::http(200, "%PDF12"));
    const auto third = settle(store->downloadAttachment(QStringLiteral("att_1")));
    ASSERT_TRUE(third.value);
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(fileContents(*third.value), QByteArray("%PDF12"));
    // The total is 6 and not 11: the new copy takes the place of the old one instead of being
    // added to it.
    EXPECT_EQ(store->attachmentCacheBytes(), 6);
}

TEST_F(LedgerStoreAttachmentsTest, UnknownReceiptIsNeutralBinaryAndAnyCopyOfThatNameIsAHit)
{
    ScriptedServer server;
    auto store = signedIn(server, ownerCompany());
    // The snapshot has no record for att_x, so there is neither a name nor a size to go by. The
    // name falls back to Receipt.bin, and with no size to hold the copy against, its 8 bytes are
    // accepted as they are.
    const QString folder = rootOf(*store) + QStringLiteral("/att_x");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile copy(folder + QStringLiteral("/Receipt.bin"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("anything");
    copy.close();

    const auto outcome = settle(store->downloadAttachment(QStringLiteral("att_x")));
    EXPECT_EQ(outcome.value, folder + QStringLiteral("/Receipt.bin"));
    EXPECT_EQ(server.requests().size(), 1); // the sign-in only
    // The test wrote the file itself, so the 8 bytes of "anything" can only have been counted from
    // the cache folder.
    EXPECT_EQ(store->attachmentCacheBytes(), 8);
}

TEST_F(LedgerStoreAttachmentsTest, AnUnnamedReceiptGetsOneFileNamePerInterfaceLanguage)
{
    ScriptedServer server;
    auto store = signedIn(server, ownerCompany());
    server.enqueue(Reply::http(200, "one"));
    const auto english = settle(store->downloadAttachment(QStringLiteral("att_9")));
    // The fallback name is translated, so the same receipt is looked for under another file name
    // and missed. That is why a second reply has to be queued.
    store->setAppLanguage(QStringLiteral("vi-VN"));
    server.enqueue(Reply::http(200, "one"));
    const auto vietnamese = settle(store->downloadAttachment(QStringLiteral("att_9")));
    ASSERT_TRUE(english.value && vietnamese.value);
    EXPECT_TRUE(english.value->endsWith(QStringLiteral("/att_9/Receipt.bin")));
    EXPECT_TRUE(vietnamese.value->endsWith(QStringLiteral("/att_9/Chứng từ.bin")));
    EXPECT_TRUE(QFileInfo::exists(*english.value));
    // Both copies of 3 bytes lie in the att_9 folder and both are counted; the second fetch did
    // not clear the first.
    EXPECT_EQ(store->attachmentCacheBytes(), 6);
}

TEST_F(LedgerStoreAttachmentsTest, DownloadAfterTheMemberChangesUsesTheNewNamespaceOnly)
{
    ScriptedServer server;
    LedgerSnapshot company = ownerCompany();
    company.attachments = { receipt(QStringLiteral("att_1"), QStringLiteral("scan.pdf"), 3) };
    auto store = signedIn(server, company);
    server.enqueue(Reply::http(200, "abc"));
    ASSERT_TRUE(settle(store->downloadAttachment(QStringLiteral("att_1"))).value);
    const QString oldRoot = rootOf(*store);
    ASSERT_TRUE(QFileInfo(oldRoot).isDir());

    // Company and attachment records stay equal and only the member id differs. A copy left from
    // the first member would still match the recorded 3 bytes, so the size check alone could not
    // keep it from being reused.
    LedgerSnapshot other = company;
    other.currentMember.id = QStringLiteral("mem_2");
    LedgerStoreTestAccess::setSnapshot(*store, other);
    // The old folder goes as soon as the new snapshot is set, before the new member asks for
    // anything.
    EXPECT_FALSE(QFileInfo::exists(oldRoot));
    EXPECT_EQ(store->attachmentCacheBytes(), 0);

    server.enqueue(Reply::http(200, "abc"));
    const auto outcome = settle(store->downloadAttachment(QStringLiteral("att_1")));
    ASSERT_TRUE(outcome.value);
    const QString newRoot = rootOf(*store);
    EXPECT_NE(newRoot, oldRoot);
    EXPECT_TRUE(outcome.value->startsWith(newRoot + QLatin1Char('/')));
    EXPECT_EQ(server.requests().size(), 3); // fetched again under the new member's rights
    EXPECT_FALSE(QFileInfo::exists(oldRoot));
}

TEST_F(LedgerStoreAttachmentsTest, UploadSendsBase64UpToTheLimitAndNamesTheLaterDownload)
{
    ScriptedServer server;
    auto store = signedIn(server, ownerCompany());
    const std::optional<LedgerSnapshot> before = store->snapshot();

    // Exactly the limit is still accepted; the test further down goes one byte beyond. The limit
    // counts the raw bytes, not the base64 text, which is about a third longer.
    const QByteArray atLimit(LedgerStore::kMaxUploadBytes, '\x7f');
    // The answer claims 4 bytes although far more were sent. The later download goes by this
    // answer, so the 4 bytes of "%PDF" fit it.
    const Attachment stored = receipt(QStringLiteral("att_new"), QStringLiteral("bill.pdf"), 4);
    server.enqueue(Reply::http(200, Json::encode(stored)));
    const auto uploaded
        = settle(store->uploadAttachment(QStringLiteral("bill.pdf"), kPDF, atLimit));
    ASSERT_TRUE(uploaded.value);
    EXPECT_EQ(*uploaded.value, stored);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].target, QByteArray("/v1/attachments"));
    const Upload body = Json::decode<Upload>(server.requests()[1].body);
    EXPECT_EQ(body.name, QStringLiteral("bill.pdf"));
    EXPECT_EQ(body.mime, kPDF);
    EXPECT_EQ(body.dataBase64.toLatin1(), atLimit.toBase64());
    // An upload alone does not touch the snapshot; the receipt is not part of the books until it
    // is linked.
    EXPECT_EQ(store->snapshot(), before);

    // Not yet in the snapshot: the download takes name and size from the upload.
    server.enqueue(Reply::http(200, "%PDF"));
    const auto downloaded = settle(store->downloadAttachment(QStringLiteral("att_new")));
    ASSERT_TRUE(downloaded.value);
    EXPECT_TRUE(downloaded.value->endsWith(QStringLiteral("/att_new/bill.pdf")));

    const QByteArray tooLarge(LedgerStore::kMaxUploadBytes + 1, 'x');
    // The store makes this 413 itself. The request count stays at 3, which are the sign-in, the
    // accepted upload and the download.
    const auto refused = settle(store->uploadAttachment(QStringLiteral("big.pdf"), kPDF, tooLarge));
    const auto error = apiErrorOf(refused.error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status(), 413);
    EXPECT_EQ(error->code(), QStringLiteral("FILE_TOO_LARGE"));
    EXPECT_EQ(server.requests().size(), 3); // nothing sent
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("FILE_TOO_LARGE"), 413));
    // A refusal before sending must leave the store free for the next operation.
    EXPECT_FALSE(store->isBusy());
}

TEST_F(LedgerStoreAttachmentsTest, LinkingChecksTheIdFirstAndAdoptsTheAnswer)
{
    ScriptedServer server;
    auto store = signedIn(server, ownerCompany());
    store->setErrorMessage(QStringLiteral("earlier"));

    // The id becomes a segment of the request path, where a slash would name another target.
    // Unlike a bad download id, this refusal is only handed to the caller: the earlier message
    // stays and nothing is sent.
    const auto refused = settle(store->attach(QStringLiteral("t/1"), { QStringLiteral("att_1") }));
    EXPECT_EQ(apiErrorOf(refused)->code(), QStringLiteral("INVALID_ID"));
    EXPECT_EQ(store->errorMessage(), QStringLiteral("earlier"));
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(server.requests().size(), 1);

    // The service answers with a whole snapshot, and the store takes it over as it is instead of
    // adding the ids to its own copy.
    LedgerSnapshot linked = ownerCompany();
    linked.transactions[0].attachmentIDs = { QStringLiteral("att_1"), QStringLiteral("att_2") };
    server.enqueue(snapshotReply(linked));
    ASSERT_EQ(settle(store->attach(QStringLiteral("t_1"),
                                   { QStringLiteral("att_1"), QStringLiteral("att_2") })),
              nullptr);
    EXPECT_EQ(store->snapshot(), linked);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].target, QByteArray("/v1/transactions/t_1/attachments"));
    // The body is compared as text, so the field name, the order of the ids and the lack of spaces
    // all count.
    EXPECT_EQ(server.requests()[1].body, QByteArray(R"({"attachmentIDs":["att_1","att_2"]})"));
}

TEST_F(LedgerStoreAttachmentsTest, BadDownloadIdIsPublishedAndTouchesNothing)
{
    ScriptedServer server;
    auto store = signedIn(server, ownerCompany());
    // The id also names a folder below the cache root, and ".." would lead out of it. The refusal
    // comes before the root is even created.
    const auto outcome = settle(store->downloadAttachment(QStringLiteral("../att")));
    EXPECT_EQ(apiErrorOf(outcome.error)->code(), QStringLiteral("INVALID_ID"));
    EXPECT_TRUE(store->errorMessage().has_value());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(rootOf(*store)));
}

TEST_F(LedgerStoreAttachmentsTest, SizeAndClearingFollowTheSession)
{
    auto signedOut = makeStore();
    // The count is planted, since a signed-out store has downloaded nothing; clearing must still
    // bring it to 0 without an error.
    LedgerStoreTestAccess::setAttachmentCacheBytes(*signedOut, 7);
    EXPECT_EQ(settle(signedOut->clearAttachmentCache()), nullptr);
    EXPECT_EQ(signedOut->attachmentCacheBytes(), 0);

    ScriptedServer server;
    auto store = signedIn(server, ownerCompany());
    // Clearing a cache that was never written is no error.
    EXPECT_EQ(settle(store->clearAttachmentCache()), nullptr);

    const QString folder = rootOf(*store) + QStringLiteral("/att_1");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/a.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    // The file was written without the store's knowledge, so its count is brought up to date by
    // reading the folder again.
    ASSERT_EQ(settle(store->refreshAttachmentCacheSize()), nullptr);
    EXPECT_EQ(store->attachmentCacheBytes(), 5);

    ASSERT_EQ(settle(store->clearAttachmentCache()), nullptr);
    // Clearing takes the member's root folder itself, not only the files in it.
    EXPECT_FALSE(QFileInfo::exists(rootOf(*store)));
    EXPECT_EQ(store->attachmentCacheBytes(), 0);
}

} // namespace
