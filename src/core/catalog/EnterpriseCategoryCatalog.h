#pragma once

#include "catalog/EnterpriseCategoryIcon.h"
#include "catalog/EnterpriseCategoryPreset.h"
#include "model/Category.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// The built-in catalog of category presets, their groups and the icon library. Every table is
// built once on first use (thread-safe) and never changes afterwards; lookups never fail.
namespace EnterpriseCategoryCatalog {

// The twelve preset group ids in display order, "income" last.
const QStringList &groups();

// The 173 presets in catalog order.
const QList<EnterpriseCategoryPreset> &presets();

// The fifteen icon group ids in display order.
const QStringList &iconGroups();

// The library icons in library order, their search text enlarged by the presets that use them,
// then one icon for each preset symbol the library lacks (220 in all).
const QList<EnterpriseCategoryIcon> &icons();

// Extra search words of a few presets: preset id -> words separated by single spaces.
const QHash<QString, QString> &aliases();

// The name of a preset group or an icon group; an id neither knows comes back unchanged.
QString groupName(const QString &groupID, const QString &locale);

// The presets of `kind` (exact comparison) whose search text contains the trimmed query,
// ignoring case and diacritics; an empty trimmed query takes every preset of the kind.
QList<EnterpriseCategoryPreset> matching(const QString &kind, const QString &query);

// The catalog icons whose search text contains the trimmed query, ignoring case and
// diacritics, in icon-list order; an empty trimmed query takes every icon.
QList<EnterpriseCategoryIcon> matchingIcons(const QString &query);

// The English display name of a category: its own "en-US" name, else the name of the preset it
// was made from when its names were left unchanged.
std::optional<QString> englishName(const Category &category);

} // namespace EnterpriseCategoryCatalog
