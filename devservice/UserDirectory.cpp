#include "UserDirectory.h"

#include "ServiceError.h"

#include "rules/EmailAddress.h"

#include <QUuid>

UserDirectory::User &UserDirectory::create(const QString &name, const QString &email,
                                           const std::optional<Secrets::PasswordHash> &password,
                                           const QString &locale)
{
    const QString key = emailKey(email);
    if (m_idByEmail.contains(key))
        throw ServiceError(409, QStringLiteral("email_exists"),
                           QStringLiteral("This e-mail address is already registered."));
    User user;
    user.id = QStringLiteral("usr_") + QUuid::createUuid().toString(QUuid::Id128);
    user.name = name.trimmed();
    user.email = email.trimmed();
    user.locale = locale;
    if (password)
        user.password = *password;
    m_idByEmail.insert(key, user.id);
    return *m_users.insert(user.id, user);
}

UserDirectory::User *UserDirectory::findByEmail(const QString &email)
{
    const auto id = m_idByEmail.constFind(emailKey(email));
    return id == m_idByEmail.cend() ? nullptr : find(*id);
}

UserDirectory::User *UserDirectory::find(const QString &id)
{
    const auto it = m_users.find(id);
    return it == m_users.end() ? nullptr : &*it;
}

void UserDirectory::setPassword(User &user, const Secrets::PasswordHash &password)
{
    user.password = password;
}

void UserDirectory::remove(const QString &id)
{
    if (const auto it = m_users.constFind(id); it != m_users.cend()) {
        m_idByEmail.remove(emailKey(it->email));
        m_users.erase(it);
    }
}

void UserDirectory::clear()
{
    m_users.clear();
    m_idByEmail.clear();
}

QString UserDirectory::emailKey(const QString &email)
{
    return email.trimmed().toCaseFolded();
}

QString UserDirectory::checkedEmail(const QString &email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 254 || !trimmed.contains(QLatin1Char('@'))
        || EmailAddress::holdsRefusedCharacter(trimmed))
        throw ServiceError::invalidInput(QStringLiteral("Enter a valid e-mail address."));
    return trimmed;
}
