/*
 * Turns an id into text that holds no dot or slash.
 */
#include "foundation/SettingsKey.h"

namespace SettingsKey {

QString segment(const QString &id)
{
    // Percent-encoding leaves "." and "~" alone unless they are named here: "a.b" becomes "a%2Eb".
    return QString::fromLatin1(
        id.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral(".~")));
}

} // namespace SettingsKey
