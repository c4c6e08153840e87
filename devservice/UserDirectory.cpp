/*
 * Keeps users by id, with two indexes computed from each address: the comparison key leads to one
 * id, the look-alike key to possibly several. A new user is stored only after isTaken finds
 * neither kind of match, while a lookup by address goes from comparison key to id to user. Because
 * both keys come from the stored address, it is replaced here only between unindex and index.
 */
#include "UserDirectory.h"

#include "ServiceError.h"

#include <QUuid>

UserDirectory::User &UserDirectory::create(const QString &name, const QString &email,
                                           const std::optional<Secrets::PasswordHash> &password,
                                           const QString &locale)
{
    if (isTaken(email))
        throw ServiceError::emailExists();
    User user;
    user.id = QStringLiteral("usr_") + QUuid::createUuid().toString(QUuid::Id128);
    user.name = name.trimmed();
    user.email = EmailAddress::normalized(email);
    user.locale = locale;
    if (password)
        user.password = *password;
    index(user);
    // The reference points into the hash, so it must not be kept across a later insertion or
    // removal of users.
    return *m_users.insert(user.id, user);
}

bool UserDirectory::isTaken(const QString &email) const
{
    bool taken = m_idByEmail.contains(emailKey(email));
    bool compared = false;
    const auto [first, last] = m_idsByLookAlikeKey.equal_range(EmailAddress::lookAlikeKey(email));
    for (auto id = first; id != last; ++id) {
        const auto holder = m_users.constFind(*id);
        if (holder == m_users.cend())
            continue;
        // The comparison stands left of `||` so that it runs for each candidate, even once `taken`
        // is true.
        taken = EmailAddress::looksAlike(holder->email, email) || taken;
        compared = true;
    }
    if (!compared)
        (void)EmailAddress::looksAlike(email, email);
    return taken;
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

bool UserDirectory::storeAddressUnchecked(User &user, const QString &email)
{
    // Only the comparison key is checked, so an address that merely looks like another user's is
    // stored. A holder with the same id passes, which lets a user change just the spelling of
    // their own address.
    const auto holder = m_idByEmail.constFind(emailKey(email));
    if (holder != m_idByEmail.cend() && *holder != user.id)
        return false;
    // Must come before the assignment: afterwards the old keys could no longer be computed and
    // would stay behind.
    unindex(user);
    user.email = email.trimmed();
    index(user);
    return true;
}

void UserDirectory::remove(const QString &id)
{
    if (const auto it = m_users.constFind(id); it != m_users.cend()) {
        unindex(*it);
        m_users.erase(it);
    }
}

void UserDirectory::clear()
{
    m_users.clear();
    m_idByEmail.clear();
    m_idsByLookAlikeKey.clear();
}

void UserDirectory::index(const User &user)
{
    m_idByEmail.insert(emailKey(user.email), user.id);
    m_idsByLookAlikeKey.insert(EmailAddress::lookAlikeKey(user.email), user.id);
}

void UserDirectory::unindex(const User &user)
{
    m_idByEmail.remove(emailKey(user.email));
    // Removes just this pair, as other users may share the look-alike key.
    m_idsByLookAlikeKey.remove(EmailAddress::lookAlikeKey(user.email), user.id);
}

QString UserDirectory::emailKey(const QString &email)
{
    return EmailAddress::comparisonKey(email);
}

QString UserDirectory::checkedEmail(const QString &email, EmailAddress::Use use)
{
    const QString address = EmailAddress::normalized(email);
    // Length is measured after normalizing, in UTF-16 units: 254 passes, 255 throws.
    if (address.isEmpty() || address.size() > 254 || !address.contains(QLatin1Char('@'))
        || EmailAddress::holdsRefusedCharacter(address, use))
        throw ServiceError::invalidInput(QStringLiteral("Enter a valid e-mail address."));
    return address;
}
