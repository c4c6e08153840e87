// A snapshot answer that repeats, byte for byte, the answer the held snapshot was read from is not
// decoded again; any other answer is, and a failed one leaves everything as it was. Against the
// local service. The held snapshot is marked where it lies, which no decoded answer carries, so
// a mark that survives an answer shows that the answer was not decoded.
#include "support/HeldMemoryReturn.h"
#include "support/StoreTesting.h"

#include <QSignalSpy>

#include <functional>

namespace {

using LedgerStoreRepeatedAnswerTest = StoreServiceTest;

const QString kMark = QStringLiteral("marked, not decoded");

void mark(LedgerStore &store)
{
    LedgerStoreTestAccess::editSnapshotInPlace(
        store, [](LedgerSnapshot &snapshot) { snapshot.company.name = kMark; });
}

// The bytes the service answers the store's session for its snapshot now.
QByteArray servedSnapshot(const QString &server, const LedgerStore &store)
{
    const RawReply reply = rawRequest(QUrl(server), "GET", QStringLiteral("v1/snapshot"), {},
                                      *LedgerStoreTestAccess::token(store));
    EXPECT_EQ(reply.status, 200);
    return reply.body;
}

TEST_F(LedgerStoreRepeatedAnswerTest, AReadOfTheSameBytesAfterEveryWayInKeepsTheSnapshot)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    struct Case
    {
        const char *wayIn;
        std::function<QCoro::Task<void>(LedgerStore &)> signIn;
    } cases[] = {
        { "sign-in",
          [](LedgerStore &s) {
              return s.login(kMai, kPassword);
          } },
        { "sample company",
          [](LedgerStore &s) {
              return s.startDemo(QStringLiteral("en-US"), std::nullopt);
          } },
        { "saved session",
          [](LedgerStore &s) {
              return s.restoreSession();
          } },
    };
    // The last case restores the session the case before it saved.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wayIn);
        auto store = makeStore();
        ASSERT_EQ(settle(c.signIn(*store)), nullptr);
        ASSERT_TRUE(store->snapshot());
        mark(*store);
        QSignalSpy snapshots(store.get(), &LedgerStore::snapshotChanged);

        ASSERT_EQ(settle(store->refresh(true)), nullptr);
        EXPECT_EQ(store->snapshot()->company.name, kMark);
        EXPECT_EQ(snapshots.count(), 0);
        EXPECT_FALSE(store->isBusy());
    }
}

TEST_F(LedgerStoreRepeatedAnswerTest, AnAnswerDifferingInOneByteOfTheSameLengthIsDecoded)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    const QByteArray served = servedSnapshot(server(), *store);
    const qsizetype at = served.indexOf("\"Mai Trading\"");
    ASSERT_GE(at, 0);

    struct Case
    {
        const char *change;
        qsizetype offset; // from the opening quote of the company's name
        char byte;
        QString name;
    } cases[] = {
        { "first letter", 1, 'N', QStringLiteral("Nai Trading") },
        { "last letter", 11, 'h', QStringLiteral("Mai Tradinh") },
        { "back as served", 11, 'g', QStringLiteral("Mai Trading") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        QByteArray answer = served;
        answer[at + c.offset] = c.byte;
        mark(*store);
        QSignalSpy snapshots(store.get(), &LedgerStore::snapshotChanged);
        LedgerStoreTestAccess::takeSnapshotAnswer(*store, answer);
        EXPECT_EQ(store->snapshot()->company.name, c.name);
        EXPECT_EQ(snapshots.count(), 1);
    }

    // The service's own answer after a rename of the same length.
    call("PATCH", QStringLiteral("v1/settings"), QJsonObject{ { "name", "Mai Tradinh" } },
         tokenOf(kMai));
    ASSERT_EQ(served.size(), servedSnapshot(server(), *store).size());
    mark(*store);
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Tradinh"));
}

// An answer equal to the held snapshot frees what it took (its text, or a decoded copy when its
// bytes differ) and asks for that space to go back once the application is idle, not while the
// member waits for the answer.
TEST_F(LedgerStoreRepeatedAnswerTest, AnEqualAnswerAsksForItsSpaceBackOnceIdle)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    const QByteArray served = servedSnapshot(server(), *store);
    const HeldMemoryReturn held;
    const struct Case
    {
        const char *answer;
        QByteArray bytes;
    } cases[] = {
        { "the same bytes", served },
        { "equal records in other bytes", served + "\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const int before = FreedMemory::returnCount();
        QSignalSpy snapshots(store.get(), &LedgerStore::snapshotChanged);
        LedgerStoreTestAccess::takeSnapshotAnswer(*store, c.bytes);
        EXPECT_EQ(snapshots.count(), 0);
        EXPECT_TRUE(FreedMemory::returnPending());
        EXPECT_EQ(FreedMemory::returnCount(), before);
        FreedMemory::returnPendingNow();
        EXPECT_EQ(FreedMemory::returnCount(), before + 1);
    }
}

TEST_F(LedgerStoreRepeatedAnswerTest, AFailedAnswerChangesNothing)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    mark(*store);
    QSignalSpy snapshots(store.get(), &LedgerStore::snapshotChanged);

    for (const char *fault : { "garbled", "error500" }) {
        SCOPED_TRACE(fault);
        service().armFault("GET", QStringLiteral("v1/snapshot"), QString::fromLatin1(fault));
        ASSERT_NE(settle(store->refresh(false)), nullptr);
        EXPECT_EQ(store->snapshot()->company.name, kMark);
    }
    // The snapshot still stands for the bytes it was read from: the next equal answer is not
    // decoded either.
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    EXPECT_EQ(store->snapshot()->company.name, kMark);
    EXPECT_EQ(snapshots.count(), 0);
}

} // namespace
