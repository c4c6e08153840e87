// A refused name says why under its field with the one look of every field's error (caption text
// in the theme's danger colour), on the company details and profile pages as on the sign-up page
// and the account sheets, whichever scheme is shown.
#include "foundation/FieldError.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "settings/CompanyForm.h"
#include "settings/ProfileForm.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/SignInLabel.h"
#include "support/FormEditing.h"
#include "support/SnapshotBuilders.h"

#include "JakartaStoreTest.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Puts an owner and a company with acceptable names into the store before each test, on top of the
// fixed day from the base class. The forms read those names when they open, so the first test can
// require that no error shows before anything is pasted.
class NameFieldErrorLookTest : public JakartaStoreTest
{
protected:
    NameFieldErrorLookTest()
    {
        Member owner = SnapshotBuilders::member("m1", "owner");
        owner.name = QStringLiteral("Mai");
        LedgerSnapshot s = SnapshotBuilders::snapshot(owner);
        s.company.name = QStringLiteral("Lotus Trading");
        m_store->showPreview(s);
    }
};

TEST_F(NameFieldErrorLookTest, CompanyAndProfileNamesSayWhyInTheDangerColour)
{
    // The two forms are handled as plain QWidgets so that one loop can test both. The casts in the
    // field functions are valid only because each row's open function creates that same form type;
    // a new row must keep the two in step.
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>(LedgerStore &)> open;
        std::function<QLineEdit *(QWidget &)> field;
        // The object name under which the form's error label is found. Renaming the label in the
        // form makes findChild return null and stops the test at the ASSERT.
        QString problemName;
    } pages[] = {
        { "company details",
          [](LedgerStore &store) { return std::make_unique<CompanyForm>(store, true); },
          [](QWidget &page) { return static_cast<CompanyForm &>(page).nameField(); },
          QStringLiteral("companyNameProblem") },
        { "profile", [](LedgerStore &store) { return std::make_unique<ProfileForm>(store, true); },
          [](QWidget &page) { return static_cast<ProfileForm &>(page).nameField(); },
          QStringLiteral("profileNameInvalid") },
    };
    for (const auto &page : pages) {
        for (const auto scheme :
             { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
            SCOPED_TRACE(page.name);
            const std::unique_ptr<QWidget> form = page.open(*m_store);
            // The palette is set before the form is shown and before the error appears, so the
            // colour read later has to come from this scheme.
            form->setPalette(LedgerTheme::palette(scheme));
            form->resize(620, 580);
            form->show();
            QApplication::processEvents();
            auto *problem = form->findChild<FieldError *>(page.problemName);
            ASSERT_TRUE(problem);
            // isVisibleTo asks whether the label would show if the form did, so the answer depends
            // on the label's own state and not on the window system.
            EXPECT_FALSE(problem->isVisibleTo(form.get()));
            // U+202E is the right-to-left override, an invisible character that turns the
            // direction of the text after it. It stands between the two words, where trimming the
            // ends cannot remove it.
            pasteInto(page.field(*form), QStringLiteral("Lotus\u202eTrading"));
            QApplication::processEvents();
            EXPECT_TRUE(problem->isVisibleTo(form.get()));
            EXPECT_EQ(problem->text(),
                      "The name must not contain line breaks, tabs, text direction controls, or "
                      "other control characters.");
            EXPECT_EQ(problem->palette().color(QPalette::WindowText), LedgerTheme::danger(scheme));
            // The sign-up page's field errors are drawn in the same colour.
            SignInLabel signUp(LedgerTextSize::TextStyle::caption, SignInTone::danger, true);
            // This label has no parent to inherit from, so it needs the scheme's palette itself;
            // otherwise the dark pass would compare colours from different schemes.
            signUp.setPalette(LedgerTheme::palette(scheme));
            EXPECT_EQ(signUp.palette().color(QPalette::WindowText),
                      problem->palette().color(QPalette::WindowText));
        }
    }
}

// The profile page reminds of the name's length in a quiet note (caption, secondary level) and
// keeps the error's colour for a character the name may not hold, in either scheme.
TEST_F(NameFieldErrorLookTest, ProfileSaysTheNamesLengthAsANoteAndARefusedCharacterAsAnError)
{
    // note tells which look is expected: true for the quiet reminder, false for the error. The
    // long name has 121 characters, one more than the limit of 120, and a name of spaces counts as
    // empty.
    const struct
    {
        const char *name;
        QString typed;
        bool note;
    } cases[] = {
        { "empty", QString(), true },
        { "only spaces", QStringLiteral("   "), true },
        { "past 120 characters", QString(121, QLatin1Char('a')), true },
        { "a text direction control", QStringLiteral("Mai\u202eTran"), false },
    };
    // Going by the comparison in the loop, this is the text of the length reminder: the three note
    // cases must show exactly it, and the direction control must show another text.
    const QString invalid
        = CompanyIdentityCopy::text(QStringLiteral("nameInvalid"), m_store->locale());
    for (const auto &c : cases) {
        for (const auto scheme :
             { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
            SCOPED_TRACE(c.name);
            // A new form for each case and scheme keeps the text and the label's look from
            // carrying over from the case before.
            ProfileForm form(*m_store, true);
            form.setPalette(LedgerTheme::palette(scheme));
            form.resize(620, 580);
            form.show();
            QApplication::processEvents();
            pasteInto(form.nameField(), c.typed);
            QApplication::processEvents();
            auto *problem = form.findChild<FieldError *>(QStringLiteral("profileNameInvalid"));
            ASSERT_TRUE(problem);
            // All four cases show the label, the empty name included. Only its text and colour
            // tell a note from an error.
            ASSERT_TRUE(problem->isVisibleTo(&form));
            EXPECT_EQ(problem->text() == invalid, c.note);
            EXPECT_EQ(problem->font().pointSizeF(),
                      ledgerFont(LedgerTextSize::TextStyle::caption).pointSizeF());
            // The label is asked for the role it draws its text with, because a note and an error
            // may use different ones. Reading WindowText here could give a colour that is not the
            // one on screen.
            const QColor drawn = problem->palette().color(problem->foregroundRole());
            EXPECT_EQ(drawn,
                      c.note ? form.palette().color(QPalette::PlaceholderText)
                             : LedgerTheme::danger(scheme));
        }
    }
}

} // namespace
