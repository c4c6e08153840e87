#pragma once

#include "model/JsonField.h"
#include "model/LedgerSnapshot.h"

#include <QString>

// The reply of creating a category: the new snapshot itself, with the new category's id as one
// extra member at its top level (not nested under "snapshot").
struct CategoryCreationResponse
{
    LedgerSnapshot snapshot{};
    QString createdCategoryID{};

    friend bool operator==(const CategoryCreationResponse &, const CategoryCreationResponse &)
        = default;
    static CategoryCreationResponse readJson(Json::Element element);
    void writeJson(Json::Writer &writer) const;
};
