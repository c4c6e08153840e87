#include "UnlinkedReceipts.h"

void UnlinkedReceipts::add(const QString &id, const QString &memberID, qint64 bytes,
                           qint64 uploadedMs)
{
    remove(id);
    m_byID.insert(id, { memberID, bytes, uploadedMs });
    m_byUpload.insert(uploadedMs, id);
}

void UnlinkedReceipts::remove(const QString &id)
{
    const auto it = m_byID.constFind(id);
    if (it == m_byID.cend())
        return;
    m_byUpload.remove(it->uploadedMs, id);
    m_byID.remove(id);
}

QString UnlinkedReceipts::uploader(const QString &id) const
{
    const auto it = m_byID.constFind(id);
    return it == m_byID.cend() ? QString() : it->memberID;
}

qint64 UnlinkedReceipts::bytesHeldBy(const QString &memberID) const
{
    qint64 held = 0;
    for (const Entry &entry : m_byID) {
        if (entry.memberID == memberID)
            held += entry.bytes;
    }
    return held;
}

QList<QString> UnlinkedReceipts::takeExpired(const std::function<bool(qint64 uploadedMs)> &expired)
{
    QList<QString> taken;
    while (!m_byUpload.isEmpty() && expired(m_byUpload.firstKey())) {
        const auto oldest = m_byUpload.begin();
        taken.append(oldest.value());
        m_byID.remove(oldest.value());
        m_byUpload.erase(oldest);
    }
    return taken;
}
