// The sign-in page's behaviour that needs no service: arrangement, modes, focus, validity, the
// sample-company entry and the service-address sheet.
#include "foundation/LedgerError.h"
#include "service/APIError.h"

#include "foundation/L.h"
#include "foundation/LedgerTheme.h"
#include "shared/EmailFieldRule.h"
#include "shared/SignInLabel.h"
#include "signin/AccessFlowView.h"
#include "signin/AuthBrandMark.h"
#include "signin/AuthEntryCopy.h"
#include "signin/AuthInputSurface.h"
#include "signin/AuthProductIntroduction.h"
#include "signin/PendingApplicationView.h"
#include "signin/ServiceAddressSheet.h"
#include "signin/SignInLayout.h"
#include "signin/SignInView.h"
#include "store/LedgerStore.h"
#include "support/ShownNameCases.h"
#include "support/StoreTesting.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds the sign-in widgets on a LedgerStore whose settings and credentials belong to the test,
// then clicks, types and reads back texts, focus, geometry and enabled states. makeStore()
// supplies the store, in English and by default with a loopback address. Where nothing may be
// sent, the tests look at the store's busy flag, often with the view's submitting flag.
// openVerifiedJoin() reaches the last join step by setting the flow's state instead of asking a
// service for it. The tests that close the file need no store and use plain widgets or a static
// function.
class SignInViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a folder there is no place for the settings file; the failed assertion stops the
        // test before its body runs.
        ASSERT_TRUE(m_dir.isValid());
        // An ini file in the temporary folder keeps the tests away from the user's own settings.
        // Each test gets a new fixture, so an address or language saved by one does not reach the
        // next.
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s.ini")),
                                                 QSettings::IniFormat);
    }

    std::unique_ptr<LedgerStore> makeStore(const QString &address
                                           = QStringLiteral("http://127.0.0.1:9"))
    {
        // The store works on the fixture's settings object, which cannot be copied, so a store
        // must not outlive the fixture; the tests hold it as a local. Each call makes its own
        // credential state, so two stores share no credentials.
        auto store
            = std::make_unique<LedgerStore>(QUrl(address), *m_settings,
                                            std::make_unique<MemoryCredentialStore>(
                                                std::make_shared<MemoryCredentialStore::State>()));
        // Fixed here because the tests compare English texts, such as "Log in", whatever the
        // language of the machine.
        store->setAppLanguage(QStringLiteral("en-US"));
        return store;
    }

    // Declared before m_settings so that it is destroyed after it: QSettings writes pending
    // changes when it is destroyed, and the folder must still exist then.
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

// The join flow at its last step, the invitation and address verified, a password typed: what
// is left is the new account's name.
AccessFlowView *openVerifiedJoin(SignInView &view)
{
    view.resize(1160, 900);
    view.show();
    view.activateLink()->click();
    AccessFlowView *flow = view.accessFlow();
    // Returns null instead of asserting, because the ASSERT macros work only in functions that
    // return void. Callers assert on the result before using it.
    if (!flow)
        return nullptr;
    // Set by hand, the challenge and the verification take the place of a service's answers, so no
    // invitation or code is sent.
    AccessFlowState state;
    state.email = QStringLiteral("budi@example.com");
    state.invitation = QStringLiteral("K7Q2-MX9P");
    state.challenge = AccessChallenge{ QStringLiteral("ch-1") };
    state.verified = AccessVerification{ QStringLiteral("t-1"), false, QStringLiteral("Mai"),
                                         QStringLiteral("budi@example.com") };
    flow->setState(state);
    // Typed after setState(), once the flow is at the step that asks for a password. The name is
    // left empty for the caller to fill in.
    QTest::keyClicks(flow->passwordField(), QStringLiteral("a long new password"));
    return flow;
}

