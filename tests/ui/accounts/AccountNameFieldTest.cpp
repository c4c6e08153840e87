// Both account sheets hold an account's name, which every member who sees the account reads, to
// the rule of every such name: a refused name says why under the field, in the field error's one
// look, and keeps the sheet from saving, and nothing is sent; a blank one keeps it from saving
// as an empty one does.
#include "AccountsFixture.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountFormModel.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountSettingsModel.h"
#include "foundation/LedgerTheme.h"
#include "shared/SignInPrimaryButton.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"
#include "support/ShownNameCases.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using AccountNameFieldTest = AccountsStoreTest;

struct Sheet
{
    const char *name;
    std::function<std::unique_ptr<AccountSheet>(LedgerStore &)> open;
    std::function<QAbstractButton *(AccountSheet &)> save;
    std::function<bool(AccountSheet &)> sending;
};

TEST_F(AccountNameFieldTest, ARefusedNameSaysWhyUnderTheFieldAndNothingIsSent)
{
    const Sheet sheets[] = {
        { "creation",
          [](LedgerStore &store) {
              auto form = std::make_unique<AccountForm>(store);
              form->model().setSingleCurrency(QStringLiteral("CNY"));
              return std::unique_ptr<AccountSheet>(std::move(form));
          },
          [](AccountSheet &s) { return static_cast<AccountForm &>(s).saveButton(); },
          [](AccountSheet &s) {
              return static_cast<AccountForm &>(s).model().submitting();
          } },
        { "settings",
          [](LedgerStore &store) {
              Account ops = store.snapshot()->accounts.first();
              return std::unique_ptr<AccountSheet>(
                  std::make_unique<AccountSettingsForm>(store, ops));
          },
          [](AccountSheet &s) { return static_cast<AccountSettingsForm &>(s).saveButton(); },
          [](AccountSheet &s) {
              return static_cast<AccountSettingsForm &>(s).model().submitting();
          } },
    };
    QList<ShownNameCase> refused;
    for (const RefusedShownName &c : refusedShownNames()) {
        if (!c.blank)
            refused.append({ c.label, c.name });
    }
    for (const Sheet &sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const std::unique_ptr<AccountSheet> form = sheet.open(store());
        form->show();
        QApplication::processEvents();
        QAbstractButton *save = sheet.save(*form);
        FieldError *problem = form->nameProblem();
        ASSERT_TRUE(problem);

        pasteInto(form->nameField(), QStringLiteral("Petty cash"));
        EXPECT_TRUE(save->isEnabled());
        EXPECT_FALSE(problem->isVisibleTo(form.get()));

        const auto expectRefused = [&](const QString &name, const QString &message) {
            pasteInto(form->nameField(), name);
            QApplication::processEvents();
            EXPECT_TRUE(problem->isVisibleTo(form.get()));
            EXPECT_EQ(problem->text(), message);
            EXPECT_FALSE(save->isEnabled());
            QTest::keyClick(form.get(), Qt::Key_Return, Qt::ControlModifier);
            save->click();
            EXPECT_FALSE(sheet.sending(*form)) << "nothing is sent";
            EXPECT_FALSE(store().isBusy()) << "nothing is sent";
        };
        for (const ShownNameCase &c : refused) {
            SCOPED_TRACE(c.label);
            expectRefused(c.name,
                          "The name must not contain line breaks, tabs, text direction controls, "
                          "or other control characters.");
        }
        expectRefused(heapedLetter(), "The name cannot be longer than 100 characters.");
        expectRefused(QString(101, QLatin1Char('a')),
                      "The name cannot be longer than 100 characters.");

        // A name nobody can see is an empty one: no error, and nothing to save.
        for (const RefusedShownName &c : refusedShownNames()) {
            if (!c.blank)
                continue;
            SCOPED_TRACE(c.label);
            pasteInto(form->nameField(), c.name);
            EXPECT_FALSE(problem->isVisibleTo(form.get()));
            EXPECT_FALSE(save->isEnabled());
        }

        for (const ShownNameCase &c : acceptedShownNames()) {
            SCOPED_TRACE(c.label);
            pasteInto(form->nameField(), c.name);
            EXPECT_FALSE(problem->isVisibleTo(form.get()));
            EXPECT_TRUE(save->isEnabled());
        }
    }
}

// The field's error has the one look of every field's error: caption text in the theme's danger
// colour, whichever scheme the sheet shows.
TEST_F(AccountNameFieldTest, TheFieldsErrorIsInTheDangerColourOfEitherScheme)
{
    for (const auto scheme : { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
        AccountForm form(store());
        form.setPalette(LedgerTheme::palette(scheme));
        form.show();
        pasteInto(form.nameField(), QStringLiteral("Petty\tcash"));
        QApplication::processEvents();
        ASSERT_TRUE(form.nameProblem()->isVisibleTo(&form));
        EXPECT_EQ(form.nameProblem()->palette().color(QPalette::WindowText),
                  LedgerTheme::danger(scheme));
    }
}

} // namespace
