#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <tuple>

// One income or expense category of the company.
struct Category
{
    QString id{};
    QString kind{}; // "income" or "expense"
    QMap<QString, QString> names{}; // locale code -> display name; may be empty
    QString symbol{}; // symbol name of the category's icon; only ever a key into the icon table
    bool archived = false;
    std::optional<QString> parentID{};
    std::optional<qint64> sortOrder{};
    std::optional<QString> presetID{};
    std::optional<bool> defaultEnabled{}; // absent reads as true

    // The display name in the language of a locale (names of the resolved locale, the catalog's
    // English name, Chinese, the smallest key, the kind).
    [[nodiscard]] QString name(const QString &locale) const;

    friend bool operator==(const Category &, const Category &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &Category::id },
                           Json::Field{ "kind", &Category::kind },
                           Json::Field{ "names", &Category::names },
                           Json::Field{ "symbol", &Category::symbol },
                           Json::Field{ "archived", &Category::archived },
                           Json::Field{ "parentID", &Category::parentID },
                           Json::Field{ "sortOrder", &Category::sortOrder },
                           Json::Field{ "presetID", &Category::presetID },
                           Json::Field{ "defaultEnabled", &Category::defaultEnabled } };
    }
};
