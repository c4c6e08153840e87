/*
 * Looks the media type up in QMimeDatabase and works from its list of suffixes, to complete a
 * typed path, to judge what is left of a name without its suffix, and to build filter texts. An
 * empty or unknown type gives an invalid QMimeType with no suffixes, so paths stay as typed and
 * only the all-files filter is offered.
 */
#include "foundation/FileChooserName.h"

#include "foundation/FileChooserCopy.h"
#include "foundation/FileDialogCopy.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>

namespace FileChooserName {

namespace {

QMimeType typeNamed(const QString &contentType)
{
    return contentType.isEmpty() ? QMimeType() : QMimeDatabase().mimeTypeForName(contentType);
}

} // namespace

QString withExtension(const QString &typed, const QString &contentType)
{
    const QMimeType type = typeNamed(contentType);
    const QString preferred = type.preferredSuffix();
    if (preferred.isEmpty())
        return typed;
    const QString name = QFileInfo(typed).fileName();
    for (const QString &suffix : type.suffixes()) {
        // The dot is part of the comparison: "mycsv" does not pass as a CSV name and becomes
        // "mycsv.csv".
        if (name.endsWith(u'.' + suffix, Qt::CaseInsensitive))
            return typed;
    }
    return typed + u'.' + preferred;
}

bool namesAFile(const QString &typed, const QString &contentType)
{
    QStringView name(typed);
    for (const QString &suffix : typeNamed(contentType).suffixes()) {
        if (name.endsWith(u'.' + suffix, Qt::CaseInsensitive)) {
            // The extra one is the dot. At most one suffix comes off: ".csv" leaves nothing and is
            // refused below, while ".csv.csv" leaves ".csv", whose letters count as a name.
            name.chop(suffix.size() + 1);
            break;
        }
    }
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c != u'.' && !c.isSpace(); });
}

QString typeFilter(const QString &contentType, const QString &locale)
{
    const QMimeType type = typeNamed(contentType);
    if (type.preferredSuffix().isEmpty())
        return {};
    QStringList patterns;
    for (const QString &suffix : type.suffixes())
        patterns.append(QStringLiteral("*.") + suffix);
    return FileChooserCopy::text(QStringLiteral("typeFilter"), locale)
        .arg(type.preferredSuffix().toUpper(), patterns.join(u' '));
}

QStringList nameFilters(const QString &contentType, const QString &locale)
{
    // The same words as Qt's own list when it is given no filter.
    const QString all = FileDialogCopy::find(QStringLiteral("All Files (*)"), locale)
                            .value_or(QStringLiteral("All Files (*)"));
    const QString own = typeFilter(contentType, locale);
    return own.isEmpty() ? QStringList{ all } : QStringList{ own, all };
}

} // namespace FileChooserName
