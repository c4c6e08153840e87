#pragma once

#include <QString>

// The containment test of catalog search: what a user types is found inside a search text
// regardless of letter case and diacritics, so "xe mua hang" finds "Xe mua hàng".
namespace CatalogSearch {

// The query with white space and line breaks removed at both ends; empty means "everything".
QString trimmedQuery(const QString &query);

// Text reduced for comparison (a search text contains a query when its folded form contains
// the folded query): compatibility-decomposed, combining marks dropped, case-folded,
// and the stroked d of Vietnamese read as a plain d.
QString fold(const QString &text);

} // namespace CatalogSearch
