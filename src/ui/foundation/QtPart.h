#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A part of one of Qt's own widgets (a calendar's month button, a message box's label, a file
// dialog's list), found by the object name Qt gives it. Qt does not promise these names: a later
// Qt that renames one would leave whatever is done with it undone without a word, so a lookup
// that finds nothing says so as a critical message naming the part and where it was looked for.
template <typename Part> Part *qtPart(const QObject *in, const char *name)
{
    auto *part = in->findChild<Part *>(QLatin1String(name));
    if (!part)
        qCritical("Qt's %s has no %s where expected", in->metaObject()->className(), name);
    return part;
}
