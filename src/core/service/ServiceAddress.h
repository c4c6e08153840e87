#pragma once

#include <QUrl>
#include <QVariant>

// Which bookkeeping service the client talks to at launch: the configured address when the
// address policy accepts it, otherwise HTTP on the IPv4 loopback address, port 48731. A missing,
// non-text or refused value is not reported; requests simply go to the loopback default.
namespace ServiceAddress {

// http://127.0.0.1:48731, not passed through the policy.
[[nodiscard]] QUrl loopbackDefault();

// `configured` is the value of the information key, invalid when the key is missing.
[[nodiscard]] QUrl choose(const QVariant &configured);

// The key of the application's information record that holds the address.
inline constexpr char kInformationKey[] = "VantorServiceURL";

} // namespace ServiceAddress
