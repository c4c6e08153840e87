#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where the drawing of each symbol name lives. Symbol names travel to and from the service as
// the names of another platform's symbol images; here they are only keys into this table, never
// paths, so a name from outside can select a drawing but never reach a file.
namespace SymbolTable {

// The neutral drawing shown for a symbol the table does not know.
inline const QString kFallbackResource = QStringLiteral(":/icons/circle-dashed.svg");

// The resource path (":/icons/<file>.svg") of a known symbol.
std::optional<QString> resourcePath(const QString &symbol);

// The resource path of a symbol, or the fallback drawing.
QString resourcePathOrFallback(const QString &symbol);

// Every symbol the table knows, in table order.
QStringList symbols();

} // namespace SymbolTable
