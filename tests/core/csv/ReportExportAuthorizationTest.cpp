// Who may export a report, over which accounts, and which changes of the reportCompany refuse a
// prepared report export.
#include "csv/ReportExportAuthorization.h"

#include "service/APIError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString kUSD = QStringLiteral("USD");

// Uses the id as the name too and starts every listed currency at a balance of 1000.
Account reportAccount(const QString &id, QList<QString> currencies)
{
    Account a;
    a.id = id;
    a.name = id;
    a.currencies = std::move(currencies);
    for (const QString &c : a.currencies)
        a.balances.insert(c, 1000);
    return a;
}

// Builds the transaction alone and leaves the account's balance as it is. A case that wants both
// to agree must also lower the balance by the 100 of the leg.
LedgerTransaction expense(const QString &id, const QString &accountID, const QString &currency)
{
    LedgerTransaction t;
    t.id = id;
    t.kind = QStringLiteral("expense");
    t.date = QStringLiteral("2026-03-02");
    t.memberID = QStringLiteral("mem_1");
    t.legs = { LedgerLeg{ accountID, currency, -100 } };
    return t;
}

// An admin without a permission list, two USD accounts and one in IDR only.
LedgerSnapshot reportCompany()
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("cmp_1");
    s.company.name = QStringLiteral("Mai Trading");
    s.currentMember.id = QStringLiteral("mem_1");
    s.currentMember.userID = QStringLiteral("usr_1");
    s.currentMember.role = QStringLiteral("admin");
    s.currentMember.active = true;
    // Copies the member as it stands here. Cases that later change currentMember leave this entry
    // of the member list as it was.
    s.members = { s.currentMember };
    // Cases reach these accounts by index: 0 is acc_a, 1 is acc_b and 2 is acc_idr.
    s.accounts = { reportAccount(QStringLiteral("acc_a"), { kUSD, QStringLiteral("IDR") }),
                   reportAccount(QStringLiteral("acc_b"), { kUSD }),
                   reportAccount(QStringLiteral("acc_idr"), { QStringLiteral("IDR") }) };
    Category rent;
    rent.id = QStringLiteral("cat_rent");
    rent.kind = QStringLiteral("expense");
    rent.names = { { QStringLiteral("en-US"), QStringLiteral("Rent") } };
    // Copied from rent and given its own id and name. No transaction names either category.
    Category unused = rent;
    unused.id = QStringLiteral("cat_unused");
    unused.names = { { QStringLiteral("en-US"), QStringLiteral("Unused") } };
    s.categories = { rent, unused };
    s.transactions = { expense(QStringLiteral("t1"), QStringLiteral("acc_a"), kUSD) };
    // The optional must hold a value before the start date can be set through it, here and in the
    // case that moves the date.
    s.financialSettings = FinancialSettings{};
    s.financialSettings->bookkeepingStartDate = QStringLiteral("2026-01-01");
    return s;
}

// These are all the accounts of reportCompany() that hold USD, which is what lets a USD report
// over them claim to cover everything visible.
const QSet<QString> kBoth{ QStringLiteral("acc_a"), QStringLiteral("acc_b") };

// Turns a thrown APIError into a value, with nullopt for work that ran through. Any other
// exception passes on and fails the test.
std::optional<APIError> failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const APIError &error) {
        return error;
    }
    return std::nullopt;
}

struct Refusal
{
    qint64 status;
    const char *code;
};

void expectRefusal(const std::optional<APIError> &error, Refusal expected)
{
    // This ASSERT leaves only this function, not the calling test. It is needed before the lines
    // below, which read the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->status(), expected.status);
    EXPECT_EQ(error->code(), QLatin1String(expected.code));
    // A refusal is told by its status and code alone, so its message has to stay empty.
    EXPECT_TRUE(error->message().isEmpty());
}

// Scope and change refusals carry status 0, while a missing right carries 403. The code is
// therefore needed to tell the first two apart.
constexpr Refusal kScope{ 0, "REPORT_EXPORT_SCOPE_CHANGED" };
constexpr Refusal kForbidden{ 403, "forbidden" };
constexpr Refusal kChanged{ 0, "REPORT_EXPORT_CHANGED" };

