/*
 * Derives what the access-code flow shows and allows from typed values and service answers kept in
 * one struct. The view writes into the fields and then asks again for the step, the button
 * conditions and the refusals, so no derived value can go stale. A challenge, a verification and
 * the completed flag move the flow forward in that order, and changeEmail() drops the challenge to
 * move it back.
 */
#include "signin/AccessFlowState.h"

#include "foundation/LedgerError.h"
#include "rules/DisplayName.h"
#include "service/APIError.h"
#include "shared/EmailFieldRule.h"
#include "shared/NameFieldRule.h"
#include "signin/AccessFlowCopy.h"
#include "signin/SignInForm.h"

AccessStep AccessFlowState::step() const
{
    // The furthest answer is tested first. At step 3 both challenge and verified are set, so
    // testing challenge earlier would hold the flow at the code entry.
    if (completed)
        return AccessStep::finished;
    if (verified)
        return AccessStep::account;
    if (challenge)
        return AccessStep::verifyCode;
    return AccessStep::sendCode;
}

int AccessFlowState::stepNumber() const
{
    switch (step()) {
    case AccessStep::sendCode:
        return 1;
    case AccessStep::verifyCode:
        return 2;
    case AccessStep::account:
    case AccessStep::finished:
        return 3;
    }
    return 1;
}

std::optional<QString> AccessFlowState::stepCaption(const QString &locale) const
{
    if (reset)
        return std::nullopt;
    const int number = stepNumber();
    const char *key = number == 1 ? "stepInvite" : number == 2 ? "stepEmail" : "stepAccount";
    return QString::number(number) + QStringLiteral(" / 3 · ")
        + AccessFlowCopy::text(QString::fromLatin1(key), locale);
}

namespace {

// A join may make an account; a reset reaches an existing one.
EmailAddress::Use addressUse(bool reset)
{
    return reset ? EmailAddress::Use::existingAccount : EmailAddress::Use::newAddress;
}

} // namespace

bool AccessFlowState::canSend() const
{
    if (email.isEmpty() || !EmailFieldRule::accepts(email, addressUse(reset)))
        return false;
    return reset || !invitation.isEmpty();
}

std::optional<QString> AccessFlowState::emailRefusal(const QString &locale) const
{
    return EmailFieldRule::refusal(email, addressUse(reset), locale);
}

bool AccessFlowState::canVerify() const
{
    // An "e" followed by a combining accent counts once here, while QString::size() would give 2.
    return DisplayName::graphemeCount(code) == 6;
}

bool AccessFlowState::setsNewPassword() const
{
    return reset || (verified && !verified->existingAccount);
}

bool AccessFlowState::asksForName() const
{
    return !reset && verified && !verified->existingAccount;
}

bool AccessFlowState::canComplete() const
{
    // An existing account's password only has to be non-empty; PasswordRule applies to new ones.
    if (!setsNewPassword())
        return !password.isEmpty();
    if (!PasswordRule::accepts(password))
        return false;
    return reset || NameFieldRule::accepts(name, ShownName::kPersonName);
}

std::optional<QString> AccessFlowState::nameRefusal(const QString &locale) const
{
    return NameFieldRule::refusal(name, ShownName::kPersonName, locale);
}

void AccessFlowState::changeEmail()
{
    challenge.reset();
    code.clear();
    error.reset();
}

void AccessFlowState::acceptResentChallenge(const AccessChallenge &next)
{
    challenge = next;
    code.clear();
}

void AccessFlowState::finishCompletion()
{
    password.clear();
    // A join leaves this false, so step() stays at account.
    completed = reset;
}

QString AccessFlowState::purpose() const
{
    return reset ? QStringLiteral("reset") : QStringLiteral("join");
}

QString AccessFlowState::mainActionFailure(const std::exception_ptr &error, const QString &locale)
{
    // Rethrowing is how the stored exception's type is examined; the pointer must not be null.
    // Other types and other codes fall through to ledgerError.
    try {
        std::rethrow_exception(error);
    } catch (const APIError &failure) {
        if (failure.code() == QLatin1String("mail_unavailable"))
            return AccessFlowCopy::text(QStringLiteral("mail"), locale);
        if (failure.code() == QLatin1String("invalid_verification"))
            return AccessFlowCopy::text(QStringLiteral("invalid"), locale);
    } catch (...) {
    }
    return ledgerError(error, locale);
}
