/*
 * Drives the colour page's state with no widget or store: the tests hand it plain facts about
 * rights, a busy store and saved colours, and read back what it allows. A change goes through
 * choose, then beginSave, then saveFailed or saveSucceeded, and the pending request is what ties
 * these steps together. While a request is pending, further choices are refused, so the order of
 * calls matters within a test. The wording and the order of the kinds are checked apart from that
 * flow.
 */
#include "settings/TransactionColorsState.h"
#include "settings/TransactionColorsCopy.h"

#include <gtest/gtest.h>

namespace {

// The map goes from kind to colour id. Leaving it out means nothing is saved and every kind is at
// its default; a map with only some kinds leaves the others at theirs.
TransactionColorsFacts colorFacts(bool canManage, bool busy,
                                  std::optional<QMap<QString, QString>> chosen = std::nullopt)
{
    return { canManage, busy, std::move(chosen) };
}

TEST(TransactionColorsStateTest, AChoiceIsMadeOnlyWhenAllowedAndItChangesSomething)
{
    struct Case
    {
        const char *label;
        TransactionColorsFacts facts;
        const char *color;
        bool made;
    };
    // A new state edits the expense kind, whose default is red. So "red" changes nothing while
    // nothing is saved, and "teal" changes nothing once expense is saved as teal; both are refused
    // although the member may manage colours.
    const Case cases[] = {
        { "a manager picks blue", colorFacts(true, false), "blue", true },
        { "the default again", colorFacts(true, false), "red", false },
        { "the saved choice again",
          colorFacts(true, false, QMap<QString, QString>{ { "expense", "teal" } }), "teal", false },
        { "not a manager", colorFacts(false, false), "blue", false },
        { "the store is busy", colorFacts(true, true), "blue", false },
    };
    for (const Case &c : cases) {
        // A new state for each case, since a request left by an accepted choice would block the
        // next one.
        TransactionColorsState state;
        EXPECT_EQ(state.choose(QString::fromUtf8(c.color), c.facts), c.made) << c.label;
        // A refused choice must leave no request behind that could be sent later.
        EXPECT_EQ(state.request().has_value(), c.made) << c.label;
        if (c.made) {
            EXPECT_EQ(*state.request(), (ColorRequest{ "expense", QString::fromUtf8(c.color) }));
        }
    }
}

TEST(TransactionColorsStateTest, RestoreOffersTheKindsDefaultOnlyWhenItDiffers)
{
    TransactionColorsState state;
    const auto none = colorFacts(true, false);
    EXPECT_FALSE(state.restoreEnabled(none)) << "nothing saved: the default is in effect";
    // Only income has an entry. Editing expense compares red with red and offers nothing; after
    // the switch to income, orange differs from green and the restore is offered.
    const auto chosen = colorFacts(true, false, QMap<QString, QString>{ { "income", "orange" } });
    EXPECT_FALSE(state.restoreEnabled(chosen)) << "the expense kind is still at its default";
    state.setEditingKind(QStringLiteral("income"));
    EXPECT_TRUE(state.restoreEnabled(chosen));
    EXPECT_EQ(state.defaultColorID(), QStringLiteral("green"));
    // Restoring is an ordinary choice of the default colour: green is accepted because orange is
    // in effect.
    ASSERT_TRUE(state.choose(*state.defaultColorID(), chosen));
    EXPECT_FALSE(state.restoreEnabled(chosen)) << "a change is on its way";
    EXPECT_EQ(state.request(), (ColorRequest{ "income", "green" }));
}

TEST(TransactionColorsStateTest, OnlyAnUncertainFailureKeepsTheChangeForAnUnchangedResend)
{
    const auto facts = colorFacts(true, false);
    for (bool uncertain : { false, true }) {
        TransactionColorsState state;
        ASSERT_TRUE(state.choose(QStringLiteral("blue"), facts));
        // Kept to compare with what the retry sends further down.
        const auto sent = state.beginSave(facts);
        ASSERT_TRUE(sent);
        EXPECT_TRUE(state.saving());
        EXPECT_FALSE(state.choicesEnabled(facts));
        EXPECT_FALSE(state.idleEnough(facts)) << "close and retry wait for the answer";
        // With the save under way, the second argument alone decides: true locks navigation, false
        // does not.
        EXPECT_TRUE(state.navigationLock(facts, true));
        EXPECT_FALSE(state.navigationLock(facts, false));
        EXPECT_FALSE(state.beginSave(facts)) << "one request at a time";

        state.saveFailed(uncertain, QStringLiteral("failed"));
        EXPECT_FALSE(state.saving());
        EXPECT_EQ(state.error(), QStringLiteral("failed"));
        // A certain failure drops the request and opens the choices again. An uncertain one may
        // have been saved after all, so the request stays, the retry is shown, and choices and
        // navigation remain locked.
        EXPECT_EQ(state.retryShown(), uncertain);
        EXPECT_EQ(state.choicesEnabled(facts), !uncertain);
        EXPECT_EQ(state.navigationLock(facts, true), uncertain);
        if (!uncertain) {
            EXPECT_FALSE(state.request());
            continue;
        }
        // Nothing else may be chosen meanwhile, even another kind's colour.
        state.setEditingKind(QStringLiteral("income"));
        // Income is now being edited, yet the retry below must still send expense and blue: it
        // takes the kept request, not the kind on screen.
        EXPECT_FALSE(state.choose(QStringLiteral("purple"), facts));
        EXPECT_EQ(state.beginSave(facts), sent) << "the retry sends the same kind and colour";
        EXPECT_FALSE(state.error()) << "a new attempt clears the old message";
        state.saveSucceeded();
        EXPECT_FALSE(state.request());
        EXPECT_TRUE(state.choicesEnabled(facts));
    }
}

TEST(TransactionColorsStateTest, KindsAndWordsInEveryLanguage)
{
    // The list comparison fixes the order of the kinds as well as their names.
    EXPECT_EQ(TransactionColorsState::kinds(),
              (QList<QString>{ "expense", "income", "transfer", "exchange" }));
    struct Case
    {
        const char *key, *locale, *text;
    };
    // The last two rows cover the fallbacks: a locale without its own texts, fr-FR, gets the
    // Chinese wording, and an unknown key comes back as itself.
    const Case cases[] = {
        { "title", "en-US", "Transaction colors" },
        { "title", "zh-CN", "记账颜色" },
        { "retry", "id-ID", "Coba simpan lagi" },
        { "unknown", "vi-VN", "Chưa xác nhận đã lưu màu. Có thể thử lại cùng thiết lập." },
        { "saving", "fr-FR", "正在保存…" },
        { "missing", "en-US", "missing" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            TransactionColorsCopy::text(QString::fromUtf8(c.key), QString::fromUtf8(c.locale)),
            QString::fromUtf8(c.text))
            << c.key << " " << c.locale;
}

} // namespace
