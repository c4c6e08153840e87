/*
 * Pins the theme's colours to exact values and checks how one is chosen. The named colours are
 * functions of the scheme, the scheme is read from a palette's window colour, and a transaction's
 * colour follows from its kind, the scheme and a map of choices. Expected transaction colours are
 * built from TransactionColorOptions, so those rows test the choice and not the hex values. The
 * tests share no state.
 */
#include "foundation/LedgerTheme.h"
#include "model/TransactionColorOptions.h"

#include <gtest/gtest.h>

namespace {

using LedgerTheme::ColorScheme;

TEST(ThemeTest, NamedColoursInBothSchemes)
{
    struct Case
    {
        // A plain function pointer holds only colours that take a scheme; onCreation takes none
        // and is checked after the loop.
        QColor (*colour)(ColorScheme);
        QRgb light;
        QRgb dark;
    } cases[] = {
        { LedgerTheme::accent, 0x185FCB, 0x82B1FF },
        { LedgerTheme::onAccent, 0xFFFFFF, 0x202124 },
        { LedgerTheme::surface, 0xFFFFFF, 0x242529 },
        { LedgerTheme::ink, 0x202124, 0xF2F2F4 },
        { LedgerTheme::muted, 0x696A70, 0xB5B6BC },
        { LedgerTheme::danger, 0xB83B34, 0xFFAAA2 },
        { LedgerTheme::selected, 0xEAF2FF, 0x263C60 },
        { LedgerTheme::rule, 0xE4E5E9, 0x3C3E44 },
        { LedgerTheme::creation, 0xFFD34E, 0xF2C44C },
        { LedgerTheme::background, 0xF5F5F7, 0x1B1C1F },
        { LedgerTheme::sidebar, 0xF3F4F6, 0x202124 },
    };
    for (const Case &c : cases) {
        // The table's values carry no alpha byte; fromRgb makes them opaque, so a translucent
        // colour would fail.
        EXPECT_EQ(c.colour(ColorScheme::light), QColor::fromRgb(c.light));
        EXPECT_EQ(c.colour(ColorScheme::dark), QColor::fromRgb(c.dark));
    }
    // Both are 0x202124 in the table above; a change to one of them alone fails here too.
    EXPECT_EQ(LedgerTheme::sidebar(ColorScheme::dark), LedgerTheme::ink(ColorScheme::light));
    EXPECT_EQ(LedgerTheme::onCreation(), QColor::fromRgb(0x202124));
}

TEST(ThemeTest, SchemeFollowsThePaletteWindowColour)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    EXPECT_EQ(LedgerTheme::scheme(palette), ColorScheme::dark);
    palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(LedgerTheme::scheme(palette), ColorScheme::light);
    // A round trip: the window colour that palette() sets must read back as the scheme it was
    // built for.
    for (auto scheme : { ColorScheme::light, ColorScheme::dark }) {
        const QPalette themed = LedgerTheme::palette(scheme);
        EXPECT_EQ(LedgerTheme::scheme(themed), scheme);
        EXPECT_EQ(themed.color(QPalette::Base), LedgerTheme::surface(scheme));
        EXPECT_EQ(themed.color(QPalette::Text), LedgerTheme::ink(scheme));
        EXPECT_EQ(themed.color(QPalette::Highlight), LedgerTheme::accent(scheme));
        EXPECT_EQ(themed.color(QPalette::Disabled, QPalette::Text), LedgerTheme::muted(scheme));
    }
}

TEST(ThemeTest, TransactionColoursHonourTheChoices)
{
    // The id must name a known option, as the result is dereferenced at once. The options hold
    // bare digits, so the # is added for QColor to parse them.
    const auto hex = [](const QString &id, ColorScheme scheme) {
        const auto option = TransactionColorOptions::option(id);
        return QColor(QStringLiteral("#")
                      + (scheme == ColorScheme::dark ? option->darkHex : option->lightHex));
    };
    const QMap<QString, QString> none;
    // There is no entry for distribution here: its row below expects blue, the choice made for
    // expense, in place of its default red.
    const QMap<QString, QString> chosen{ { "expense", "blue" },
                                         { "income", "no-such-colour" },
                                         { "refund", "red" } };
    struct Case
    {
        const char *kind;
        const QMap<QString, QString> *choices;
        ColorScheme scheme;
        QColor expected;
    } cases[] = {
        { "expense", &none, ColorScheme::light, hex("red", ColorScheme::light) },
        { "expense", &none, ColorScheme::dark, hex("red", ColorScheme::dark) },
        { "income", &none, ColorScheme::light, hex("green", ColorScheme::light) },
        { "transfer", &none, ColorScheme::light, hex("blue", ColorScheme::light) },
        { "exchange", &none, ColorScheme::dark, hex("purple", ColorScheme::dark) },
        { "distribution", &none, ColorScheme::light, hex("red", ColorScheme::light) },
        { "distribution", &chosen, ColorScheme::light, hex("blue", ColorScheme::light) },
        { "capitalContribution", &none, ColorScheme::dark, hex("green", ColorScheme::dark) },
        // A choice that names no palette colour falls back to the kind's default.
        { "income", &chosen, ColorScheme::light, hex("green", ColorScheme::light) },
        // A kind without a default is ink, whatever the choices say.
        { "refund", &chosen, ColorScheme::light, LedgerTheme::ink(ColorScheme::light) },
        { "opening", &none, ColorScheme::dark, LedgerTheme::ink(ColorScheme::dark) },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedgerTheme::transaction(c.kind, c.scheme, *c.choices), c.expected) << c.kind;
}

} // namespace
