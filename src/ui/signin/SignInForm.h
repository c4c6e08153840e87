#pragma once

#include <QString>

#include <exception>
#include <optional>

// What the sign-in page's form area shows: the page's own log-in and application forms, or the
// access-code flow in its join or password-reset variant.
enum class SignInMode { login, registration, join, reset };

// "login", "register", "join", "reset".
[[nodiscard]] QString signInModeRawValue(SignInMode mode);
[[nodiscard]] std::optional<SignInMode> signInModeFromRawValue(const QString &raw);

// The password length the service accepts for a new password, in UTF-16 code units.
namespace PasswordRule {
inline constexpr qsizetype kMinimum = 10;
inline constexpr qsizetype kMaximum = 256;
[[nodiscard]] bool accepts(const QString &password);
// Whether the rule text is shown as a warning: an empty field is no mistake yet.
[[nodiscard]] bool warns(const QString &password);
} // namespace PasswordRule

// The typed state of the sign-in page. The texts are sent exactly as typed; trimming only
// decides whether the form may be sent.
struct SignInForm
{
    // Focus ids of the inputs.
    static inline const QString kCompanyNameField = QStringLiteral("companyName");
    static inline const QString kNameField = QStringLiteral("name");
    static inline const QString kEmailField = QStringLiteral("email");
    static inline const QString kPasswordField = QStringLiteral("password");

    SignInMode mode = SignInMode::login;
    QString email;
    QString password;
    QString name;
    QString companyName;
    std::optional<QString> focusedField;

    [[nodiscard]] bool valid() const;
    // The error under the application's person and company name fields (NameFieldRule); none
    // while the name may be sent, or is blank.
    [[nodiscard]] std::optional<QString> nameRefusal(const QString &locale) const;
    [[nodiscard]] std::optional<QString> companyNameRefusal(const QString &locale) const;
    // The error under the e-mail field (EmailFieldRule): a log-in reaches an existing account, an
    // application makes a new one; none while the address may be sent.
    [[nodiscard]] std::optional<QString> emailRefusal(const QString &locale) const;

    // A change of mode keeps every typed text and moves the focus to the mode's first input.
    void setMode(SignInMode next);
    // Leaving the pending application: the password goes, the e-mail address stays for the
    // log-in once the company is approved.
    void returnToLogin();
    // After a request that succeeded: nothing of the password is kept.
    void finishSend();

    // The input that gets the focus on return in `field`, or none when return sends.
    [[nodiscard]] std::optional<QString> nextField(const QString &field) const;

    // The message of a failed log-in or application: the form's own hint when the service
    // refused the input ("INVALID_INPUT" or "invalid_input", exactly), else the general one.
    [[nodiscard]] static QString sendFailure(const std::exception_ptr &error,
                                             const QString &locale);
    // The input to correct after a failed log-in or application, which gets the keyboard back
    // when the failure's message closes: the password after a refused log-in (the service says
    // no more than that address or password is wrong, and the address was typed on purpose),
    // the e-mail address after a refused application or one for an address that has an
    // account. None when nothing typed is at fault (the service unreachable, busy, the company
    // not yet approved): the keyboard goes back to the input it was in.
    [[nodiscard]] static std::optional<QString> fieldToCorrect(SignInMode mode,
                                                               const std::exception_ptr &error);
};
