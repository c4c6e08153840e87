/*
 * Checks the rules behind the company access sheet without opening it: when a code may be
 * previewed, when a company application may be sent, and which listed company is the current one.
 * It also checks which server addresses bring up the local demo offer. The form is a plain value,
 * so each case builds its own and reads the answer back.
 */
#include "signin/CompanyAccessForm.h"
#include "signin/SampleCompanyOffer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(CompanyAccessForm, PreviewTakesAnyTypedCode)
{
    CompanyAccessForm form;
    EXPECT_FALSE(form.canPreview());
    form.setCode(QStringLiteral("   "));
    EXPECT_TRUE(form.canPreview());
}

TEST(CompanyAccessForm, ApplyNeedsANameBeyondBlanks)
{
    struct Case
    {
        const char *name;
        bool enabled;
    };
    // Whitespace at the ends is ignored, so a tab before and a line break after Acme pass, while
    // the same characters inside the name are refused. The zero-width joiner is allowed between
    // letters.
    const Case cases[] = {
        { "", false },
        { " \t ", false },
        { "\u3000\u00a0", false },
        { " Acme ", true },
        { "\n", false },
        { "A", true },
        { "Acme\nLtd", false },
        { "Acme\tLtd", false },
        { "Acme\u2029Ltd", false },
        { "Acme\x7f", false },
        { "\tAcme\r\n", true },
        { "Acme\u200dLtd", true },
        // Nothing a reader can see counts as empty; a bidi control turns the text around it.
        { "\u2028", false },
        { "\u0085", false },
        { "\u200b", false },
        { "Acme\u202eLtd", false },
    };
    for (const Case &c : cases) {
        CompanyAccessForm form;
        form.companyName = QString::fromUtf8(c.name);
        EXPECT_EQ(form.canApply(), c.enabled) << c.name;
    }
}

TEST(CompanyAccessForm, EditingTheCodeDropsThePreview)
{
    CompanyAccessForm form;
    form.setCode(QStringLiteral("ABC"));
    form.invitation = InvitationPreview{ QStringLiteral("Acme"), QStringLiteral("a@b.c") };
    // Setting the same code again must keep the preview; only a changed code makes it stale.
    form.setCode(QStringLiteral("ABC"));
    EXPECT_TRUE(form.invitation);
    form.setCode(QStringLiteral("ABCD"));
    EXPECT_FALSE(form.invitation);
}

TEST(CompanyAccessForm, CurrentCompanyNeedsASnapshot)
{
    const CompanyChoice choice{ QStringLiteral("c1"), QStringLiteral("Acme") };
    EXPECT_TRUE(CompanyAccessForm::isCurrent(choice, QStringLiteral("c1")));
    EXPECT_FALSE(CompanyAccessForm::isCurrent(choice, QStringLiteral("c2")));
    EXPECT_FALSE(CompanyAccessForm::isCurrent(choice, std::nullopt));
}

// Each form makes its own id when it is constructed, so two forms never share one.
TEST(CompanyAccessForm, RequestIdIsAnUpperCaseUuidPerPresentation)
{
    const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const CompanyAccessForm first;
    const CompanyAccessForm second;
    EXPECT_TRUE(shape.match(first.companyRequestID).hasMatch())
        << first.companyRequestID.toStdString();
    EXPECT_NE(first.companyRequestID, second.companyRequestID);
}

TEST(SampleCompanyOffer, OnlyLoopbackHostsAsWritten)
{
    struct Case
    {
        const char *address;
        bool shown;
    };
    // The host is compared case-sensitively, so LOCALHOST is refused. Scheme, port, trailing slash
    // and user part do not affect these rows.
    const Case cases[] = {
        { "http://127.0.0.1:48731", true },
        { "http://localhost:48731/", true },
        { "http://[::1]:48731", true },
        { "https://localhost", true },
        { "http://LOCALHOST:48731", false },
        { "https://ledger.example.com", false },
        { "http://127.0.0.2:48731", false },
        { "not a url", false },
        { "", false },
        { "http://user@127.0.0.1:1", true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(SampleCompanyOffer::showsLocalDemo(QString::fromUtf8(c.address)), c.shown)
            << c.address;
}

} // namespace
