/*
 * Holds the rules of the sign-in form apart from its widgets: when it may be sent, which field has
 * the focus, and how a failed send is explained. The mode steers most of this, since login needs
 * only an address and a password while registration also checks password length and both names.
 * After a failure, sendFailure() gives the message and fieldToCorrect() the field to return to;
 * both read the service's refusal code from the exception.
 */
#include "signin/SignInForm.h"

#include "foundation/LedgerError.h"
#include "service/APIError.h"
#include "shared/EmailFieldRule.h"
#include "shared/NameFieldRule.h"
#include "signin/AuthEntryCopy.h"

QString signInModeRawValue(SignInMode mode)
{
    switch (mode) {
    case SignInMode::login:
        return QStringLiteral("login");
    case SignInMode::registration:
        return QStringLiteral("register");
    case SignInMode::join:
        return QStringLiteral("join");
    case SignInMode::reset:
        return QStringLiteral("reset");
    }
    // Reached only by a value outside the four modes, which is then treated as login.
    return QStringLiteral("login");
}

std::optional<SignInMode> signInModeFromRawValue(const QString &raw)
{
    // Reverses signInModeRawValue() by trying each mode, so the two cannot disagree on spelling. A
    // new mode must be added to this list too, or its text is not recognised. The match is
    // case-sensitive: "Register" gives no mode.
    for (SignInMode mode :
         { SignInMode::login, SignInMode::registration, SignInMode::join, SignInMode::reset }) {
        if (signInModeRawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

namespace PasswordRule {

bool accepts(const QString &password)
{
    // Both limits are included. The size counts UTF-16 units, so one emoji outside the basic plane
    // counts as two.
    return password.size() >= kMinimum && password.size() <= kMaximum;
}

bool warns(const QString &password)
{
    // An empty field gives no warning, though accepts() refuses it if the minimum is above zero.
    return !password.isEmpty() && !accepts(password);
}

} // namespace PasswordRule

namespace {

EmailAddress::Use addressUse(SignInMode mode)
{
    return mode == SignInMode::registration ? EmailAddress::Use::newAddress
                                            : EmailAddress::Use::existingAccount;
}

} // namespace

bool SignInForm::valid() const
{
    if (email.trimmed().isEmpty() || !EmailFieldRule::accepts(email, addressUse(mode)))
        return false;
    // A password of spaces is still a password.
    if (password.isEmpty())
        return false;
    // Login skips the length rule, so an account whose password does not meet it can still be
    // used.
    if (mode == SignInMode::login)
        return true;
    // Join and reset never send this form.
    if (mode != SignInMode::registration)
        return false;
    if (!PasswordRule::accepts(password))
        return false;
    return NameFieldRule::accepts(name, ShownName::kPersonName)
        && NameFieldRule::accepts(companyName, ShownName::kCompanyName);
}

std::optional<QString> SignInForm::nameRefusal(const QString &locale) const
{
    return NameFieldRule::refusal(name, ShownName::kPersonName, locale);
}

std::optional<QString> SignInForm::companyNameRefusal(const QString &locale) const
{
    return NameFieldRule::refusal(companyName, ShownName::kCompanyName, locale);
}

std::optional<QString> SignInForm::emailRefusal(const QString &locale) const
{
    return EmailFieldRule::refusal(email, addressUse(mode), locale);
}

void SignInForm::setMode(SignInMode next)
{
    // The typed texts, password included, survive a change of mode; only returnToLogin() and
    // finishSend() clear the password.
    mode = next;
    focusedField = next == SignInMode::registration ? kCompanyNameField : kEmailField;
}

void SignInForm::returnToLogin()
{
    password.clear();
    mode = SignInMode::login;
    focusedField = kEmailField;
}

void SignInForm::finishSend()
{
    password.clear();
    focusedField.reset();
}

std::optional<QString> SignInForm::nextField(const QString &field) const
{
    // The order is company name, name, email, password; after the password, or for an unknown
    // field, there is no next one.
    if (field == kCompanyNameField)
        return kNameField;
    if (field == kNameField)
        return kEmailField;
    if (field == kEmailField)
        return kPasswordField;
    return std::nullopt;
}

namespace {

// The service's code for a refusal, or none for a failure that is no refusal.
std::optional<QString> refusalCode(const std::exception_ptr &error)
{
    // Rethrowing is how the type behind the pointer is found. The pointer must hold an exception,
    // as rethrowing a null one is undefined.
    try {
        std::rethrow_exception(error);
    } catch (const APIError &failure) {
        return failure.code();
    } catch (...) {
    }
    return std::nullopt;
}

bool refusedAsInput(const std::optional<QString> &code)
{
    // Both spellings of the code are accepted. A missing code equals neither, so a failure that is
    // no refusal gives false.
    return code == QLatin1String("INVALID_INPUT") || code == QLatin1String("invalid_input");
}

} // namespace

QString SignInForm::sendFailure(const std::exception_ptr &error, const QString &locale)
{
    if (refusedAsInput(refusalCode(error)))
        return AuthEntryCopy::text(QStringLiteral("inputMessage"), locale);
    return ledgerError(error, locale);
}

std::optional<QString> SignInForm::fieldToCorrect(SignInMode mode, const std::exception_ptr &error)
{
    const std::optional<QString> code = refusalCode(error);
    // The same refusal leads to different fields: "INVALID_INPUT" points to the password at login
    // and to the email at registration, while "email_exists" counts only at registration.
    if (mode == SignInMode::login && refusedAsInput(code))
        return kPasswordField;
    if (mode == SignInMode::registration
        && (refusedAsInput(code) || code == QLatin1String("email_exists")))
        return kEmailField;
    // Other failures, and the join and reset modes, name no field.
    return std::nullopt;
}
