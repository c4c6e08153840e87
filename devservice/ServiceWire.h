#pragma once

#include "model/AccountGrant.h"
#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// The request bodies and small replies of the session and company endpoints, as the service
// reads and writes them. Snapshot records come from the client's own model (src/core/model).

struct LoginRequest
{
    QString email;
    QString password;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "email", &LoginRequest::email },
                           Json::Field{ "password", &LoginRequest::password } };
    }
};

struct RegisterRequest
{
    QString name;
    QString email;
    QString password;
    QString companyName;
    QList<QString> countries;
    std::optional<QString> invitationCode;
    static constexpr auto jsonFields()
    {
        using T = RegisterRequest;
        return std::tuple{ Json::Field{ "name", &T::name },
                           Json::Field{ "email", &T::email },
                           Json::Field{ "password", &T::password },
                           Json::Field{ "companyName", &T::companyName },
                           Json::Field{ "countries", &T::countries },
                           Json::Field{ "invitationCode", &T::invitationCode } };
    }
};

struct AccessStartRequest
{
    QString email;
    QString invitationCode;
    QString purpose; // "join" or "reset"
    std::optional<QString> locale;
    static constexpr auto jsonFields()
    {
        using T = AccessStartRequest;
        return std::tuple{ Json::Field{ "email", &T::email },
                           Json::Field{ "invitationCode", &T::invitationCode },
                           Json::Field{ "purpose", &T::purpose },
                           Json::Field{ "locale", &T::locale } };
    }
};

struct AccessVerifyRequest
{
    QString challengeID;
    QString code;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "challengeID", &AccessVerifyRequest::challengeID },
                           Json::Field{ "code", &AccessVerifyRequest::code } };
    }
};

struct AccessCompleteRequest
{
    QString challengeID;
    QString ticket;
    QString name;
    QString password;
    std::optional<QString> locale;
    static constexpr auto jsonFields()
    {
        using T = AccessCompleteRequest;
        return std::tuple{ Json::Field{ "challengeID", &T::challengeID },
                           Json::Field{ "ticket", &T::ticket }, Json::Field{ "name", &T::name },
                           Json::Field{ "password", &T::password },
                           Json::Field{ "locale", &T::locale } };
    }
};

struct DemoStartRequest
{
    QString locale;
    std::optional<QString> profile;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "locale", &DemoStartRequest::locale },
                           Json::Field{ "profile", &DemoStartRequest::profile } };
    }
};

struct SwitchCompanyRequest
{
    QString companyID;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "companyID", &SwitchCompanyRequest::companyID } };
    }
};

struct CompanyApplicationRequest
{
    QString companyName;
    QString requestID;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "companyName", &CompanyApplicationRequest::companyName },
                           Json::Field{ "requestID", &CompanyApplicationRequest::requestID } };
    }
};

// The body of previewing and of accepting an invitation code.
struct InvitationCodeRequest
{
    QString code;
    std::optional<QString> locale;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "code", &InvitationCodeRequest::code },
                           Json::Field{ "locale", &InvitationCodeRequest::locale } };
    }
};

struct InviteRequest
{
    QString name;
    QString email;
    QString role;
    QList<QString> accountIDs;
    std::optional<QList<QString>> permissions;
    std::optional<QList<AccountGrant>> accountGrants;
    static constexpr auto jsonFields()
    {
        using T = InviteRequest;
        return std::tuple{ Json::Field{ "name", &T::name },
                           Json::Field{ "email", &T::email },
                           Json::Field{ "role", &T::role },
                           Json::Field{ "accountIDs", &T::accountIDs },
                           Json::Field{ "permissions", &T::permissions },
                           Json::Field{ "accountGrants", &T::accountGrants } };
    }
};

struct MemberUpdateRequest
{
    std::optional<QString> role;
    std::optional<QList<QString>> accountIDs;
    std::optional<bool> active;
    std::optional<QList<QString>> permissions;
    std::optional<QList<AccountGrant>> accountGrants;
    static constexpr auto jsonFields()
    {
        using T = MemberUpdateRequest;
        return std::tuple{ Json::Field{ "role", &T::role },
                           Json::Field{ "accountIDs", &T::accountIDs },
                           Json::Field{ "active", &T::active },
                           Json::Field{ "permissions", &T::permissions },
                           Json::Field{ "accountGrants", &T::accountGrants } };
    }
};

