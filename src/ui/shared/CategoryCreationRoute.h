#pragma once

#include <QString>
#include <QUuid>

// A request to open the add-category library for one kind, with a proposed name. Each request
// carries a fresh id, so asking again opens a new library even for the same kind and name.
struct CategoryCreationRoute
{
    QUuid id;
    QString kind;
    QString name;

    [[nodiscard]] static CategoryCreationRoute make(const QString &kind, const QString &name)
    {
        return { QUuid::createUuid(), kind, name };
    }

    friend bool operator==(const CategoryCreationRoute &, const CategoryCreationRoute &) = default;
};
