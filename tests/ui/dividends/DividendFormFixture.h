/*
 * Builds one snapshot whose members, accounts, transaction and dividend book refer to each other
 * by id, and hands tests initialized models working on it. SetUp installs that snapshot before
 * each test, and changeSnapshot edits a copy and sets it back, so a test states only what differs.
 * The form and editor helpers build their models on the shared store, so a change meant to affect
 * the prefill must be made before calling them.
 */
#pragma once

#include "dividends/DividendActionFormModel.h"
#include "dividends/DividendParticipantEditorModel.h"
#include "period/LedgerClock.h"
#include "support/BookBuilders.h"
#include "ui/OfflineStore.h"

#include <functional>
#include <memory>

// A store holding a company with a small dividend book, and a clock pinned to 2026-03-10 noon
// UTC, for the dividend form's and editor's tests.
//
// Book (USD): allocation b1 of 800.00 (Ana 500.00, Budi 300.00), an advance v1 of 300.00 to Ana;
// allocation b2 in CNY for Ana alone. Chi is archived. Accounts: a1 (USD, CNY) and a2 (USD) are
// operating accounts the member may pay from; a3 is an employee float.
namespace DividendFormFixtureData {

inline Account dividendAccount(const char *id, QList<QString> currencies,
                               const char *purpose = "operating")
{
    Account a;
    a.id = QLatin1String(id);
    a.name = QStringLiteral("Account %1").arg(QLatin1String(id));
    a.currencies = std::move(currencies);
    a.purpose = QLatin1String(purpose);
    // Every listed currency gets 1,000,000 minor units, 10,000.00 in USD or CNY, far above the
    // book's amounts.
    for (const QString &code : a.currencies)
        a.balances.insert(code, 1'000'000);
    return a;
}

inline DividendActionRoute dividendRoute(const QString &action, const char *participant = "",
                                         const char *currency = "USD")
{
    DividendActionRoute route;
    route.action = action;
    route.participantID = QLatin1String(participant);
    route.currency = QLatin1String(currency);
    return route;
}

inline Member dividendMember(const char *id = "m1")
{
    // Starts with broad rights on the three accounts, so a test takes away the one right it is
    // about.
    return BookBuilders::owner(id,
                               { "viewCompany", "manageCompany", "viewDividends", "settleDividends",
                                 "postDividends", "correctDividends", "exportDividends" },
                               { "a1", "a2", "a3" }, { "view", "distribution", "correct" });
}

inline DividendState dividendBook()
{
    DividendState book;
    book.revision = 7;
    // The default ratios are in basis points, 6000 + 4000 = 10000, with the archived Chi at 0.
    // Nobody is linked to a member; tests add the links they need.
    book.participants = { { "p1", "Ana", std::nullopt, 6000, false },
                          { "p2", "Budi", std::nullopt, 4000, false },
                          { "p3", "Chi", std::nullopt, 0, true } };
    // The lines follow their own ratios, not the participants' defaults: 6250 of 10000 on 80000 is
    // 50000, and 3750 is 30000.
    const DividendBatch b1
        = BookBuilders::batch("b1", "2026-02", "USD", 80000, "2026-03-01", "2026-03-01T09:00:00Z",
                              { { "p1", "Ana", 6250, 50000 }, { "p2", "Budi", 3750, 30000 } });
    // Month and dates are taken over from b1. Amount and lines have to be replaced together, so
    // that the single line still adds up to the batch's 10000.
    DividendBatch b2 = b1;
    b2.id = "b2";
    b2.currency = "CNY";
    b2.amountMinor = 10000;
    b2.lines = { { "p1", "Ana", 10000, 10000 } };
    book.batches = { b1, b2 };
    DividendMovement v1 = BookBuilders::movement("v1", "advance", "p1", "USD", 30000, "2026-03-02",
                                                 "2026-03-02T09:00:00Z");
    // Must match the id of the transaction dividendSnapshot adds, whose leg takes the same 30000
    // out of a1.
    v1.transactionID = "t1";
    book.movements = { v1 };
    return book;
}

inline LedgerSnapshot dividendSnapshot()
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("c1");
    s.company.name = QStringLiteral("Company");
    s.currentMember = dividendMember();
    Member other = dividendMember("m2");
    Member former = dividendMember("m3");
    // Same rights as the others, so being inactive is the only thing that sets m3 apart.
    former.active = false;
    s.members = { s.currentMember, other, former };
    Account employee = dividendAccount("a3", { "USD" }, "employee");
    s.accounts
        = { dividendAccount("a1", { "USD", "CNY" }), dividendAccount("a2", { "USD" }), employee };
    LedgerTransaction t;
    t.id = QStringLiteral("t1");
    t.kind = QStringLiteral("distribution");
    t.date = QStringLiteral("2026-03-02");
    t.legs = { { QStringLiteral("a1"), QStringLiteral("USD"), -30000 } };
    s.transactions = { t };
    s.dividends = dividendBook();
    return s;
}

} // namespace DividendFormFixtureData

class DividendFormTest : public OfflineStoreTest
{
protected:
    void SetUp() override { setSnapshot(DividendFormFixtureData::dividendSnapshot()); }

    void changeSnapshot(const std::function<void(LedgerSnapshot &)> &change)
    {
        LedgerSnapshot s = snapshot();
        change(s);
        setSnapshot(s);
    }

    // An initialized form, as the sheet makes it when it is shown.
    std::unique_ptr<DividendActionFormModel>
    form(DividendActionRoute route, bool historyMode = false, bool creationMode = false)
    {
        auto model = std::make_unique<DividendActionFormModel>(*m_store, std::move(route),
                                                               historyMode, creationMode);
        model->initialize();
        return model;
    }

    // Without an id the editor adds a participant; with one it edits that participant.
    std::unique_ptr<DividendParticipantEditorModel> editor(std::optional<QString> participant)
    {
        auto model
            = std::make_unique<DividendParticipantEditorModel>(*m_store, std::move(participant));
        model->initialize();
        return model;
    }

    // As a member it is built before SetUp runs and lasts through the test body, so the snapshot
    // and the models see the same time.
    LedgerClock::Override m_clock{ { QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()),
                                     QTimeZone::utc(), std::nullopt } };
};
