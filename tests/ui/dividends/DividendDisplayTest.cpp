// The shared dividend rules: uncertain failures, offered currencies, time-scope bounds, the
// account of a held command and the CSV document.
#include "books/DividendError.h"
#include "dividends/DividendDisplay.h"
#include "money/MoneyError.h"
#include "period/LedgerClock.h"
#include "service/APICancelled.h"
#include "service/APIError.h"
#include "shared/DividendCSVDocument.h"
#include "shared/DividendsCopy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DividendDisplayTest, UncertainFailuresMayHaveReachedTheService)
{
    // The HTTP status and the code decide together. 500 and 503 are uncertain, while HTTP_ERROR
    // alone settles nothing: it is uncertain with 500 but not with 404. Status 0 is uncertain for
    // NETWORK but not for BUSY, and INVALID_RESPONSE is uncertain even under a 400.
    struct Case
    {
        std::exception_ptr failure;
        bool uncertain;
        const char *name;
    } cases[] = {
        { std::make_exception_ptr(APIError(503, "anything")), true, "503" },
        { std::make_exception_ptr(APIError(500, "HTTP_ERROR")), true, "500 unreadable body" },
        { std::make_exception_ptr(APIError(409, "dividend_revision_conflict")), false, "409" },
        { std::make_exception_ptr(APIError(0, "NETWORK")), true, "network" },
        { std::make_exception_ptr(APIError(400, "INVALID_RESPONSE")), true, "invalid response" },
        { std::make_exception_ptr(APIError(0, "BUSY")), false, "busy" },
        { std::make_exception_ptr(APIError(403, "forbidden")), false, "forbidden" },
        { std::make_exception_ptr(APIError(404, "HTTP_ERROR")), false, "404 unreadable body" },
        { std::make_exception_ptr(APICancelled()), true, "cancelled" },
        { std::make_exception_ptr(DividendError(DividendError::Code::invalidState)), false,
          "calculation" },
        { std::make_exception_ptr(std::runtime_error("decode")), false, "other" },
    };
    // An exception_ptr prints nothing readable, so the row's name is what identifies a failing
    // case.
    for (const Case &c : cases)
        EXPECT_EQ(DividendDisplay::isUncertain(c.failure), c.uncertain) << c.name;
}

TEST(DividendDisplayTest, CurrenciesAreSortedAndOfferedOnce)
{
    LedgerSnapshot s;
    Account a;
    a.currencies = { "USD", "CNY" };
    Account archived;
    // Archiving does not hide an account's currencies: IDR comes from this account alone and must
    // still be offered, while USD sits on both accounts and must appear once.
    archived.archived = true;
    archived.currencies = { "IDR", "USD" };
    s.accounts = { a, archived };
    EXPECT_EQ(DividendDisplay::currencies(s), (QList<QString>{ "CNY", "IDR", "USD" }));

    // The book has no currency list of its own yet, so the batch's VND is merged with the
    // accounts' three codes.
    DividendState book;
    DividendBatch batch;
    batch.currency = QStringLiteral("VND");
    book.batches = { batch };
    s.dividends = book;
    EXPECT_EQ(DividendDisplay::currencies(s), (QList<QString>{ "CNY", "IDR", "USD", "VND" }));

    // The book's own list wins, even empty; a code it repeats is offered once.
    s.dividends->currencies = QList<QString>{};
    EXPECT_TRUE(DividendDisplay::currencies(s).isEmpty());
    // The book's list is sorted as well as stripped of repeats, so USD, CNY, USD comes back as
    // CNY, USD.
    s.dividends->currencies = QList<QString>{ "USD", "CNY", "USD" };
    EXPECT_EQ(DividendDisplay::currencies(s), (QList<QString>{ "CNY", "USD" }));
    EXPECT_TRUE(DividendDisplay::currencies(LedgerSnapshot{}).isEmpty());
}

