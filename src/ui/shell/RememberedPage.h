#pragma once

#include "shell/WorkspacePage.h"

#include <QString>

#include <optional>

class QSettings;

// The last page shown per company and member, kept in the user settings under
// "ledger.page.<company>.<member>". The ids are escaped into the key, so that no id can reach
// another member's key or another settings group (a "." or "/" in an id cannot shift the
// boundary); ids made of letters, digits, "_" and "-" appear unchanged.
namespace RememberedPage {

[[nodiscard]] QString key(const QString &companyID, const QString &memberID);

// The stored text, when there is one; whether it names a page is the caller's question.
[[nodiscard]] std::optional<QString> read(const QSettings &settings, const QString &companyID,
                                          const QString &memberID);
void write(QSettings &settings, const QString &companyID, const QString &memberID,
           WorkspacePage page);

} // namespace RememberedPage
