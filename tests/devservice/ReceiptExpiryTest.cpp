// A receipt no entry names is dropped once a full day has passed since its upload, by the
// service's clock, and not a second before; a receipt an entry names stays.
#include "BookkeepingService.h"
#include "ServiceError.h"

#include "model/SessionRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr qint64 kDay = 24 * 3600;

QString upload(BookkeepingService &service, const BookkeepingService::Session &session)
{
    Upload request;
    request.name = QStringLiteral("scan.pdf");
    request.mime = QStringLiteral("application/pdf");
    request.dataBase64 = QString::fromLatin1(QByteArray("%PDF-1.4\n").toBase64());
    return service.uploadAttachment(session, request).id;
}

bool kept(BookkeepingService &service, const BookkeepingService::Session &session,
          const QString &id)
{
    try {
        (void)service.attachmentFile(session, id);
        return true;
    } catch (const ServiceError &) {
        return false;
    }
}

TEST(ReceiptExpiryTest, AnUnlinkedReceiptGoesAtTheEndOfItsDayAndALinkedOneStays)
{
    BookkeepingService service;
    DemoRequest request;
    request.locale = QStringLiteral("en-US");
    request.profile = QStringLiteral("finance");
    const AuthResponse finance = service.startDemo(request);
    const BookkeepingService::Session session = *service.sessions().find(finance.token);

    const QString early = upload(service, session);
    const QString linked = upload(service, session);
    // An income the member records names it.
    TransactionInput income;
    income.kind = QStringLiteral("income");
    income.date = QDate::currentDate().toString(Qt::ISODate);
    const Member &me = finance.snapshot.currentMember;
    const auto target = std::find_if(
        finance.snapshot.accounts.cbegin(), finance.snapshot.accounts.cend(),
        [&](const Account &a) { return !a.archived && me.can(QStringLiteral("income"), a.id); });
    ASSERT_NE(target, finance.snapshot.accounts.cend());
    income.targetAccountID = target->id;
    income.currency = target->currencies.first();
    income.amountMinor = 100;
    income.idempotencyKey = QStringLiteral("receipt-expiry");
    income.attachmentIDs = { linked };
    (void)service.postTransaction(session, income);
    service.clock().advance(3600);
    const QString late = upload(service, session);

    struct Step
    {
        const char *name;
        qint64 advance;
        bool early, late;
    } steps[] = {
        { "the first just under a day old", kDay - 3600 - 1, true, true },
        { "the first a day old", 1, false, true },
        { "the second just under a day old", 3600 - 1, false, true },
        { "the second a day old", 1, false, false },
        { "a month on", 30 * kDay, false, false },
    };
    for (const Step &step : steps) {
        service.clock().advance(step.advance);
        service.dropStaleReceipts();
        EXPECT_EQ(kept(service, session, early), step.early) << step.name;
        EXPECT_EQ(kept(service, session, late), step.late) << step.name;
        EXPECT_TRUE(kept(service, session, linked)) << step.name;
    }
}

} // namespace
