#pragma once

#include "model/Category.h"

#include <QList>
#include <QString>

#include <optional>

// A snapshot's categories in display order. Every category sits on one level: parents are
// never reported, and a display name carries no parent prefix.
class CategoryDirectory
{
public:
    // Keeps the first category of each id, in the order given.
    explicit CategoryDirectory(const QList<Category> &categories);

    [[nodiscard]] const QList<Category> &categories() const { return m_categories; }

    // The categories of one kind in display order; empty for any parent id.
    [[nodiscard]] QList<Category> siblings(const QString &kind,
                                           const std::optional<QString> &parentID,
                                           bool includeArchived) const;
    [[nodiscard]] std::optional<Category> parent(const Category &category) const;
    // One kind, or every kind in ascending text order, each in display order.
    [[nodiscard]] QList<Category> ordered(const std::optional<QString> &kind,
                                          bool includeArchived) const;
    // The unarchived categories of a kind in display order.
    [[nodiscard]] QList<Category> selectable(const QString &kind) const;
    // The category's own name in the language of the locale.
    [[nodiscard]] QString pathName(const Category &category, const QString &locale) const;

    friend bool operator==(const CategoryDirectory &, const CategoryDirectory &) = default;

private:
    QList<Category> m_categories;
};
