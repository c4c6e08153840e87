/*
 * Checks the sign-in form's rules and the layout arithmetic without showing a window. The form
 * holds the mode, the typed texts and the focused field; valid() judges the texts by mode, while
 * setMode and returnToLogin move between modes and decide what is kept. Failed sends are turned
 * into messages by a static function, and the layout functions work from plain sizes, so each can
 * be tested with bare values.
 */
#include "foundation/LedgerError.h"
#include "service/APIError.h"

#include "signin/AuthEntryCopy.h"
#include "signin/SignInForm.h"
#include "signin/SignInLayout.h"

#include <gtest/gtest.h>

namespace {

QString repeated(qsizetype count)
{
    return QString(count, QLatin1Char('x'));
}

TEST(SignInForm, Validity)
{
    struct Case
    {
        const char *name;
        SignInMode mode;
        QString email;
        QString password;
        QString userName;
        QString company;
        bool valid;
    };
    const QString emoji = QString::fromUtf8("😀"); // two UTF-16 units
    // Login asks only for a non-blank address and a non-empty password, so one character or three
    // spaces will do as password. Registration adds a password of 10 to 256 UTF-16 units, where 8
    // + 2 for the emoji makes 10, and two names that are not blank. Line breaks around a name are
    // ignored, but inside it they are refused. Join and reset are refused even with every field
    // filled in.
    const Case cases[] = {
        { "login with blanks around the address",
          SignInMode::login,
          QStringLiteral(" a@b.c "),
          QStringLiteral("p"),
          {},
          {},
          true },
        { "login with blank address",
          SignInMode::login,
          QStringLiteral(" \n\t"),
          QStringLiteral("p"),
          {},
          {},
          false },
        { "login with empty password",
          SignInMode::login,
          QStringLiteral("a@b.c"),
          {},
          {},
          {},
          false },
        { "login with a password of spaces",
          SignInMode::login,
          QStringLiteral("a@b.c"),
          QStringLiteral("   "),
          {},
          {},
          true },
        { "join never sends this form", SignInMode::join, QStringLiteral("a@b.c"), repeated(12),
          QStringLiteral("n"), QStringLiteral("c"), false },
        { "reset never sends this form", SignInMode::reset, QStringLiteral("a@b.c"), repeated(12),
          QStringLiteral("n"), QStringLiteral("c"), false },
        { "register 9", SignInMode::registration, QStringLiteral("a@b.c"), repeated(9),
          QStringLiteral("n"), QStringLiteral("c"), false },
        { "register 10", SignInMode::registration, QStringLiteral("a@b.c"), repeated(10),
          QStringLiteral("n"), QStringLiteral("c"), true },
        { "register 256", SignInMode::registration, QStringLiteral("a@b.c"), repeated(256),
          QStringLiteral("n"), QStringLiteral("c"), true },
        { "register 257", SignInMode::registration, QStringLiteral("a@b.c"), repeated(257),
          QStringLiteral("n"), QStringLiteral("c"), false },
        { "register emoji counts twice", SignInMode::registration, QStringLiteral("a@b.c"),
          repeated(8) + emoji, QStringLiteral("n"), QStringLiteral("c"), true },
        { "register name of spaces", SignInMode::registration, QStringLiteral("a@b.c"),
          repeated(10), QStringLiteral("   "), QStringLiteral("c"), false },
        { "register blank company", SignInMode::registration, QStringLiteral("a@b.c"), repeated(10),
          QStringLiteral("n"), QStringLiteral("\t"), false },
        { "register name with a line feed", SignInMode::registration, QStringLiteral("a@b.c"),
          repeated(10), QStringLiteral("n\nCode: 000000"), QStringLiteral("c"), false },
        { "register name with a line separator", SignInMode::registration, QStringLiteral("a@b.c"),
          repeated(10), QStringLiteral("n\u2028m"), QStringLiteral("c"), false },
        { "register company with a tab", SignInMode::registration, QStringLiteral("a@b.c"),
          repeated(10), QStringLiteral("n"), QStringLiteral("c\td"), false },
        { "register company with an escape", SignInMode::registration, QStringLiteral("a@b.c"),
          repeated(10), QStringLiteral("n"), QStringLiteral("c\x1b[2Jd"), false },
        { "register names with line breaks around", SignInMode::registration,
          QStringLiteral("a@b.c"), repeated(10), QStringLiteral("\tn\n"), QStringLiteral("\r\nc "),
          true },
        { "register name with a zero-width joiner", SignInMode::registration,
          QStringLiteral("a@b.c"), repeated(10), QStringLiteral("n\u200dm"), QStringLiteral("c"),
          true },
        { "register company with a right-to-left override", SignInMode::registration,
          QStringLiteral("a@b.c"), repeated(10), QStringLiteral("n"), QStringLiteral("c\u202ed"),
          false },
        { "register name of a zero-width space", SignInMode::registration, QStringLiteral("a@b.c"),
          repeated(10), QStringLiteral("\u200b"), QStringLiteral("c"), false },
    };
    for (const Case &c : cases) {
        SignInForm form;
        // The mode is assigned directly because focus plays no part in validity; setMode() would
        // also move it.
        form.mode = c.mode;
        form.email = c.email;
        form.password = c.password;
        form.name = c.userName;
        form.companyName = c.company;
        EXPECT_EQ(form.valid(), c.valid) << c.name;
    }
}

TEST(SignInForm, PasswordRuleWarnsOnlyOutsideTheRange)
{
    struct Case
    {
        qsizetype length;
        bool warns;
    };
    // An empty password gives no warning although it is too short, so the rule stays quiet until
    // something is typed. Don't use warns() as a test for a valid password.
    for (const Case &c : { Case{ 0, false }, Case{ 9, true }, Case{ 10, false }, Case{ 256, false },
                           Case{ 257, true } })
        EXPECT_EQ(PasswordRule::warns(repeated(c.length)), c.warns) << c.length;
}

TEST(SignInForm, ModeChangeMovesFocusAndKeepsTexts)
{
    SignInForm form;
    form.email = QStringLiteral("a@b.c");
    form.password = QStringLiteral("secret");
    // Registration starts at the company name, the first field in its Return key order; login and
    // reset start at the address.
    form.setMode(SignInMode::registration);
    EXPECT_EQ(form.focusedField, SignInForm::kCompanyNameField);
    form.setMode(SignInMode::login);
    EXPECT_EQ(form.focusedField, SignInForm::kEmailField);
    form.setMode(SignInMode::reset);
    EXPECT_EQ(form.focusedField, SignInForm::kEmailField);
    EXPECT_EQ(form.email, QStringLiteral("a@b.c"));
    EXPECT_EQ(form.password, QStringLiteral("secret"));
}

TEST(SignInForm, ReturnFromPendingKeepsOnlyTheAddress)
{
    SignInForm form;
    form.setMode(SignInMode::registration);
    form.email = QStringLiteral("a@b.c");
    form.password = QStringLiteral("0123456789");
    // Unlike a plain mode change, which keeps the password, this return clears it and keeps the
    // address ready for the next login.
    form.returnToLogin();
    EXPECT_EQ(form.mode, SignInMode::login);
    EXPECT_EQ(form.email, QStringLiteral("a@b.c"));
    EXPECT_TRUE(form.password.isEmpty());
    EXPECT_EQ(form.focusedField, SignInForm::kEmailField);
}

TEST(SignInForm, ReturnKeyOrder)
{
    SignInForm form;
    EXPECT_EQ(form.nextField(SignInForm::kCompanyNameField), SignInForm::kNameField);
    EXPECT_EQ(form.nextField(SignInForm::kNameField), SignInForm::kEmailField);
    EXPECT_EQ(form.nextField(SignInForm::kEmailField), SignInForm::kPasswordField);
    // The password is the end of the chain: nullopt means there is no further field to move to.
    EXPECT_EQ(form.nextField(SignInForm::kPasswordField), std::nullopt);
}

TEST(SignInForm, RawValues)
{
    // Every mode must survive the trip to its raw value and back.
    for (SignInMode mode :
         { SignInMode::login, SignInMode::registration, SignInMode::join, SignInMode::reset })
        EXPECT_EQ(signInModeFromRawValue(signInModeRawValue(mode)), mode);
    // The raw value differs from the enumerator's name, since register is a reserved word in C++.
    // Matching is case-sensitive, so "Login" finds no mode.
    EXPECT_EQ(signInModeRawValue(SignInMode::registration), QStringLiteral("register"));
    EXPECT_EQ(signInModeFromRawValue(QStringLiteral("Login")), std::nullopt);
}

TEST(SignInForm, SendFailureMessages)
{
    const QString en = QStringLiteral("en-US");
    const QString inputMessage = AuthEntryCopy::text(QStringLiteral("inputMessage"), en);
    EXPECT_EQ(inputMessage,
              QStringLiteral("Check your email, required details, and password requirements."));
    struct Case
    {
        const char *code;
        bool formHint;
    };
    // Only the all-lowercase and all-uppercase spellings bring the form's own hint. The mixed-case
    // one gets the general message, so a case-insensitive comparison would fail here.
    for (const Case &c : { Case{ "invalid_input", true }, Case{ "INVALID_INPUT", true },
                           Case{ "Invalid_Input", false }, Case{ "invalid_credentials", false } }) {
        const APIError error(400, QString::fromLatin1(c.code));
        const QString message = SignInForm::sendFailure(std::make_exception_ptr(error), en);
        if (c.formHint)
            EXPECT_EQ(message, inputMessage) << c.code;
        else
            EXPECT_EQ(message, ledgerError(std::make_exception_ptr(error), en)) << c.code;
    }
}

TEST(SignInLayout, WideFromNineHundredEighty)
{
    // The limit is inclusive: 979 is narrow and 980 is wide. A true second argument rules out the
    // wide layout at any width, as 4000 shows.
    EXPECT_FALSE(SignInLayout::isWide(979, false));
    EXPECT_TRUE(SignInLayout::isWide(980, false));
    EXPECT_FALSE(SignInLayout::isWide(4000, true));
}

TEST(SignInLayout, TopPaddingFollowsHeight)
{
    struct Case
    {
        bool wide;
        int height;
        int padding;
    };
    // In the wide layout the padding grows with the height, from 24 at 200 through 40 at 500 to 72
    // at 1000. The narrow layout has only 8 even at 1000.
    for (const Case &c : { Case{ true, 1000, 72 }, Case{ true, 500, 40 }, Case{ true, 200, 24 },
                           Case{ false, 1000, 8 } })
        EXPECT_EQ(SignInLayout::contentTopPadding(c.wide, c.height), c.padding) << c.height;
    // The wide layout sets no minimum height. The narrow one asks for 78 less than the height it
    // is given: 700 - 78 = 622.
    EXPECT_EQ(SignInLayout::contentMinimumHeight(true, 100), 0);
    EXPECT_EQ(SignInLayout::contentMinimumHeight(false, 700), 622);
}

} // namespace
