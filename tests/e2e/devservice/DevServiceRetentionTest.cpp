// What the local service lets go so that a long run stays small: sample companies past their
// number, and receipts no entry names, past their time or their member's share.
#include "DevServiceFixture.h"

#include "service/APIError.h"

namespace {

using RetentionTest = DevServiceTest;

QString demoToken(const ServiceProcess &service)
{
    const RawReply reply = rawRequest(service.baseUrl(), "POST", QStringLiteral("v1/demo"),
                                      QByteArray(R"({"locale":"en-US"})"));
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return QJsonDocument::fromJson(reply.body).object().value("token").toString();
}

int snapshotStatus(const ServiceProcess &service, const QString &token)
{
    return rawRequest(service.baseUrl(), "GET", QStringLiteral("v1/snapshot"), std::nullopt, token)
        .status;
}

// A PDF receipt of exactly `size` bytes.
RawReply upload(const ServiceProcess &service, const QString &token, qsizetype size)
{
    QByteArray pdf = "%PDF-1.4\n";
    pdf += QByteArray(size - pdf.size(), ' ');
    const QJsonObject body{ { "name", QStringLiteral("scan.pdf") },
                            { "mime", QStringLiteral("application/pdf") },
                            { "dataBase64", QString::fromLatin1(pdf.toBase64()) } };
    return rawRequest(service.baseUrl(), "POST", QStringLiteral("v1/attachments"),
                      QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

QString idOf(const RawReply &reply)
{
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return QJsonDocument::fromJson(reply.body).object().value("id").toString();
}

int downloadStatus(const ServiceProcess &service, const QString &token, const QString &id)
{
    return rawRequest(service.baseUrl(), "GET", QStringLiteral("v1/attachments/") + id,
                      std::nullopt, token)
        .status;
}

TEST_F(RetentionTest, PastTheirNumberTheLeastRecentlyUsedSampleCompaniesGo)
{
    ServiceProcess local({ QStringLiteral("--max-sample-companies"), QStringLiteral("3") });
    ASSERT_TRUE(local.isRunning());
    QStringList tokens;
    for (int i = 0; i < 3; ++i)
        tokens.append(demoToken(local));
    // The first is used again, so the second is now the one unused longest.
    EXPECT_EQ(snapshotStatus(local, tokens[0]), 200);
    struct Step
    {
        int dropped; // which sample the next one pushes out
        QList<int> alive; // checked in this order, which is also their order of use
    } steps[] = {
        { 1, { 0, 2, 3 } },
        { 0, { 2, 3, 4 } },
        { 2, { 3, 4, 5 } },
    };
    for (const Step &step : steps) {
        tokens.append(demoToken(local));
        const int newest = int(tokens.size()) - 1;
        for (int i = 0; i < tokens.size(); ++i) {
            if (!step.alive.contains(i)) {
                EXPECT_EQ(snapshotStatus(local, tokens[i]), 401)
                    << "sample " << i << " of " << newest;
            }
        }
        for (const int i : step.alive)
            EXPECT_EQ(snapshotStatus(local, tokens[i]), 200) << "sample " << i << " of " << newest;
        EXPECT_EQ(snapshotStatus(local, tokens[step.dropped]), 401);
    }
    EXPECT_TRUE(local.stop());
}

TEST_F(RetentionTest, UnlinkedReceiptsExpireAndEachMemberHoldsOnlySoMany)
{
    ServiceProcess local({ QStringLiteral("--unlinked-receipt-seconds"), QStringLiteral("3600"),
                           QStringLiteral("--max-unlinked-receipt-bytes"),
                           QStringLiteral("100000") });
    ASSERT_TRUE(local.isRunning());
    const QString token = demoToken(local);
    const QString first = idOf(upload(local, token, 40'000));
    local.advanceClock(1800);
    const QString second = idOf(upload(local, token, 40'000));
    // A third would pass the member's share; another member has a share of their own.
    const RawReply refused = upload(local, token, 40'000);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(QJsonDocument::fromJson(refused.body)
                  .object()
                  .value("error")
                  .toObject()
                  .value("code")
                  .toString(),
              QStringLiteral("unlinked_receipt_limit"));
    EXPECT_EQ(upload(local, demoToken(local), 40'000).status, 200);

    // An hour after its upload the first is gone, and its room with it.
    local.advanceClock(1800);
    EXPECT_EQ(downloadStatus(local, token, first), 404);
    EXPECT_EQ(downloadStatus(local, token, second), 200);
    const QString third = idOf(upload(local, token, 40'000));
    EXPECT_EQ(downloadStatus(local, token, third), 200);
    EXPECT_TRUE(local.stop());
}

// Past the count bound an upload is refused with the byte bound's very answer, so the client
// shows the member the same message in every language.
TEST_F(RetentionTest, PastTheirNumberUnlinkedReceiptsAreRefusedAsPastTheirBytes)
{
    ServiceProcess local({ QStringLiteral("--max-unlinked-receipts"), QStringLiteral("2"),
                           QStringLiteral("--max-unlinked-receipt-bytes"),
                           QStringLiteral("100000") });
    ASSERT_TRUE(local.isRunning());
    const QString token = demoToken(local);
    const RawReply tooManyBytes = upload(local, token, 100'001);
    EXPECT_EQ(tooManyBytes.status, 429);
    (void)idOf(upload(local, token, 100));
    (void)idOf(upload(local, token, 100));
    const RawReply tooMany = upload(local, token, 100);
    EXPECT_EQ(tooMany.status, tooManyBytes.status);
    EXPECT_EQ(tooMany.body, tooManyBytes.body);
    const APIError shown = APIError::fromErrorAnswer(tooMany.status, tooMany.body);
    const APIError shownForBytes
        = APIError::fromErrorAnswer(tooManyBytes.status, tooManyBytes.body);
    EXPECT_EQ(shown.code(), QStringLiteral("unlinked_receipt_limit"));
    for (const QString &locale : { QStringLiteral("zh-CN"), QStringLiteral("id-ID"),
                                   QStringLiteral("vi-VN"), QStringLiteral("en-US") })
        EXPECT_EQ(shown.friendlyMessage(locale), shownForBytes.friendlyMessage(locale))
            << locale.toStdString();
    EXPECT_TRUE(local.stop());
}

} // namespace
