#pragma once

#include "model/LedgerTransaction.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

// The ids of the records behind a balance, which reach back to the first record of the books.
// Every engine run has two such sets (opening and closing), each of tens of thousands of ids on
// a large company, and a page runs the engine per currency, per account and per comparison side;
// filling them would cost more than the figures themselves, yet they are read only when someone
// opens the records behind a balance. So a run keeps the records (the part before its period is
// shared by every run of one scope) and the set of their ids is made on its first read, once for
// every copy.
//
// The records are those of one snapshot list, each at most once; the set keeps that list alive.
class FinanceRecordIDs
{
public:
    // The records of one run, in parts: a part may be shared with other runs.
    using Part = std::shared_ptr<const std::vector<const LedgerTransaction *>>;

    FinanceRecordIDs() = default;
    // The ids of the records of `parts`, which point into `records`; no record is in two parts.
    FinanceRecordIDs(const QList<LedgerTransaction> &records, QList<Part> parts)
    {
        auto data = std::make_shared<Data>();
        data->records = records;
        for (const Part &part : parts)
            data->size += part ? qsizetype(part->size()) : 0;
        data->parts = std::move(parts);
        m_data = std::move(data);
    }

    // A set already made, held as it is: figures that carry either kind read them alike.
    FinanceRecordIDs(QSet<QString> ids)
    {
        auto data = std::make_shared<Data>();
        data->size = ids.size();
        data->ids = std::move(ids);
        m_data = std::move(data);
    }

    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    [[nodiscard]] qsizetype size() const { return m_data ? m_data->size : 0; }
    [[nodiscard]] bool contains(const QString &id) const { return ids().contains(id); }
    // The set, made on the first read.
    [[nodiscard]] const QSet<QString> &ids() const
    {
        static const QSet<QString> none;
        if (!m_data)
            return none;
        std::call_once(m_data->made, [data = m_data.get()] {
            if (data->parts.isEmpty())
                return; // made already, or empty
            data->ids.reserve(data->size);
            for (const Part &part : data->parts) {
                if (!part)
                    continue;
                for (const LedgerTransaction *record : *part)
                    data->ids.insert(record->id);
            }
        });
        return m_data->ids;
    }
    operator const QSet<QString> &() const { return ids(); }
    // Whether the records are held, and held in `list` itself (not an equal copy of it).
    [[nodiscard]] bool pointsInto(const QList<LedgerTransaction> &list) const
    {
        return m_data && !m_data->parts.isEmpty()
            && m_data->records.constData() == list.constData();
    }
    // The records, part by part; none for a set given whole.
    [[nodiscard]] std::vector<const LedgerTransaction *> records() const
    {
        std::vector<const LedgerTransaction *> all;
        if (!m_data)
            return all;
        all.reserve(size_t(m_data->size));
        for (const Part &part : m_data->parts) {
            if (part)
                all.insert(all.end(), part->cbegin(), part->cend());
        }
        return all;
    }
    [[nodiscard]] QSet<QString>::const_iterator begin() const { return ids().cbegin(); }
    [[nodiscard]] QSet<QString>::const_iterator end() const { return ids().cend(); }

    friend bool operator==(const FinanceRecordIDs &a, const FinanceRecordIDs &b)
    {
        return a.m_data == b.m_data || (a.size() == b.size() && a.ids() == b.ids());
    }
    friend bool operator==(const FinanceRecordIDs &a, const QSet<QString> &b)
    {
        return a.size() == b.size() && a.ids() == b;
    }

private:
    struct Data
    {
        QList<LedgerTransaction> records; // never detached: the parts point into it
        QList<Part> parts;
        qsizetype size = 0;
        mutable std::once_flag made;
        mutable QSet<QString> ids;
    };
    std::shared_ptr<const Data> m_data;
};
