// The signed-out pages and the company access sheet in the gallery: the sign-in page wide and
// narrow in each of its modes, the access-code flow at each step, the pending application, the
// service address sheet and the company access sheet, over a store that talks to no service.
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "rules/ShownName.h"
#include "signin/AccessFlowView.h"
#include "signin/AuthInputSurface.h"
#include "signin/CompanyAccessView.h"
#include "signin/PendingApplicationView.h"
#include "signin/ServiceAddressSheet.h"
#include "signin/SignInView.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The store of a sign-in screen: signed out, at a service address of its own.
GallerySheetStore signInGalleryStore(const GalleryContext &context)
{
    return GallerySheetStore(context.locale, std::nullopt,
                             QUrl(QStringLiteral("http://127.0.0.1:48731")));
}

// Builds a sign-in page over its own store and brings it into the wanted mode. The arrange step
// runs after setMode() because only the join and reset modes create an access flow, which
// accessStep() then fills.
std::unique_ptr<QWidget> signInPage(const GalleryContext &context, SignInMode mode,
                                    const std::function<void(SignInView &)> &arrange = {})
{
    GallerySheetStore owned = signInGalleryStore(context);
    auto view = std::make_unique<SignInView>(owned.store());
    // A new page is already in log-in mode, so for that mode this call returns at once and the
    // page stays as its constructor left it.
    view->setMode(mode);
    if (arrange)
        arrange(*view);
    // The page holds its store by reference while owned is a local of this function, so the two
    // have to leave together. Returned on its own, the page would refer to a store whose holder
    // has ended.
    return owned.adoptedBy(std::move(view));
}

// Fills the application through its inputs rather than through the form behind them: each
// setText() emits textChanged, which copies the text into the form and renders the page, so
// messages and button follow without a further call.
void fillRegistration(SignInView &view)
{
    view.companyNameField()->setText(
        GalleryLongest::text(QStringLiteral("PT Sinar Dagang Nusantara"), ShownName::kCompanyName));
    view.nameField()->setText(
        GalleryLongest::text(QStringLiteral("Nguyễn Thị Lan"), ShownName::kPersonName));
    view.emailField()->setText(GalleryLongest::address(QStringLiteral("lan.nguyen@example.com")));
    // Five characters, under PasswordRule's minimum of 10, so the rule under the field stands as a
    // warning.
    view.passwordField()->setText(QStringLiteral("short"));
}

// Names pasted with a line break and a tab: each field says why the application cannot go.
void fillRegistrationBrokenNames(SignInView &view)
{
    // The ordinary texts come first and three of them are then replaced, so the e-mail address is
    // the one that stays.
    fillRegistration(view);
    view.companyNameField()->setText(QStringLiteral("PT Sinar Dagang\nNusantara"));
    view.nameField()->setText(QStringLiteral("Nguyễn\tThị Lan"));
    // 21 characters, within the accepted 10 to 256, so the password adds no warning beside the two
    // name errors.
    view.passwordField()->setText(QStringLiteral("correct horse battery"));
}

// Both inputs are filled because the main button is enabled only while the form is valid, and Tab
// passes over a disabled button. The two tab screens rely on the button being a stop.
void fillLogin(SignInView &view)
{
    view.emailField()->setText(GalleryLongest::address(QStringLiteral("lan.nguyen@example.com")));
    view.passwordField()->setText(QStringLiteral("correct horse"));
}

// Tab from the password field, as a user at the keyboard moves on.
std::function<void(QWidget *)> tabsFromPassword(int times)
{
    // The count is captured by value, since the returned function runs after this one has ended.
    return [times](QWidget *page) {
        // The cast holds only for screens whose outermost widget is the SignInView itself, as
        // signInPage() builds them. The pending application's screen, for example, has a plain
        // frame there.
        static_cast<SignInView *>(page)->passwordField()->setFocus(Qt::OtherFocusReason);
        // The presses follow the order set in updateFocusChain(): one goes from the password to
        // the main button, two go on to the forgotten-password link.
        GalleryRenderer::pressKey(Qt::Key_Tab, times);
    };
}

