// The company access sheet of the workspace: applying for another company, switching to it
// once approved, and joining a company with an invitation code after previewing it.
#include "SignInFlowFixture.h"

#include "foundation/LedgerError.h"
#include "signin/AuthEntryCopy.h"
#include "signin/CompanyAccessView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Drives the company access sheet the way a user does, with a real store and the local service
// behind it. The tests approve owners on the service, sign the store in and then open a sheet, in
// that order, because the sheet asks for the signed-in person's companies as it opens. After a
// press they wait until the form stops being busy before reading anything. Success is read from
// the store's snapshot and the dialog result, a refusal from the sheet's error text.
class CompanyAccessFlowTest : public SignInFlowTest
{
protected:
    // A failed assertion leaves only this helper, not the calling test, and the tests read the
    // snapshot right after it.
    void signIn(const QString &email)
    {
        ASSERT_EQ(settle(m_store->login(email, kPassword)), nullptr);
        ASSERT_TRUE(m_store->snapshot().has_value());
    }

    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. The
    // caller owns the sheet, which refers to the store and so has to go before it.
    std::unique_ptr<CompanyAccessView> openSheet()
    {
        auto sheet = std::make_unique<CompanyAccessView>(*m_store);
        sheet->show();
        // The list is asked for as the sheet opens; nothing can be pressed until it is there.
        EXPECT_TRUE(sheet->form().busy);
        EXPECT_FALSE(sheet->closeButton()->isEnabled());
        EXPECT_TRUE(eventually([&] { return !sheet->form().busy; }));
        return sheet;
    }
};

TEST_F(CompanyAccessFlowTest, AppliesForAnotherCompanyThenSwitchesToIt)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    signIn(QStringLiteral("mai@example.com"));
    const QString first = m_store->snapshot()->company.id;

    auto sheet = openSheet();
    ASSERT_EQ(sheet->companyRows().size(), 1);
    // The row of the company in use is shown but switched off, which the search for the other row
    // below relies on.
    EXPECT_FALSE(sheet->companyRows().first()->isEnabled());
    EXPECT_NE(sheet->companyRows().first()->findChild<QLabel *>(QStringLiteral("checkmark")),
              nullptr);

    sheet->createDisclosure()->click();
    // A name made only of blanks counts as no name.
    sheet->companyNameField()->setText(QStringLiteral(" \t "));
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    sheet->companyNameField()->setText(QStringLiteral("Mai Export"));
    // Read before the press, so that it is the id this application went out with; the reopened
    // sheet must carry a different one.
    const QString requestID = sheet->form().companyRequestID;
    press(sheet->applyButton());
    ASSERT_TRUE(eventually([&] { return !sheet->form().busy; }));
    ASSERT_TRUE(sheet->form().pending.has_value()) << sheet->errorText().toStdString();
    EXPECT_EQ(sheet->pendingLines(),
              (QStringList{
                  AuthEntryCopy::text(QStringLiteral("pendingTitle"), QStringLiteral("en-US")),
                  QStringLiteral("Mai Export"),
                  AuthEntryCopy::text(QStringLiteral("pendingHint"), QStringLiteral("en-US")) }));
    EXPECT_FALSE(sheet->applyButton()->isVisible());
    // The store's own application and company stay as they were.
    EXPECT_FALSE(m_store->pendingCompanyRegistration().has_value());
    EXPECT_EQ(m_store->snapshot()->company.id, first);
    // The decision is made on the service itself. The open sheet is then destroyed, so the next
    // one has to ask for the list again.
    service().decideApplication(sheet->form().pending->applicationID, true);
    sheet.reset();

    auto reopened = openSheet();
    EXPECT_NE(reopened->form().companyRequestID, requestID);
    ASSERT_EQ(reopened->companyRows().size(), 2) << reopened->errorText().toStdString();
    // Picked by its enabled state and not by position: of the two rows only the current company's
    // is off, so the order of the list does not matter here.
    QPushButton *other = nullptr;
    for (QPushButton *row : reopened->companyRows()) {
        if (row->isEnabled())
            other = row;
    }
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->accessibleName(), QStringLiteral("Mai Export"));
    press(other);
    ASSERT_TRUE(eventually([&] { return !reopened->form().busy; }));
    EXPECT_EQ(reopened->result(), QDialog::Accepted) << reopened->errorText().toStdString();
    EXPECT_EQ(m_store->snapshot()->company.name, QStringLiteral("Mai Export"));
}

