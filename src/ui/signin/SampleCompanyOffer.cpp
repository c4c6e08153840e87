#include "signin/SampleCompanyOffer.h"

#include <QRegularExpression>
#include <QUrl>

namespace SampleCompanyOffer {

namespace {

// The host of an address as the user wrote it: QUrl lower-cases hosts and drops the brackets
// of an IPv6 address, and the comparison is on the written text.
QString writtenHost(const QString &address)
{
    const qsizetype start = address.indexOf(QLatin1String("//"));
    if (start < 0)
        return {};
    QString authority = address.mid(start + 2);
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0)
        authority.truncate(end);
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        authority.remove(0, at + 1);
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        return close < 0 ? authority : authority.left(close + 1);
    }
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? authority : authority.left(colon);
}

} // namespace

bool showsLocalDemo(const QString &serverURL)
{
    const QUrl url(serverURL, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString host = writtenHost(serverURL);
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")
        || host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

} // namespace SampleCompanyOffer
