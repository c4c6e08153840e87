#pragma once

#include "model/Category.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The categories the entry form's directory lists for a kind, and its selection: the active
// categories of the kind in display order (archived ones and the other kind never show), and
// the selected id only when one of them has it.
struct EntryCategoryDirectory
{
    QList<Category> categories;
    std::optional<QString> selectedID;

    EntryCategoryDirectory(const QList<Category> &candidates, const QString &kind,
                           const QString &selected);

    // Each listed category's label in an interface locale; "uncategorized" for one without names.
    [[nodiscard]] QMap<QString, QString> labels(const QString &locale) const;
    // "My expense categories · 12" (or the income title), the count in the locale's digits.
    [[nodiscard]] static QString heading(const QString &kind, qsizetype count,
                                         const QString &locale);
    // "Selected · <name>": `selectedName` when given, else the listed selection's label; none
    // without either.
    [[nodiscard]] std::optional<QString> selectionLabel(const std::optional<QString> &selectedName,
                                                        const QString &locale) const;
};
