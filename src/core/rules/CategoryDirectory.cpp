/*
 * Holds a snapshot's categories without duplicate ids and hands them out sorted. The constructor
 * fills the list; siblings() filters and sorts one kind, ordered() calls it for one kind or for
 * each in turn, and selectable() is ordered() without the archived ones. Parent ids are accepted
 * but lead nowhere, as the directory is flat.
 */
#include "rules/CategoryDirectory.h"

#include "language/AppLanguage.h"

#include <QSet>

#include <algorithm>
#include <set>

CategoryDirectory::CategoryDirectory(const QList<Category> &categories)
{
    QSet<QString> seen;
    for (const Category &category : categories) {
        if (seen.contains(category.id))
            continue;
        seen.insert(category.id);
        m_categories.append(category);
    }
}

QList<Category> CategoryDirectory::siblings(const QString &kind,
                                            const std::optional<QString> &parentID,
                                            bool includeArchived) const
{
    if (parentID)
        return {};
    struct Entry
    {
        qint64 key;
        qsizetype position;
        const Category *category;
    };
    QList<Entry> entries;
    for (const Category &category : m_categories) {
        if (category.kind != kind)
            continue;
        const qsizetype position = entries.size();
        // Without a usable sortOrder a category keeps its place among the explicitly ordered.
        const qint64 key = category.sortOrder && *category.sortOrder >= 0 ? *category.sortOrder
                                                                          : qint64(position);
        entries.append({ key, position, &category });
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        // std::sort isn't stable, so position settles equal keys. Sort orders 2, none, 0 get the
        // keys 2, 1, 0 and come out reversed; none, 0 both get the key 0 and stay as given.
        return a.key != b.key ? a.key < b.key : a.position < b.position;
    });
    QList<Category> result;
    for (const Entry &entry : entries) {
        // Archived categories are dropped only after sorting, so they still take up positions and
        // the others keep the same order whether or not the archived are shown.
        if (includeArchived || !entry.category->archived)
            result.append(*entry.category);
    }
    return result;
}

std::optional<Category> CategoryDirectory::parent(const Category &) const
{
    return std::nullopt;
}

QList<Category> CategoryDirectory::ordered(const std::optional<QString> &kind,
                                           bool includeArchived) const
{
    if (kind)
        return siblings(*kind, std::nullopt, includeArchived);
    // The set removes repeated kinds and sorts them as text.
    std::set<QString> kinds;
    for (const Category &category : m_categories)
        kinds.insert(category.kind);
    QList<Category> result;
    for (const QString &each : kinds)
        result.append(siblings(each, std::nullopt, includeArchived));
    return result;
}

QList<Category> CategoryDirectory::selectable(const QString &kind) const
{
    return ordered(kind, false);
}

QString CategoryDirectory::pathName(const Category &category, const QString &locale) const
{
    return category.name(AppLanguage::resolve({ locale }));
}
