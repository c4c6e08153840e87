// Both account forms tell a name longer than the books keep under the name field, keep it, send
// nothing and leave the window's alert alone; a name at the limit is saved.
#include "AccountsFlowFixture.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountFormModel.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountSettingsModel.h"
#include "shared/SignInPrimaryButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using AccountNameLimitTest = AccountsFlowTest;

// The text is spelled out in English because the fixture sets the interface to en-US.
const char kTooLong[] = "The name cannot be longer than 100 characters.";

struct NameCase
{
    const char *what;
    // The name as it is typed, before any trimming.
    QString name;
    // Whether the save should go through. The tests also use it to decide what has to be left
    // behind afterwards.
    bool saved;
};

// The limit is 100 characters, counted after trimming. The second name has 2 + 100 + 1 = 103
// characters as typed and 100 once trimmed, so it is saved; 101 without spaces is not.
QList<NameCase> nameCases()
{
    return {
        { "at the limit", QString(100, QLatin1Char('a')), true },
        { "at the limit once trimmed", QStringLiteral("  %1 ").arg(QString(100, 'b')), true },
        { "one over the limit", QString(101, QLatin1Char('c')), false },
        { "far over the limit", QString(300, QLatin1Char('d')), false },
    };
}

TEST_F(AccountNameLimitTest, CreationTellsANameTooLongBeforeSending)
{
    auto store = demoStore();
    for (const NameCase &c : nameCases()) {
        // One store serves all the cases and the saved ones add to it, so the count is taken anew
        // on each pass: starting from n accounts, the third case begins at n + 2.
        const qsizetype accountsBefore = store->snapshot()->accounts.size();
        AccountForm form(*store);
        form.show();
        QTest::keyClicks(form.nameField(), c.name);
        pick(form.currencyPicker(), QStringLiteral("USD"));
        EXPECT_EQ(form.saveButton()->isEnabled(), c.saved) << c.what;
        // For a name that is too long the button is disabled and this click does nothing, so the
        // wait below ends at once and the account count must stay the same.
        form.saveButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !form.model().submitting(); })) << c.what;
        EXPECT_EQ(store->snapshot()->accounts.size(), accountsBefore + (c.saved ? 1 : 0)) << c.what;
        EXPECT_FALSE(store->errorMessage()) << c.what;
        // After a save there is no problem text to look for; the checks below are for the refused
        // names.
        if (c.saved)
            continue;
        EXPECT_TRUE(form.nameProblem()->isVisible()) << c.what;
        EXPECT_EQ(form.nameProblem()->text(), QLatin1String(kTooLong)) << c.what;
        EXPECT_FALSE(form.formError()->isVisible()) << c.what;
        // The field must not cut the name down to the limit: all 101 or 300 characters stay for
        // the user to shorten.
        EXPECT_EQ(form.nameField()->text(), c.name) << c.what;
        EXPECT_TRUE(form.nameField()->isEnabled()) << c.what;
    }
}

TEST_F(AccountNameLimitTest, RenameTellsANameTooLongBeforeSending)
{
    auto store = demoStore();
    for (const NameCase &c : nameCases()) {
        // The account is read again on each pass because the saved cases rename it. By the third
        // case its name is the 100 letters b, and that is what the refused names must leave in
        // place.
        const Account main = accountWithPurpose(*store->snapshot(), QStringLiteral("operating"));
        AccountSettingsForm form(*store, main);
        form.show();
        // Typing replaces the selected text; without the selection the new name would be mixed
        // into the old one.
        form.nameField()->selectAll();
        QTest::keyClicks(form.nameField(), c.name);
        EXPECT_EQ(form.saveButton()->isEnabled(), c.saved) << c.what;
        form.saveButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !form.model().submitting(); })) << c.what;
        // The account is looked up by purpose, since its name is the very thing that may have
        // changed.
        const Account now = accountWithPurpose(*store->snapshot(), QStringLiteral("operating"));
        EXPECT_EQ(now.name, c.saved ? c.name.trimmed() : main.name) << c.what;
        EXPECT_FALSE(store->errorMessage()) << c.what;
        if (c.saved)
            continue;
        EXPECT_EQ(form.nameProblem()->text(), QLatin1String(kTooLong)) << c.what;
        EXPECT_TRUE(form.nameProblem()->isVisible()) << c.what;
        // The problem belongs under the name field alone, so the form's general message stays
        // empty.
        EXPECT_FALSE(form.model().message()) << c.what;
        EXPECT_EQ(form.nameField()->text(), c.name) << c.what;
    }
}

} // namespace
