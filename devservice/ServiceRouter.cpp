/*
 * Keeps routes in the order they were added and finds the first whose path and method both fit.
 * add() splits a pattern at its slashes once, and match() splits the path likewise to compare
 * segment by segment. A Match points into the route list, so adding routes can invalidate it.
 */
#include "ServiceRouter.h"

void ServiceRouter::add(const QByteArray &method, const QString &pattern, bool needsToken,
                        Handler handler, qsizetype maxBodyBytes)
{
    m_routes.append(Route{ method, pattern.split(QLatin1Char('/')), needsToken, std::move(handler),
                           maxBodyBytes });
}

ServiceRouter::Match ServiceRouter::match(const QByteArray &method, const QString &path) const
{
    // A leading slash yields an empty first segment: "/v1/x" has three and can't match the pattern
    // "v1/x".
    const QStringList segments = path.split(QLatin1Char('/'));
    Match result;
    for (const Route &route : m_routes) {
        if (route.segments.size() != segments.size())
            continue;
        QStringList arguments;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            if (route.segments[i] == QLatin1String("{}")) {
                matches = isIdentifier(segments[i]);
                arguments.append(segments[i]);
            } else {
                matches = route.segments[i] == segments[i];
            }
        }
        if (!matches)
            continue;
        // Set before the method is compared, so a path known only under other methods returns
        // pathKnown with a null route.
        result.pathKnown = true;
        if (route.method == method) {
            result.route = &route;
            result.arguments = arguments;
            return result;
        }
    }
    return result;
}

bool ServiceRouter::isIdentifier(const QString &segment)
{
    if (segment.isEmpty() || segment.size() > 128)
        return false;
    for (const QChar c : segment) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}
