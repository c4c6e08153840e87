// What a form says under a name field: the refusal of a character no name may hold, or of a name
// longer than its kind's limit, in the interface language; nothing for a blank name, which each
// form treats as an empty one.
#include "shared/NameFieldRule.h"
#include "support/ShownNameCases.h"

#include <gtest/gtest.h>

namespace {

// The three calls answer different questions: a blank name is not accepted, yet it draws no
// refusal text. A form that looked only at refusal() would take a blank name for a good one.
TEST(NameFieldRuleTest, ARefusedNameSaysWhyInTheInterfaceLanguageAndABlankOneSaysNothing)
{
    const struct
    {
        const char *locale;
        const char *character;
        const char *tooLong;
    } languages[] = {
        { "zh-CN", "名称不能包含换行、制表符、文字方向控制符或其他控制字符。",
          "名称不能超过 100 个字符。" },
        { "id-ID",
          "Nama tidak boleh memuat baris baru, tab, kontrol arah teks, atau karakter kontrol lain.",
          "Nama tidak boleh lebih dari 100 karakter." },
        { "vi-VN",
          "Tên không được chứa dấu xuống dòng, tab, ký tự điều khiển hướng chữ hoặc ký tự điều "
          "khiển khác.",
          "Tên không được dài quá 100 ký tự." },
        { "en-US",
          "The name must not contain line breaks, tabs, text direction controls, or other control "
          "characters.",
          "The name cannot be longer than 100 characters." },
    };
    for (const auto &language : languages) {
        SCOPED_TRACE(language.locale);
        // Locale tags are plain ASCII, but the expected texts are not, so those go through
        // fromUtf8; read as Latin-1, the Chinese and Vietnamese would come out garbled.
        const QString locale = QLatin1String(language.locale);
        for (const RefusedShownName &c : refusedShownNames()) {
            SCOPED_TRACE(c.label);
            EXPECT_FALSE(NameFieldRule::accepts(c.name, ShownName::kAccountName));
            EXPECT_EQ(NameFieldRule::isBlank(c.name), c.blank);
            // Where c.blank is set, blankness wins over the refused character and no text is
            // given.
            EXPECT_EQ(NameFieldRule::refusal(c.name, ShownName::kAccountName, locale),
                      c.blank ? std::nullopt
                              : std::optional<QString>(QString::fromUtf8(language.character)));
        }
        // With a limit of 100, a run of 101 plain letters is the shortest that fails.
        // heapedLetter() must draw the same length message, not the one about characters.
        for (const QString &tooLong : { heapedLetter(), QString(101, QLatin1Char('a')) }) {
            EXPECT_FALSE(NameFieldRule::accepts(tooLong, ShownName::kAccountName));
            EXPECT_EQ(NameFieldRule::refusal(tooLong, ShownName::kAccountName, locale),
                      QString::fromUtf8(language.tooLong));
        }
        for (const ShownNameCase &c : acceptedShownNames()) {
            SCOPED_TRACE(c.label);
            EXPECT_TRUE(NameFieldRule::accepts(c.name, ShownName::kAccountName));
            EXPECT_EQ(NameFieldRule::refusal(c.name, ShownName::kAccountName, locale),
                      std::nullopt);
        }
        // An empty name goes the way of the blank ones above: not accepted, and nothing said.
        EXPECT_FALSE(NameFieldRule::accepts(QString(), ShownName::kAccountName));
        EXPECT_EQ(NameFieldRule::refusal(QString(), ShownName::kAccountName, locale), std::nullopt);
    }
}

} // namespace
