/*
 * Checks the sign-in word tables and the lookups that read them. One test walks the raw rows of
 * three tables, and the rest go through text(key, locale), covering column choice, unknown keys
 * and particular wordings. The last test ties separate tables together by looking for one table's
 * button label inside the hints of two others. The tests share no state and can run in any order.
 */
#include "foundation/ShellCopy.h"
#include "shared/CompanyIdentityCopy.h"
#include "signin/AccessFlowCopy.h"
#include "signin/AuthEntryCopy.h"
#include "signin/CompanyAccessCopy.h"

#include <gtest/gtest.h>

namespace {

struct TableCase
{
    // Shown through SCOPED_TRACE, so a failure inside the shared loop says which table it came
    // from.
    const char *name;
    const WordTable &table;
    qsizetype rows;
};

TEST(SignInWordTables, EveryRowHasFourNonEmptyTexts)
{
    // The row counts are exact, so adding or removing a row fails here until the number is updated
    // too.
    const TableCase cases[] = {
        { "AuthEntryCopy", AuthEntryCopy::table(), 36 },
        { "AccessFlowCopy", AccessFlowCopy::table(), 21 },
        { "CompanyAccessCopy", CompanyAccessCopy::table(), 6 },
    };
    for (const TableCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table.rows().size(), c.rows);
        for (auto it = c.table.rows().cbegin(); it != c.table.rows().cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            // Trimming makes a text of only spaces fail, and a null column fails as well because
            // fromUtf8 turns it into an empty string.
            for (const char *column : { it->zh, it->id, it->vi, it->en })
                EXPECT_FALSE(QString::fromUtf8(column).trimmed().isEmpty());
        }
    }
}

TEST(SignInWordTables, ColumnFollowsTheLocalePrefix)
{
    struct Case
    {
        const char *locale;
        const char *expected;
    };
    // "en-GB" gets the English text, while "fr-FR" and the empty locale fall back to Chinese.
    const Case cases[] = {
        { "vi-VN", "Đăng nhập Brinvale" }, { "fr-FR", "登录 Brinvale" },
        { "id-ID", "Masuk ke Brinvale" },  { "en-GB", "Log in to Brinvale" },
        { "zh-CN", "登录 Brinvale" },      { "", "登录 Brinvale" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AuthEntryCopy::text(QStringLiteral("loginTitle"), QString::fromUtf8(c.locale)),
                  QString::fromUtf8(c.expected))
            << c.locale;
}

TEST(SignInWordTables, UnknownKeyComesBackUnchanged)
{
    EXPECT_EQ(AuthEntryCopy::text(QStringLiteral("noSuchKey"), QStringLiteral("en-US")),
              QStringLiteral("noSuchKey"));
    EXPECT_EQ(AccessFlowCopy::text(QStringLiteral("noSuchKey"), QStringLiteral("id-ID")),
              QStringLiteral("noSuchKey"));
}

TEST(SignInWordTables, HeroSentenceBreaksOnceInEveryLanguage)
{
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" })
        EXPECT_EQ(AuthEntryCopy::text(QStringLiteral("hero"), QString::fromLatin1(locale))
                      .count(QLatin1Char('\n')),
                  1)
            << locale;
}

TEST(SignInWordTables, PendingTitleInIndonesian)
{
    EXPECT_EQ(AuthEntryCopy::text(QStringLiteral("pendingTitle"), QStringLiteral("id-ID")),
              QStringLiteral("Pengajuan telah dikirim"));
}

// The hints given with a new member's code send the user to the sign-in page's join button by its
// own label, in every language.
TEST(SignInWordTables, CodeHintsNameTheJoinButton)
{
    for (const char *name : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        const QString locale = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        // Read from the table rather than written out, so rewording the button fails this test
        // until both hints carry the new label. The match is case-sensitive.
        const QString button = AuthEntryCopy::text(QStringLiteral("activate"), locale);
        EXPECT_TRUE(
            CompanyIdentityCopy::text(QStringLiteral("activationHint"), locale).contains(button));
        EXPECT_TRUE(ShellCopy::text(QStringLiteral("inviteManualHint"), locale).contains(button));
    }
}

} // namespace