TEST_F(SignInViewTest, ArrangementFollowsTheWidth)
{
    auto store = makeStore();
    SignInView view(*store);
    // One pixel below the width at which the page turns wide; 980 below is the first wide one.
    view.resize(979, 760);
    view.show();
    QApplication::processEvents();
    EXPECT_FALSE(view.isWide());
    EXPECT_FALSE(view.introduction()->isExpanded());
    EXPECT_LE(view.formColumn()->width(), SignInLayout::kNarrowMaximumWidth);
    // Narrow: the compact panel stands above the form.
    EXPECT_LT(view.introduction()->mapTo(&view, QPoint()).y(),
              view.formColumn()->mapTo(&view, QPoint()).y());

    view.resize(980, 760);
    // The resize has to reach the layout before positions and widths are read.
    QApplication::processEvents();
    EXPECT_TRUE(view.isWide());
    EXPECT_TRUE(view.introduction()->isExpanded());
    // Wide, the form has one exact width; narrow, only an upper limit was checked, since there it
    // may shrink with the page.
    EXPECT_EQ(view.formColumn()->width(), SignInLayout::kFormWidth);
    EXPECT_EQ(view.introduction()->parentWidget()->width(), SignInLayout::kIntroductionWidth);
    // Wide: the panel stands beside the form.
    EXPECT_LT(view.introduction()->mapTo(&view, QPoint()).x() + 404,
              view.formColumn()->mapTo(&view, QPoint()).x() + 1);

    // The larger text keeps the narrow arrangement at any width tried here: 1600 is far past 980
    // and still not wide.
    view.setAccessibilityTextSize(true);
    view.resize(1600, 900);
    QApplication::processEvents();
    EXPECT_FALSE(view.isWide());
}

TEST_F(SignInViewTest, TopPaddingFollowsThePageHeight)
{
    auto store = makeStore();
    SignInView view(*store);
    view.show();
    struct Case
    {
        int height;
        int padding;
    };
    // The padding does not simply scale with the height. At 500 it is 40, or 8 percent; the same
    // share would be 80 at 1000 and 16 at 200, where 72 and 24 are expected. The width stays at
    // 1200, so only the height varies.
    for (const Case &c : { Case{ 1000, 72 }, Case{ 500, 40 }, Case{ 200, 24 } }) {
        view.resize(1200, c.height);
        QApplication::processEvents();
        EXPECT_EQ(view.contentTopPadding(), c.padding) << c.height;
    }
}

TEST_F(SignInViewTest, ModesMoveTheFocusAndKeepTheAddress)
{
    auto store = makeStore();
    SignInView view(*store);
    view.resize(1160, 760);
    view.show();
    // QWidget::focusWidget() names the child of this window that last took the focus, even if the
    // window is not active, so this test need not wait for activation.
    EXPECT_EQ(view.focusWidget(), view.emailField());
    // Typed once, in the log-in form; the address must still be there after the trip to
    // registration and back.
    QTest::keyClicks(view.emailField(), QStringLiteral("lan@example.com"));

    view.registerLink()->click();
    EXPECT_EQ(view.form().mode, SignInMode::registration);
    EXPECT_EQ(view.focusWidget(), view.companyNameField());
    EXPECT_TRUE(view.backLink()->isVisible());
    EXPECT_TRUE(view.passwordRuleLabel()->isVisible());

    // Return walks company name, user name, e-mail, password.
    QTest::keyClick(view.companyNameField(), Qt::Key_Return);
    // Each key is sent to a named field and not to the focused one, so the focus has to be checked
    // after every press to prove the walk.
    EXPECT_EQ(view.focusWidget(), view.nameField());
    QTest::keyClick(view.nameField(), Qt::Key_Return);
    EXPECT_EQ(view.focusWidget(), view.emailField());
    QTest::keyClick(view.emailField(), Qt::Key_Return);
    EXPECT_EQ(view.focusWidget(), view.passwordField());

    view.backLink()->click();
    EXPECT_EQ(view.form().mode, SignInMode::login);
    EXPECT_EQ(view.focusWidget(), view.emailField());
    EXPECT_EQ(view.emailField()->text(), QStringLiteral("lan@example.com"));
    EXPECT_FALSE(view.backLink()->isVisible());

    view.forgotLink()->click();
    EXPECT_EQ(view.form().mode, SignInMode::reset);
    ASSERT_NE(view.accessFlow(), nullptr);
    // Reset and join use the same kind of flow view, told apart by this flag.
    EXPECT_TRUE(view.accessFlow()->state().reset);
    // The flow has a send button of its own, so the page's button gives way to it.
    EXPECT_FALSE(view.submitButton()->isVisible());
    // Back to the log-in form first, where the link to the join is.
    view.backLink()->click();
    view.activateLink()->click();
    ASSERT_NE(view.accessFlow(), nullptr);
    EXPECT_FALSE(view.accessFlow()->state().reset);
}

