#pragma once

#include "catalog/EnterpriseCategoryIcon.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>

// The icon library proper: the icons a company may give its own categories, in fifteen groups.
// The catalog's icon list (EnterpriseCategoryCatalog::icons) enlarges it with the presets.
namespace EnterpriseIconLibrary {

// The fifteen icon group ids in display order; all begin with "icon-".
const QStringList &groups();
// Icon group id -> its four names.
const QHash<QString, QMap<QString, QString>> &groupNames();
// The 218 library icons in library order, each group one contiguous run.
const QList<EnterpriseCategoryIcon> &icons();

} // namespace EnterpriseIconLibrary