TEST(DividendDisplayTest, ScopeBoundsStopAtToday)
{
    const QTimeZone zone = QTimeZone::utc();
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0), zone);
    // The ledger clock is pinned to the same instant and zone that are passed to bounds, so the
    // expected dates do not depend on the day the test runs.
    LedgerClock::Override clock({ now, zone, std::nullopt });
    const auto periodOn = [&](LedgerPeriodKind kind, QDate day) {
        return LedgerPeriod(kind, QDateTime(day, QTime(9, 0), zone));
    };
    // The upper bound is the earlier of the scope's last day and today: March 2026 is cut to the
    // 10th, February keeps its 28th. For May, still ahead, the upper bound falls before the lower
    // one, so the range holds no day. 28 January 2026 is a Wednesday in the week from Monday 26
    // January to 1 February, hence January.
    struct Case
    {
        DividendTimeScope scope;
        LedgerPeriodKind kind;
        QDate anchor;
        const char *from; // "" for none
        const char *through;
    } cases[] = {
        { DividendTimeScope::all, LedgerPeriodKind::month, QDate(2020, 1, 5), "", "2026-03-10" },
        { DividendTimeScope::month, LedgerPeriodKind::month, QDate(2026, 3, 2), "2026-03-01",
          "2026-03-10" },
        { DividendTimeScope::month, LedgerPeriodKind::month, QDate(2026, 2, 14), "2026-02-01",
          "2026-02-28" },
        { DividendTimeScope::month, LedgerPeriodKind::month, QDate(2026, 5, 14), "2026-05-01",
          "2026-03-10" },
        { DividendTimeScope::year, LedgerPeriodKind::month, QDate(2024, 7, 1), "2024-01-01",
          "2024-12-31" },
        // A week across two months: the month of its anchor day (the Monday).
        { DividendTimeScope::month, LedgerPeriodKind::week, QDate(2026, 1, 28), "2026-01-01",
          "2026-01-31" },
    };
    for (const Case &c : cases) {
        const auto [from, through]
            = DividendTimeScopes::bounds(c.scope, periodOn(c.kind, c.anchor), now);
        // An absent lower bound is turned into an empty string to match the table's "".
        EXPECT_EQ(from.value_or(QString()), QLatin1String(c.from))
            << c.anchor.toString().toStdString();
        EXPECT_EQ(through, QLatin1String(c.through)) << c.anchor.toString().toStdString();
    }
    EXPECT_EQ(DividendTimeScopes::fromRawValue("year"), DividendTimeScope::year);
    // A week is a kind of period but not a dividend scope, so its name yields none.
    EXPECT_FALSE(DividendTimeScopes::fromRawValue("week"));
}

TEST(DividendDisplayTest, PendingAccountNeedsViewRights)
{
    LedgerSnapshot s;
    s.currentMember.active = true;
    s.currentMember.permissions = QList<QString>{ "viewDividends" };
    // Only a1 is granted for viewing; a2 is in the snapshot without a grant, which is the sole
    // reason it is refused below.
    s.currentMember.accountGrants = QList<AccountGrant>{ { "a1", { "view" } } };
    Account a1;
    a1.id = QStringLiteral("a1");
    // Archived on purpose: a held command must still find its account after that account was
    // archived.
    a1.archived = true;
    Account a2;
    a2.id = QStringLiteral("a2");
    s.accounts = { a1, a2 };
    DividendCommand command;
    command.accountID = QStringLiteral("a1");
    EXPECT_EQ(DividendDisplay::pendingAccount(command, s)->id, QStringLiteral("a1"));
    command.accountID = QStringLiteral("a2");
    EXPECT_FALSE(DividendDisplay::pendingAccount(command, s));
    command.accountID.reset();
    EXPECT_FALSE(DividendDisplay::pendingAccount(command, s));
    // Back to the account that was found above, so the missing viewDividends permission is the one
    // thing that can cause the refusal.
    command.accountID = QStringLiteral("a1");
    s.currentMember.permissions = QList<QString>{};
    EXPECT_FALSE(DividendDisplay::pendingAccount(command, s));
}

