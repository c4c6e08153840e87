#pragma once

#include "Secrets.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The people who can sign in. A user may be a member of several companies; the membership
// records live with each company.
class UserDirectory
{
public:
    struct User
    {
        QString id;
        QString name;
        QString email; // as first given, trimmed; matched without regard to case
        QString locale;
        Secrets::PasswordHash password;
    };

    // Throws email_exists when the address is taken. A user made without a password (the
    // sample company's people) can never sign in with one. Passwords come hashed (PasswordWork).
    User &create(const QString &name, const QString &email,
                 const std::optional<Secrets::PasswordHash> &password, const QString &locale);
    [[nodiscard]] User *findByEmail(const QString &email);
    [[nodiscard]] User *find(const QString &id);
    void setPassword(User &user, const Secrets::PasswordHash &password);
    void remove(const QString &id);
    void clear();

    // The one comparison form of an e-mail address.
    [[nodiscard]] static QString emailKey(const QString &email);
    // The address a request gives, trimmed. Every request that takes an address checks it here:
    // 400 invalid_input when, without the white space around it, it is blank, longer than 254
    // characters, holds no "@", or holds a control or format character (EmailAddress).
    [[nodiscard]] static QString checkedEmail(const QString &email);

private:
    QHash<QString, User> m_users; // by id
    QHash<QString, QString> m_idByEmail;
};
