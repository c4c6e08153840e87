// Turning the drafts into one command per action, and what is refused.
#include "CapitalFormFixture.h"

#include "model/CapitalError.h"

using namespace CapitalFormFixtureData;

// Each block asks form() for another model and reads the command it builds, so drafts typed for
// one action do not reach the next. Fields of other actions must be unset, not merely empty, which
// is why the optional ones are tested as truth values.
TEST_F(CapitalFormTest, EachActionSendsItsOwnFields)
{
    // Contribution: the drafts as they stand, receipts as a list, an empty note as a text.
    auto model = form(formRoute(CapitalAction::kContribute));
    // The grouping comma is accepted and the missing decimal is filled: "1,234.5" is 1234.50 in
    // CNY, so 123450 minor units.
    model->state().amount = QStringLiteral("1,234.5");
    CapitalCommand c = model->makeCommand();
    EXPECT_EQ(c.action, CapitalAction::kContribute);
    // Nothing in this test sets the revision or the day; both come from what the form captured
    // when it was opened.
    EXPECT_EQ(c.expectedRevision, 7);
    EXPECT_EQ(c.date, QStringLiteral("2026-03-10"));
    EXPECT_EQ(c.amountMinor, 123450);
    EXPECT_EQ(c.participantID, QStringLiteral("p1"));
    EXPECT_EQ(c.accountID, QStringLiteral("a1"));
    EXPECT_EQ(c.currency, QStringLiteral("CNY"));
    // The note is optional, so this fails when it is unset: an empty note still has to be sent.
    EXPECT_EQ(c.note, QString());
    EXPECT_EQ(c.attachmentIDs, QList<QString>{});
    EXPECT_FALSE(c.name || c.entries || c.ownership || c.contributionID);
    // A key equal to its own upper-case form holds no lower-case hex digit. The next line then
    // requires it to parse, since QUuid::fromString gives a null id for malformed text.
    EXPECT_EQ(c.idempotencyKey, c.idempotencyKey.toUpper());
    EXPECT_FALSE(QUuid::fromString(c.idempotencyKey).isNull());
    // A second build of the same drafts differs only in its key.
    CapitalCommand again = model->makeCommand();
    EXPECT_NE(again.idempotencyKey, c.idempotencyKey);
    // With the key copied over, one comparison of the whole command covers every remaining field.
    again.idempotencyKey = c.idempotencyKey;
    EXPECT_EQ(again, c);

    // Reversal: the reason as typed, the route's contribution.
    model = form(formRoute(CapitalAction::kReverse));
    // A reason keeps its surrounding spaces, unlike a participant's name, which is trimmed further
    // down.
    model->state().note = QStringLiteral("  typo  ");
    c = model->makeCommand();
    EXPECT_EQ(c.contributionID, QStringLiteral("k1"));
    EXPECT_EQ(c.note, QStringLiteral("  typo  "));
    EXPECT_FALSE(c.amountMinor || c.currency || c.participantID);

    // New participant: trimmed name, no id, no link, archived always sent.
    model = form(formRoute(CapitalAction::kSetParticipant));
    model->state().name = QStringLiteral("  Dewi \n");
    c = model->makeCommand();
    EXPECT_EQ(c.name, QStringLiteral("Dewi"));
    EXPECT_FALSE(c.participantID || c.memberID);
    EXPECT_EQ(c.archived, false);

    // Baseline: every captured participant, archived ones too; an untouched text counts 0.
    model = form(formRoute(CapitalAction::kSetBaseline));
    // Only p1 has a text, and "10" becomes 1000 minor units. The other two participants have no
    // entry in the map and count 0, which is not the same as an entry holding an empty text: that
    // one is refused.
    model->state().amounts = { { "p1", "10" } };
    model->state().historicalDate = QDate(2025, 12, 31);
    c = model->makeCommand();
    ASSERT_TRUE(c.entries);
    EXPECT_EQ(c.entries->size(), 3);
    EXPECT_EQ(c.entries->at(0).amountMinor, 1000);
    EXPECT_EQ(c.entries->at(2).participantID, QStringLiteral("p3"));
    EXPECT_EQ(c.throughDate, QStringLiteral("2025-12-31"));
    EXPECT_FALSE(c.replacesID);

    // Ownership: active participants only, even with a text for an archived one.
    model = form(formRoute(CapitalAction::kSetOwnership));
    // The shares of p1 and p2 become 3333 and 6667 basis points, 10000 together. The 10 typed for
    // p3 would break that total if it were counted.
    model->state().ratios = { { "p1", "33.33" }, { "p2", "66.67" }, { "p3", "10" } };
    c = model->makeCommand();
    ASSERT_TRUE(c.ownership);
    EXPECT_EQ(c.ownership->size(), 2);
    EXPECT_EQ(c.ownership->at(1).ownershipBps, 6667);

    // Copy: only the four common fields.
    model = form(formRoute(CapitalAction::kCopyOwnership));
    c = model->makeCommand();
    EXPECT_FALSE(c.ownership || c.participantID || c.currency || c.note);
}