TEST(DividendDisplayTest, PositionOfAnUnknownParticipantIsNoneNotZero)
{
    const DividendState empty;
    // Asked without a participant, an empty book owes a real 0; a named participant the book does
    // not know gives none, so callers have to tell the two apart.
    EXPECT_EQ(DividendDisplay::outstanding(empty, "CNY", std::nullopt), 0);
    EXPECT_FALSE(DividendDisplay::outstanding(empty, "CNY", QStringLiteral("p9")));
    EXPECT_FALSE(DividendDisplay::advances(empty, "CNY", QStringLiteral("p9")));
}

TEST(DividendDisplayTest, AllocationPreviewNeedsACompleteAllocation)
{
    // Each command fails for one reason. This one has a share list, though an empty one, but the
    // wrong action; the second has the right action but its shares are unset.
    DividendCommand pay;
    pay.action = QStringLiteral("pay");
    pay.amountMinor = 100;
    pay.currency = QStringLiteral("CNY");
    pay.shares = QList<DividendShare>{};
    EXPECT_THROW(DividendAllocationPreview(pay, {}), DividendError);
    DividendCommand allocate = pay;
    allocate.action = QStringLiteral("allocate");
    allocate.shares.reset();
    EXPECT_THROW(DividendAllocationPreview(allocate, {}), DividendError);
}

TEST(DividendDisplayTest, CsvDocumentWritesExactlyItsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("capital.csv"));
    ASSERT_TRUE(DividendCSVDocument{ QStringLiteral("a,b") }.writeTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Three bytes exactly: no byte order mark in front and no line end added behind.
    EXPECT_EQ(file.readAll(), QByteArray("a,b"));
    // The bytes FF FE are not valid UTF-8, and the whole content becomes empty rather than partly
    // decoded. The literal is split because "a" is a hex digit and would otherwise be read as part
    // of the \xfe escape.
    EXPECT_EQ(DividendCSVDocument::fromBytes(QByteArray("\xff\xfe"
                                                        "a",
                                                        3))
                  .content,
              QString());
    EXPECT_EQ(DividendCSVDocument::fromBytes("名,1").content, QStringLiteral("名,1"));
    // The parent folders do not exist; writeTo does not create them and reports false.
    EXPECT_FALSE(DividendCSVDocument{ QStringLiteral("x") }.writeTo(dir.filePath("no/such/x.csv")));
}

TEST(DividendDisplayTest, WordTablesPickTheColumnAndKeepUnknownKeys)
{
    // Adding or removing a row of the table means changing this count.
    EXPECT_EQ(DividendsCopy::table().rows().size(), 105);
    EXPECT_EQ(DividendsCopy::text("retry", "en-US"), QStringLiteral("Retry original request"));
    EXPECT_EQ(DividendsCopy::text("retry", "fr"), DividendsCopy::text("retry", "zh-CN"));
    // Language tags are matched with their case, so "EN-us" falls back to the zh-CN column just as
    // the unlisted "fr" does.
    EXPECT_EQ(DividendsCopy::text("retry", "EN-us"), DividendsCopy::text("retry", "zh-CN"));
    EXPECT_EQ(DividendsCopy::text("missing", "id-ID"), QStringLiteral("missing"));
    EXPECT_EQ(DividendCreationCopy::text("new", "vi-VN"), QStringLiteral("Tạo"));
}

TEST(DividendDisplayTest, RoutesAreDistinctPerOpening)
{
    // Both routes are built from the same values, so the ids can differ only because each
    // construction makes its own.
    DividendActionRoute a{ .action = QStringLiteral("pay") };
    DividendActionRoute b{ .action = QStringLiteral("pay") };
    EXPECT_NE(a.id, b.id);
}
