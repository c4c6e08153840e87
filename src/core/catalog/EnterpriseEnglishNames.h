#pragma once

#include <QHash>
#include <QString>

// The English names of the catalog, kept apart from the other three languages so that each
// table's "en-US" column has one source.
namespace EnterpriseEnglishNames {

// Preset id -> English name; one entry for each built-in preset.
const QHash<QString, QString> &presets();
// Library symbol -> English icon name; one entry for each library icon.
const QHash<QString, QString> &icons();
// Group id -> English name: the twelve preset groups and the fifteen icon groups.
const QHash<QString, QString> &groups();

} // namespace EnterpriseEnglishNames
