/*
 * Checks the state behind the company name form. The form takes the name from a snapshot when it
 * first appears, then keeps whatever is typed. From the typed text it answers whether there is
 * something to lose, whether the name can be saved, and which sentence explains a refusal. The
 * current snapshot is handed in with each question about changes, so the comparison follows the
 * company as it is now.
 */
#include "settings/CompanyFormState.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

namespace {

// Returns an optional because appear and dirty take one; an empty optional stands for having no
// company to show.
std::optional<LedgerSnapshot> companyNamed(const QString &name)
{
    LedgerSnapshot snapshot = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
    snapshot.company.name = name;
    return snapshot;
}

TEST(CompanyFormStateTest, TheNameIsReadOnFirstAppearanceOnly)
{
    CompanyFormState state;
    // The field is still empty here and differs from "Sinar", yet that is no edit by the member,
    // so a form that has not appeared must not count as changed.
    EXPECT_FALSE(state.dirty(companyNamed(QStringLiteral("Sinar")))) << "not loaded yet";
    state.appear(companyNamed(QStringLiteral("Sinar")));
    EXPECT_EQ(state.name, QStringLiteral("Sinar"));
    state.name = QStringLiteral("Sinar Jaya");
    // Shown again (a narrow window flipping panes): the typing stays.
    state.appear(companyNamed(QStringLiteral("Sinar")));
    EXPECT_EQ(state.name, QStringLiteral("Sinar Jaya"));
}

TEST(CompanyFormStateTest, DirtyAndSaveable)
{
    struct Case
    {
        const char *label;
        QString typed;
        std::optional<LedgerSnapshot> now;
        // The two answers are independent: an untouched name is clean but can be saved, and a
        // blank one is changed but cannot.
        bool dirty, canSave;
    };
    const auto sinar = companyNamed(QStringLiteral("Sinar"));
    // Outer whitespace counts as a change but does not block saving, so "Sinar Jaya\n" passes
    // while the same line feed between the words is refused. Invisible characters are not refused
    // outright either: the emoji is held together by zero-width joiners and passes, but a
    // zero-width space alone counts as no name.
    const Case cases[] = {
        { "unchanged", QStringLiteral("Sinar"), sinar, false, true },
        { "renamed", QStringLiteral("Sinar Jaya"), sinar, true, true },
        { "surrounding spaces count", QStringLiteral(" Sinar "), sinar, true, true },
        { "blank", QStringLiteral("  "), sinar, true, false },
        { "a line feed inside", QStringLiteral("Sinar\nJaya"), sinar, true, false },
        { "NUL inside", QStringLiteral("Sinar") + QChar(0) + QStringLiteral("Jaya"), sinar, true,
          false },
        { "a paragraph separator inside", QStringLiteral("Sinar\u2029Jaya"), sinar, true, false },
        { "a line feed after it", QStringLiteral("Sinar Jaya\n"), sinar, true, true },
        { "a right-to-left override inside", QStringLiteral("Sinar\u202eJaya"), sinar, true,
          false },
        { "only a zero-width space", QStringLiteral("\u200b"), sinar, true, false },
        { "201 characters", QString(201, QLatin1Char('s')), sinar, true, false },
        { "a joined emoji", QString::fromUtf8("Sinar 👨‍👩‍👧"), sinar, true, true },
        { "renamed elsewhere meanwhile", QStringLiteral("Sinar"),
          companyNamed(QStringLiteral("Sinar Baru")), true, true },
        { "no snapshot", QStringLiteral("Sinar"), std::nullopt, true, true },
    };
    for (const Case &c : cases) {
        CompanyFormState state;
        // Each case loads "Sinar" and then asks against its own current snapshot. With "Sinar"
        // typed and the company now called "Sinar Baru", the form is changed although nobody
        // touched the field.
        state.appear(sinar);
        state.name = c.typed;
        EXPECT_EQ(state.dirty(c.now), c.dirty) << c.label;
        EXPECT_EQ(state.canSave(), c.canSave) << c.label;
    }
    CompanyFormState signedOut;
    // Appearing without a snapshot still counts as having appeared, unlike the untouched state in
    // the first test, so dirty now answers true.
    signedOut.appear(std::nullopt);
    EXPECT_EQ(signedOut.name, QString());
    EXPECT_FALSE(signedOut.canSave());
    EXPECT_TRUE(signedOut.dirty(std::nullopt)) << "counts as changed once it has appeared";
}

// The name field says why a name cannot be saved, at a company name's limit.
TEST(CompanyFormStateTest, TheNameFieldSaysWhyANameIsRefused)
{
    struct Case
    {
        const char *label;
        QString typed;
        std::optional<QString> refusal;
    };
    // The limit is inclusive: 200 characters pass and 201 are refused. A blank name gets no
    // sentence although canSave turns it down, so an empty result here does not mean that the name
    // can be saved.
    const Case cases[] = {
        { "a name", QStringLiteral("Sinar"), std::nullopt },
        { "blank", QStringLiteral("  "), std::nullopt },
        { "200 characters", QString(200, QLatin1Char('s')), std::nullopt },
        { "201 characters", QString(201, QLatin1Char('s')),
          QStringLiteral("The name cannot be longer than 200 characters.") },
        { "a line feed inside", QStringLiteral("Sinar\nJaya"),
          QStringLiteral("The name must not contain line breaks, tabs, text direction controls, "
                         "or other control characters.") },
    };
    for (const Case &c : cases) {
        CompanyFormState state;
        // Set without calling appear first: the refusal depends on the typed text alone.
        state.name = c.typed;
        EXPECT_EQ(state.nameRefusal(QStringLiteral("en-US")), c.refusal) << c.label;
    }
}

} // namespace
