#pragma once

#include <QString>

#include <optional>

// Looking a record up by its id in a list of the snapshot (accounts, categories, attachments,
// participants…). Of two records with one id, which a snapshot should not hold, the first wins,
// wherever it is asked.
namespace RecordLookup {

// The first record whose `id` is `id`, or null.
template <class Records>
[[nodiscard]] const typename Records::value_type *find(const Records &records, const QString &id)
{
    for (const auto &record : records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

// A copy of the first record whose `id` is `id`, or none.
template <class Records>
[[nodiscard]] std::optional<typename Records::value_type> first(const Records &records,
                                                                const QString &id)
{
    if (const auto *record = find(records, id))
        return *record;
    return std::nullopt;
}

// Whether a record has the id `id`.
template <class Records> [[nodiscard]] bool contains(const Records &records, const QString &id)
{
    return find(records, id) != nullptr;
}

} // namespace RecordLookup
