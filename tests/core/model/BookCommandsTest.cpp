#include "model/CapitalCommand.h"
#include "model/CapitalModuleTab.h"
#include "model/DividendCommand.h"
#include "model/FinancialSettingsCommand.h"
#include "model/JsonCodec.h"

#include <gtest/gtest.h>

namespace {

const QString kCommandKey = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

TEST(BookCommandsTest, CommandsWriteExactlyTheFieldsTheirActionCarries)
{
    FinancialSettingsCommand configure{ "configure", 4, kCommandKey, true, false };
    FinancialSettingsCommand initialize{ "initialize", 5, kCommandKey };
    initialize.bookkeepingStartDate = "2025-01-01";
    initialize.initializationMode = "fromExisting";

    CapitalCommand copyOwnership{ "copyOwnershipToDividends", 7, "2025-03-01", kCommandKey };
    CapitalCommand contribute{ "contribute", 7, "2025-03-01", kCommandKey };
    contribute.participantID = "cp_1";
    contribute.currency = "USD";
    contribute.amountMinor = 150000;
    contribute.accountID = "acc_1";
    contribute.note = "";
    contribute.attachmentIDs = QList<QString>{};
    CapitalCommand newParticipant{ "setParticipant", 7, "2025-03-01", kCommandKey };
    newParticipant.name = "Rina";
    newParticipant.archived = false;
    CapitalCommand ownership{ "setOwnership", 7, "2025-03-01", kCommandKey };
    ownership.ownership = QList<CapitalOwnershipLine>{ { "cp_1", "A", 3334 },
                                                       { "cp_2", "B", 3333 },
                                                       { "cp_3", "C", 3333 } };
    CapitalCommand baseline{ "setBaseline", 7, "2025-03-01", kCommandKey };
    baseline.currency = "USD";
    baseline.throughDate = "2024-12-31";
    baseline.entries = QList<CapitalAmountLine>{ { "cp_1", "A", 0 } };

    DividendCommand bare{ "setVisibility", 2, "2025-03-01", kCommandKey };
    DividendCommand advance{ "advance", 2, "2025-03-01", kCommandKey };
    advance.currency = "IDR";
    advance.participantID = "dp_1";
    advance.accountID = "acc_1";
    advance.amountMinor = 9000000000000;
    advance.note = "";
    advance.attachmentIDs = QList<QString>{};
    DividendCommand allocate{ "allocate", 2, "2025-03-01", kCommandKey };
    allocate.currency = "USD";
    allocate.period = "FY2024";
    allocate.shares = QList<DividendShare>{ { "dp_1", 1250 }, { "dp_2", 8750 } };
    allocate.amountMinor = 100;
    DividendCommand participant{ "setParticipant", 2, "2025-03-01", kCommandKey };
    participant.name = "Rina";
    participant.ratioBps = 0;
    participant.archived = true;

    const std::pair<QByteArray, QByteArray> cases[] = {
        { Json::encode(configure),
          R"({"action":"configure","expectedRevision":4,"idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","contributionsEnabled":true,"dividendsEnabled":false})" },
        { Json::encode(initialize),
          R"({"action":"initialize","expectedRevision":5,"idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","bookkeepingStartDate":"2025-01-01","initializationMode":"fromExisting"})" },
        { Json::encode(copyOwnership),
          R"({"action":"copyOwnershipToDividends","expectedRevision":7,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})" },
        { Json::encode(contribute),
          R"({"action":"contribute","expectedRevision":7,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","participantID":"cp_1","currency":"USD","amountMinor":150000,"accountID":"acc_1","note":"","attachmentIDs":[]})" },
        { Json::encode(newParticipant),
          R"({"action":"setParticipant","expectedRevision":7,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"Rina","archived":false})" },
        { Json::encode(ownership),
          R"({"action":"setOwnership","expectedRevision":7,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","ownership":[{"participantID":"cp_1","participantName":"A","ownershipBps":3334},{"participantID":"cp_2","participantName":"B","ownershipBps":3333},{"participantID":"cp_3","participantName":"C","ownershipBps":3333}]})" },
        { Json::encode(baseline),
          R"({"action":"setBaseline","expectedRevision":7,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","currency":"USD","throughDate":"2024-12-31","entries":[{"participantID":"cp_1","participantName":"A","amountMinor":0}]})" },
        { Json::encode(bare),
          R"({"action":"setVisibility","expectedRevision":2,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})" },
        { Json::encode(advance),
          R"({"action":"advance","expectedRevision":2,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","participantID":"dp_1","currency":"IDR","amountMinor":9000000000000,"accountID":"acc_1","note":"","attachmentIDs":[]})" },
        { Json::encode(allocate),
          R"({"action":"allocate","expectedRevision":2,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","period":"FY2024","currency":"USD","amountMinor":100,"shares":[{"participantID":"dp_1","ratioBps":1250},{"participantID":"dp_2","ratioBps":8750}]})" },
        { Json::encode(participant),
          R"({"action":"setParticipant","expectedRevision":2,"date":"2025-03-01","idempotencyKey":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"Rina","ratioBps":0,"archived":true})" },
    };
    for (const auto &[written, expected] : cases)
        EXPECT_EQ(written, expected);

    EXPECT_EQ(Json::decode<CapitalCommand>(Json::encode(contribute)), contribute);
    EXPECT_EQ(Json::decode<DividendCommand>(Json::encode(allocate)), allocate);
    EXPECT_EQ(Json::decode<FinancialSettingsCommand>(Json::encode(initialize)), initialize);
}

TEST(BookCommandsTest, CommandsNeedTheirFirstFieldsAndCompareEveryField)
{
    EXPECT_THROW(
        Json::decode<FinancialSettingsCommand>(R"({"action":"configure","expectedRevision":1})"),
        Json::DecodeError);
    EXPECT_THROW(Json::decode<DividendCommand>(
                     R"({"action":"pay","expectedRevision":1,"idempotencyKey":"k"})"),
                 Json::DecodeError);
    DividendCommand a{ "pay", 1, "2025-03-01", kCommandKey };
    DividendCommand b = a;
    EXPECT_EQ(a, b);
    b.idempotencyKey = kCommandKey.toLower();
    EXPECT_NE(a, b);
}

TEST(BookCommandsTest, CapitalTabsTravelAsTheirExactText)
{
    EXPECT_EQ(capitalModuleTabFromText("overview"), CapitalModuleTab::overview);
    EXPECT_EQ(capitalModuleTabFromText("dividends"), CapitalModuleTab::dividends);
    EXPECT_FALSE(capitalModuleTabFromText("Overview"));
    EXPECT_FALSE(capitalModuleTabFromText(""));
    const QList<CapitalModuleTab> tabs{ CapitalModuleTab::contributions,
                                        CapitalModuleTab::overview };
    EXPECT_EQ(Json::encode(tabs), R"(["contributions","overview"])");
    EXPECT_EQ(Json::decode<QList<CapitalModuleTab>>(R"(["contributions","overview"])"), tabs);
    EXPECT_THROW(Json::decode<QList<CapitalModuleTab>>(R"(["Overview"])"), Json::DecodeError);
}

} // namespace
