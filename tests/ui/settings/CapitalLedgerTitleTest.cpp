/*
 * Checks the title of a capital record: the contribution word, then the participant's name if
 * there is one, with the reversal word in front when the record reverses another.
 */
#include "foundation/L.h"
#include "shared/CapitalLedgerTitle.h"

#include <gtest/gtest.h>

namespace {

LedgerTransaction capitalRecord(const char *kind, std::optional<QString> participant)
{
    LedgerTransaction t;
    t.id = "c";
    t.kind = kind;
    t.participantName = std::move(participant);
    return t;
}

TEST(CapitalLedgerTitleTest, WordAndNameWithTheReversalWordInFront)
{
    const L words{ "en-US" };
    // Expected words come from the same dictionary as the title, so rewording a translation does
    // not break the test.
    const QString contribution = words("capitalContribution");
    const QString reversal = words("reversal");
    const LedgerTransaction named = capitalRecord("capitalContribution", "N");
    const LedgerTransaction nameless = capitalRecord("capitalContribution", std::nullopt);
    struct Case
    {
        LedgerTransaction transaction;
        const LedgerTransaction *original;
        QString expected;
    };
    // A reversal takes its name from the original: "Other" never shows, even when the original is
    // nameless. The kind is matched by exact case, so "Reversal" reads as a plain contribution.
    const Case cases[] = {
        { named, nullptr, contribution + " · N" },
        { nameless, nullptr, contribution },
        { capitalRecord("reversal", "Other"), &named, reversal + " · " + contribution + " · N" },
        { capitalRecord("reversal", "Other"), &nameless, reversal + " · " + contribution },
        { capitalRecord("Reversal", "N"), nullptr, contribution + " · N" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(capitalLedgerTitle(c.transaction, c.original, "en-US"), c.expected)
            << c.expected.toStdString();
}

} // namespace
