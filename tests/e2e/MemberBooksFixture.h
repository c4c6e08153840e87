#pragma once

#include "e2e/ServiceSessionFixture.h"

#include "model/DividendCommand.h"
#include "model/FinancialSettingsCommand.h"
#include "model/LedgerDay.h"
#include "model/TransactionInput.h"
#include "period/LedgerClock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QUuid>

#include <memory>

// What a member keeping the dividend book may do on the account it pays from.
inline const QJsonArray kDividendBookActions{ "view", "income", "opening", "correct",
                                              "distribution" };

// The capital and dividend books kept by a member who is not the owner: Mai's own company with a
// "Main" account, and Budi, whom she invited with the rights each test names; the books' tests
// work as Budi through the store's real HTTP path.
class MemberBooksTest : public ServiceSessionTest
{
protected:
    // Sets up the company and Budi's rights: `permissions` on the company and `actions` on Main,
    // held in `currencies`. Fills owner (Mai's token), mainID and budiID.
    void arrangeCompany(const QJsonArray &permissions, const QJsonArray &actions,
                        const QJsonArray &currencies = { "USD" })
    {
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        owner = tokenOf(kMai);
        const QJsonObject created
            = json(call("POST", QStringLiteral("v1/accounts"),
                        QJsonObject{ { "name", "Main" }, { "currencies", currencies } }, owner));
        mainID = created.value("accounts").toArray().last().toObject().value("id").toString();
        ASSERT_FALSE(mainID.isEmpty());
        budiID = joinedMember(owner, kBudi, permissions);
        ASSERT_EQ(call("PATCH", QStringLiteral("v1/members/") + budiID,
                       QJsonObject{ { "accountGrants",
                                      QJsonArray{ QJsonObject{ { "accountID", mainID },
                                                               { "actions", actions } } } } },
                       owner)
                      .status,
                  200);
    }

    std::unique_ptr<LedgerStore> signedInStore()
    {
        auto store = signedIn(kBudi);
        store->setAppLanguage(QStringLiteral("en-US"));
        return store;
    }

    // Switches both books on through the store.
    static void enableBooks(LedgerStore &store)
    {
        FinancialSettingsCommand on;
        on.action = QStringLiteral("configure");
        on.idempotencyKey = newKey();
        on.contributionsEnabled = true;
        on.dividendsEnabled = true;
        on.expectedRevision = store.snapshot()->financialSettings
            ? store.snapshot()->financialSettings->revision
            : 0;
        ASSERT_EQ(apiErrorOf(settle(store.submitFinancialSettings(on, false))), std::nullopt);
    }

    // Budi's opening balance of Main in USD, sent over plain HTTP with `token`.
    void openMain(const QString &date, qint64 amountMinor, const QString &token) const
    {
        TransactionInput opening;
        opening.kind = "opening";
        opening.date = date;
        opening.currency = "USD";
        opening.amountMinor = amountMinor;
        opening.targetAccountID = mainID;
        opening.idempotencyKey = newKey();
        ASSERT_EQ(rawRequest(service().baseUrl(), "POST", QStringLiteral("v1/transactions"),
                             Json::encode(opening), token)
                      .status,
                  200);
    }

    // Mai sets Budi's rights; his session `store` learns of it on its next refresh.
    void setBudiRights(LedgerStore &store, const QJsonArray &permissions)
    {
        const RawReply reply = call("PATCH", QStringLiteral("v1/members/") + budiID,
                                    QJsonObject{ { "permissions", permissions } }, owner);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        ASSERT_EQ(apiErrorOf(settle(store.refresh(true))), std::nullopt);
    }

    // A second company of Budi's own, applied for through `store` (his session) under
    // `requestKey` and approved; its id, or empty.
    QString budisOtherCompany(LedgerStore &store, const QString &requestKey)
    {
        const auto applied
            = settle(store.createAnotherCompany(QStringLiteral("Budi Works"), requestKey));
        if (!applied.value)
            return {};
        service().decideApplication(applied.value->applicationID, true);
        const auto choices = settle(store.listCompanies());
        if (!choices.value)
            return {};
        for (const CompanyChoice &choice : choices.value->companies) {
            if (choice.id != store.snapshot()->company.id)
                return choice.id;
        }
        return {};
    }

    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

    static QString today()
    {
        return LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
    }

    QString owner;
    QString mainID;
    QString budiID;
};

// A dividend book in USD over Main, as Budi keeps it: Main opened with 10,000.00 on the first of
// the year, An and Binh at half each, and this month's allocation of 100.00 split 60 / 40.
class DividendBookTest : public MemberBooksTest
{
protected:
    // Signs Budi in over the company of arrangeCompany() and sets the book up.
    void openBook()
    {
        store = signedInStore();
        ASSERT_TRUE(store->snapshot());
        enableBooks(*store);
        openMain(today().left(4) + QStringLiteral("-01-01"), 1'000'000, tokenOf(*store));
        for (const char *name : { "An", "Binh" }) {
            DividendCommand person = command(QStringLiteral("setParticipant"));
            person.name = QString::fromLatin1(name);
            person.ratioBps = 5000;
            send(person);
        }
        an = store->snapshot()->dividends->participants.at(0).id;
        binh = store->snapshot()->dividends->participants.at(1).id;
        DividendCommand allocate = command(QStringLiteral("allocate"));
        allocate.period = today().left(7);
        allocate.amountMinor = 10'000;
        allocate.shares = QList<DividendShare>{ { an, 6000 }, { binh, 4000 } };
        send(allocate);
        batchID = store->snapshot()->dividends->batches.last().id;
    }

    // A command on the book in USD, dated today, against its current revision.
    DividendCommand command(const QString &action) const
    {
        DividendCommand c;
        c.action = action;
        c.expectedRevision
            = store->snapshot()->dividends ? store->snapshot()->dividends->revision : 0;
        c.date = today();
        c.idempotencyKey = newKey();
        c.currency = QStringLiteral("USD");
        return c;
    }

    // Sends through the store and lets pages redraw from the answer.
    void send(const DividendCommand &c)
    {
        const auto failure = apiErrorOf(settle(store->submitDividend(c, false)));
        ASSERT_EQ(failure, std::nullopt) << failure->code().toStdString();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<LedgerStore> store;
    QString an;
    QString binh;
    QString batchID;
};