// The constructor checks in three steps: an empty currency or account set, then the member's
// access to the chosen accounts, then the claim that they are all the visible ones. Where a case
// breaks two rules, the expected refusal shows which comes first: an inactive member with no
// currency gets kScope, not kForbidden.
TEST(ReportExportAuthorizationTest, BuildingRefusesInTheDocumentedOrder)
{
    struct Case
    {
        const char *name;
        // Left empty when the company is used unchanged; the loop tests for that, since calling an
        // empty std::function throws.
        std::function<void(LedgerSnapshot &)> change;
        QSet<QString> accounts;
        QString currency;
        // Claims that the chosen accounts are all those visible in the currency. With acc_a alone
        // the claim fails because acc_b holds USD too, while the same choice without the claim is
        // accepted.
        bool allVisible;
        std::optional<Refusal> refusal;
    };
    const Case cases[] = {
        // An empty scope is refused before the access check, even for a member without rights.
        { "empty currency",
          [](LedgerSnapshot &s) { s.currentMember.active = false; },
          kBoth,
          {},
          false,
          kScope },
        { "no reportAccount",
          [](LedgerSnapshot &s) { s.currentMember.active = false; },
          {},
          kUSD,
          false,
          kScope },
        { "admin without list", {}, kBoth, kUSD, true, std::nullopt },
        { "employee without list",
          [](LedgerSnapshot &s) { s.currentMember.role = QStringLiteral("employee"); }, kBoth, kUSD,
          false, kForbidden },
        { "list without exportData",
          [](LedgerSnapshot &s) {
              // Once a permission list is present, the admin role no longer suffices: viewCompany
              // without exportData is refused, though an admin with no list at all may export.
              s.currentMember.permissions = { QStringLiteral("viewCompany") };
          },
          kBoth, kUSD, false, kForbidden },
        { "list with both words",
          [](LedgerSnapshot &s) {
              s.currentMember.permissions
                  = { QStringLiteral("viewCompany"), QStringLiteral("exportData") };
          },
          kBoth, kUSD, false, std::nullopt },
        { "pending reportCompany",
          [](LedgerSnapshot &s) { s.company.approvalStatus = QStringLiteral("pending"); }, kBoth,
          kUSD, false, kForbidden },
        { "inactive member", [](LedgerSnapshot &s) { s.currentMember.active = false; }, kBoth, kUSD,
          false, kForbidden },
        { "reportAccount without the currency",
          {},
          { QStringLiteral("acc_idr") },
          kUSD,
          false,
          kForbidden },
        // Access passes (every chosen reportAccount is visible) but the claim of all visible does
        // not.
        { "all-visible claim on a part", {}, { QStringLiteral("acc_a") }, kUSD, true, kScope },
        { "part without the claim", {}, { QStringLiteral("acc_a") }, kUSD, false, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh company, so no change carries over into the next.
        LedgerSnapshot s = reportCompany();
        if (c.change)
            c.change(s);
        // The object is dropped at once; only whether its construction throws matters here.
        const auto error = failureOf(
            [&] { ReportExportAuthorization(s, c.accounts, c.currency, c.allVisible); });
        if (c.refusal)
            expectRefusal(error, *c.refusal);
        else
            EXPECT_FALSE(error.has_value());
    }
}

// validate() compares a later snapshot with the prepared one in a fixed order: company, member and
// user, then rights, then data. The first difference found sets the code, so one snapshot with
// several changes still gets a single, predictable refusal.
TEST(ReportExportAuthorizationTest, ValidationTellsScopeRightsAndDataApart)
{
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        // Selects which of the two prepared authorizations is validated, the one claiming all
        // visible accounts or the one without the claim.
        bool allVisible;
        std::optional<Refusal> refusal;
    };
    const Case cases[] = {
        { "unchanged", {}, true, std::nullopt },
        // Identity is checked first, even when the new reportCompany's data would be identical.
        { "other reportCompany", [](LedgerSnapshot &s) { s.company.id = QStringLiteral("cmp_2"); },
          true, kScope },
        { "other member, rights gone too",
          [](LedgerSnapshot &s) {
              // The inactive member alone would be kForbidden; the changed id is met earlier and
              // makes it kScope.
              s.currentMember.id = QStringLiteral("mem_2");
              s.currentMember.active = false;
          },
          true, kScope },
        { "other user", [](LedgerSnapshot &s) { s.currentMember.userID = QStringLiteral("usr_2"); },
          true, kScope },
        // Rights before data: a lost right reads as forbidden although the data changed too.
        { "right lost",
          [](LedgerSnapshot &s) {
              // The list now lacks exportData, which is a lost right. The new company name alone
              // would give kChanged.
              s.currentMember.permissions = { QStringLiteral("viewCompany") };
              s.company.name = QStringLiteral("Renamed");
          },
          true, kForbidden },
        { "reportAccount left the currency",
          [](LedgerSnapshot &s) { s.accounts[1].currencies = { QStringLiteral("IDR") }; }, false,
          kForbidden },
        { "unused category renamed",
          [](LedgerSnapshot &s) {
              // No transaction uses this category, yet its name is part of the data compared, so
              // renaming it refuses the export.
              s.categories[1].names[QStringLiteral("en-US")] = QStringLiteral("Other");
          },
          false, kChanged },
        { "reportCompany renamed",
          [](LedgerSnapshot &s) { s.company.name = QStringLiteral("New"); }, false, kChanged },
        { "start date moved",
          [](LedgerSnapshot &s) {
              s.financialSettings->bookkeepingStartDate = QStringLiteral("2026-02-01");
          },
          false, kChanged },
        { "other currency on a covered reportAccount changes its balances",
          [](LedgerSnapshot &s) {
              // The report is in USD and this expense in IDR, but acc_a is covered. Its IDR
              // balance falls from 1000 to 900, and the balances of a covered account are compared
              // in every currency.
              s.transactions.append(
                  expense(QStringLiteral("t2"), QStringLiteral("acc_a"), QStringLiteral("IDR")));
              s.accounts[0].balances[QStringLiteral("IDR")] -= 100;
          },
          false, kChanged },
        { "expense outside the report",
          [](LedgerSnapshot &s) {
              // The same expense on acc_idr, which the report does not cover, changes nothing it
              // depends on and is accepted.
              s.transactions.append(
                  expense(QStringLiteral("t3"), QStringLiteral("acc_idr"), QStringLiteral("IDR")));
              s.accounts[2].balances[QStringLiteral("IDR")] -= 100;
          },
          false, std::nullopt },
        { "new USD reportAccount, all visible claimed",
          [](LedgerSnapshot &s) {
              // The covered accounts are the same as before, but they are no longer all the
              // visible USD accounts. During validation this counts as kChanged, whereas building
              // with a false claim gives kScope.
              s.accounts.append(reportAccount(QStringLiteral("acc_c"), { kUSD }));
          },
          true, kChanged },
        { "new USD reportAccount, no claim",
          [](LedgerSnapshot &s) {
              // Without the claim, an account outside the chosen set has no bearing on the report,
              // even in the same currency.
              s.accounts.append(reportAccount(QStringLiteral("acc_c"), { kUSD }));
          },
          false, std::nullopt },
        { "same records in another order",
          [](LedgerSnapshot &s) {
              // Records are compared without regard to their order in the snapshot. The
              // transaction put in front also moves t1 to a later place, and it belongs to an
              // account outside the report.
              std::reverse(s.accounts.begin(), s.accounts.end());
              std::reverse(s.categories.begin(), s.categories.end());
              s.transactions.prepend(
                  expense(QStringLiteral("t0"), QStringLiteral("acc_idr"), QStringLiteral("IDR")));
          },
          true, std::nullopt },
        { "another member renamed, attachments and books changed",
          [](LedgerSnapshot &s) {
              // Adds a second member, an attachment and a capital state, none of which the
              // prepared export depends on.
              Member other;
              other.id = QStringLiteral("mem_9");
              s.members.append(other);
              s.attachments.append(Attachment{ QStringLiteral("att_1"),
                                               std::nullopt,
                                               QStringLiteral("a.pdf"),
                                               QStringLiteral("application/pdf"),
                                               3,
                                               {} });
              s.capital = CapitalState{};
          },
          true, std::nullopt },
    };
    // Both are built from the same company, accounts and currency and differ only in the claim, so
    // different outcomes for the same change come from the claim alone.
    const ReportExportAuthorization prepared(reportCompany(), kBoth, kUSD, true);
    const ReportExportAuthorization preparedPart(reportCompany(), kBoth, kUSD, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerSnapshot s = reportCompany();
        if (c.change)
            c.change(s);
        // The same two objects serve all the cases, so a validation that refuses must leave them
        // fit for the next one.
        const ReportExportAuthorization &authorization = c.allVisible ? prepared : preparedPart;
        const auto error = failureOf([&] { authorization.validate(s); });
        if (c.refusal)
            expectRefusal(error, *c.refusal);
        else
            EXPECT_FALSE(error.has_value()) << error->code().toStdString();
    }
}

} // namespace
