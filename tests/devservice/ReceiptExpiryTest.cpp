// A receipt no entry names is dropped once a full day has passed since its upload, by the
// service's clock, and not a second before; a receipt an entry names stays. Each member holds
// only so many receipts no entry names, and only so many bytes of them; a linked or dropped
// receipt frees its room.
#include "BookkeepingService.h"
#include "ServiceError.h"

#include "model/SessionRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 kDay = 24 * 3600;

// Uploads a PDF receipt of `size` bytes (at least its 9-byte header).
QString upload(BookkeepingService &service, const BookkeepingService::Session &session,
               qsizetype size = 9)
{
    QByteArray pdf("%PDF-1.4\n");
    pdf += QByteArray(size - pdf.size(), ' ');
    Upload request;
    request.name = QStringLiteral("scan.pdf");
    request.mime = QStringLiteral("application/pdf");
    request.dataBase64 = QString::fromLatin1(pdf.toBase64());
    return service.uploadAttachment(session, request).id;
}

// The refusal of an upload, or nothing when it was kept.
std::optional<ServiceError> refusal(BookkeepingService &service,
                                    const BookkeepingService::Session &session, qsizetype size = 9)
{
    try {
        (void)upload(service, session, size);
    } catch (const ServiceError &error) {
        return error;
    }
    return std::nullopt;
}

// The session of a sample company's member, and an income that member may record.
struct SampleMember
{
    BookkeepingService::Session session;
    TransactionInput income;
    QList<Member> others; // the company's other members
};

SampleMember sampleMember(BookkeepingService &service, const QString &profile)
{
    DemoRequest request;
    request.locale = QStringLiteral("en-US");
    request.profile = profile;
    const AuthResponse reply = service.startDemo(request);
    SampleMember member{ *service.sessions().find(reply.token), {}, {} };
    const Member &me = reply.snapshot.currentMember;
    for (const Member &other : reply.snapshot.members) {
        if (other.id != me.id)
            member.others.append(other);
    }
    const auto target = std::find_if(
        reply.snapshot.accounts.cbegin(), reply.snapshot.accounts.cend(),
        [&](const Account &a) { return !a.archived && me.can(QStringLiteral("income"), a.id); });
    EXPECT_NE(target, reply.snapshot.accounts.cend());
    if (target == reply.snapshot.accounts.cend())
        return member;
    member.income.kind = QStringLiteral("income");
    member.income.date = QDate::currentDate().toString(Qt::ISODate);
    member.income.targetAccountID = target->id;
    member.income.currency = target->currencies.first();
    member.income.amountMinor = 100;
    return member;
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

TEST(ReceiptExpiryTest, EachMemberHoldsSoManyUnlinkedReceiptsAnsweredAsTheBytesAreUntilOneGoes)
{
    BookkeepingService service;
    BookkeepingService::Limits limits;
    limits.maxUnlinkedReceipts = 3;
    limits.maxUnlinkedReceiptBytes = 1000;
    service.setLimits(limits);
    SampleMember finance = sampleMember(service, QStringLiteral("finance"));

    // The byte bound's refusal, which the count bound's must equal: the client shows the same.
    const std::optional<ServiceError> tooManyBytes = refusal(service, finance.session, 1001);
    ASSERT_TRUE(tooManyBytes);
    EXPECT_EQ(tooManyBytes->status, 429);
    EXPECT_EQ(tooManyBytes->code, QStringLiteral("unlinked_receipt_limit"));

    const QString first = upload(service, finance.session);
    EXPECT_FALSE(refusal(service, finance.session)) << "one under the bound";
    EXPECT_FALSE(refusal(service, finance.session)) << "at the bound";
    const std::optional<ServiceError> tooMany = refusal(service, finance.session);
    ASSERT_TRUE(tooMany) << "over the bound";
    EXPECT_EQ(tooMany->status, tooManyBytes->status);
    EXPECT_EQ(tooMany->code, tooManyBytes->code);
    EXPECT_EQ(tooMany->message, tooManyBytes->message);
    // Another member of the company has a share of their own.
    const auto owner
        = std::find_if(finance.others.cbegin(), finance.others.cend(),
                       [](const Member &m) { return m.role == QLatin1String("owner"); });
    ASSERT_NE(owner, finance.others.cend());
    const QString ownerToken = service.sessions().issue(owner->userID, finance.session.companyID);
    EXPECT_FALSE(refusal(service, *service.sessions().find(ownerToken)));

    // A linked receipt frees its place, for one more and no more.
    finance.income.idempotencyKey = QStringLiteral("links-the-first");
    finance.income.attachmentIDs = { first };
    (void)service.postTransaction(finance.session, finance.income);
    EXPECT_FALSE(refusal(service, finance.session)) << "after a link";
    EXPECT_TRUE(refusal(service, finance.session)) << "after a link, over the bound";

    // Expired receipts free theirs.
    service.clock().advance(kDay);
    service.dropStaleReceipts();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(refusal(service, finance.session)) << "after expiry, upload " << i;
    EXPECT_TRUE(refusal(service, finance.session)) << "after expiry, over the bound";
}

} // namespace
