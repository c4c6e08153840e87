#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <set>
#include <utility>

// Failed sign-ins per address (an e-mail key, known or not). After kMaxFailures within
// kWindowSeconds an address is refused until the oldest of them leaves the window. A sign-in
// under way counts as a failure to be, so sign-ins sent at once cannot pass the limit together.
// An address's record goes when its last failure leaves the window, and at most `maxAddresses`
// addresses have one at a time: past that a sign-in for another address is refused as well,
// since its failure could not be counted (the addresses already kept are not dropped for it).
// Every failure costs a password check, so the records a flood of made-up addresses leaves are
// as many as the password work checks in one window; the cap lies far above what it can check
// on any machine, so that it bounds memory and never becomes what a flood holds against a member.
class SignInLimiter
{
public:
    static constexpr int kMaxFailures = 5;
    static constexpr qint64 kWindowSeconds = 5 * 60;
    static constexpr qsizetype kMaxAddresses = 100'000;

    explicit SignInLimiter(qsizetype maxAddresses = kMaxAddresses)
        : m_maxAddresses(maxAddresses) { }

    // Throws rate_limited when the address may not try now; otherwise counts a sign-in under
    // way for it, which fail() or succeed() ends.
    void begin(const QString &key, const QDateTime &now);
    // Ends a sign-in as a failure.
    void fail(const QString &key, const QDateTime &now);
    // Ends a sign-in as a success: the address's failures are forgotten.
    void succeed(const QString &key);
    // Ends a sign-in whose password was never checked: it counts for nothing.
    void abandon(const QString &key);
    // Forgets the address's failures (a new password); sign-ins under way stay counted.
    void forget(const QString &key);
    // Drops the failures that left the window, and the records left with nothing.
    void expire(const QDateTime &now);
    void clear();

    // Addresses with a record.
    [[nodiscard]] qsizetype size() const { return m_records.size(); }

private:
    struct Record
    {
        QList<qint64> failures; // ms since the epoch, oldest first, at most kMaxFailures
        int underway = 0;
        qint64 endsAt = 0; // when the newest failure leaves the window; 0 without failures
    };
    void dropFailures(const QString &key, Record &record);
    // Removes the record when nothing is left in it.
    void dropIfEmpty(QHash<QString, Record>::iterator record);

    qsizetype m_maxAddresses;
    QHash<QString, Record> m_records;
    std::set<std::pair<qint64, QString>> m_ends; // (endsAt, key) of the records with failures
};