TEST_F(SignInViewTest, PasswordFieldsAreMasked)
{
    auto store = makeStore();
    SignInView view(*store);
    EXPECT_EQ(view.passwordField()->echoMode(), QLineEdit::Password);
    // The view is not shown in this test: click() needs only an enabled button, and the echo mode
    // can be read from a hidden field.
    view.forgotLink()->click();
    ASSERT_NE(view.accessFlow(), nullptr);
    EXPECT_EQ(view.accessFlow()->passwordField()->echoMode(), QLineEdit::Password);
}

TEST_F(SignInViewTest, RegistrationRuleAndSubmitFollowThePassword)
{
    auto store = makeStore();
    SignInView view(*store);
    view.resize(1160, 760);
    view.show();
    view.registerLink()->click();
    // The other three fields are filled validly first, so in the cases below only the password
    // decides whether the button is enabled.
    QTest::keyClicks(view.companyNameField(), QStringLiteral("Acme"));
    QTest::keyClicks(view.nameField(), QStringLiteral("Lan"));
    QTest::keyClicks(view.emailField(), QStringLiteral("lan@example.com"));
    struct Case
    {
        qsizetype length;
        SignInTone tone;
        bool enabled;
    };
    // The lengths stand on both sides of each limit: 9 and 257 are refused, 10 and 256 accepted.
    // An empty password also keeps the button disabled, but its rule stays muted, since nothing
    // wrong has been typed yet.
    for (const Case &c :
         { Case{ 0, SignInTone::muted, false }, Case{ 9, SignInTone::danger, false },
           Case{ 10, SignInTone::muted, true }, Case{ 256, SignInTone::muted, true },
           Case{ 257, SignInTone::danger, false } }) {
        view.passwordField()->setText(QString(c.length, QLatin1Char('p')));
        EXPECT_EQ(view.passwordRuleLabel()->tone(), c.tone) << c.length;
        EXPECT_EQ(view.submitButton()->isEnabled(), c.enabled) << c.length;
    }
    view.nameField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(view.submitButton()->isEnabled());
}

TEST_F(SignInViewTest, InvalidFormSendsNothingOnReturn)
{
    auto store = makeStore();
    SignInView view(*store);
    QTest::keyClicks(view.emailField(), QStringLiteral("lan@example.com"));
    // The address is filled but the password is still empty when Return arrives, so the form is
    // not valid.
    QTest::keyClick(view.passwordField(), Qt::Key_Return);
    EXPECT_FALSE(view.isSubmitting());
    EXPECT_FALSE(store->isBusy());
}

// The join's new account: a name holding a control character or a separator says why under the
// name, in the interface language, and keeps the join from being completed.
TEST_F(SignInViewTest, AJoinNameHoldingAControlCharacterSaysWhyUnderTheField)
{
    auto store = makeStore();
    SignInView view(*store);
    AccessFlowView *flow = openVerifiedJoin(view);
    ASSERT_NE(flow, nullptr);
    QTest::keyClicks(flow->nameField(), QStringLiteral("Budi"));
    // The starting point: with a plain name everything else is in order, so a button disabled
    // below is disabled by the name.
    EXPECT_TRUE(flow->completeButton()->isEnabled());
    EXPECT_FALSE(flow->nameProblem()->isVisibleTo(flow));
    // Line feed, tab, null, escape, the control character U+0085 and the line separator U+2028.
    // Each is put in the middle of the name, because white space at the ends is judged
    // differently, as the last name in this test shows.
    for (const char16_t refused : { u'\n', u'\t', u'\0', u'\x1b', u'\x85', u'\u2028' }) {
        flow->nameField()->setText(QStringLiteral("Budi") + QChar(refused) + QStringLiteral("S"));
        EXPECT_TRUE(flow->nameProblem()->isVisibleTo(flow)) << int(refused);
        EXPECT_EQ(flow->nameProblem()->text(),
                  "The name must not contain line breaks, tabs, text direction controls, or other "
                  "control characters.");
        EXPECT_FALSE(flow->completeButton()->isEnabled()) << int(refused);
    }
    // The refused name is still in the field, so the reason already on show has to change its
    // language without an edit.
    store->setAppLanguage(QStringLiteral("id-ID"));
    EXPECT_EQ(
        flow->nameProblem()->text(),
        "Nama tidak boleh memuat baris baru, tab, kontrol arah teks, atau karakter kontrol lain.");
    // The same tab and line feed are accepted at the ends, where they do not count as part of the
    // name.
    flow->nameField()->setText(QStringLiteral("\tBudi Santoso\n"));
    EXPECT_FALSE(flow->nameProblem()->isVisibleTo(flow));
    EXPECT_TRUE(flow->completeButton()->isEnabled());
}

