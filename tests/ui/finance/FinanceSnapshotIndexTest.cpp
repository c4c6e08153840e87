#include "finance/FinanceSnapshotIndex.h"
#include "books/CapitalMath.h"
#include "support/GeneratedLedger.h"

#include <QDate>
#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Enough records that the index reads them in several slices side by side (a slice per 16,384
// records, at most one per thread), and its visible records too.
constexpr int kRecords = 70000;

struct Placed
{
    const char *id;
    int position; // in the snapshot; -1 for an id no visible record has
};

// A generated company with the generator's faults and a member who sees some accounts only,
// and more faults placed on purpose: ids repeated far apart (in the first and the last slice),
// side by side, where two slices meet and three times over; a repeat whose later or both
// records are hidden; an account repeated with a list of its own; legs on an account the book
// no longer has; days that are empty, impossible or a leap day; and, late, the one id that
// does not start as the others do.
struct LargeCompany
{
    LedgerSnapshot book;
    QList<Placed> placed;
};

LargeCompany largeCompany()
{
    LargeCompany company;
    LedgerSnapshot &book = company.book;
    book = GeneratedLedger::company(11, { kRecords, true, true });
    const Member &member = book.currentMember;
    const auto seenAt = std::find_if(book.accounts.cbegin(), book.accounts.cend(),
                                     [&](const Account &a) { return member.can("view", a.id); });
    const auto unseenAt = std::find_if(book.accounts.cbegin(), book.accounts.cend(),
                                       [&](const Account &a) { return !member.can("view", a.id); });
    if (seenAt == book.accounts.cend() || unseenAt == book.accounts.cend())
        return company; // the test finds the member sees all or nothing and stops
    const Account seen = *seenAt;
    const Account unseen = *unseenAt;
    Account repeated = seen;
    repeated.currencies = { QStringLiteral("EUR") };
    repeated.balances.clear();
    book.accounts.insert(seenAt - book.accounts.cbegin() + 1, repeated);

    const LedgerLeg seenLeg = SnapshotBuilders::leg(
        seen.id.toLatin1().constData(), seen.currencies.first().toLatin1().constData(), 100);
    const LedgerLeg unseenLeg = SnapshotBuilders::leg(
        unseen.id.toLatin1().constData(), unseen.currencies.first().toLatin1().constData(), 100);
    const LedgerLeg goneLeg = SnapshotBuilders::leg("acc-gone", "CNY", 5);

    QList<LedgerTransaction> &records = book.transactions;
    for (int at = 0; at < kRecords; at += 250)
        records[at].legs.append(goneLeg);
    const auto place = [&](int at, const char *id, QList<LedgerLeg> legs) {
        records[at].id = QString::fromLatin1(id);
        records[at].legs = std::move(legs);
    };
    const int n = kRecords;
    place(3, "t-far", { seenLeg });
    place(n - 4, "t-far", { goneLeg, seenLeg });
    place(100, "t-near", { seenLeg });
    place(101, "t-near", { seenLeg, unseenLeg });
    place(n / 4 - 1, "t-meet", { seenLeg });
    place(n / 4, "t-meet", { seenLeg });
    place(10, "t-three", { seenLeg });
    place(n / 2, "t-three", { seenLeg });
    place(n - 10, "t-three", { unseenLeg, goneLeg });
    place(20, "t-hidden-first", { unseenLeg });
    place(n - 20, "t-hidden-first", { seenLeg });
    place(30, "t-hidden-both", { unseenLeg });
    place(n - 30, "t-hidden-both", { goneLeg });
    place(n - 3, "u0", { seenLeg });
    place(40, "t-leap-miss", { seenLeg });
    records[40].date = QStringLiteral("2025-02-29");
    place(n / 3, "t-month-13", { seenLeg });
    records[n / 3].date = QStringLiteral("2025-13-01");
    place(n / 3 + 1, "t-leap", { seenLeg });
    records[n / 3 + 1].date = QStringLiteral("2024-02-29");
    place(n - 50, "t-undated", { seenLeg, unseenLeg });
    records[n - 50].date.clear();

    company.placed = { { "t-far", n - 4 },
                       { "t-near", 101 },
                       { "t-meet", n / 4 },
                       { "t-three", n / 2 },
                       { "t-hidden-first", n - 20 },
                       { "t-hidden-both", -1 },
                       { "u0", n - 3 },
                       { "t-leap-miss", 40 },
                       { "t-undated", n - 50 },
                       { "no-such-record", -1 } };
    return company;
}

