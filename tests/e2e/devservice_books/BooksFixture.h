/*
 * Sets up one company with two people and money on one account, and gives the tests of the capital
 * and dividend books short ways to build, send and check commands. The set-up requests build on
 * each other: later ones use the account id, invitation code, token and member id that earlier
 * answers gave. The command builders read the current snapshot to fill in the expected revision,
 * so a command fits the book as it stood when it was built and goes stale once another command
 * changes that book. Snapshots from current() and accepted() pass through checked() before a test
 * sees them.
 */
#pragma once

#include "e2e/devservice/DevServiceFixture.h"

#include "books/CapitalSummary.h"
#include "books/DividendBook.h"
#include "books/DividendSummary.h"
#include "model/CapitalCommand.h"
#include "model/DividendCommand.h"
#include "model/FinancialSettingsCommand.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <QUuid>

// A company whose finance director (Budi) holds every book right and the rights on one USD
// account with money on it; the owner (Mai) manages the company.
class BooksTest : public DevServiceTest
{
protected:
    void SetUp() override
    {
        DevServiceTest::SetUp();
        owner = approvedOwner("mai@example.com", "Mai Trading");
        // The service chooses the id, so it is taken from the answer, where the new account is
        // expected last in the list.
        mainID = snapshotOf(
                     call("POST", "v1/accounts",
                          QJsonObject{ { "name", "Main" }, { "currencies", QJsonArray{ "USD" } } },
                          owner.token))
                     .accounts.last()
                     .id;
        const QString code = invite(owner.token, "budi@example.com", "finance",
                                    { "viewCompany", "manageCompany", "viewCapital", "postCapital",
                                      "correctCapital", "viewDividends", "settleDividends",
                                      "postDividends", "correctDividends" });
        const AuthResponse home = approvedOwner("budi@example.com", "Budi Works");
        director = home.token;
        // Budi signs up with a company of his own and then accepts with that same token. The
        // answer shows Mai's company, so currentMember is his membership there.
        directorID = snapshotOf(call("POST", "v1/invites/accept", QJsonObject{ { "code", code } },
                                     director))
                         .currentMember.id;
        ASSERT_EQ(grantOnMain({ "view", "income", "opening", "correct", "distribution",
                                "capitalContribution" }),
                  200);
        TransactionInput opening;
        opening.kind = "opening";
        opening.date = "2026-01-01";
        opening.currency = "USD";
        // Minor units: 10,000.00 USD. The balances expected in the tests count from this amount.
        opening.amountMinor = 1'000'000;
        opening.targetAccountID = mainID;
        opening.idempotencyKey = newKey();
        ASSERT_EQ(send("POST", "v1/transactions", Json::encode(opening), director).status, 200);
    }

public:
    // A new key marks a new command; sending a command again under its old key is a retry.
    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

protected:
    // Sets the director's actions on Main, as the owner; the answer's status.
    int grantOnMain(const QJsonArray &actions) const
    {
        // The list given is the whole set for Main: an action left out is taken away, which is how
        // a test removes "correct".
        return call("PATCH", "v1/members/" + directorID,
                    QJsonObject{ { "accountGrants",
                                   QJsonArray{ QJsonObject{ { "accountID", mainID },
                                                            { "actions", actions } } } } },
                    owner.token)
            .status;
    }
    static RawReply send(const QByteArray &method, const QString &path, const QByteArray &body,
                         const QString &token)
    {
        return rawRequest(svc().baseUrl(), method, path, body, token);
    }
    static LedgerSnapshot current(const QString &token)
    {
        return checked(snapshotOf(call("GET", "v1/snapshot", std::nullopt, token)));
    }

    // The client's own verification of both books must accept every snapshot.
    static LedgerSnapshot checked(const LedgerSnapshot &snapshot)
    {
        if (snapshot.capital) {
            // Starts from the book's own currencies and adds those of its contributions, so a
            // contribution in a currency outside that list is verified too.
            QList<QString> currencies = snapshot.capital->currencies;
            for (const CapitalContribution &c : snapshot.capital->contributions)
                currencies.append(c.currency);
            currencies.removeDuplicates();
            // The constructor is called for its check alone and the summary is dropped. EXPECT
            // lets the remaining currencies be checked after one fails.
            for (const QString &currency : currencies)
                EXPECT_NO_THROW((void)CapitalSummary(*snapshot.capital, currency))
                    << currency.toStdString();
        }
        if (snapshot.dividends) {
            // Here the currencies come from the batches and movements; a book with neither has no
            // currency to check.
            QList<QString> currencies;
            for (const DividendBatch &b : snapshot.dividends->batches)
                currencies.append(b.currency);
            for (const DividendMovement &m : snapshot.dividends->movements)
                currencies.append(m.currency);
            currencies.removeDuplicates();
            for (const QString &currency : currencies) {
                EXPECT_NO_THROW((void)DividendBook(*snapshot.dividends, currency, std::nullopt));
                EXPECT_NO_THROW((void)DividendSummary(*snapshot.dividends, currency, std::nullopt,
                                                      std::nullopt));
            }
        }
        return snapshot;
    }

    static RawReply settings(const QString &token, const FinancialSettingsCommand &command)
    {
        return send("POST", "v1/financial-settings/commands", Json::encode(command), token);
    }
    RawReply capital(const CapitalCommand &command) const
    {
        return send("POST", "v1/capital/commands", Json::encode(command), director);
    }
    RawReply dividend(const DividendCommand &command) const
    {
        return send("POST", "v1/dividends/commands", Json::encode(command), director);
    }
    // Accepted: the snapshot, verified.
    static LedgerSnapshot accepted(const RawReply &reply) { return checked(snapshotOf(reply)); }

    CapitalCommand capitalCommand(const QString &action, const QString &date = "2026-12-01") const
    {
        // A snapshot without the book counts as revision 0. Build a command right before sending
        // it: after two accepted commands on a new book, the next one has to expect 2.
        const LedgerSnapshot now = current(director);
        return { action, now.capital ? now.capital->revision : 0, date, newKey() };
    }
    DividendCommand dividendCommand(const QString &action, const QString &date = "2026-12-01") const
    {
        const LedgerSnapshot now = current(director);
        DividendCommand command{ action, now.dividends ? now.dividends->revision : 0, date,
                                 newKey() };
        // These two actions go out without a currency; the others get USD, the currency Main is
        // opened with.
        if (action != "setParticipant" && action != "setVisibility")
            command.currency = "USD";
        return command;
    }

    static qint64 balance(const LedgerSnapshot &snapshot, const QString &accountID)
    {
        for (const Account &a : snapshot.accounts) {
            if (a.id == accountID)
                return a.balance("USD");
        }
        // Marks an account the snapshot does not show, so a check for a balance of 0 cannot pass
        // on a missing account.
        return -1;
    }

    // Its snapshot dates from before Main was added and Budi joined. Use it for what stays the
    // same, such as the owner's member id, and current() for the rest.
    AuthResponse owner;
    // The session token that requests are sent with; directorID is the member id that paths and
    // links use.
    QString director;
    QString directorID;
    QString mainID;
};