// Puts the access flow at a step by giving it the data that belongs there: verifyCode has a
// challenge and a typed code, account has a challenge and a verification, and finished is also
// marked completed. The mode must be join or reset, since the other modes have no flow to receive
// the state.
std::unique_ptr<QWidget> accessStep(const GalleryContext &context, SignInMode mode, AccessStep step)
{
    // The step is captured by value. The state is built completely and handed over in one call, so
    // the flow is never given a half-filled one.
    return signInPage(context, mode, [step](SignInView &view) {
        AccessFlowState state;
        state.email = GalleryLongest::address(QStringLiteral("budi.santoso@example.com"));
        state.invitation = QStringLiteral("K7Q2-MX9P");
        if (step != AccessStep::sendCode)
            state.challenge = AccessChallenge{ QStringLiteral("ch-1") };
        if (step == AccessStep::verifyCode)
            state.code = QStringLiteral("4821");
        if (step == AccessStep::account || step == AccessStep::finished)
            state.verified = AccessVerification{
                QStringLiteral("t-1"), false,
                GalleryLongest::text(QStringLiteral("PT Sinar Dagang Nusantara"),
                                     ShownName::kCompanyName),
                GalleryLongest::address(QStringLiteral("budi.santoso@example.com"))
            };
        state.completed = step == AccessStep::finished;
        view.accessFlow()->setState(state);
    });
}

// Shows the pending application without the sign-in page around it. The record goes straight to
// the view, so the store itself needs no pending application.
std::unique_ptr<QWidget> pendingApplication(const GalleryContext &context)
{
    GallerySheetStore owned = signInGalleryStore(context);
    auto frame = std::make_unique<QWidget>();
    // The layout and the view are raw pointers because the frame is their parent and deletes them.
    auto *layout = new QVBoxLayout(frame.get());
    layout->setContentsMargins(24, 24, 24, 24);
    auto *pending = new PendingApplicationView(owned.store(), frame.get());
    pending->setRecord(PendingCompanyRegistration{
        QStringLiteral("pending"), QStringLiteral("APP-2026-000184-7F3C9A1B2D4E6F80"),
        GalleryLongest::text(QStringLiteral("Công ty TNHH Thương mại và Dịch vụ Hoàng Gia"),
                             ShownName::kCompanyName),
        GalleryLongest::address(QStringLiteral("hoang.gia.ketoan@example.com")) });
    layout->addWidget(pending);
    // The stretch takes the height left over, which keeps the view at the top at its own size.
    layout->addStretch(1);
    return owned.adoptedBy(std::move(frame));
}

// Shows the company access sheet in one of its states. The flag creating picks the open group,
// previewed adds what the invitation leads to, and applied puts a pending application in place of
// a typed company name. The flags are independent here; registerSignInScreens() uses four of their
// combinations.
std::unique_ptr<QWidget> companyAccess(const GalleryContext &context, bool creating, bool previewed,
                                       bool applied)
{
    GallerySheetStore owned = signInGalleryStore(context);
    auto sheet = std::make_unique<CompanyAccessView>(owned.store());
    CompanyAccessForm form;
    form.companies = {
        { QStringLiteral("c1"),
          GalleryLongest::text(QStringLiteral("Mai Trading"), ShownName::kCompanyName) },
        { QStringLiteral("c2"),
          GalleryLongest::text(QStringLiteral("PT Sinar Dagang Nusantara"),
                               ShownName::kCompanyName) },
        { QStringLiteral("c3"),
          GalleryLongest::text(QStringLiteral("Hoàng Gia Logistics"), ShownName::kCompanyName) }
    };
    // The code is filled in for every variant, so the previewed screen differs from the plain one
    // only by the preview.
    form.code = QStringLiteral("K7Q2-MX9P");
    if (previewed)
        form.invitation
            = InvitationPreview{ GalleryLongest::text(QStringLiteral("Budi Logistics"),
                                                      ShownName::kCompanyName),
                                 GalleryLongest::address(QStringLiteral("mai@example.com")) };
    if (applied)
        form.pending = PendingCompanyRegistration{
            QStringLiteral("pending"), QStringLiteral("APP-1"),
            GalleryLongest::text(QStringLiteral("Mai Export"), ShownName::kCompanyName),
            GalleryLongest::address(QStringLiteral("mai@example.com"))
        };
    else
        form.companyName
            = GalleryLongest::text(QStringLiteral("Mai Export"), ShownName::kCompanyName);
    // The whole form is set before the groups are opened or closed below, so the sheet already has
    // its content when they change.
    sheet->setForm(form);
    // One group open at a time keeps each screen within the sheet's fixed height.
    sheet->invitationDisclosure()->setChecked(!creating);
    // This is the opposite of the value given to the invitation group, so exactly one of the two
    // is checked.
    sheet->createDisclosure()->setChecked(creating);
    return owned.adoptedBy(std::move(sheet));
}

