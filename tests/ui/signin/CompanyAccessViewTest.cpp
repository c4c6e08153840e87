// The company access sheet without a session: every action fails as "NO_SESSION", which shows
// how the sheet reports failures and keeps what was typed.
#include "signin/CompanyAccessView.h"
#include "foundation/LedgerError.h"
#include "service/APIError.h"
#include "shared/SignInLabel.h"
#include "support/ShownNameCases.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so no store state carries over. Each sheet is a
// local of the test body and is destroyed before the store it refers to.
class CompanyAccessViewTest : public ::testing::Test
{
protected:
    // Builds the expected text through the same lookup and in the store's locale, so the tests
    // don't depend on its wording.
    QString noSessionMessage() const
    {
        return ledgerError(std::make_exception_ptr(APIError(0, QStringLiteral("NO_SESSION"))),
                           m_store->locale());
    }

    OfflineStore m_store{ QStringLiteral("vi-VN") };
};

TEST_F(CompanyAccessViewTest, FailedLoadShowsOnlyTheCaptionAndTheMessage)
{
    CompanyAccessView sheet(*m_store);
    sheet.show();
    // The load finishes through the event loop, which qWaitFor keeps running for up to five
    // seconds. Checks made while busy is still set would read a half-finished sheet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
    EXPECT_TRUE(sheet.companyRows().isEmpty());
    EXPECT_EQ(sheet.errorText(), noSessionMessage());
    EXPECT_TRUE(sheet.closeButton()->isEnabled());
    // Both groups start collapsed.
    EXPECT_FALSE(sheet.invitationDisclosure()->isChecked());
    EXPECT_FALSE(sheet.createDisclosure()->isChecked());
}

TEST_F(CompanyAccessViewTest, RetriedApplicationKeepsItsRequestIdAndName)
{
    CompanyAccessView sheet(*m_store);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
    sheet.createDisclosure()->click();
    sheet.companyNameField()->setText(QStringLiteral("  Mai Export  "));
    // Taken before the first attempt, so the loop proves that a failed send does not replace the
    // id and a retry carries the same one. The spaces around the name must survive too.
    const QString requestID = sheet.form().companyRequestID;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sheet.applyButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
        EXPECT_EQ(sheet.errorText(), noSessionMessage());
        EXPECT_FALSE(sheet.form().pending.has_value());
        EXPECT_EQ(sheet.form().companyRequestID, requestID);
        EXPECT_EQ(sheet.companyNameField()->text(), QStringLiteral("  Mai Export  "));
    }
}

