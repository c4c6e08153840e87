#pragma once

#include <QString>
#include <QStringList>

// What a chooser's file is, by its content type (a media type such as "text/csv"): the name a
// save writes and the filters the chooser offers. Pure logic over QMimeDatabase.
namespace FileChooserName {

// The path a save writes for the `typed` one: it ends in one of the type's extensions. A name
// whose last suffix is not one of them, compared without case ("report.CSV" is a CSV file), gets
// the type's preferred extension: "Q1.2026" → "Q1.2026.csv", "Acme Inc." → "Acme Inc..csv".
// Qt's own default suffix goes only to a name with no dot at all. A type without extensions, or
// no type, leaves the path as typed.
[[nodiscard]] QString withExtension(const QString &typed, const QString &contentType);

// Whether the file name `typed` names a file of `contentType` to save: it holds something other
// than dots and white space before the type's extension. ".csv", ".CSV", " .csv" and "  " name
// none; with the extension they would be a hidden, or blank, file with no name of its own.
[[nodiscard]] bool namesAFile(const QString &typed, const QString &contentType);

// The chooser's filters for a file of `contentType`: the type's own first ("CSV files
// (*.csv)"), then all files; all files alone for a type without extensions.
[[nodiscard]] QStringList nameFilters(const QString &contentType, const QString &locale);

// The filter of the type's own files alone; empty for a type without extensions.
[[nodiscard]] QString typeFilter(const QString &contentType, const QString &locale);

} // namespace FileChooserName
