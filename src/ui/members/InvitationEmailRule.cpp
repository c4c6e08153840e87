#include "members/InvitationEmailRule.h"

#include "rules/EmailAddress.h"

namespace InvitationEmailRule {

const WordTable &table()
{
    static const WordTable words{
        { "emailNeedsAt",
          { "邮箱地址须包含 @。", "Alamat email harus memuat @.", "Địa chỉ email phải có ký tự @.",
            "The email address must contain @." } },
        { "emailCharacters",
          { "邮箱地址不能包含空格或不可见字符。",
            "Alamat email tidak boleh memuat spasi atau karakter tak terlihat.",
            "Địa chỉ email không được chứa khoảng trắng hoặc ký tự ẩn.",
            "The email address cannot contain spaces or invisible characters." } },
    };
    return words;
}

bool accepts(const QString &email)
{
    return email.contains(QLatin1Char('@'))
        && !EmailAddress::holdsRefusedCharacter(email, EmailAddress::Use::newAddress);
}

std::optional<QString> refusal(const QString &email, const QString &locale)
{
    if (email.isEmpty() || accepts(email))
        return std::nullopt;
    return table().textOrKey(email.contains(QLatin1Char('@')) ? QStringLiteral("emailCharacters")
                                                              : QStringLiteral("emailNeedsAt"),
                             locale);
}

} // namespace InvitationEmailRule
