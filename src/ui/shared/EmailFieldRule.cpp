/*
 * Tests a typed e-mail address for refused characters and supplies the translated reason;
 * refusal() asks accepts() first, so the verdict and the message cannot disagree.
 */
#include "shared/EmailFieldRule.h"

namespace EmailFieldRule {

const WordTable &table()
{
    static const WordTable words{
        { "emailCharacters",
          { "邮箱地址不能包含空格或不可见字符。",
            "Alamat email tidak boleh memuat spasi atau karakter tak terlihat.",
            "Địa chỉ email không được chứa khoảng trắng hoặc ký tự ẩn.",
            "The email address cannot contain spaces or invisible characters." } },
        { "emailControlCharacters",
          { "邮箱地址不能包含不可见字符。",
            "Alamat email tidak boleh memuat karakter tak terlihat.",
            "Địa chỉ email không được chứa ký tự ẩn.",
            "The email address cannot contain invisible characters." } },
    };
    return words;
}

bool accepts(const QString &email, EmailAddress::Use use)
{
    // Only characters are judged: a true result does not mean the address is well formed.
    return !EmailAddress::holdsRefusedCharacter(email, use);
}

std::optional<QString> refusal(const QString &email, EmailAddress::Use use, const QString &locale)
{
    if (accepts(email, use))
        return std::nullopt;
    // A new address gets the text that also mentions spaces; other uses get the one naming
    // invisible characters alone.
    return table().textOrKey(use == EmailAddress::Use::newAddress
                                 ? QStringLiteral("emailCharacters")
                                 : QStringLiteral("emailControlCharacters"),
                             locale);
}

} // namespace EmailFieldRule