// The join's new account: a name of nothing but line breaks, separators or characters that show
// nothing counts as empty, as on the other name fields, and the join cannot be completed; a bidi
// control says why under the name.
TEST_F(SignInViewTest, AJoinNameNobodyCanSeeKeepsTheJoinFromBeingCompleted)
{
    auto store = makeStore();
    SignInView view(*store);
    AccessFlowView *flow = openVerifiedJoin(view);
    ASSERT_NE(flow, nullptr);
    for (const RefusedShownName &c : refusedShownNames()) {
        SCOPED_TRACE(c.label);
        flow->nameField()->setText(c.name);
        // The two kinds of refusal differ only here: a blank name counts as not filled in and
        // gives no reason, any other says why. Both keep the button disabled.
        EXPECT_EQ(flow->nameProblem()->isVisibleTo(flow), !c.blank);
        EXPECT_FALSE(flow->completeButton()->isEnabled());
        // Clicking a disabled button does nothing; the busy flag confirms that no request was
        // started this way.
        flow->completeButton()->click();
        EXPECT_FALSE(store->isBusy()) << "nothing is sent";
    }
    // A visible name enables the button again, so it was the name alone that held the join back.
    flow->nameField()->setText(QStringLiteral("Budi Santoso"));
    EXPECT_TRUE(flow->completeButton()->isEnabled());
}