TEST_F(CompanyAccessFlowTest, PreviewsAndJoinsWithAnInvitationCode)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    approvedOwner(QStringLiteral("budi@example.com"), QStringLiteral("Budi Logistics"));
    // Budi's owner issues the code for Mai's address, and Mai is the one who signs in and uses it.
    const QString code
        = invite(tokenOf(QStringLiteral("budi@example.com")), QStringLiteral("mai@example.com"));
    signIn(QStringLiteral("mai@example.com"));

    auto sheet = openSheet();
    sheet->invitationDisclosure()->click();
    EXPECT_FALSE(sheet->previewButton()->isEnabled());
    sheet->codeField()->setText(code);
    press(sheet->previewButton());
    ASSERT_TRUE(eventually([&] { return !sheet->form().busy; }));
    ASSERT_TRUE(sheet->form().invitation.has_value()) << sheet->errorText().toStdString();
    EXPECT_EQ(sheet->form().invitation->companyName, QStringLiteral("Budi Logistics"));
    EXPECT_EQ(sheet->form().invitation->email, QStringLiteral("mai@example.com"));
    // A good preview swaps the buttons, so joining is offered only for a code whose company has
    // been shown.
    EXPECT_TRUE(sheet->joinButton()->isVisible());
    EXPECT_FALSE(sheet->previewButton()->isVisible());

    // One more character makes the preview stale.
    sheet->codeField()->setText(code + QLatin1Char('X'));
    EXPECT_FALSE(sheet->form().invitation.has_value());
    EXPECT_TRUE(sheet->previewButton()->isVisible());
    press(sheet->previewButton());
    ASSERT_TRUE(eventually([&] { return !sheet->form().busy; }));
    // The refused code brings an error and no invitation, and the text stays in the field to be
    // corrected.
    EXPECT_FALSE(sheet->form().invitation.has_value());
    EXPECT_FALSE(sheet->errorText().isEmpty());
    EXPECT_EQ(sheet->codeField()->text(), code + QLatin1Char('X'));

    // Going back to the right code does not revive the first preview: the preview button has to be
    // pressed again before joining, and its success clears the old error.
    sheet->codeField()->setText(code);
    press(sheet->previewButton());
    ASSERT_TRUE(eventually([&] { return !sheet->form().busy; }));
    EXPECT_TRUE(sheet->errorText().isEmpty());
    press(sheet->joinButton());
    ASSERT_TRUE(eventually([&] { return !sheet->form().busy; }));
    EXPECT_EQ(sheet->result(), QDialog::Accepted) << sheet->errorText().toStdString();
    EXPECT_EQ(m_store->snapshot()->company.name, QStringLiteral("Budi Logistics"));
}

TEST_F(CompanyAccessFlowTest, SwitchWhileTheStoreIsBusyStaysOpenWithTheMessage)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    signIn(QStringLiteral("mai@example.com"));
    auto sheet = openSheet();
    auto refresh = m_store->refresh(true); // holds the store's busy flag while it runs
    ASSERT_TRUE(m_store->isBusy());
    // Called directly, since a person with one company has no enabled row to press. The id belongs
    // to no company; the expected answer is still BUSY.
    sheet->switchTo(QStringLiteral("another"));
    ASSERT_TRUE(eventually([&] { return !sheet->form().busy; }));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->errorText(),
              ledgerError(std::make_exception_ptr(APIError(0, QStringLiteral("BUSY"))),
                          m_store->locale()));
    // The refresh is finished before the test ends, so it does not outlive the store it runs on.
    ASSERT_EQ(settle(std::move(refresh)), nullptr);
}

} // namespace
