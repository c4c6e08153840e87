#pragma once

#include <QString>

// The sample company is a trial ledger of a service on this machine; it is offered only when the
// service address names the loopback interface.
namespace SampleCompanyOffer {

// True when the address parses and its host, as written, is "localhost", "127.0.0.1", "::1"
// or "[::1]".
[[nodiscard]] bool showsLocalDemo(const QString &serverURL);

} // namespace SampleCompanyOffer