std::unique_ptr<QWidget> serviceAddress(const GalleryContext &context)
{
    GallerySheetStore owned = signInGalleryStore(context);
    auto sheet = std::make_unique<ServiceAddressSheet>(owned.store());
    // The longest name a host may have.
    sheet->addressField()->setText(
        QStringLiteral("http://")
        + GalleryLongest::text(QStringLiteral("ledger.example.com"), 253));
    // The save is asked for while the sheet is being built, so the screen shows what the sheet
    // makes of this address and not merely the typed text.
    sheet->saveConnection();
    return owned.adoptedBy(std::move(sheet));
}

} // namespace

// Registers each screen under a name with a window size and a function that builds its page; two
// screens also get an action for the keyboard. The builders capture nothing, so they may run long
// after this function has returned.
void registerSignInScreens(GalleryRegistry &registry)
{
    // The two widths lie on either side of SignInLayout's limit of 980: 1160 gives two columns,
    // 900 gives one.
    const QSize wide(1160, 760);
    const QSize narrow(900, 860);
    // No arrange step is passed, so the page appears with its inputs empty.
    registry.addWindow(
        withoutMemberText({ QStringLiteral("signin-login-wide"), wide, [](const GalleryContext &c) {
                               return signInPage(c, SignInMode::login);
                           } }));
    // The keyboard's way on from the password: the main button, then the first link.
    registry.add(
        { QStringLiteral("signin-login-tab-button"), wide,
          [](const GalleryContext &c) { return signInPage(c, SignInMode::login, fillLogin); },
          tabsFromPassword(1) });
    registry.add(
        { QStringLiteral("signin-login-tab-link"), wide,
          [](const GalleryContext &c) { return signInPage(c, SignInMode::login, fillLogin); },
          tabsFromPassword(2) });
    registry.add(withoutMemberText(
        { QStringLiteral("signin-login-narrow"), narrow, [](const GalleryContext &c) {
             return signInPage(c, SignInMode::login);
         } }));
    // The application has two more fields than the log-in, plus two hints, so its screens are
    // taller: 1000 and 1300 instead of 760 and 860. The widths stay at 1160 and 900, which keeps
    // the same two arrangements.
    registry.add(
        { QStringLiteral("signin-register-wide"), QSize(1160, 1000), [](const GalleryContext &c) {
             return signInPage(c, SignInMode::registration, fillRegistration);
         } });
    registry.add(
        { QStringLiteral("signin-register-narrow"), QSize(900, 1300), [](const GalleryContext &c) {
             return signInPage(c, SignInMode::registration, fillRegistration);
         } });
    registry.add(
        { QStringLiteral("signin-register-names"), QSize(1160, 1000), [](const GalleryContext &c) {
             return signInPage(c, SignInMode::registration, fillRegistrationBrokenNames);
         } });
    registry.add({ QStringLiteral("signin-join-invite"), wide, [](const GalleryContext &c) {
                      return accessStep(c, SignInMode::join, AccessStep::sendCode);
                  } });
    registry.add({ QStringLiteral("signin-join-code"), wide, [](const GalleryContext &c) {
                      return accessStep(c, SignInMode::join, AccessStep::verifyCode);
                  } });
    registry.add(
        { QStringLiteral("signin-join-account"), QSize(1160, 900), [](const GalleryContext &c) {
             return accessStep(c, SignInMode::join, AccessStep::account);
         } });
    registry.add({ QStringLiteral("signin-reset-narrow"), narrow, [](const GalleryContext &c) {
                      return accessStep(c, SignInMode::reset, AccessStep::sendCode);
                  } });
    registry.add({ QStringLiteral("signin-reset-done"), wide, [](const GalleryContext &c) {
                      return accessStep(c, SignInMode::reset, AccessStep::finished);
                  } });
    // The builder is passed by name because it already takes just the context; screens with
    // further arguments need a lambda around them.
    registry.add({ QStringLiteral("signin-pending"), QSize(428, 560), pendingApplication });
    registry.add({ QStringLiteral("signin-service-address"), QSize(440, 260), serviceAddress });
    registry.add({ QStringLiteral("company-access"), QSize(520, 580), [](const GalleryContext &c) {
                      return companyAccess(c, false, false, false);
                  } });
    registry.add(
        { QStringLiteral("company-access-previewed"), QSize(520, 580), [](const GalleryContext &c) {
             return companyAccess(c, false, true, false);
         } });
    registry.add(
        { QStringLiteral("company-access-create"), QSize(520, 580), [](const GalleryContext &c) {
             return companyAccess(c, true, false, false);
         } });
    registry.add(
        { QStringLiteral("company-access-applied"), QSize(520, 580), [](const GalleryContext &c) {
             return companyAccess(c, true, false, true);
         } });
}
