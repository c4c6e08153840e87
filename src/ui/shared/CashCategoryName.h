#pragma once

#include "model/Category.h"

#include <QList>
#include <QString>

#include <optional>

// The label of a report row's category key: one of the six reserved cash-flow keys
// ("__cash_transfer" …) names its report word; a category of the list its name in the locale;
// no key, an unknown key or a category without any name "uncategorized" (a report never shows
// a category's kind word as its name).
[[nodiscard]] QString cashCategoryName(const std::optional<QString> &categoryID,
                                       const QList<Category> &categories, const QString &locale);
