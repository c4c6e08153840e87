#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <tuple>

// Bodies of choosing, creating, changing and reordering categories.

// Switches one category on or off in the signed-in member's own selection.
struct CategorySelection
{
    QString categoryID{};
    bool selected = false;

    friend bool operator==(const CategorySelection &, const CategorySelection &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "categoryID", &CategorySelection::categoryID },
                           Json::Field{ "selected", &CategorySelection::selected } };
    }
};

struct CategoryCreate
{
    QString kind{};
    QMap<QString, QString> names{}; // locale code -> name; written as {} when empty
    QString symbol{};
    std::optional<QString> parentID{};
    std::optional<QString> presetID{};

    friend bool operator==(const CategoryCreate &, const CategoryCreate &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "kind", &CategoryCreate::kind },
                           Json::Field{ "names", &CategoryCreate::names },
                           Json::Field{ "symbol", &CategoryCreate::symbol },
                           Json::Field{ "parentID", &CategoryCreate::parentID },
                           Json::Field{ "presetID", &CategoryCreate::presetID } };
    }
};

// Only the fields that are set are sent. The parent is a three-way choice: leave it (updateParent
// false: no "parentID" member at all), move to a parent, or move to the top level
// ("parentID": null).
struct CategoryUpdate
{
    std::optional<QMap<QString, QString>> names{};
    std::optional<bool> archived{};
    std::optional<QString> symbol{};
    std::optional<QString> parentID{};
    bool updateParent = false; // never written

    friend bool operator==(const CategoryUpdate &, const CategoryUpdate &) = default;
    void writeJson(Json::Writer &writer) const;
    // A "parentID" member, null included, sets updateParent.
    static CategoryUpdate readJson(Json::Element element);
};

// Puts the categories of one kind under one parent into a new order; a null parent is the top
// level, so "parentID" is always written.
struct CategoryReorder
{
    QString kind{};
    std::optional<QString> parentID{};
    QList<QString> orderedIDs{};
    QList<QString> expectedIDs{}; // the ids the client expects under that parent

    friend bool operator==(const CategoryReorder &, const CategoryReorder &) = default;
    void writeJson(Json::Writer &writer) const;
    static CategoryReorder readJson(Json::Element element);
};
