/*
 * Decides whether an invitation's e-mail text may be sent and words the reason when it may not.
 * The missing "@" is judged and worded here; the remaining character rules and their texts come
 * from EmailFieldRule.
 */
#include "members/InvitationEmailRule.h"

#include "shared/EmailFieldRule.h"

namespace InvitationEmailRule {

const WordTable &table()
{
    static const WordTable words{
        { "emailNeedsAt",
          { "邮箱地址须包含 @。", "Alamat email harus memuat @.", "Địa chỉ email phải có ký tự @.",
            "The email address must contain @." } },
    };
    return words;
}

bool accepts(const QString &email)
{
    return email.contains(QLatin1Char('@'))
        && EmailFieldRule::accepts(email, EmailAddress::Use::newAddress);
}

std::optional<QString> refusal(const QString &email, const QString &locale)
{
    // Empty text gives no reason although accepts() refuses it, so a missing reason does not mean
    // the form may send.
    if (email.isEmpty() || accepts(email))
        return std::nullopt;
    if (!email.contains(QLatin1Char('@')))
        return table().textOrKey(QStringLiteral("emailNeedsAt"), locale);
    return EmailFieldRule::refusal(email, EmailAddress::Use::newAddress, locale);
}

} // namespace InvitationEmailRule
