/*
 * Checks the sentences the ledger import page shows: the list of issues, the rule on the start
 * date, the outcome of a run and the word table they draw on. Plans and snapshots are built in
 * memory and the finished text is compared word for word, so a changed translation, separator or
 * placeholder fails here. LedgerImportPageText composes the lines, while LedgerImportCopy looks up
 * a text by key and locale and fills in its arguments.
 */
#include "exchange/LedgerImportPageText.h"
#include "exchange/LedgerImportCopy.h"

#include <gtest/gtest.h>

namespace {

LedgerImportPlan planWithIssues(int count)
{
    LedgerImportPlan plan;
    for (int i = 0; i < count; ++i)
        plan.addIssue(i + 2, LedgerImportIssue::Key::amount);
    return plan;
}

TEST(LedgerImportPageTextTest, ListsAtMostTwelveIssuesThenTheRest)
{
    const QString en = QStringLiteral("en-US");
    // Exactly at the limit no summary line is added. One issue more gives 12 issue lines and a
    // summary, 13 lines in all, and from there on the size stays 13.
    EXPECT_EQ(LedgerImportPageText::issueLines(planWithIssues(12), en).size(), 12);
    const QStringList thirteen = LedgerImportPageText::issueLines(planWithIssues(13), en);
    ASSERT_EQ(thirteen.size(), 13);
    EXPECT_EQ(thirteen.first(),
              QStringLiteral("Line 2: Amount must be a valid number greater than zero."));
    EXPECT_EQ(thirteen.last(), QStringLiteral("1 more issues"));
    // The rest counts every issue of the plan, however many.
    const int many = 100'000;
    // Only the number in the summary grows with the plan: 100000 less the 12 listed leaves 99988,
    // written without group separators.
    const QStringList lines = LedgerImportPageText::issueLines(planWithIssues(many), en);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.last(), QStringLiteral("%1 more issues").arg(many - 12));
}

TEST(LedgerImportPageTextTest, LinePrefixesFollowEachLanguage)
{
    LedgerImportPlan plan;
    plan.addIssue(4, LedgerImportIssue::Key::date);
    struct Case
    {
        const char *locale;
        const char *line;
    } cases[] = {
        { "zh-CN", "第 4 行：日期无效，请使用 YYYY-MM-DD。" },
        { "id-ID", "Baris 4: Tanggal tidak valid; gunakan YYYY-MM-DD." },
        { "vi-VN", "Dòng 4: Ngày không hợp lệ; dùng YYYY-MM-DD." },
        { "en-US", "Line 4: Invalid date; use YYYY-MM-DD." },
    };
    // The expected lines hold characters outside Latin-1 and must be read as UTF-8; the locale
    // names are plain ASCII.
    for (const Case &c : cases)
        EXPECT_EQ(LedgerImportPageText::issueLines(plan, QString::fromLatin1(c.locale)),
                  QStringList{ QString::fromUtf8(c.line) })
            << c.locale;
}

// The first "progress" case shows why insertion must not start over: its first argument is itself
// "%d", and a second search from the beginning would put "%1" in its place and leave the real
// second placeholder unfilled.
TEST(LedgerImportPageTextTest, TextOutsideTheTableIsNeverFormatted)
{
    // A text that is no key stands as it is, placeholders and all.
    EXPECT_EQ(LedgerImportCopy::text(QStringLiteral("%d %@ %1 %n"), QStringLiteral("en-US")),
              QStringLiteral("%d %@ %1 %n"));
    // Arguments are inserted once and never read as a format; missing ones leave the
    // placeholder, surplus ones are dropped.
    EXPECT_EQ(LedgerImportCopy::text(QStringLiteral("progress"), QStringLiteral("en-US"),
                                     { QStringLiteral("%d"), QStringLiteral("%1") }),
              QStringLiteral("%d / %1 records confirmed"));
    // One argument for two placeholders: the first is filled and the second stays visible as "%d".
    EXPECT_EQ(LedgerImportCopy::text(QStringLiteral("progress"), QStringLiteral("en-US"),
                                     { QStringLiteral("1") }),
              QStringLiteral("1 / %d records confirmed"));
    EXPECT_EQ(LedgerImportCopy::text(QStringLiteral("done"), QStringLiteral("en-US"),
                                     { QStringLiteral("2"), QStringLiteral("9") }),
              QStringLiteral("2 records imported successfully."));
}

