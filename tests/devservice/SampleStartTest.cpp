// The sample company, with and without a generated history, can start its books on the day the
// setup page offers first: its earliest entry. An earlier day is held back by the opening
// balances, which lie on their own day, and is refused as such.
#include "BookkeepingService.h"
#include "ServiceError.h"

#include "model/SessionRequests.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

FinancialSettingsCommand initialize(qint64 revision, const QString &start)
{
    FinancialSettingsCommand command;
    command.action = QStringLiteral("initialize");
    command.expectedRevision = revision;
    // The day is part of the key, so the refused and the accepted command sent to one service
    // carry different keys, such as key-2026-01-04 and key-2026-01-05.
    command.idempotencyKey = QStringLiteral("key-") + start;
    command.bookkeepingStartDate = start;
    command.initializationMode = QStringLiteral("fromExisting");
    return command;
}

// Gives the error code of a refused command, or an empty string when it was accepted; an exception
// of another type passes on to the test.
QString refusalCode(BookkeepingService &service, const BookkeepingService::Session &session,
                    const FinancialSettingsCommand &command)
{
    try {
        (void)service.submitFinancialSettings(session, command);
    } catch (const ServiceError &error) {
        return error.code;
    }
    return {};
}

TEST(SampleStartTest, TheEarliestEntryIsAStartAndAnEarlierDayIsTheOpeningBalances)
{
    for (const qint64 generated : { qint64(0), qint64(400) }) {
        SCOPED_TRACE(generated);
        BookkeepingService service;
        service.setLargeSeed(generated);
        DemoRequest request;
        request.locale = QStringLiteral("en-US");
        request.profile = QStringLiteral("owner");
        const AuthResponse owner = service.startDemo(request);
        const BookkeepingService::Session session = *service.sessions().find(owner.token);
        const QList<LedgerTransaction> &entries = owner.snapshot.transactions;
        ASSERT_FALSE(entries.isEmpty());
        // ISO dates sort as text in calendar order, 2025-12-31 before 2026-01-01, so the smallest
        // string is the first day. The check for entries above keeps the end iterator from being
        // dereferenced here.
        const QString earliest
            = std::min_element(entries.cbegin(), entries.cend(), [](const auto &a, const auto &b) {
                  return a.date < b.date;
              })->date;
        // The refused command and the accepted one both carry this revision, so the test expects a
        // refusal not to use it up. It is 0 when the snapshot has no settings.
        const qint64 revision
            = owner.snapshot.financialSettings ? owner.snapshot.financialSettings->revision : 0;

        const QString dayBefore
            = QDate::fromString(earliest, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
        EXPECT_EQ(refusalCode(service, session, initialize(revision, dayBefore)),
                  "financial_opening_date_mismatch");
        const LedgerSnapshot started
            = service.submitFinancialSettings(session, initialize(revision, earliest));
        // Ends the test here if the settings are absent, since the next line reads through them.
        ASSERT_TRUE(started.financialSettings);
        EXPECT_EQ(started.financialSettings->bookkeepingStartDate, earliest);
    }
}

} // namespace