// A company name holding a control character or a separator says why under the field and keeps
// the application from being sent.
TEST_F(CompanyAccessViewTest, ACompanyNameHoldingAControlCharacterSaysWhyUnderTheField)
{
    CompanyAccessView sheet(*m_store);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
    sheet.createDisclosure()->click();
    // Covers the different kinds of refused character: ordinary control characters, delete, one
    // from the U+0080 to U+009F range, and a Unicode separator.
    for (const char16_t refused : { u'\n', u'\r', u'\t', u'\x7f', u'\x9b', u'\u2029' }) {
        sheet.companyNameField()->setText(QStringLiteral("Mai") + QChar(refused)
                                          + QStringLiteral("Export"));
        EXPECT_TRUE(sheet.companyNameProblem()->isVisibleTo(&sheet)) << int(refused);
        EXPECT_EQ(sheet.companyNameProblem()->text(),
                  "Tên không được chứa dấu xuống dòng, tab, ký tự điều khiển hướng chữ hoặc ký tự "
                  "điều khiển khác.");
        EXPECT_FALSE(sheet.applyButton()->isEnabled()) << int(refused);
        // Qt ignores click() on a disabled button, so busy has to stay false right after it.
        sheet.applyButton()->click();
        EXPECT_FALSE(sheet.form().busy) << "nothing is sent";
    }
    // A line break at the end is ignored, so the message goes away and the button works again
    // without reopening the sheet.
    sheet.companyNameField()->setText(QStringLiteral("Mai Export\n"));
    EXPECT_FALSE(sheet.companyNameProblem()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
}

// A company name of nothing but line breaks, separators or characters that show nothing counts
// as empty, as on the other name fields: the application cannot be sent. A bidi control or a name
// that stores far more than it shows says why under the field.
TEST_F(CompanyAccessViewTest, ACompanyNameNobodyCanSeeKeepsTheApplicationFromBeingSent)
{
    CompanyAccessView sheet(*m_store);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
    sheet.createDisclosure()->click();
    for (const RefusedShownName &c : refusedShownNames()) {
        SCOPED_TRACE(c.label);
        sheet.companyNameField()->setText(c.name);
        // Blank names leave the message hidden and the others show it, but the button is disabled
        // either way. A hidden message alone is therefore no sign that the name is accepted.
        EXPECT_EQ(sheet.companyNameProblem()->isVisibleTo(&sheet), !c.blank);
        EXPECT_FALSE(sheet.applyButton()->isEnabled());
        sheet.applyButton()->click();
        EXPECT_FALSE(sheet.form().busy) << "nothing is sent";
    }
    // Being too long has a message of its own, different from the one for control characters.
    sheet.companyNameField()->setText(heapedLetter(5000));
    EXPECT_EQ(sheet.companyNameProblem()->text(), "Tên không được dài quá 200 ký tự.");
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    sheet.companyNameField()->setText(QStringLiteral("Công ty Nguyễn Văn An"));
    EXPECT_FALSE(sheet.companyNameProblem()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
}

TEST_F(CompanyAccessViewTest, BlankCodeMayBePreviewedAndStaysAsTyped)
{
    CompanyAccessView sheet(*m_store);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
    sheet.invitationDisclosure()->click();
    EXPECT_FALSE(sheet.previewButton()->isEnabled());
    sheet.codeField()->setText(QStringLiteral("   "));
    // Spaces count as a typed code here, whereas a company name of spaces counts as empty.
    EXPECT_TRUE(sheet.previewButton()->isEnabled());
    sheet.previewButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
    EXPECT_FALSE(sheet.form().invitation.has_value());
    // The failed preview must leave the field as it was, so the user can correct the code instead
    // of typing it again.
    EXPECT_EQ(sheet.codeField()->text(), QStringLiteral("   "));
    EXPECT_EQ(sheet.errorText(), noSessionMessage());
}

TEST_F(CompanyAccessViewTest, SheetKeepsItsSizeAndTheCodeKeepsItsLabelOnceTyped)
{
    CompanyAccessView sheet(*m_store);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));
    EXPECT_EQ(sheet.size(), QSize(520, 580));
    sheet.invitationDisclosure()->click();
    sheet.codeField()->setText(QStringLiteral("K7Q2-MX9P"));
    // Opening the group changes the layout, and pending layout events must run before positions
    // are read.
    QApplication::processEvents();
    // With the placeholder gone, a visible label just above the field still names it.
    const QString name = sheet.codeField()->accessibleName();
    ASSERT_FALSE(name.isEmpty());
    const QRect field = sheet.codeField()->geometry();
    const QList<QLabel *> labels = sheet.codeField()->parentWidget()->findChildren<QLabel *>();
    // Looks for a visible label with the field's accessible name that ends at most 16 pixels above
    // it: with the field's top at 100, a label bottom of 90 passes and one of 80 does not.
    // geometry() is relative to a widget's own parent, so the comparison holds for labels sharing
    // the field's parent.
    const auto above = std::find_if(labels.begin(), labels.end(), [&](const QLabel *label) {
        return label->isVisible() && label->text() == name
            && label->geometry().bottom() < field.top()
            && field.top() - label->geometry().bottom() <= 16;
    });
    EXPECT_NE(above, labels.end());
    EXPECT_EQ(sheet.size(), QSize(520, 580));
}

TEST_F(CompanyAccessViewTest, TheApplicationNoteIsACaptionInThePrimaryColour)
{
    CompanyAccessView sheet(*m_store);
    const auto *note = sheet.findChild<SignInLabel *>(QStringLiteral("registerHint"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->tone(), SignInTone::ink);
    // Compared with the caption style itself instead of a fixed number, so a change to that style
    // does not break the test.
    EXPECT_EQ(note->font().pixelSize(),
              LedgerTextSize::font(LedgerTextSize::TextStyle::caption).pixelSize());
}

} // namespace
