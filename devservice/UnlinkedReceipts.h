#pragma once

#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QString>

#include <functional>

// The receipts of one company that no entry names yet: who uploaded each, how large it is, and
// their order of upload time, so that the expired ones are found without looking at any other
// receipt (the front end looks on every request). Upload times are kept in order whatever order
// they arrive in, so a clock that steps back cannot hide an older receipt behind a newer one.
// Each member's share (how many receipts, how many bytes) is kept as receipts come and go, so an
// upload checks it without reading the receipts already held.
class UnlinkedReceipts
{
public:
    struct Share
    {
        qint64 receipts = 0;
        qint64 bytes = 0;
    };

    void add(const QString &id, const QString &memberID, qint64 bytes, qint64 uploadedMs);
    // Forgets a receipt (it was linked); nothing happens for one not held.
    void remove(const QString &id);

    [[nodiscard]] bool isEmpty() const { return m_byID.isEmpty(); }
    // The uploader of a receipt still held, or an empty string.
    [[nodiscard]] QString uploader(const QString &id) const;
    [[nodiscard]] Share heldBy(const QString &memberID) const { return m_shares.value(memberID); }

    // Takes out the receipts `expired` accepts the upload time of, oldest first, and returns
    // their ids. `expired` must accept every time earlier than one it accepts: the look stops at
    // the first time it refuses.
    QList<QString> takeExpired(const std::function<bool(qint64 uploadedMs)> &expired);

private:
    struct Entry
    {
        QString memberID;
        qint64 bytes = 0;
        qint64 uploadedMs = 0;
    };
    // Takes a receipt out of its member's share; the member goes once it holds none.
    void release(const Entry &entry);

    QHash<QString, Entry> m_byID;
    QMultiMap<qint64, QString> m_byUpload; // upload time in ms since the epoch -> id
    QHash<QString, Share> m_shares; // by member id, only members holding some
};
