#pragma once

#include "Secrets.h"

#include "rules/EmailAddress.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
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
        QString email; // as first given, trimmed, in normal form C; matched without regard to case
        QString locale;
        Secrets::PasswordHash password;
    };

    // Throws email_exists when the address is taken (isTaken). A user made without a password
    // (the sample company's people) can never sign in with one. Passwords come hashed
    // (PasswordWork).
    User &create(const QString &name, const QString &email,
                 const std::optional<Secrets::PasswordHash> &password, const QString &locale);
    // Whether a new account with this address would be a second one: a user has the address
    // (emailKey), or one that looks like it (EmailAddress::looksAlike). Both are looked for
    // whichever is found, and a look-alike is compared even when no user is a candidate, so that
    // the answer takes much the same work either way.
    [[nodiscard]] bool isTaken(const QString &email) const;
    // The user with this very address (emailKey), never one whose address only looks like it.
    [[nodiscard]] User *findByEmail(const QString &email);
    [[nodiscard]] User *find(const QString &id);
    void setPassword(User &user, const Secrets::PasswordHash &password);
    // Keeps the user under another address, taken as given without the white space around it
    // and checked for nothing, as a service kept addresses before it refused the characters it
    // refuses now; false when another user has that address. Only for the test hooks, which
    // make such an account as it would still be found.
    bool storeAddressUnchecked(User &user, const QString &email);
    void remove(const QString &id);
    void clear();

    // The one comparison form of an e-mail address (EmailAddress::comparisonKey).
    [[nodiscard]] static QString emailKey(const QString &email);
    // The address a request gives, trimmed and in normal form C. Every request that takes an
    // address checks it here: 400 invalid_input when, without the white space around it, it is
    // blank, longer than 254 characters, holds no "@", or holds a character that `use` refuses
    // (EmailAddress).
    [[nodiscard]] static QString checkedEmail(const QString &email, EmailAddress::Use use);

private:
    void index(const User &user);
    void unindex(const User &user);

    QHash<QString, User> m_users; // by id
    QHash<QString, QString> m_idByEmail;
    // Each user under the key of the addresses that may look like its own
    // (EmailAddress::lookAlikeKey): the candidates a new address may look like. Accounts kept
    // before look-alikes were refused may share one.
    QMultiHash<QString, QString> m_idsByLookAlikeKey;
};
