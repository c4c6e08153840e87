#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Receipts uploaded from a record's detail and not linked yet, kept by whoever owns them (the
// workspace) so that they outlive the sheets that show the detail. A page reads and writes them
// through this pair; a record without an entry reads as the empty list.
struct PendingReceiptsBinding
{
    std::function<QStringList(const QString &transactionID)> get;
    std::function<void(const QString &transactionID, const QStringList &ids)> set;

    [[nodiscard]] QStringList read(const QString &transactionID) const
    {
        return get ? get(transactionID) : QStringList();
    }
    void write(const QString &transactionID, const QStringList &ids) const
    {
        if (set)
            set(transactionID, ids);
    }
};
