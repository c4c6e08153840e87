/*
 * Works out what the icon picker shows from its locale, query and group. Results are not kept:
 * icons() filters the catalog on each call, and gridMinimum calls it again. A search overrides the
 * group through effectiveGroup without changing it.
 */
#include "categories/IconPickerState.h"

#include "catalog/CatalogSearch.h"
#include "catalog/EnterpriseCategoryCatalog.h"
#include "foundation/LedgerTextMetrics.h"
#include "language/WordTable.h"
#include "shared/CategoryLibraryCopy.h"

#include <QLocale>

bool IconPickerState::searching() const
{
    // A query that trims to nothing is no search, so the chosen group stays in force.
    return !CatalogSearch::trimmedQuery(query).isEmpty();
}

QString IconPickerState::effectiveGroup() const
{
    return searching() ? QString() : group;
}

QList<EnterpriseCategoryIcon> IconPickerState::icons() const
{
    const QString shown = effectiveGroup();
    QList<EnterpriseCategoryIcon> result;
    // The query filters first, then the group; during a search `shown` is empty and lets each
    // match through.
    for (const EnterpriseCategoryIcon &icon : EnterpriseCategoryCatalog::matchingIcons(query)) {
        if (shown.isEmpty() || icon.group == shown)
            result.append(icon);
    }
    return result;
}

double IconPickerState::gridMinimum(double itemLabelSize) const
{
    QStringList names;
    // Only the names now shown are measured, so the cell width can change with the group or query.
    for (const EnterpriseCategoryIcon &icon : icons())
        names.append(icon.name(locale));
    return LedgerTextMetrics::gridCellWidth(names, itemLabelSize, 20);
}

QString IconPickerState::searchScope() const
{
    static const LocalizedText scope{ "正在搜索全部用途的图标", "Mencari di semua kelompok ikon",
                                      "Tìm trong tất cả nhóm biểu tượng",
                                      "Searching all icon groups" };
    return scope.pick(locale);
}

QList<QString> IconPickerState::groupEntries()
{
    QList<QString> entries{ QString() };
    entries.append(EnterpriseCategoryCatalog::iconGroups());
    return entries;
}

QString IconPickerState::groupName(const QString &groupID) const
{
    if (groupID.isEmpty())
        return CategoryLibraryCopy::text(QStringLiteral("all"), locale);
    return EnterpriseCategoryCatalog::groupName(groupID, locale);
}

qsizetype IconPickerState::groupCount(const QString &groupID)
{
    const QList<EnterpriseCategoryIcon> &all = EnterpriseCategoryCatalog::icons();
    if (groupID.isEmpty())
        return all.size();
    qsizetype count = 0;
    for (const EnterpriseCategoryIcon &icon : all)
        count += icon.group == groupID ? 1 : 0;
    return count;
}

QString IconPickerState::groupAccessibleName(const QString &groupID) const
{
    // The count follows the locale's number format: 1234 icons would read "1,234" after the dot in
    // en-US.
    return groupName(groupID) + QStringLiteral(" \u00B7 ")
        + QLocale(locale).toString(qlonglong(groupCount(groupID)));
}

void IconPickerState::chooseGroup(const QString &groupID)
{
    group = groupID;
    query.clear();
}