TEST_F(CapitalFormTest, BuildingRefusesWhatTheBookCannotTake)
{
    // No row expects `stale`; it lets an unexpected CapitalPreviewError be reported under the name
    // of the case that raised it.
    enum class Thrown { invalidState, invalidAmount, money, stale };
    struct Case
    {
        const char *name;
        QString action;
        std::function<void(CapitalFormState &)> edit;
        Thrown thrown;
    } cases[] = {
        { "zero contribution", CapitalAction::kContribute,
          [](CapitalFormState &d) { d.amount = QStringLiteral("0"); }, Thrown::invalidAmount },
        { "negative contribution", CapitalAction::kContribute,
          [](CapitalFormState &d) { d.amount = QStringLiteral("-5"); }, Thrown::invalidAmount },
        { "empty contribution", CapitalAction::kContribute,
          [](CapitalFormState &d) { d.amount.clear(); }, Thrown::money },
        { "too many decimals", CapitalAction::kContribute,
          [](CapitalFormState &d) { d.amount = QStringLiteral("1.234"); }, Thrown::money },
        { "no revision captured", CapitalAction::kContribute,
          [](CapitalFormState &d) {
              // The amount is valid here, so the missing revision is the only thing left to
              // refuse.
              d.amount = QStringLiteral("1");
              d.revision.reset();
          },
          Thrown::invalidState },
        { "blank reason", CapitalAction::kReverse,
          [](CapitalFormState &d) { d.note = QStringLiteral("   "); }, Thrown::invalidState },
        { "blank name", CapitalAction::kSetParticipant,
          [](CapitalFormState &d) { d.name = QStringLiteral(" \n"); }, Thrown::invalidState },
        { "all-zero baseline unconfirmed", CapitalAction::kSetBaseline, [](CapitalFormState &) {},
          Thrown::invalidAmount },
        { "negative baseline line", CapitalAction::kSetBaseline,
          [](CapitalFormState &d) { d.amounts[QStringLiteral("p1")] = QStringLiteral("-1"); },
          Thrown::invalidAmount },
        { "erased baseline text", CapitalAction::kSetBaseline,
          [](CapitalFormState &d) { d.amounts[QStringLiteral("p1")] = QString(); }, Thrown::money },
        { "shares short of 100", CapitalAction::kSetOwnership,
          [](CapitalFormState &d) {
              // Two shares of 33.33 make 6666 basis points, short of the 10000 a split needs.
              d.ratios = { { "p1", "33.33" }, { "p2", "33.33" } };
          },
          Thrown::invalidState },
        { "empty share of an active participant", CapitalAction::kSetOwnership,
          [](CapitalFormState &d) {
              // p1 alone already reaches 100, so the refusal comes from the empty share of p2 and
              // not from the total.
              d.ratios = { { "p1", "100" }, { "p2", "" } };
          },
          Thrown::invalidState },
    };
    for (const Case &c : cases) {
        const auto model = form(formRoute(c.action));
        c.edit(model->state());
        try {
            (void)model->makeCommand();
            // Reached only when makeCommand() returned, because each refusal is thrown.
            ADD_FAILURE() << c.name << ": no refusal";
        } catch (const CapitalError &error) {
            // Every kind other than invalidAmount is counted as invalidState.
            const Thrown got = error.kind() == CapitalError::Kind::invalidAmount
                ? Thrown::invalidAmount
                : Thrown::invalidState;
            EXPECT_EQ(got, c.thrown) << c.name;
        } catch (const MoneyError &) {
            EXPECT_EQ(Thrown::money, c.thrown) << c.name;
        } catch (const CapitalPreviewError &) {
            EXPECT_EQ(Thrown::stale, c.thrown) << c.name;
        }
    }
}

TEST_F(CapitalFormTest, ZeroBaselineGoesThroughOnceConfirmed)
{
    const auto model = form(formRoute(CapitalAction::kSetBaseline));
    // The amounts stay untouched, as in the refused case of an unconfirmed all-zero baseline; this
    // flag is the only difference.
    model->state().zeroConfirmed = true;
    const CapitalCommand c = model->makeCommand();
    ASSERT_TRUE(c.entries);
    for (const CapitalAmountLine &line : *c.entries)
        EXPECT_EQ(line.amountMinor, 0);
}

TEST_F(CapitalFormTest, CopyingAStaleOwnershipAsksForAReload)
{
    // The form has to be opened before the snapshot changes, so that it still holds the ownership
    // version that was in force then.
    const auto model = form(formRoute(CapitalAction::kCopyOwnership));
    LedgerSnapshot s = capitalSnapshot();
    // Another member recorded the same split again, in force today: another version.
    s.capital->ownershipVersions.append(
        version("v2", "2026-03-05", { { "p1", "Ana", 6000 }, { "p2", "Budi", 4000 } }));
    setSnapshot(s);
    // The ratios in v2 may well be equal to the old ones; the different version is enough to
    // refuse. Besides throwing, makeCommand() marks the state as needing a reload.
    EXPECT_THROW((void)model->makeCommand(), CapitalPreviewError);
    EXPECT_TRUE(model->state().needsReload);

    // Through submission: the reload hint, nothing sent.
    model->state().needsReload = false;
    // prepareSubmission() does not let the refusal escape: it returns false, leaves the message in
    // the state and does not leave the form saving.
    EXPECT_FALSE(model->prepareSubmission());
    EXPECT_EQ(model->state().errorMessage,
              QStringLiteral("The information has been updated by another action. Load the latest "
                             "participants and ratios, then review them before saving."));
    EXPECT_FALSE(model->state().saving);
}
