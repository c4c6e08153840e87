#include "visibility/OverviewVisibleSnapshot.h"

#include "model/JsonCodec.h"

#include "support/GeneratedLedger.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

namespace {

using namespace SnapshotBuilders;

// The leg rule read straight off the accounts, as a member would check it by hand: the last
// account of the leg's id that the member may view decides, and it must list the leg's currency.
bool legSeenByHand(const LedgerLeg &leg, const LedgerSnapshot &s)
{
    for (auto it = s.accounts.crbegin(); it != s.accounts.crend(); ++it) {
        if (it->id == leg.accountID && s.currentMember.can(AccountAction::view, it->id))
            return it->currencies.contains(leg.currency);
    }
    return false;
}

// Every record the cut keeps carries exactly the legs the hand-made rule lets through, and no
// record with such a leg is left out.
void expectLegsAsByHand(const LedgerSnapshot &s)
{
    const OverviewVisibleCut cut(s);
    size_t next = 0;
    for (const LedgerTransaction &t : s.transactions) {
        QList<LedgerLeg> seen;
        for (const LedgerLeg &leg : t.legs) {
            if (legSeenByHand(leg, s))
                seen.append(leg);
        }
        if (seen.isEmpty())
            continue;
        ASSERT_LT(next, cut.records().size()) << t.id.toStdString();
        const LedgerTransaction &kept = *cut.records()[next++];
        EXPECT_EQ(kept.id, t.id);
        EXPECT_EQ(kept.legs, seen) << t.id.toStdString();
    }
    EXPECT_EQ(next, cut.records().size());
}

// A decoded snapshot shares one string between equal ids and codes; one made in memory holds a
// string of its own in every field. The cut must not tell them apart.
LedgerSnapshot decodedCopy(const LedgerSnapshot &s)
{
    return Json::decode<LedgerSnapshot>(Json::encode(s));
}

TEST(OverviewVisibleLegTest, SharedAndOwnStringsGiveTheSameCut)
{
    struct Case
    {
        quint32 seed;
        GeneratedLedger::Options options;
    };
    const Case cases[] = {
        { 41, { 400, false, true } },
        { 42, { 400, true, true } },
        { 43, { 400, true, false } },
        { 44, { 400, true, true } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seed);
        const LedgerSnapshot own = GeneratedLedger::company(c.seed, c.options);
        const LedgerSnapshot shared = decodedCopy(own);
        expectLegsAsByHand(own);
        expectLegsAsByHand(shared);
        EXPECT_TRUE(overviewVisibleSnapshot(own) == overviewVisibleSnapshot(shared));
    }
}

// Ids and codes that are prefixes of one another, held in one buffer: the strings point at the
// same characters and differ only in length. Accounts listed twice, a currency an account does
// not list, and more accounts than the cut remembers at once.
TEST(OverviewVisibleLegTest, LegsAreJudgedByTheirWholeText)
{
    static const char16_t kAccountText[] = u"acc_10";
    static const char16_t kCodeText[] = u"IDRX";
    const QString shortAccount
        = QString::fromRawData(reinterpret_cast<const QChar *>(kAccountText), 5);
    const QString longAccount
        = QString::fromRawData(reinterpret_cast<const QChar *>(kAccountText), 6);
    const QString shortCode = QString::fromRawData(reinterpret_cast<const QChar *>(kCodeText), 3);
    const QString longCode = QString::fromRawData(reinterpret_cast<const QChar *>(kCodeText), 4);
    const auto rawLeg = [](const QString &account, const QString &code, qint64 amount) {
        return LedgerLeg{ account, code, amount };
    };

    struct Case
    {
        const char *name;
        QList<AccountGrant> grants; // empty: the owner
        QList<Account> accounts;
        QList<LedgerLeg> legs;
        QList<bool> seen; // leg by leg
    };
    const QList<Case> cases = {
        { "a shorter id on the same characters is another account",
          { AccountGrant{ "acc_1", { "view" } } },
          { account("acc_1", { "IDR" }, {}), account("acc_10", { "IDR" }, {}) },
          { rawLeg(shortAccount, "IDR", 5), rawLeg(longAccount, "IDR", -5),
            rawLeg(shortAccount, "IDR", 7) },
          { true, false, true } },
        { "a longer code on the same characters is another currency",
          {},
          { account("acc_1", { "IDR" }, {}) },
          { rawLeg("acc_1", shortCode, 5), rawLeg("acc_1", longCode, -5),
            rawLeg("acc_1", shortCode, 1) },
          { true, false, true } },
        { "an account listed twice is read by its last listing",
          {},
          { account("acc_1", { "IDR" }, {}), account("acc_1", { "USD" }, {}) },
          { leg("acc_1", "USD", 5), leg("acc_1", "IDR", -5) },
          { true, false } },
        { "an account the snapshot does not hold",
          {},
          { account("acc_1", { "IDR" }, {}) },
          { leg("acc_2", "IDR", 5), leg("acc_1", "IDR", -5) },
          { false, true } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerSnapshot s
            = snapshot(c.grants.isEmpty() ? member("m1", "owner") : grantedMember("m1", c.grants));
        s.accounts = c.accounts;
        for (int i = 0; i < c.legs.size(); ++i) {
            LedgerTransaction t = record("t", "income", "2025-03-01", {});
            t.id = QStringLiteral("t%1").arg(i);
            t.legs = { c.legs[i] };
            s.transactions.append(t);
        }
        const OverviewVisibleCut cut(s);
        QList<bool> seen;
        size_t next = 0;
        for (const LedgerTransaction &t : std::as_const(s.transactions)) {
            const bool kept = next < cut.records().size() && cut.records()[next]->id == t.id;
            seen.append(kept);
            next += kept ? 1 : 0;
        }
        EXPECT_EQ(seen, c.seen);
        expectLegsAsByHand(s);
    }

    // Far more accounts and codes than fit the cut's memory of recent strings, every second
    // account hidden, legs shared through a decode: each leg is still judged by its own account.
    QList<AccountGrant> grants;
    LedgerSnapshot many = snapshot(member("m1", "owner"));
    for (int i = 0; i < 900; ++i) {
        const QByteArray id = "acc_" + QByteArray::number(i);
        const QByteArray code = "C" + QByteArray::number(i % 300);
        if (i % 2 == 0)
            grants.append(AccountGrant{ QString::fromLatin1(id), { "view" } });
        many.accounts.append(account(id.constData(), { QString::fromLatin1(code) }, {}));
    }
    many.currentMember = grantedMember("m1", grants);
    for (int i = 0; i < 4000; ++i) {
        const int a = (i * 7919) % 900;
        const QByteArray id = "acc_" + QByteArray::number(a);
        const QByteArray code = "C" + QByteArray::number((a + (i % 3 == 0 ? 1 : 0)) % 300);
        LedgerTransaction t
            = record("t", "income", "2025-03-01", { leg(id.constData(), code.constData(), 1 + i) });
        t.id = QStringLiteral("t%1").arg(i);
        many.transactions.append(t);
    }
    expectLegsAsByHand(decodedCopy(many));
}

} // namespace
