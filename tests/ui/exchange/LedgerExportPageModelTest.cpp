/*
 * Checks the rules behind the ledger export page on plain values, with no widget involved.
 * exportCompany builds one small snapshot; the tests derive opening choices from it, narrow,
 * preset or reconcile them, and hand them back for evaluation. The functions that depend on the
 * current day take it as an argument, so the expected dates are fixed. The choices are changed in
 * place by the presets and by reconcileCurrencies, while evaluate returns either a preview or a
 * message telling why there is none. The last test covers the wording of texts and errors by
 * locale.
 */
#include "exchange/LedgerExportPageModel.h"
#include "exchange/LedgerExportCopy.h"
#include "service/APIError.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

using namespace SnapshotBuilders;
namespace Model = LedgerExportPageModel;

namespace {

// Cash (USD), bank (IDR, CNY), a hidden account; records from 2023-04-02 to 2024-11-30 plus a
// record with a malformed day and one of a kind the page never offers.
LedgerSnapshot exportCompany()
{
    // Both the exportData permission and the approved company are needed before an evaluation
    // gives a preview. The evaluation test takes them away one at a time and expects the 403 text
    // each time.
    Member owner = member("m1", "owner");
    owner.permissions = QList<QString>{ "viewCompany", "exportData" };
    LedgerSnapshot s = snapshot(owner);
    s.company.approvalStatus = "approved";
    Account cash = account("cash", { "USD" }, { { "USD", 0 } });
    // The names run against the stored order, cash as "b" before bank as "A", so a list that is
    // not sorted by name fails in DerivedListsAndLaxDays.
    cash.name = "b";
    Account bank = account("bank", { "IDR", "CNY" }, { { "IDR", 0 }, { "CNY", 0 } });
    bank.name = "A";
    s.accounts = { cash, bank };
    s.transactions = {
        record("t1", "expense", "2023-04-02", { leg("cash", "USD", -100) }),
        record("t2", "income", "2024-11-30", { leg("bank", "IDR", 500) }),
        record("t3", "income", "2024-3-9", { leg("bank", "IDR", 500) }),
        record("t4", "mystery", "2024-05-01", { leg("bank", "CNY", 1) }),
    };
    return s;
}

TEST(LedgerExportPageModelTest, OpensOnEverythingTheRecordsCover)
{
    const LedgerSnapshot s = exportCompany();
    // Today lies well after the last record, which shows that the unseeded range ends on the last
    // well-formed record day, 2024-11-30, and is not stretched to today.
    const QDate today(2025, 6, 1);
    const LedgerExportChoices c = Model::initialChoices(s, std::nullopt, today);
    EXPECT_EQ(c.startDate, QDate(2023, 4, 2));
    // The unpadded "2024-3-9" would sort after "2024-11-30" as text; it takes no part.
    EXPECT_EQ(c.endDate, QDate(2024, 11, 30));
    EXPECT_EQ(c.accountIDs, (QSet<QString>{ "cash", "bank" }));
    EXPECT_EQ(c.currencies, (QSet<QString>{ "USD", "IDR", "CNY" }));
    // The kinds come from the records, less those the page does not offer: t4's "mystery" is
    // missing here.
    EXPECT_EQ(c.kinds, (QSet<QString>{ "expense", "income" }));
    EXPECT_FALSE(c.includesReceiptIndex);

    // Without records there is no first or last day to take, so both ends fall back to today and
    // no kind is chosen. A missing snapshot gives the same dates.
    LedgerSnapshot empty = s;
    empty.transactions.clear();
    const LedgerExportChoices none = Model::initialChoices(empty, std::nullopt, today);
    EXPECT_EQ(none.startDate, today);
    EXPECT_EQ(none.endDate, today);
    EXPECT_TRUE(none.kinds.isEmpty());
    const LedgerExportChoices noSnapshot = Model::initialChoices(std::nullopt, std::nullopt, today);
    EXPECT_TRUE(noSnapshot.accountIDs.isEmpty());
    EXPECT_EQ(noSnapshot.startDate, today);
}

TEST(LedgerExportPageModelTest, SeedsFromTheLedgersMonthOrRange)
{
    // Today falls inside May 2024, so the month cases lie before, in and after the current month.
    // A past month is taken whole, the current one stops at today, the 10th, and a future one
    // shrinks to its first day, because ending at today would put the end before the start.
    const QDate today(2024, 5, 10);
    struct Case
    {
        const char *name;
        LedgerMonth month;
        // A set range wins over the month and is passed on as it is, even reversed: 2024-02-09 to
        // 2024-01-01 is not swapped here but refused later by evaluate with the invalidRange text.
        std::optional<LedgerDateRange> range;
        const char *start;
        const char *end;
    } cases[] = {
        { "past month", { 2024, 3 }, std::nullopt, "2024-03-01", "2024-03-31" },
        { "current month", { 2024, 5 }, std::nullopt, "2024-05-01", "2024-05-10" },
        { "future month", { 2024, 7 }, std::nullopt, "2024-07-01", "2024-07-01" },
        { "range",
          { 2024, 5 },
          LedgerDateRange{ "2024-02-09", "2024-01-01" },
          "2024-02-09",
          "2024-01-01" },
    };
    for (const Case &c : cases) {
        LedgerBrowseState state;
        state.month = c.month;
        state.dateRange = c.range;
        state.accountID = "bank";
        const LedgerExportSeed seed = LedgerExportSeed::ledger(state, today);
        EXPECT_EQ(seed.startDate, QString::fromLatin1(c.start)) << c.name;
        EXPECT_EQ(seed.endDate, QString::fromLatin1(c.end)) << c.name;
        EXPECT_EQ(seed.accountID, QStringLiteral("bank"));
    }

    // A hidden account stays chosen; nothing is derived from it.
    LedgerExportSeed hidden;
    hidden.accountID = "secret";
    const LedgerExportChoices c = Model::initialChoices(exportCompany(), hidden, today);
    // No account of the snapshot has this id. Keeping it, instead of falling back to all accounts,
    // lets evaluate answer with the 403 text rather than widen the scope unasked.
    EXPECT_EQ(c.accountIDs, QSet<QString>{ "secret" });
    EXPECT_TRUE(c.currencies.isEmpty());
    EXPECT_TRUE(c.kinds.isEmpty());
    // A seeded currency stays even when the account lacks it.
    LedgerExportSeed foreign;
    foreign.accountID = "cash";
    foreign.currency = "EUR";
    // The seeded EUR replaces the USD that would be derived from the cash account; the two are not
    // merged.
    EXPECT_EQ(Model::initialChoices(exportCompany(), foreign, today).currencies,
              QSet<QString>{ "EUR" });
}

TEST(LedgerExportPageModelTest, DerivedListsAndLaxDays)
{
    const LedgerSnapshot s = exportCompany();
    const QList<Account> visible = Model::visibleAccounts(s);
    ASSERT_EQ(visible.size(), 2);
    EXPECT_EQ(visible[0].name, QStringLiteral("A"));
    // Sorted by code, whatever order the accounts and their currencies are stored in.
    EXPECT_EQ(Model::availableCurrencies(s, { "cash", "bank" }),
              (QList<QString>{ "CNY", "IDR", "USD" }));
    // The page's own order of kinds: neither alphabetical nor that of the records, where the
    // expense t1 comes first.
    EXPECT_EQ(Model::availableKinds(s), (QList<QString>{ "income", "expense" }));

    // The parser skips empty parts, ignores what follows the third part and needs at least three.
    // It is laxer than the check on record days: "2024-3-5" is read here, while the record of
    // "2024-3-9" takes no part in the opening range. A day that parses is therefore not yet a
    // well-formed stored day.
    struct Case
    {
        const char *text;
        std::optional<QDate> date;
    } cases[] = {
        { "2024-03-05", QDate(2024, 3, 5) },  { "2024-3-5", QDate(2024, 3, 5) },
        { "2024--03-05", QDate(2024, 3, 5) }, { "2024-03-05-x", QDate(2024, 3, 5) },
        { "2024-03", std::nullopt },          { "", std::nullopt },
        { "2023-02-29", QDate(2023, 3, 1) }, // the calendar rolls an overflowing day on
    };
    for (const Case &c : cases)
        EXPECT_EQ(Model::date(QString::fromLatin1(c.text)), c.date) << c.text;
    EXPECT_EQ(Model::dayID(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
}

TEST(LedgerExportPageModelTest, AccountChangesReconcileTheCurrencies)
{
    LedgerSnapshot s = exportCompany();
    // The base snapshot has no account with a single currency other than USD; this one gives the
    // case where exactly one different currency is on offer.
    s.accounts.append(account("idr", { "IDR" }, {}));
    LedgerExportChoices c;
    c.accountIDs = { "cash", "idr" };
    c.currencies = { "USD" };
    // Leaving only an IDR account: the one offered currency is taken.
    c.accountIDs = { "idr" };
    // Reconciling reads the account choice already changed, so it has to run after accountIDs is
    // set. It drops currencies the chosen accounts lack; if none is left and exactly one is
    // offered, that one is taken. Here USD goes and IDR comes in.
    Model::reconcileCurrencies(c, s);
    EXPECT_EQ(c.currencies, QSet<QString>{ "IDR" });
    // Leaving an account of two currencies: the choice stays empty.
    c.currencies = { "USD" };
    c.accountIDs = { "bank" };
    // USD is dropped again, but bank offers both IDR and CNY, and no guess is made between them.
    Model::reconcileCurrencies(c, s);
    EXPECT_TRUE(c.currencies.isEmpty());
    // Adding an account never adds its currencies.
    c.currencies = { "CNY" };
    c.accountIDs = { "bank", "cash" };
    Model::reconcileCurrencies(c, s);
    EXPECT_EQ(c.currencies, QSet<QString>{ "CNY" });
    c.accountIDs.clear();
    // With no account chosen nothing is offered, so even the CNY kept a moment ago is dropped.
    Model::reconcileCurrencies(c, s);
    EXPECT_TRUE(c.currencies.isEmpty());
}

TEST(LedgerExportPageModelTest, PresetsSetOnlyTheDates)
{
    const LedgerSnapshot s = exportCompany();
    LedgerExportChoices c = Model::initialChoices(s, std::nullopt, QDate(2025, 1, 31));
    // Narrowed on purpose: a preset that rebuilt the choices from the snapshot would bring
    // "expense" back and fail the last check.
    c.kinds = { "income" };
    Model::selectThisMonth(c, QDate(2025, 1, 31));
    EXPECT_EQ(c.startDate, QDate(2025, 1, 1));
    EXPECT_EQ(c.endDate, QDate(2025, 1, 31));
    // The year, like the month, ends at the given day and not on its last day, so the end moves
    // back from the 31st to the 15th.
    Model::selectThisYear(c, QDate(2025, 1, 15));
    EXPECT_EQ(c.startDate, QDate(2025, 1, 1));
    EXPECT_EQ(c.endDate, QDate(2025, 1, 15));
    // The whole history is the span of the records, the same as on opening; today does not extend
    // it.
    Model::selectAllHistory(c, s, QDate(2025, 1, 15));
    EXPECT_EQ(c.startDate, QDate(2023, 4, 2));
    EXPECT_EQ(c.endDate, QDate(2024, 11, 30));
    EXPECT_EQ(c.kinds, QSet<QString>{ "income" });
}

TEST(LedgerExportPageModelTest, EvaluationTellsWhyNoExportCanBeMade)
{
    const QString en = QStringLiteral("en-US");
    const LedgerSnapshot s = exportCompany();
    const LedgerExportChoices all = Model::initialChoices(s, std::nullopt, QDate(2025, 1, 1));

    const LedgerExportEvaluation fine = Model::evaluate(all, s, en);
    ASSERT_TRUE(fine.preview);
    // Two of the four records count: t3 has a malformed day and t4 a kind that is not among the
    // choices.
    EXPECT_EQ(fine.preview->transactionCount, 2);
    // CNY is listed although its one record, t4, is not counted: the preview names the chosen
    // currencies, not those found in the counted records.
    EXPECT_EQ(fine.preview->currencies, (QList<QString>{ "CNY", "IDR", "USD" }));
    EXPECT_TRUE(fine.canExport());

    LedgerExportChoices nothing = all;
    nothing.startDate = nothing.endDate = QDate(2020, 1, 1);
    // A valid choice that matches nothing is not a refusal. The preview is present, and the count
    // of 0 alone blocks the export.
    const LedgerExportEvaluation zero = Model::evaluate(nothing, s, en);
    ASSERT_TRUE(zero.preview); // the figures show, with 0 records
    EXPECT_EQ(zero.transactionCount(), 0);
    EXPECT_FALSE(zero.canExport());

    LedgerSnapshot lost = s;
    lost.currentMember.permissions = QList<QString>{ "viewCompany" };
    LedgerSnapshot pending = s;
    pending.company.approvalStatus = "pending";
    LedgerExportChoices hidden = all;
    hidden.accountIDs = { "secret" }; // a seeded account the member may not view
    LedgerExportChoices reversed = all;
    std::swap(reversed.startDate, reversed.endDate);
    LedgerExportChoices noKinds = all;
    noKinds.kinds.clear();

    // Each case must give no preview and its own message. A lost right, a pending company and an
    // account out of view all share the 403 text, so the message does not tell them apart.
    struct Case
    {
        const char *name;
        LedgerExportChoices choices;
        std::optional<LedgerSnapshot> snapshot;
        QString message;
    } cases[] = {
        { "reversed range", reversed, s, LedgerExportCopy::text("invalidRange", en) },
        { "no kind", noKinds, s, LedgerExportCopy::text("emptySelection", en) },
        { "no snapshot", all, std::nullopt, LedgerExportCopy::text("noRecords", en) },
        { "lost right", all, lost, APIError(403, "forbidden").friendlyMessage(en) },
        { "company pending", all, pending, APIError(403, "forbidden").friendlyMessage(en) },
        { "hidden account", hidden, s, APIError(403, "forbidden").friendlyMessage(en) },
    };
    for (const Case &c : cases) {
        const LedgerExportEvaluation e = Model::evaluate(c.choices, c.snapshot, en);
        EXPECT_FALSE(e.preview) << c.name;
        EXPECT_EQ(e.validationMessage, c.message) << c.name;
        // The case without a snapshot is left out because noRecords is the very text it expects.
        if (c.snapshot) {
            EXPECT_NE(e.validationMessage, LedgerExportCopy::text("noRecords", en))
                << c.name << " must not claim an empty scope";
        }
    }
}

TEST(LedgerExportPageModelTest, WordsAndErrorsByLocale)
{
    EXPECT_EQ(LedgerExportCopy::text("title", "id-ID"), QStringLiteral("Ekspor rincian buku kas"));
    // A locale outside the supported languages falls back to the Chinese text, not to English.
    EXPECT_EQ(LedgerExportCopy::text("title", "fr-FR"), QStringLiteral("导出账本明细"));
    EXPECT_EQ(LedgerExportCopy::text("title", "zh-Hant"), QStringLiteral("导出账本明细"));
    // An unknown key comes back as itself, so a missing text shows up as its key.
    EXPECT_EQ(LedgerExportCopy::text("nope", "en-US"), QStringLiteral("nope"));
    EXPECT_EQ(LedgerExportCopy::error(
                  std::make_exception_ptr(APIError(0, "LEDGER_EXPORT_SCOPE_CHANGED")), "en-US"),
              QStringLiteral("The company, identity, or export scope changed. Reopen the export "
                             "sheet."));
    EXPECT_EQ(LedgerExportCopy::error(std::make_exception_ptr(APIError(0, "LEDGER_EXPORT_CHANGED")),
                                      "en-US"),
              LedgerExportCopy::text("changed", "en-US"));
    // An exception that is no APIError gets the general failure text; its own wording, "disk",
    // does not reach the user.
    EXPECT_EQ(LedgerExportCopy::error(std::make_exception_ptr(std::runtime_error("disk")), "en-US"),
              LedgerExportCopy::text("failed", "en-US"));
    // API codes without an export text of their own keep the general message of APIError.
    EXPECT_EQ(LedgerExportCopy::error(std::make_exception_ptr(APIError(0, "BUSY")), "en-US"),
              APIError(0, "BUSY").friendlyMessage("en-US"));
}

} // namespace
