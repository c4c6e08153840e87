/*
 * Three containers describe the same receipts: the entry by id, the id by upload time, and a
 * running share per member. Adding and taking out change all three together, so the totals never
 * need a recount.
 */
#include "UnlinkedReceipts.h"

void UnlinkedReceipts::add(const QString &id, const QString &memberID, qint64 bytes,
                           qint64 uploadedMs)
{
    // An id added again replaces its old entry; otherwise its bytes would count twice in the
    // share.
    remove(id);
    m_byID.insert(id, { memberID, bytes, uploadedMs });
    m_byUpload.insert(uploadedMs, id);
    Share &share = m_shares[memberID];
    ++share.receipts;
    share.bytes += bytes;
}

void UnlinkedReceipts::remove(const QString &id)
{
    const auto it = m_byID.constFind(id);
    if (it == m_byID.cend())
        return;
    m_byUpload.remove(it->uploadedMs, id);
    release(*it);
    m_byID.remove(id);
}

QString UnlinkedReceipts::uploader(const QString &id) const
{
    const auto it = m_byID.constFind(id);
    return it == m_byID.cend() ? QString() : it->memberID;
}

void UnlinkedReceipts::release(const Entry &entry)
{
    const auto it = m_shares.find(entry.memberID);
    if (it == m_shares.end())
        return;
    // With receipts of 300 and 200 bytes, releasing the first leaves 1 and 200; releasing the
    // second erases the member.
    if (--it->receipts <= 0)
        m_shares.erase(it);
    else
        it->bytes -= entry.bytes;
}

QList<QString> UnlinkedReceipts::takeExpired(const std::function<bool(qint64 uploadedMs)> &expired)
{
    QList<QString> taken;
    // With times 10, 20 and 30 and a test accepting those below 25, two ids are taken and 30 ends
    // the loop.
    while (!m_byUpload.isEmpty() && expired(m_byUpload.firstKey())) {
        const auto oldest = m_byUpload.begin();
        taken.append(oldest.value());
        if (const auto entry = m_byID.constFind(oldest.value()); entry != m_byID.cend())
            release(*entry);
        m_byID.remove(oldest.value());
        m_byUpload.erase(oldest);
    }
    return taken;
}
