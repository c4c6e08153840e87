// Every fault mode of the local service through the store: a create without an idempotency key
// reaches the service once even when the connection resets before the answer (Qt would resend
// it by itself), and a keyed command books once whatever happened to its first answer.
#include "StoreWritesFixture.h"

#include "model/LedgerDay.h"
#include "rules/LedgerEntryAccess.h"

#include <QUuid>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

class StoreFaultModesTest : public StoreWritesTest
{
protected:
    // The store's idea of the company after reading it again.
    static LedgerSnapshot reread(LedgerStore &store)
    {
        const auto failure = apiErrorOf(settle(store.refresh(false)));
        EXPECT_FALSE(failure) << failure->code().toStdString();
        return store.snapshot().value_or(LedgerSnapshot{});
    }
};

TEST_F(StoreFaultModesTest, KeylessCreatesReachTheServiceOnceWhenTheConnectionResets)
{
    auto store = demoStore(QStringLiteral("owner"));
    struct Case
    {
        const char *name;
        QString path;
        std::function<std::exception_ptr()> create;
        // How many of the created things the service holds afterwards.
        std::function<qsizetype()> count;
    };
    const auto accountsNamed = [&](const QString &name) {
        return std::ranges::count_if(reread(*store).accounts,
                                     [&](const Account &a) { return a.name == name; });
    };
    const Case cases[] = {
        { "account", QStringLiteral("v1/accounts"),
          [&] {
              AccountCreate account;
              account.name = QStringLiteral("Reset till");
              account.currencies = { QStringLiteral("USD") };
              return settle(store->createAccount(account));
          },
          [&] {
              return accountsNamed(QStringLiteral("Reset till"));
          } },
        { "category", QStringLiteral("v1/categories"),
          [&] {
              return settle(store->createCategory(
                                QStringLiteral("expense"),
                                { { QStringLiteral("en-US"), QStringLiteral("Reset fuel") } },
                                QStringLiteral("fuelpump"), std::nullopt, std::nullopt))
                  .error;
          },
          [&] {
              return std::ranges::count_if(reread(*store).categories, [](const Category &c) {
                  return c.names.value(QStringLiteral("en-US")) == QStringLiteral("Reset fuel");
              });
          } },
        { "invitation", QStringLiteral("v1/invites"),
          [&] {
              Invite invitation;
              invitation.name = QStringLiteral("Lan");
              invitation.email = QStringLiteral("lan.reset@example.com");
              invitation.role = QStringLiteral("finance");
              invitation.permissions = QList<QString>{ QStringLiteral("viewCompany") };
              return settle(store->invite(invitation, false)).error;
          },
          [&] {
              const auto listed = settle(store->loadInvitations(false));
              EXPECT_TRUE(listed.value);
              return std::ranges::count_if(listed.value.value_or(QList<PendingInvitation>{}),
                                           [](const PendingInvitation &i) {
                                               return i.email
                                                   == QStringLiteral("lan.reset@example.com");
                                           });
          } },
        { "receipt upload", QStringLiteral("v1/attachments"),
          [&] {
              return settle(store->uploadAttachment(QStringLiteral("bill.pdf"),
                                                    QStringLiteral("application/pdf"),
                                                    QByteArray("%PDF-1.4\n%%EOF\n")))
                  .error;
          },
          // An upload is visible to nobody until an entry names it: the service's own count of
          // requests is the proof here.
          nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().armFault("POST", c.path, QStringLiteral("reset"));
        const auto failure = apiErrorOf(c.create());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code(), QStringLiteral("NETWORK"));
        EXPECT_EQ(service().requestCount("POST", c.path), 1);
        if (c.count) {
            EXPECT_EQ(c.count(), 1);
        }
    }
}

// One keyed command per fault mode: the first attempt fails (or, after a reset, is resent by
// Qt and answered as the first), a retry of the same command succeeds, and it is booked once.
struct FaultCase
{
    const char *mode;
    int delayMs;
    bool firstAttemptFails;
};
const FaultCase kFaultCases[] = {
    { "drop", 0, true },     { "error500", 0, true }, { "garbled", 0, true },
    { "delay", 6000, true }, // past the client's time-out set by FirstAttempt
    { "reset", 0, false },
};