// Every form of the page that takes an address says under the field why an address holding a
// character its use refuses cannot be sent, in the interface language, and sends nothing: an
// application or a join makes an account (no soft hyphen, space or other invisible character), a
// log-in or a password reset reaches an existing one (no control character).
TEST_F(SignInViewTest, AnAddressWithARefusedCharacterSaysWhyUnderTheFieldInEveryForm)
{
    enum class Form { application, login, join, reset };
    // `reason` is a key into the table of EmailFieldRule, not the text itself, so that one case
    // can be checked in four languages.
    struct Case
    {
        const char *name;
        Form form;
        QString refused;
        QString accepted;
        const char *reason;
    };
    const QString softHyphen = QStringLiteral("lan\u00ADh@congty.vn");
    const QString tab = QStringLiteral("lan\th@congty.vn");
    // The same soft-hyphen address is refused where an account is made and accepted where an
    // existing one is reached. Swapping the two rules would therefore fail in both directions.
    const Case cases[] = {
        { "application", Form::application, softHyphen, QStringLiteral("lanh@congty.vn"),
          "emailCharacters" },
        { "log-in", Form::login, tab, softHyphen, "emailControlCharacters" },
        { "join", Form::join, softHyphen, QStringLiteral("lanh@congty.vn"), "emailCharacters" },
        { "password reset", Form::reset, tab, softHyphen, "emailControlCharacters" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store and view for each case, so no mode, typed text or language is carried over.
        auto store = makeStore();
        SignInView view(*store);
        view.resize(1160, 900);
        view.show();
        // These four start as the page's own widgets and are replaced by the flow's for join and
        // reset, so the checks after the switch are the same for every form. `form` is the
        // ancestor that visibility is measured against.
        QLineEdit *field = view.emailField();
        SignInLabel *problem = view.emailProblem();
        QPushButton *send = view.submitButton();
        QWidget *form = &view;
        switch (c.form) {
        case Form::application:
            view.registerLink()->click();
            view.companyNameField()->setText(QStringLiteral("Công ty Thương mại"));
            QTest::keyClicks(view.nameField(), QStringLiteral("Lan"));
            break;
        case Form::login:
            break;
        case Form::join:
        case Form::reset:
            (c.form == Form::join ? view.activateLink() : view.forgotLink())->click();
            ASSERT_NE(view.accessFlow(), nullptr);
            form = view.accessFlow();
            field = view.accessFlow()->emailField();
            problem = view.accessFlow()->emailProblem();
            send = view.accessFlow()->sendButton();
            QTest::keyClicks(view.accessFlow()->invitationField(), QStringLiteral("K7Q2-MX9P"));
            break;
        }
        // True for the application and the log-in, which need a password before they can be sent.
        // Join and reset have swapped the field for the flow's, and their first step is sent
        // without one.
        if (field == view.emailField())
            QTest::keyClicks(view.passwordField(), QStringLiteral("a long new password"));
        // The accepted address comes first: it shows that the rest of the form is complete, so the
        // refusal that follows is due to the address alone.
        field->setText(c.accepted);
        EXPECT_FALSE(problem->isVisibleTo(form));
        EXPECT_TRUE(send->isEnabled());
        field->setText(c.refused);
        // The refused address stays in the field while the language changes, so the reason has to
        // follow the store and not the next edit. English comes last because the store starts in
        // it, which makes every step a real change.
        for (const QString &locale : { QStringLiteral("zh-CN"), QStringLiteral("id-ID"),
                                       QStringLiteral("vi-VN"), QStringLiteral("en-US") }) {
            store->setAppLanguage(locale);
            EXPECT_TRUE(problem->isVisibleTo(form)) << locale.toStdString();
            const QString reason
                = EmailFieldRule::table().textOrKey(QString::fromLatin1(c.reason), locale);
            // If the table had no text and gave the key back, the label could show the same key
            // and the comparison below would still pass.
            EXPECT_NE(reason, QString::fromLatin1(c.reason));
            EXPECT_EQ(problem->text(), reason) << locale.toStdString();
        }
        EXPECT_FALSE(send->isEnabled());
        // Both ways of sending are tried, the button and Return in the field, since Return does
        // not have to pass through the disabled button.
        send->click();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(store->isBusy()) << "nothing is sent";
        EXPECT_FALSE(view.isSubmitting());
        field->setText(c.accepted);
        EXPECT_FALSE(problem->isVisibleTo(form));
    }
}

TEST_F(SignInViewTest, SampleCompanyOnlyForALoopbackService)
{
    struct Case
    {
        const char *address;
        bool shown;
    };
    // Loopback is recognised in its IPv4 and its IPv6 form and with any port used here; a named
    // host over https does not get the sample company.
    for (const Case &c : { Case{ "http://127.0.0.1:48731", true }, Case{ "http://[::1]:1", true },
                           Case{ "https://ledger.example.com", false } }) {
        auto store = makeStore(QString::fromLatin1(c.address));
        SignInView view(*store);
        view.resize(1160, 760);
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(view.secondaryActions()->isVisible(), c.shown) << c.address;
        if (!c.shown) {
            EXPECT_FALSE(view.exampleButton()->isVisible());
        }
    }
}

TEST_F(SignInViewTest, CancelledChooserStartsNothing)
{
    auto store = makeStore();
    SignInView view(*store);
    view.resize(1160, 760);
    view.show();
    int opened = 0;
    // Puts a plain dialog in place of the real chooser and counts how often one is asked for. The
    // callback that would report a choice is ignored, so nothing can be chosen.
    view.setDemoChooserFactory(
        [&opened](QWidget *parent, const QString &, std::function<void(const QString &)>) {
            ++opened;
            return new QDialog(parent);
        });
    view.exampleButton()->click();
    EXPECT_EQ(opened, 1);
    // Found among the view's children, because the factory gives the dialog the parent it was
    // handed.
    auto *chooser = view.findChild<QDialog *>();
    ASSERT_NE(chooser, nullptr);
    // Rejecting is what cancelling a dialog does; pending events run before the checks, so a start
    // that was merely queued would show.
    chooser->reject();
    QApplication::processEvents();
    EXPECT_FALSE(view.isSubmitting());
    EXPECT_FALSE(store->isBusy());
}

TEST_F(SignInViewTest, ServiceAddressSheetTakesOnlyValidatedAddresses)
{
    auto store = makeStore();
    ServiceAddressSheet sheet(*store);
    EXPECT_EQ(sheet.addressField()->text(), QStringLiteral("http://127.0.0.1:9"));
    struct Case
    {
        const char *typed;
        bool accepted;
    };
    // One reason each: plain http to a host that is not loopback, a path, a user name with
    // password, and a scheme other than http or https, refused even for a loopback host.
    for (const Case &c : { Case{ "http://ledger.example.com", false },
                           Case{ "https://ledger.example.com/api", false },
                           Case{ "https://user:pw@ledger.example.com", false },
                           Case{ "ftp://127.0.0.1", false } }) {
        sheet.addressField()->setText(QString::fromLatin1(c.typed));
        sheet.saveConnection();
        EXPECT_TRUE(sheet.connectionError().has_value()) << c.typed;
        // A refused address leaves the store on the one it had.
        EXPECT_EQ(store->serverURL(), QStringLiteral("http://127.0.0.1:9"));
        // The typed text stays for correcting; typing clears the reason.
        EXPECT_EQ(sheet.addressField()->text(), QString::fromLatin1(c.typed));
        // One added space is enough to count as an edit and clear the reason, though the address
        // is no better for it.
        sheet.addressField()->setText(sheet.addressField()->text() + QLatin1Char(' '));
        EXPECT_FALSE(sheet.connectionError().has_value());
    }
    // The spaces around the address are dropped and the final slash is kept, as the saved value
    // shows. A lone slash is not refused as a path, unlike "/api" above.
    sheet.addressField()->setText(QStringLiteral("  https://ledger.example.com/ "));
    sheet.saveConnection();
    EXPECT_FALSE(sheet.connectionError().has_value());
    EXPECT_EQ(store->serverURL(), QStringLiteral("https://ledger.example.com/"));
}

TEST_F(SignInViewTest, AddressIsNotReportedAsSavedWhileTheStoreIsBusy)
{
    auto store = makeStore();
    ServiceAddressSheet sheet(*store);
    // A log-in against a closed port holds the busy flag until the refusal arrives.
    auto login = store->login(QStringLiteral("a@b.c"), QStringLiteral("p"));
    // The log-in has to be under way already, or the save below would meet an idle store and prove
    // nothing.
    ASSERT_TRUE(store->isBusy());
    // An address that the sheet accepts when the store is idle, so only the busy store can keep it
    // from being saved.
    sheet.addressField()->setText(QStringLiteral("https://ledger.example.com"));
    sheet.saveConnection();
    EXPECT_EQ(store->serverURL(), QStringLiteral("http://127.0.0.1:9"));
    // The expected reason is built the way the store's own errors are put into words, from the
    // code BUSY and in the store's language.
    EXPECT_EQ(
        sheet.connectionError(),
        ledgerError(std::make_exception_ptr(APIError(0, QStringLiteral("BUSY"))), store->locale()));
    // Waits for the log-in to end while the store still exists. The result is not null because the
    // log-in fails: nothing answers at that address.
    EXPECT_NE(settle(std::move(login)), nullptr);
}

TEST_F(SignInViewTest, LanguageChangeRedrawsAtOnce)
{
    auto store = makeStore();
    SignInView view(*store);
    view.resize(1160, 760);
    view.show();
    EXPECT_EQ(view.submitButton()->text(), QStringLiteral("Log in"));
    store->setAppLanguage(QStringLiteral("id-ID"));
    // No events are processed between the change and the check, so the text has to be replaced
    // within the call itself.
    EXPECT_EQ(view.submitButton()->text(), QStringLiteral("Masuk"));
    store->setAppLanguage(QStringLiteral("vi-VN"));
    EXPECT_EQ(view.submitButton()->text(), QStringLiteral("Đăng nhập"));
}

// A company name and an address at their limits wrap over many lines at the page's width; the
// view asks for that height and takes it, whatever width its values had before it was laid out.
TEST_F(SignInViewTest, PendingApplicationTakesTheHeightItsLongValuesAskAtItsWidth)
{
    auto store = makeStore();
    PendingApplicationView view(*store);
    // The company name is 29 characters repeated 8 times, 232 in all, cut to 200. The address is
    // 242 letters and the 12 of "@example.com", 254 in all, with no space at which it could wrap.
    view.setRecord(PendingCompanyRegistration{
        QStringLiteral("pending"), QStringLiteral("APP-2026-000184-7F3C9A1B2D4E6F80"),
        QStringLiteral("Hoàng Gia Thương mại Dịch vụ ").repeated(8).left(200),
        QStringLiteral("k").repeated(242) + QStringLiteral("@example.com") });
    const int width = 380;
    // Asked before the view is shown, so the answer cannot lean on a layout already made.
    const int asked = view.heightForWidth(width);
    // A minimum above the asked height would stop the view from shrinking to it, and the height
    // check below would fail.
    EXPECT_LE(view.minimumSizeHint().height(), asked);
    view.resize(width, asked);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.height(), asked);
    // Each value shows every line it wraps onto.
    const QList<SignInValue *> values = view.findChildren<SignInValue *>();
    // Checked before the loop, which would pass without testing anything if no values were found.
    ASSERT_EQ(values.size(), 3);
    for (const SignInValue *value : values)
        EXPECT_GE(value->height(), value->heightForWidth(value->width()));
}