// The same company with every day valid: the index then places records day by day before
// sorting, rather than sorting them all at once.
LedgerSnapshot everyDayValid(LedgerSnapshot book)
{
    for (LedgerTransaction &record : book.transactions) {
        if (!CapitalMath::validDay(record.date))
            record.date = QStringLiteral("2025-06-15");
    }
    return book;
}

// What the index should hold, worked out record by record without it.
struct Reference
{
    QHash<QString, int> ordinalOf; // distinct viewable account ids, numbered in snapshot order
    std::vector<int> visible; // snapshot positions, in the order the index lists them
    QHash<QString, int> keptByID; // the snapshot position of the visible record kept per id
    bool duplicates = false;
};

int referenceDayKey(const QString &day)
{
    if (!CapitalMath::validDay(day))
        return 0;
    const QDate date = QDate::fromString(day, Qt::ISODate);
    return date.year() * 10000 + date.month() * 100 + date.day();
}

Reference referenceOf(const LedgerSnapshot &book)
{
    Reference reference;
    // A leg counts when the member may view its account and the first account with that id
    // lists its currency.
    QHash<QString, QList<QString>> listed;
    for (const Account &account : book.accounts) {
        if (!book.currentMember.can("view", account.id) || reference.ordinalOf.contains(account.id))
            continue;
        reference.ordinalOf.insert(account.id, int(reference.ordinalOf.size()));
        listed.insert(account.id, account.currencies);
    }
    const QList<LedgerTransaction> &records = book.transactions;
    QHash<QString, int> visibleCount;
    for (int at = 0; at < records.size(); ++at) {
        const bool visible = std::any_of(
            records[at].legs.cbegin(), records[at].legs.cend(), [&](const LedgerLeg &leg) {
                return listed.value(leg.accountID).contains(leg.currency);
            });
        if (!visible)
            continue;
        // Of visible records sharing an id, the last in the snapshot stays.
        reference.keptByID.insert(records[at].id, at);
        reference.duplicates = ++visibleCount[records[at].id] > 1 || reference.duplicates;
    }
    for (const int at : std::as_const(reference.keptByID))
        reference.visible.push_back(at);
    // By day, then id. Valid days (yyyy-mm-dd) order as their texts do, so the order is that of
    // the day texts, whether valid or not, then of the ids, as plain text.
    std::sort(reference.visible.begin(), reference.visible.end(), [&](int a, int b) {
        if (records[a].date != records[b].date)
            return records[a].date < records[b].date;
        return records[a].id < records[b].id;
    });
    return reference;
}

std::string described(const LedgerSnapshot &book, int at)
{
    if (at < 0)
        return "none";
    const LedgerTransaction &record = book.transactions[at];
    return QStringLiteral("#%1 %2 on \"%3\"").arg(at).arg(record.id, record.date).toStdString();
}

