// The read-only rows shown in place of the fields while a command is held.
#include "CapitalFormFixture.h"

using namespace CapitalFormFixtureData;

namespace {

QList<QString> labelsOf(const QList<CapitalSummaryRow> &rows)
{
    QList<QString> out;
    for (const CapitalSummaryRow &row : rows)
        out.append(row.label);
    return out;
}

} // namespace

TEST_F(CapitalFormTest, HeldContributionNamesPersonAmountAndAccount)
{
    const auto model = form(formRoute(CapitalAction::kContribute));
    model->state().amount = QStringLiteral("12.5");
    const CapitalCommand command = model->makeCommand();
    QList<CapitalSummaryRow> rows = model->heldSummary(command);
    EXPECT_EQ(labelsOf(rows),
              (QList<QString>{ "Person", "Currency", "Amount", "Fund account",
                               "Original request's bookkeeping date" }));
    EXPECT_EQ(rows[0].value, QStringLiteral("Ana"));
    EXPECT_EQ(rows[2].value, Money::format(1250, "CNY", "en-US"));
    EXPECT_EQ(rows[3].value, QStringLiteral("Account a1"));

    // Archived but still usable: its name and the inactive mark.
    LedgerSnapshot s = capitalSnapshot();
    s.accounts[0].archived = true;
    setSnapshot(s);
    EXPECT_EQ(model->heldSummary(command)[3].value, QStringLiteral("Account a1 · Inactive"));
    // No longer usable: the account stays unnamed, in words about the account.
    (*s.currentMember.accountGrants)[0].actions = { "view" };
    setSnapshot(s);
    EXPECT_EQ(model->heldSummary(command)[3].value,
              QStringLiteral("You cannot currently view the original fund account"));
    // A participant no longer captured: the name draft.
    model->state().capturedPeople.clear();
    model->state().name = QStringLiteral("draft");
    EXPECT_EQ(model->heldSummary(command)[0].value, QStringLiteral("draft"));
}

TEST_F(CapitalFormTest, HeldRowsOfTheOtherActions)
{
    // Renaming: the captured name, then the new one.
    auto model = form(formRoute(CapitalAction::kSetParticipant, "p1"));
    model->state().name = QStringLiteral("Ana Maria");
    QList<CapitalSummaryRow> rows = model->heldSummary(model->makeCommand());
    EXPECT_EQ(labelsOf(rows),
              (QList<QString>{ "Person", "Person", "Original request's bookkeeping date" }));
    EXPECT_EQ(rows[0].value, QStringLiteral("Ana"));
    EXPECT_EQ(rows[1].value, QStringLiteral("Ana Maria"));

    // Ownership lines as percentages with a point.
    model = form(formRoute(CapitalAction::kSetOwnership));
    model->state().ratios = { { "p1", "33.33" }, { "p2", "66.67" } };
    rows = model->heldSummary(model->makeCommand());
    EXPECT_EQ(rows[0].value, QStringLiteral("33.33%"));
    EXPECT_EQ(rows[1].value, QStringLiteral("66.67%"));

    // A reversal without a note shows a dash as its reason.
    model = form(formRoute(CapitalAction::kReverse));
    model->state().note = QStringLiteral("wrong person");
    CapitalCommand reverse = model->makeCommand();
    reverse.note.reset();
    model->state().correctionPreview
        = CapitalCorrectionPreview(reverse, snapshot().capital->contributions[0]);
    rows = model->heldSummary(reverse);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[4].label, QStringLiteral("Reversal reason"));
    EXPECT_EQ(rows[4].value, QStringLiteral("—"));

    // A copy without a captured version: only the request date.
    model = form(formRoute(CapitalAction::kCopyOwnership));
    model->state().ownershipPreview.reset();
    CapitalCommand copy;
    copy.action = CapitalAction::kCopyOwnership;
    copy.date = QStringLiteral("2026-03-10");
    EXPECT_EQ(model->heldSummary(copy).size(), 1);
    EXPECT_EQ(CapitalActionFormModel::percentText(1), QStringLiteral("0.01%"));
    EXPECT_EQ(CapitalActionFormModel::percentText(10000), QStringLiteral("100.00%"));
}
