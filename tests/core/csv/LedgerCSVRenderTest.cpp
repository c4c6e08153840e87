#include "csv/LedgerCSV.h"

#include "CsvTestData.h"
#include "Golden.h"

#include <gtest/gtest.h>

using namespace CsvTestData;

namespace {

// The cells of each data row, parsed back from the simple rows these tests produce (no line
// breaks inside cells).
QList<QStringList> dataRows(const QString &text)
{
    QList<QStringList> rows;
    QStringList lines = text.mid(1).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the final CR LF
    lines.removeFirst(); // header
    for (const QString &line : lines) {
        QStringList cells = line.mid(1, line.size() - 2).split(QStringLiteral("\",\""));
        for (QString &cell : cells)
            cell.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        rows.append(cells);
    }
    return rows;
}

enum Column {
    kID = 0,
    kAccount = 3,
    kAmount = 5,
    kCategory = 7,
    kMember = 8,
    kNote = 9,
    kOriginal = 12,
    kExternal = 13,
    kDistribution = 16,
    kCapital = 19,
    kReceiptCount = 20,
    kReceiptNames = 21,
};

TEST(LedgerCSVRenderTest, WholeCompanyMatchesGoldenFileInEveryLanguage)
{
    const struct
    {
        const char *locale;
        bool receipts;
        const char *file;
    } cases[] = {
        { "en-US", true, "ledger-en-US-receipts.csv" },
        { "zh-CN", false, "ledger-zh-CN.csv" },
        { "id-ID", false, "ledger-id-ID.csv" },
        { "vi_VN", false, "ledger-vi-VN.csv" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        expectGolden(LedgerCSV::render(company(), QString(c.locale), { c.receipts }), c.file);
    }
}

TEST(LedgerCSVRenderTest, MemberWithOneGrantSeesOnlyTheirLegsAndNoDetailOfPartialRecords)
{
    expectGolden(LedgerCSV::render(companyAsClerk(), std::nullopt, { true }),
                 "ledger-clerk-receipts.csv");

    const QList<QStringList> rows
        = dataRows(LedgerCSV::render(companyAsClerk(), std::nullopt, { true }));
    // The transfer to the bank shows only its cash leg, without detail; the refund's original
    // (the exchange from the hidden Tokyo account) is not visible, so its category goes too.
    QStringList ids;
    for (const QStringList &row : rows)
        ids << row[kID];
    EXPECT_EQ(ids, (QStringList{ "tx_01", "tx_03", "tx_04", "tx_05", "tx_06" }));
    const QStringList &transfer = rows[1];
    EXPECT_EQ(transfer[kAccount], "Cash box");
    EXPECT_EQ(transfer[kReceiptCount], "0");
    const QStringList &exchange = rows[2];
    EXPECT_EQ(exchange[kNote], "");
    const QStringList &refund = rows[4];
    EXPECT_EQ(refund[kCategory], "");
    EXPECT_EQ(refund[kOriginal], "");
    EXPECT_EQ(refund[kExternal], "'+62 811"); // complete: its own detail stays
    EXPECT_EQ(refund[kCapital], "cap_1");
    // Without a view of the company the member column names only the member themself.
    EXPECT_EQ(rows[0][kMember], "");
    EXPECT_EQ(rows[1][kMember], "");
}

TEST(LedgerCSVRenderTest, RecordsWithoutAnyVisibleLegGiveTheHeaderAlone)
{
    const QString header20 = LedgerCSV::render(LedgerSnapshot{}, std::nullopt, {});
    EXPECT_TRUE(header20.startsWith(QChar(0xFEFF) + QStringLiteral("\"transaction_id\",\"date\"")));
    EXPECT_TRUE(header20.endsWith(QStringLiteral("\"capital_contribution_id\"\r\n")));
    EXPECT_EQ(header20.count(QStringLiteral("\r\n")), 1);
    EXPECT_EQ(header20.count(QLatin1Char(',')), 19);
    const QString header22 = LedgerCSV::render(LedgerSnapshot{}, std::nullopt, { true });
    EXPECT_EQ(header22.count(QLatin1Char(',')), 21);
    EXPECT_TRUE(header22.endsWith(QStringLiteral("\"receipt_count\",\"receipt_names\"\r\n")));

    LedgerSnapshot inactive = company();
    inactive.currentMember.active = false;
    EXPECT_EQ(LedgerCSV::render(inactive, std::nullopt, {}), header20);
}

TEST(LedgerCSVRenderTest, LegInCurrencyItsAccountNoLongerListsIsHiddenAndMakesRecordPartial)
{
    LedgerSnapshot s = company();
    s.accounts[0].currencies = { "USD" }; // the cash box dropped CNY
    const QList<QStringList> rows = dataRows(LedgerCSV::render(s, QString("en-US"), { true }));
    QStringList ids;
    for (const QStringList &row : rows)
        ids << row[kID];
    // The exchange keeps its Tokyo leg only; the CNY refund disappears.
    EXPECT_EQ(ids, (QStringList{ "tx_01", "tx_02", "tx_03", "tx_03", "tx_04", "tx_05" }));
    EXPECT_EQ(rows[4][kAccount], "Tokyo");
    EXPECT_EQ(rows[4][kNote], "");
}

TEST(LedgerCSVRenderTest, CompleteRecordWithHiddenOriginalKeepsItsOwnDetail)
{
    LedgerSnapshot s = company();
    s.transactions[5].legs = { leg("acc_cash", "USD", -5) };
    s.transactions[5].attachmentIDs = { "att_1" };
    s.transactions[3].legs = { leg("acc_nowhere", "USD", 1) }; // the original, now invisible
    const QList<QStringList> rows = dataRows(LedgerCSV::render(s, QString("en-US"), { true }));
    const QStringList &refund = rows.last();
    ASSERT_EQ(refund[kID], "tx_06");
    EXPECT_EQ(refund[kCategory], "");
    EXPECT_EQ(refund[kOriginal], "");
    EXPECT_EQ(refund[kDistribution], "payment");
    EXPECT_EQ(refund[kAmount], "'-0.05");
    EXPECT_EQ(refund[kReceiptCount], "1");
    EXPECT_EQ(refund[kReceiptNames], "receipt b.jpg");
}

TEST(LedgerCSVRenderTest, CellsLongerThanTheRoomSetAsideAreWrittenWhole)
{
    // The file sets room aside per record; cells far beyond it (every character a quote to
    // double) must still come out whole, with every row around them unchanged.
    const LedgerSnapshot plain = company();
    const QString plainText = LedgerCSV::render(plain, QString("en-US"), { true });
    const QString plainNote = LedgerCSV::escaped(plain.transactions[0].note);
    ASSERT_EQ(plainText.count(plainNote), 1);
    for (const qsizetype length : { 300, 5'000, 200'000 }) {
        SCOPED_TRACE(length);
        LedgerSnapshot s = company();
        s.transactions[0].note = QStringLiteral("\"x").repeated(length / 2);
        QString expected = plainText;
        expected.replace(plainNote, LedgerCSV::escaped(s.transactions[0].note));
        EXPECT_EQ(LedgerCSV::render(s, QString("en-US"), { true }), expected);
    }
}

TEST(LedgerCSVRenderTest, LocaleFallsBackToTheMembersOwnAndFirstDuplicateWins)
{
    LedgerSnapshot s = company();
    s.currentMember.locale = "id";
    s.accounts.append(account("acc_cash", "Second cash", { "USD" }));
    s.categories.append(category("cat_meals", "expense", { { "id-ID", "Lain" } }));
    const QList<QStringList> rows = dataRows(LedgerCSV::render(s, std::nullopt, {}));
    EXPECT_EQ(rows[0][kCategory], "Makan");
    EXPECT_EQ(rows[0][kAccount], "Cash box");
    // Unknown languages read as Chinese.
    const QList<QStringList> chinese = dataRows(LedgerCSV::render(s, QString("fr-FR"), {}));
    EXPECT_EQ(chinese[0][kCategory], "餐饮");
}

} // namespace
