#pragma once

#include "model/AccessChallenge.h"

#include <QString>

#include <exception>
#include <optional>

// Where the e-mail access-code flow stands. The step is never stored: it follows from what the
// service has answered so far.
enum class AccessStep { sendCode, verifyCode, account, finished };

// The typed values and the service's answers of one run of the access-code flow, joining a
// company (`reset` false) or setting a new password (`reset` true).
struct AccessFlowState
{
    bool reset = false;
    QString email;
    QString invitation;
    QString code;
    QString name;
    QString password;
    std::optional<AccessChallenge> challenge;
    std::optional<AccessVerification> verified;
    std::optional<QString> error;
    bool completed = false;

    [[nodiscard]] AccessStep step() const;
    // 1, 2 or 3; the finished panel counts as 3.
    [[nodiscard]] int stepNumber() const;
    // "2 / 3 · Verify email"; a reset shows no step caption, so it has none.
    [[nodiscard]] std::optional<QString> stepCaption(const QString &locale) const;

    // Blanks count as typed text: the service decides what an address is, once the address holds
    // no character its use refuses (a join may make an account, a reset reaches one).
    [[nodiscard]] bool canSend() const;
    // The error under the e-mail field (EmailFieldRule); none while the address may be sent.
    [[nodiscard]] std::optional<QString> emailRefusal(const QString &locale) const;
    // Exactly six user-perceived characters, of any kind.
    [[nodiscard]] bool canVerify() const;
    // A reset, or a join of an address without an account, sets a new password.
    [[nodiscard]] bool setsNewPassword() const;
    // A join of a new account asks for a user name too, one that NameFieldRule accepts.
    [[nodiscard]] bool asksForName() const;
    // The error under that name field; none while the name may be sent, or is blank.
    [[nodiscard]] std::optional<QString> nameRefusal(const QString &locale) const;
    [[nodiscard]] bool canComplete() const;

    // Back to step 1 with the address and invitation code kept.
    void changeEmail();
    // A new code replaced the old one; the typed old code is useless.
    void acceptResentChallenge(const AccessChallenge &next);
    // The completion succeeded: the password is not kept, and a reset shows its finished panel.
    void finishCompletion();

    // The service's purpose word for startAccess.
    [[nodiscard]] QString purpose() const;

    // The message of a failed main button: the flow's own words for an unavailable mail
    // service and a wrong or lapsed code, the general message for everything else.
    [[nodiscard]] static QString mainActionFailure(const std::exception_ptr &error,
                                                   const QString &locale);
};