// For the first attempt of a stalled case, a time-out short enough to end the exchange before
// the answer comes; the usual ones again afterwards, for the retry and the checks.
class FirstAttempt
{
public:
    FirstAttempt(LedgerStore &store, const FaultCase &c) : m_store(store)
    {
        if (c.delayMs > 0)
            LedgerStoreTestAccess::setTimeouts(store, { 1500ms, 2500ms });
    }
    ~FirstAttempt() { LedgerStoreTestAccess::setTimeouts(m_store, APIClient::Timeouts{}); }

private:
    LedgerStore &m_store;
};

TEST_F(StoreFaultModesTest, APostingIsBookedOnceAfterEveryFaultMode)
{
    auto store = demoStore(QStringLiteral("finance"));
    const QList<Account> usable
        = LedgerEntryAccess::accounts(*store->snapshot(), QStringLiteral("expense"));
    ASSERT_FALSE(usable.isEmpty());
    for (const FaultCase &c : kFaultCases) {
        SCOPED_TRACE(c.mode);
        TransactionInput input;
        input.kind = QStringLiteral("expense");
        input.date = LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-1),
                                               QTimeZone::systemTimeZone());
        input.note = QStringLiteral("Fault ") + QLatin1String(c.mode);
        input.sourceAccountID = usable.first().id;
        input.currency = usable.first().currencies.first();
        input.amountMinor = 100;
        input.idempotencyKey = freshKey();

        service().armFault("POST", QStringLiteral("v1/transactions"), QLatin1String(c.mode),
                           c.delayMs);
        const auto first = [&] {
            const FirstAttempt attempt(*store, c);
            return apiErrorOf(settle(store->postTransaction(input, false)));
        }();
        EXPECT_EQ(first.has_value(), c.firstAttemptFails);
        if (first) {
            // The change was carried out although the answer was lost: a retry with the same
            // key is answered as the first.
            EXPECT_TRUE(first->code() == QStringLiteral("NETWORK")
                        || first->code() == QStringLiteral("INVALID_RESPONSE")
                        || first->status() == 500)
                << first->code().toStdString();
            const auto retried = apiErrorOf(settle(store->postTransaction(input, false)));
            ASSERT_FALSE(retried) << retried->code().toStdString();
        }
        const LedgerSnapshot now = reread(*store);
        EXPECT_EQ(
            std::ranges::count_if(now.transactions,
                                  [&](const LedgerTransaction &t) { return t.note == input.note; }),
            1);
    }
}

TEST_F(StoreFaultModesTest, ABookCommandIsBookedOnceAfterEveryFaultMode)
{
    auto store = demoStore(QStringLiteral("owner"));
    const auto revision = [&] {
        const LedgerSnapshot now = reread(*store);
        return now.financialSettings ? now.financialSettings->revision : 0;
    };
    for (const FaultCase &c : kFaultCases) {
        SCOPED_TRACE(c.mode);
        const qint64 before = revision();
        FinancialSettingsCommand command;
        command.action = QStringLiteral("configure");
        command.expectedRevision = before;
        command.idempotencyKey = freshKey();
        command.contributionsEnabled = true;
        command.dividendsEnabled = true;

        service().armFault("POST", QStringLiteral("v1/financial-settings/commands"),
                           QLatin1String(c.mode), c.delayMs);
        const auto first = [&] {
            const FirstAttempt attempt(*store, c);
            return apiErrorOf(settle(store->submitFinancialSettings(command, false)));
        }();
        EXPECT_EQ(first.has_value(), c.firstAttemptFails);
        if (first) {
            const auto retried = apiErrorOf(settle(store->submitFinancialSettings(command, false)));
            ASSERT_FALSE(retried) << retried->code().toStdString();
        }
        EXPECT_EQ(revision(), before + 1);
    }
}

} // namespace
