/*
 * Lets APIClient::validatedURL judge the configured text and turns a thrown APIError into the
 * loopback default.
 */
#include "service/ServiceAddress.h"

#include "service/APIClient.h"
#include "service/APIError.h"

namespace ServiceAddress {

QUrl loopbackDefault()
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(48731);
    return url;
}

QUrl choose(const QVariant &configured)
{
    // An invalid QVariant, as from a missing key, fails this type test too.
    if (configured.typeId() != QMetaType::QString)
        return loopbackDefault();
    try {
        return APIClient::validatedURL(configured.toString());
    } catch (const APIError &) {
        return loopbackDefault();
    }
}

} // namespace ServiceAddress
