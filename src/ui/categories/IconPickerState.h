#pragma once

#include "catalog/EnterpriseCategoryIcon.h"

#include <QList>
#include <QString>

// The icon picker apart from its widgets: the icons a group or a search shows, the caption of a
// search, the group entries and the grid's cell width. A search always spans every group; the
// chosen group comes back when the search is cleared.
struct IconPickerState
{
    QString locale;
    QString query;
    QString group; // empty: all groups

    [[nodiscard]] bool searching() const;
    [[nodiscard]] QString effectiveGroup() const;
    [[nodiscard]] QList<EnterpriseCategoryIcon> icons() const;
    [[nodiscard]] double gridMinimum(double itemLabelSize) const;
    // The caption under the field while searching, in the language of the locale's prefix.
    [[nodiscard]] QString searchScope() const;

    // The group entries: all groups first, then the icon groups in catalog order.
    [[nodiscard]] static QList<QString> groupEntries();
    [[nodiscard]] QString groupName(const QString &groupID) const;
    // The number of library icons of a group (all of them for the empty id), whatever the query.
    [[nodiscard]] static qsizetype groupCount(const QString &groupID);
    [[nodiscard]] QString groupAccessibleName(const QString &groupID) const;

    // Choosing a group ends any search.
    void chooseGroup(const QString &groupID);
};