TEST(LedgerImportPageTextTest, StartRuleNamesTheLockedDateAsStored)
{
    const QString en = QStringLiteral("en-US");
    LedgerSnapshot s;
    const QString open = LedgerImportCopy::text(QStringLiteral("openStart"), en);
    // Three stages of missing data give the same open text: no snapshot, a snapshot without
    // financial settings, and settings without a start date. Each must be handled before the date
    // is read.
    EXPECT_EQ(LedgerImportPageText::startRule(std::nullopt, en), open);
    EXPECT_EQ(LedgerImportPageText::startRule(s, en), open);
    s.financialSettings = FinancialSettings{};
    EXPECT_EQ(LedgerImportPageText::startRule(s, en), open);
    // The date goes into the sentence as the stored string, with no formatting by locale.
    s.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-15");
    EXPECT_EQ(LedgerImportPageText::startRule(s, en),
              QStringLiteral("The confirmed bookkeeping start date is 2024-01-15. Records before "
                             "this locked date cannot be imported."));
}

TEST(LedgerImportPageTextTest, RunOutcomeCountsRecordedRowsAndNamesReplayedLines)
{
    const QString en = QStringLiteral("en-US");
    EXPECT_EQ(LedgerImportPageText::runOutcome(3, {}, std::nullopt, en),
              QStringLiteral("3 records imported successfully."));
    // A given error message selects the "stopped" text, even when nothing was recorded, and is
    // appended at its end.
    EXPECT_EQ(LedgerImportPageText::runOutcome(0, {}, QStringLiteral("Busy."), en),
              QStringLiteral("Import stopped after 0 confirmed records. You can select the same "
                             "file again after fixing the issue; confirmed rows will not be "
                             "duplicated. Busy."));
    EXPECT_EQ(LedgerImportPageText::runOutcome(1, { 2, 5 }, std::nullopt, en),
              QStringLiteral("1 records imported successfully. Already recorded, not recorded "
                             "again: lines 2, 5."));
    // With every row replayed the run still counts as a success of 0 records. The line numbers are
    // joined by the Chinese enumeration comma instead of ", ".
    EXPECT_EQ(LedgerImportPageText::runOutcome(0, { 2, 3 }, std::nullopt, QStringLiteral("zh-CN")),
              QStringLiteral("已成功导入 0 笔。 以下行此前已记账，本次未重复记账：第 2、3 行。"));
}

TEST(LedgerImportPageTextTest, EveryRowHasFourTexts)
{
    const WordTable &table = LedgerImportCopy::table();
    // Walks the table itself, so a new row is covered at once. A text fails both when its pointer
    // is null and when it is empty.
    for (auto it = table.rows().cbegin(); it != table.rows().cend(); ++it) {
        for (const char *text : { it->zh, it->id, it->vi, it->en })
            EXPECT_TRUE(text && *text) << it.key().toStdString();
    }
    // The walk above cannot notice a row that is absent, so these keys are asked for by name. A
    // lookup without a row would return the key, and the page would show it as text.
    for (const char *key : { "title", "purpose", "rules", "incomeExpenseGuide", "transferGuide",
                             "exchangeGuide", "openingGuide", "openStart", "choose", "close",
                             "confirmTitle", "confirmHint", "confirm", "cancel", "tooLarge" })
        EXPECT_TRUE(table.contains(QString::fromLatin1(key))) << key;
    // The product's name stands in every purpose text.
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" })
        EXPECT_TRUE(LedgerImportCopy::text(QStringLiteral("purpose"), QString::fromLatin1(locale))
                        .contains(QStringLiteral("Brinvale")))
            << locale;
}

} // namespace
