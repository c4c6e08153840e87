#pragma once

#include <QByteArray>
#include <QString>

// Exported CSV text on its way to a file the user chose: the dividend, capital and report
// exports and the import template all hand one of these to the save step.
struct DividendCSVDocument
{
    QString content{};

    // The file's bytes read back, a leading byte-order mark kept; anything that is not UTF-8
    // reads as empty content.
    [[nodiscard]] static DividendCSVDocument fromBytes(const QByteArray &bytes);
    // Exactly the UTF-8 of `content`: nothing added before or after.
    [[nodiscard]] QByteArray bytes() const;
    // Writes the file whole or not at all (QSaveFile); false when it could not be written.
    [[nodiscard]] bool writeTo(const QString &path) const;

    friend bool operator==(const DividendCSVDocument &, const DividendCSVDocument &) = default;
};