// The outline is worked out from the focus and the scheme alone, so no widget is built. Focus
// changes both the colour and the width, from 1 to 1.5, in light and dark alike.
TEST(AuthInputSurface, OutlineFollowsFocus)
{
    using LedgerTheme::ColorScheme;
    for (ColorScheme scheme : { ColorScheme::light, ColorScheme::dark }) {
        const auto focused = AuthInputSurface::outline(true, scheme);
        const auto resting = AuthInputSurface::outline(false, scheme);
        EXPECT_EQ(focused.color, LedgerTheme::accent(scheme));
        EXPECT_EQ(focused.width, 1.5);
        EXPECT_EQ(resting.color, LedgerTheme::rule(scheme));
        EXPECT_EQ(resting.width, 1);
    }
}

// The two sizes move in opposite directions: from expanded to compact the mark grows from 52 to 56
// while the name shrinks from 26 to 24, so one common scale would not do.
TEST(AuthProductIntroduction, CompactMarkIsLargerAndNameSmaller)
{
    const AuthProductIntroduction expanded(QStringLiteral("en-US"), true);
    const AuthProductIntroduction compact(QStringLiteral("en-US"), false);
    EXPECT_EQ(expanded.brandMark()->size(), QSize(52, 52));
    EXPECT_EQ(compact.brandMark()->size(), QSize(56, 56));
    EXPECT_EQ(expanded.nameLabel()->font().pixelSize(), 26);
    EXPECT_EQ(compact.nameLabel()->font().pixelSize(), 24);
    // Only a lower limit, because the hero text grows with the text size while its base size is
    // the least it takes.
    EXPECT_GE(AuthProductIntroduction::heroSize(), AuthProductIntroduction::kHeroBaseSize);
    // Asserted because first() must not be called on an empty list.
    ASSERT_EQ(expanded.featureLabels().size(), 3);
    EXPECT_EQ(expanded.featureLabels().first()->text(),
              QStringLiteral("Multiple currencies · Keep balances and cash flows separate in "
                             "their original currencies."));
    EXPECT_EQ(compact.purposeLabel()->text(),
              AuthEntryCopy::text(QStringLiteral("compactPurpose"), QStringLiteral("en-US")));
    EXPECT_EQ(expanded.nameLabel()->text(), L{ QStringLiteral("en-US") }(QStringLiteral("app")));
}

TEST(AuthBrandMark, MissingDrawingKeepsTheSquare)
{
    const AuthBrandMark shipped;
    EXPECT_TRUE(shipped.hasDrawing());
    // A resource path with nothing behind it. The mark then reports no drawing but still asks for
    // 52 by 52, so the layout around it does not move.
    const AuthBrandMark missing(QStringLiteral(":/brand/no-such-mark.svg"), nullptr);
    EXPECT_FALSE(missing.hasDrawing());
    EXPECT_EQ(missing.sizeHint(), QSize(52, 52));
}

} // namespace
