#pragma once

#include <QVariantMap>

// The application's information record, fixed when it is built. It holds "VantorServiceURL"
// only when the build set an address.
const QVariantMap &appInformation();