void expectIndexMatchesReference(const LedgerSnapshot &book, const QList<Placed> &placed)
{
    const Reference reference = referenceOf(book);
    const FinanceSnapshotIndex index(book);
    const LedgerTransaction *first = index.snapshot().transactions.constData();
    const auto positionOf = [first](const LedgerTransaction *record) {
        return record ? int(record - first) : -1;
    };

    ASSERT_EQ(index.accountCount(), reference.ordinalOf.size());
    for (const Account &account : book.accounts)
        EXPECT_EQ(index.accountOrdinal(account.id), reference.ordinalOf.value(account.id, -1))
            << account.id.toStdString();
    EXPECT_TRUE(index.hasDuplicateIDs());
    EXPECT_EQ(index.hasDuplicateIDs(), reference.duplicates);

    // Which records, in which order, with which days and account numbers. Only the first
    // difference of each kind is shown: a fault here tends to move thousands.
    const std::vector<const LedgerTransaction *> &listed = index.visibleRecords();
    EXPECT_EQ(listed.size(), reference.visible.size());
    // Enough that the later steps over the visible records take slices too.
    EXPECT_GE(reference.visible.size(), size_t(2 * 16384));
    int misplaced = 0;
    int wrongDays = 0;
    int wrongLegs = 0;
    for (size_t position = 0; position < std::min(listed.size(), reference.visible.size());
         ++position) {
        const int at = reference.visible[position];
        if (positionOf(listed[position]) != at && misplaced++ == 0) {
            ADD_FAILURE() << "position " << position << " holds "
                          << described(book, positionOf(listed[position])) << ", expected "
                          << described(book, at);
        }
        const LedgerTransaction &record = book.transactions[at];
        if (index.dayKey(position) != referenceDayKey(record.date) && wrongDays++ == 0) {
            ADD_FAILURE() << "day key " << index.dayKey(position) << " at position " << position
                          << " of " << described(book, at);
        }
        const int *ordinals = index.legOrdinals(position);
        for (qsizetype leg = 0; leg < record.legs.size(); ++leg) {
            const int expected = reference.ordinalOf.value(record.legs[leg].accountID, -1);
            if (ordinals[leg] != expected && wrongLegs++ == 0) {
                ADD_FAILURE() << "leg " << leg << " numbered " << ordinals[leg] << ", expected "
                              << expected << ", at position " << position << " of "
                              << described(book, at);
            }
        }
    }
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(wrongDays, 0);
    EXPECT_EQ(wrongLegs, 0);

    // The records touching each account alone, then all of them together (every visible
    // record has a leg on a viewable account).
    const auto touching = [&](const std::vector<bool> &inScope) {
        std::vector<int> positions;
        for (size_t position = 0; position < reference.visible.size(); ++position) {
            const QList<LedgerLeg> &legs = book.transactions[reference.visible[position]].legs;
            if (std::any_of(legs.cbegin(), legs.cend(), [&](const LedgerLeg &leg) {
                    const int ordinal = reference.ordinalOf.value(leg.accountID, -1);
                    return ordinal >= 0 && inScope[size_t(ordinal)];
                }))
                positions.push_back(int(position));
        }
        return positions;
    };
    const auto scopeOf = [&](const std::vector<bool> &inScope) {
        std::vector<const Account *> scope(inScope.size());
        for (size_t ordinal = 0; ordinal < inScope.size(); ++ordinal)
            scope[ordinal] = inScope[ordinal] ? &book.accounts.front() : nullptr;
        return scope;
    };
    const size_t accounts = size_t(reference.ordinalOf.size());
    for (size_t ordinal = 0; ordinal < accounts; ++ordinal) {
        std::vector<bool> inScope(accounts, false);
        inScope[ordinal] = true;
        EXPECT_TRUE(*index.positionsTouching(scopeOf(inScope)) == touching(inScope))
            << "account number " << ordinal;
    }
    const std::vector<bool> everyAccount(accounts, true);
    const std::vector<int> all = touching(everyAccount);
    EXPECT_EQ(all.size(), listed.size());
    EXPECT_TRUE(*index.positionsTouching(scopeOf(everyAccount)) == all);

    // Records by id: the placed ones, then every 101st record's id.
    for (const Placed &entry : placed) {
        const QString id = QString::fromLatin1(entry.id);
        EXPECT_EQ(reference.keptByID.value(id, -1), entry.position) << entry.id;
        EXPECT_EQ(positionOf(index.visibleRecordsByID().find(id)), entry.position) << entry.id;
    }
    for (qsizetype at = 0; at < book.transactions.size(); at += 101) {
        const QString &id = book.transactions[at].id;
        EXPECT_EQ(positionOf(index.visibleRecordsByID().find(id)), reference.keptByID.value(id, -1))
            << id.toStdString();
    }
}

} // namespace

// The index reads a large record list in slices side by side; what it holds must be what a
// plain reading of the records in snapshot order gives.
TEST(FinanceSnapshotIndexTest, LargeCompanyMatchesAPlainReadingOfItsRecords)
{
    const LargeCompany company = largeCompany();
    ASSERT_FALSE(company.placed.isEmpty()) << "the member must see some accounts, not all";
    {
        SCOPED_TRACE("with invalid days");
        expectIndexMatchesReference(company.book, company.placed);
    }
    {
        SCOPED_TRACE("every day valid");
        expectIndexMatchesReference(everyDayValid(company.book), company.placed);
    }
}
