/*
 * Counts failures per key in m_records and keeps the end of each record's window in m_ends,
 * ordered by time, so that expire() finds lapsed records at the front without a scan. A sign-in
 * calls begin() and then one of fail(), succeed() or abandon(), which gives back the place that
 * begin() took. A record's endsAt and its pair in m_ends must change together, because the pair is
 * found again by that value.
 */
#include "SignInLimiter.h"

#include "ServiceError.h"

namespace {

ServiceError tooManyFailures()
{
    return ServiceError::rateLimited(
        QStringLiteral("Too many failed sign-ins; try again in a few minutes."));
}

constexpr qint64 kWindowMs = SignInLimiter::kWindowSeconds * 1000;

} // namespace

void SignInLimiter::begin(const QString &key, const QDateTime &now)
{
    expire(now);
    auto record = m_records.find(key);
    if (record == m_records.end()) {
        // Only a key without a record is refused here. expire() has just run, so lapsed records do
        // not take up places.
        if (m_records.size() >= m_maxAddresses)
            throw tooManyFailures();
        record = m_records.insert(key, Record{});
    }
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // expire() looks only at a record's newest failure, so older ones are trimmed here. A failure
    // at 1,000 ms stops counting at exactly 301,000 ms.
    while (!record->failures.isEmpty() && record->failures.first() + kWindowMs <= nowMs)
        record->failures.removeFirst();
    // Three failures and two sign-ins under way make five, so a sixth attempt is refused. A record
    // just inserted has neither and passes, so this throw leaves no empty record behind.
    if (record->failures.size() + record->underway >= kMaxFailures)
        throw tooManyFailures();
    ++record->underway;
}

void SignInLimiter::fail(const QString &key, const QDateTime &now)
{
    // A record cleared meanwhile (the test hooks' reset) starts again.
    Record &record = m_records[key];
    if (record.underway > 0)
        --record.underway;
    // The old pair must go before endsAt is overwritten. Left in the set, it would come due first
    // and make expire() drop the newer failures too.
    if (record.endsAt != 0)
        m_ends.erase({ record.endsAt, key });
    const qint64 nowMs = now.toMSecsSinceEpoch();
    record.failures.append(nowMs);
    // Only the newest ones matter.
    while (record.failures.size() > kMaxFailures)
        record.failures.removeFirst();
    record.endsAt = nowMs + kWindowMs;
    m_ends.emplace(record.endsAt, key);
}

void SignInLimiter::succeed(const QString &key)
{
    const auto record = m_records.find(key);
    if (record == m_records.end())
        return;
    if (record->underway > 0)
        --record->underway;
    dropFailures(key, *record);
    dropIfEmpty(record);
}

void SignInLimiter::abandon(const QString &key)
{
    const auto record = m_records.find(key);
    if (record == m_records.end())
        return;
    if (record->underway > 0)
        --record->underway;
    dropIfEmpty(record);
}

void SignInLimiter::forget(const QString &key)
{
    const auto record = m_records.find(key);
    if (record == m_records.end())
        return;
    dropFailures(key, *record);
    dropIfEmpty(record);
}

void SignInLimiter::expire(const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    while (!m_ends.empty() && m_ends.begin()->first <= nowMs) {
        // A copy, because dropFailures() erases the very pair this key is read from.
        const QString key = m_ends.begin()->second;
        const auto record = m_records.find(key);
        if (record == m_records.end()) {
            m_ends.erase(m_ends.begin());
            continue;
        }
        // Every failure of the record is older than its newest.
        dropFailures(key, *record);
        // A record with a sign-in still under way stays, now without failures or a pair in m_ends.
        dropIfEmpty(record);
    }
}

void SignInLimiter::clear()
{
    m_records.clear();
    m_ends.clear();
}

void SignInLimiter::dropFailures(const QString &key, Record &record)
{
    if (record.endsAt != 0)
        m_ends.erase({ record.endsAt, key });
    record.failures.clear();
    record.endsAt = 0;
}

void SignInLimiter::dropIfEmpty(QHash<QString, Record>::iterator record)
{
    if (record->underway == 0 && record->failures.isEmpty())
        m_records.erase(record);
}
