// Sample companies with a generated history start as copies of one original: each has its own
// identity and people, every write stays with the company that made it, and the history is
// made afresh for another locale or day.
#include "BookkeepingService.h"

#include "model/SessionRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Passed to `setLargeSeed` in every test before the first start. The history must come out
// strictly longer than this, so the sample holds entries beyond the 300.
constexpr qint64 kGenerated = 300;

// The reply keeps the snapshot as it was at the start, so a test can hold it against a later
// `service.snapshot(session)` to see what has changed since.
struct Started
{
    AuthResponse reply;
    BookkeepingService::Session session;
};

Started start(BookkeepingService &service, const QString &locale = QStringLiteral("en-US"),
              const QString &profile = QStringLiteral("owner"))
{
    DemoRequest request;
    request.locale = locale;
    request.profile = profile;
    Started started{ service.startDemo(request), {} };
    // The result is dereferenced unchecked, which relies on the token having just been issued by
    // this same service.
    started.session = *service.sessions().find(started.reply.token);
    return started;
}

// Days are ISO text such as 2024-02-09, with year, month and day zero-padded, so comparing them as
// strings orders them by time. The snapshot needs at least one transaction: for an empty list
// `min_element` returns the end, which must not be dereferenced.
QString earliestDay(const LedgerSnapshot &snapshot)
{
    const auto &entries = snapshot.transactions;
    return std::min_element(entries.cbegin(), entries.cend(),
                            [](const auto &a, const auto &b) { return a.date < b.date; })
        ->date;
}

TEST(LargeSampleCopyTest, EachCopyHasItsOwnIdentityAndPeople)
{
    BookkeepingService service;
    service.setLargeSeed(kGenerated);
    const Started a = start(service);
    const Started b = start(service);
    const LedgerSnapshot &first = a.reply.snapshot;
    const LedgerSnapshot &second = b.reply.snapshot;

    EXPECT_NE(first.company.id, second.company.id);
    EXPECT_GT(first.transactions.size(), kGenerated);
    EXPECT_EQ(first.transactions, second.transactions);
    // Stops the test on a mismatch, because the loop indexes both lists with the same `i`.
    ASSERT_EQ(first.members.size(), second.members.size());
    for (qsizetype i = 0; i < first.members.size(); ++i) {
        EXPECT_NE(first.members[i].userID, second.members[i].userID);
        EXPECT_NE(first.members[i].email, second.members[i].email);
        EXPECT_TRUE(first.members[i].email.endsWith(QStringLiteral("@sample.invalid")));
    }
    // Each owner is a member of their own company only.
    for (const Started *started : { &a, &b }) {
        const CompanyChoices choices = service.companies(started->session);
        ASSERT_EQ(choices.companies.size(), 1);
        EXPECT_EQ(choices.companies[0].id, started->reply.snapshot.company.id);
    }
}

TEST(LargeSampleCopyTest, AWriteStaysWithTheCompanyThatMadeIt)
{
    struct Case
    {
        const char *name;
        const char *profile; // who writes
        // Gets the writer's own `Started`, so the ids it uses come from that company's snapshot
        // and not from the other's.
        std::function<void(BookkeepingService &, const Started &)> write;
    };
    const Case cases[] = {
        { "an entry", "finance",
          [](BookkeepingService &service, const Started &started) {
              const Account &account = started.reply.snapshot.accounts.first();
              TransactionInput input;
              input.kind = QStringLiteral("income");
              input.date = started.reply.snapshot.transactions.last().date;
              input.note = QStringLiteral("Only here");
              input.targetAccountID = account.id;
              input.currency = account.currencies.first();
              input.amountMinor = 12345;
              // A fixed key is enough, since each case has its own service and this one posts only
              // once.
              input.idempotencyKey = QStringLiteral("6f1c2a0e-0000-4000-8000-000000000001");
              (void)service.postTransaction(started.session, input);
          } },
        { "an account's name", "owner",
          [](BookkeepingService &service, const Started &started) {
              AccountUpdate update;
              update.name = QStringLiteral("Renamed here");
              (void)service.updateAccount(started.session,
                                          started.reply.snapshot.accounts.first().id, update);
          } },
        { "a member's name", "owner",
          [](BookkeepingService &service, const Started &started) {
              (void)service.updateProfile(started.session,
                                          ProfileUpdate{ QStringLiteral("Changed here") });
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BookkeepingService service;
        service.setLargeSeed(kGenerated);
        // Both companies start before the write and with the same profile, so the write is the
        // only thing that can set them apart from their first snapshots.
        const Started writer
            = start(service, QStringLiteral("en-US"), QString::fromLatin1(c.profile));
        const Started other
            = start(service, QStringLiteral("en-US"), QString::fromLatin1(c.profile));
        c.write(service, writer);

        // The results of the writes are discarded, so this is what catches a write that did
        // nothing; without it the checks below would pass trivially.
        EXPECT_NE(service.snapshot(writer.session), writer.reply.snapshot);
        EXPECT_EQ(service.snapshot(other.session), other.reply.snapshot);
        // A company started afterwards is copied from the original, which no write reached.
        const LedgerSnapshot later
            = start(service, QStringLiteral("en-US"), QString::fromLatin1(c.profile))
                  .reply.snapshot;
        // One check for each kind of write in the table. Whole snapshots can't be compared here,
        // as each company has its own id.
        EXPECT_EQ(later.transactions, other.reply.snapshot.transactions);
        EXPECT_EQ(later.accounts, other.reply.snapshot.accounts);
        EXPECT_EQ(later.currentMember.name, other.reply.snapshot.currentMember.name);
    }
}

TEST(LargeSampleCopyTest, AnotherDayOrLocaleMakesTheHistoryAfresh)
{
    BookkeepingService service;
    service.setLargeSeed(kGenerated);
    const QDate firstDay = service.clock().now().date();
    const LedgerSnapshot before = start(service).reply.snapshot;
    // `addYears` keeps the month and day, except that 29 February falls back to the 28th in a
    // common year: 2024-02-29 gives 2019-02-28.
    EXPECT_EQ(earliestDay(before), firstDay.addYears(-5).toString(Qt::ISODate));

    service.clock().advance(3 * 24 * 3600);
    const QDate laterDay = service.clock().now().date();
    const LedgerSnapshot after = start(service).reply.snapshot;
    // A history reused from the first start would still begin three days earlier and fail here.
    EXPECT_EQ(earliestDay(after), laterDay.addYears(-5).toString(Qt::ISODate));

    // Started on the same day as `after`, so the locale is the only difference between the two.
    const LedgerSnapshot chinese = start(service, QStringLiteral("zh-CN")).reply.snapshot;
    EXPECT_NE(chinese.company.name, after.company.name);
    EXPECT_NE(chinese.accounts.first().name, after.accounts.first().name);
}

} // namespace