struct SettingsUpdateRequest
{
    std::optional<QString> name;
    std::optional<QList<QString>> countries;
    std::optional<QString> locale;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "name", &SettingsUpdateRequest::name },
                           Json::Field{ "countries", &SettingsUpdateRequest::countries },
                           Json::Field{ "locale", &SettingsUpdateRequest::locale } };
    }
};

struct ProfileUpdateRequest
{
    QString name;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "name", &ProfileUpdateRequest::name } };
    }
};

struct CategoryPreferenceRequest
{
    QString categoryID;
    bool selected = false;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "categoryID", &CategoryPreferenceRequest::categoryID },
                           Json::Field{ "selected", &CategoryPreferenceRequest::selected } };
    }
};

struct TransactionColorRequest
{
    QString kind;
    QString colorID;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "kind", &TransactionColorRequest::kind },
                           Json::Field{ "colorID", &TransactionColorRequest::colorID } };
    }
};

struct OkReply
{
    bool ok = true;
    static constexpr auto jsonFields() { return std::tuple{ Json::Field{ "ok", &OkReply::ok } }; }
};

struct PendingApplicationReply
{
    QString status;
    QString applicationID;
    QString companyName;
    QString email;
    static constexpr auto jsonFields()
    {
        using T = PendingApplicationReply;
        return std::tuple{ Json::Field{ "status", &T::status },
                           Json::Field{ "applicationID", &T::applicationID },
                           Json::Field{ "companyName", &T::companyName },
                           Json::Field{ "email", &T::email } };
    }
};

struct ChallengeReply
{
    QString challengeID;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "challengeID", &ChallengeReply::challengeID } };
    }
};

struct VerificationReply
{
    QString ticket;
    bool existingAccount = false;
    QString companyName;
    QString email;
    static constexpr auto jsonFields()
    {
        using T = VerificationReply;
        return std::tuple{ Json::Field{ "ticket", &T::ticket },
                           Json::Field{ "existingAccount", &T::existingAccount },
                           Json::Field{ "companyName", &T::companyName },
                           Json::Field{ "email", &T::email } };
    }
};

struct CompanyChoiceReply
{
    QString id;
    QString name;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &CompanyChoiceReply::id },
                           Json::Field{ "name", &CompanyChoiceReply::name } };
    }
};

struct CompanyListReply
{
    QList<CompanyChoiceReply> companies;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "companies", &CompanyListReply::companies } };
    }
};

struct InvitationPreviewReply
{
    QString companyName;
    QString email;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "companyName", &InvitationPreviewReply::companyName },
                           Json::Field{ "email", &InvitationPreviewReply::email } };
    }
};

struct InviteCodeReply
{
    QString code;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "code", &InviteCodeReply::code } };
    }
};

// An invitation as the members page lists it; the code is never part of it.
struct PendingInvitationReply
{
    QString id;
    QString name;
    QString email;
    QString role;
    QList<QString> permissions;
    QList<AccountGrant> accountGrants;
    std::optional<QString> createdAt;
    QString expiresAt;
    QString status;
    static constexpr auto jsonFields()
    {
        using T = PendingInvitationReply;
        return std::tuple{ Json::Field{ "id", &T::id },
                           Json::Field{ "name", &T::name },
                           Json::Field{ "email", &T::email },
                           Json::Field{ "role", &T::role },
                           Json::Field{ "permissions", &T::permissions },
                           Json::Field{ "accountGrants", &T::accountGrants },
                           Json::Field{ "createdAt", &T::createdAt },
                           Json::Field{ "expiresAt", &T::expiresAt },
                           Json::Field{ "status", &T::status } };
    }
};

struct InvitationListReply
{
    QList<PendingInvitationReply> invitations;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "invitations", &InvitationListReply::invitations } };
    }
};
