/*
 * Builds the records of one ledger snapshot and hands them to an offline store before each test
 * runs. The records refer to each other by id: contribution k1 names participant p1 and
 * transaction t1, whose leg names account a1, so a changed id has to be changed at every end.
 * Tests usually take a fresh snapshot, alter it and set it again, which also plays the part of an
 * update arriving while a page is open. The form helper then builds an initialized model on that
 * same store.
 */
#pragma once

#include "capital/CapitalActionFormModel.h"
#include "model/FinancialSettings.h"
#include "money/Money.h"
#include "money/MoneyError.h"
#include "period/LedgerClock.h"
#include "support/RecordIds.h"
#include "support/BookBuilders.h"
#include "ui/OfflineStore.h"

#include <functional>
#include <memory>

// A store holding a small company with a capital book, and a clock pinned to 2026-03-10 noon
// UTC, for the capital form's tests.
namespace CapitalFormFixtureData {

// The name is made from the id, so a1 becomes "Account a1"; tests compare against that text.
inline Account capitalAccount(const char *id, QList<QString> currencies)
{
    Account a;
    a.id = QLatin1String(id);
    a.name = QStringLiteral("Account %1").arg(QLatin1String(id));
    a.currencies = std::move(currencies);
    a.purpose = QStringLiteral("operating");
    return a;
}

inline CapitalParticipant participant(const char *id, const char *name, bool archived = false,
                                      std::optional<QString> memberID = std::nullopt)
{
    // The struct takes the member id before the archived flag, the other way round from the
    // parameters above.
    return { QLatin1String(id), QLatin1String(name), std::move(memberID), archived };
}

inline CapitalOwnershipVersion version(const char *id, const char *date,
                                       QList<CapitalOwnershipLine> lines)
{
    // The third field is a time made from the date, 08:00 UTC on that day: 2026-01-01 gives
    // 2026-01-01T08:00:00Z.
    return { QLatin1String(id), QLatin1String(date), QStringLiteral("%1T08:00:00Z").arg(date),
             std::move(lines) };
}

// A route of the form; the contribution is the fixture's one.
inline CapitalFormRoute formRoute(const QString &action, const char *participant = "",
                                  const char *contribution = "k1")
{
    // The currency is left at the route's default; a test that needs one sets it on the result.
    CapitalFormRoute route;
    route.action = action;
    route.participantID = QLatin1String(participant);
    route.contributionID = QLatin1String(contribution);
    return route;
}

// Every permission and grant the capital form looks at; a test takes some away.
inline Member capitalMember(const char *id = "m1")
{
    return BookBuilders::owner(id,
                               { "viewCompany", "viewCapital", "postCapital", "correctCapital",
                                 "manageCompany", "viewDividends" },
                               { "a1", "a2" }, { "view", "capitalContribution", "correct" });
}

inline LedgerSnapshot capitalSnapshot()
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("c1");
    s.company.name = QStringLiteral("Company");
    s.currentMember = capitalMember();
    s.members = { s.currentMember };
    // Only a1 takes CNY, while both accounts take USD. The ids match the account grants given in
    // capitalMember().
    s.accounts = { capitalAccount("a1", { "CNY", "USD" }), capitalAccount("a2", { "USD" }) };
    CapitalState book;
    book.revision = 7;
    book.currencies = { "CNY", "USD" };
    book.participants
        = { participant("p1", "Ana"), participant("p2", "Budi"), participant("p3", "Chi", true) };
    // The two lines add up to 10000 and leave out p3, the archived participant.
    book.ownershipVersions
        = { version("v1", "2026-01-01", { { "p1", "Ana", 6000 }, { "p2", "Budi", 4000 } }) };
    LedgerTransaction t;
    t.id = QStringLiteral("t1");
    t.kind = QStringLiteral("capitalContribution");
    t.date = QStringLiteral("2026-03-01");
    // The leg carries the same account currency and amount as k1 below, 50000 minor units or
    // 500.00 CNY. Change both together.
    t.legs = { { QStringLiteral("a1"), QStringLiteral("CNY"), 50000 } };
    s.transactions = { t };
    CapitalContribution c;
    c.id = QStringLiteral("k1");
    c.participantID = QStringLiteral("p1");
    c.participantName = QStringLiteral("Ana");
    c.currency = QStringLiteral("CNY");
    c.amountMinor = 50000;
    c.date = QStringLiteral("2026-03-01");
    c.createdAt = QStringLiteral("2026-03-01T09:00:00Z");
    c.transactionID = QStringLiteral("t1");
    book.contributions = { c };
    // The book is copied in at this point, so everything that belongs to it has to be filled in
    // before.
    s.capital = book;
    return s;
}

// A contribution named after its participant.
inline CapitalContribution contributionRecord(const char *id, const char *participant,
                                              const char *currency, qint64 amount, const char *date,
                                              const char *createdAt)
{
    // No transaction and no reversal links are set, so such a record stands alone until a test
    // adds them.
    CapitalContribution c;
    c.id = QLatin1String(id);
    c.participantID = QLatin1String(participant);
    c.participantName = QLatin1String(participant);
    c.currency = QLatin1String(currency);
    c.amountMinor = amount;
    c.date = QLatin1String(date);
    c.createdAt = QLatin1String(createdAt);
    return c;
}

} // namespace CapitalFormFixtureData

class CapitalFormTest : public OfflineStoreTest
{
protected:
    // Each test starts from a newly built snapshot, so changes made by one test do not reach the
    // next.
    void SetUp() override { setSnapshot(CapitalFormFixtureData::capitalSnapshot()); }

    // An initialized form, as the sheet makes it on first appearance.
    std::unique_ptr<CapitalActionFormModel> form(CapitalFormRoute route, bool historyMode = false)
    {
        auto model
            = std::make_unique<CapitalActionFormModel>(*m_store, std::move(route), historyMode);
        // Set before initialize() runs, so the model already counts as initialized during that
        // call. The caller owns the returned model.
        model->state().initialized = true;
        model->initialize(false);
        return model;
    }

    // As a member, the override is in place before SetUp() stores the snapshot and ends with the
    // test object, so dates that depend on today come out the same on any day.
    LedgerClock::Override m_clock{ { QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()),
                                     QTimeZone::utc(), std::nullopt } };
};
