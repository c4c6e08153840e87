#pragma once

#include "language/WordTable.h"

#include <QString>
#include <QStringList>

// The identities in which a sample company can be tried, in the order they are offered, with
// their one-line descriptions.
namespace DemoIdentities {

// "viewer", "finance", "employee", "owner".
[[nodiscard]] const QStringList &ids();

const WordTable &descriptions();
// The description of an identity (or of "isolated", the note under the list) in a locale;
// the key itself when the table lacks it.
[[nodiscard]] QString description(const QString &key, const QString &locale);
// The identity's title: its permission template's name.
[[nodiscard]] QString title(const QString &id, const QString &locale);

} // namespace DemoIdentities
