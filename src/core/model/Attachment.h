/*
 * Describes one receipt file as a record, with jsonFields() tying each wire name to its member;
 * the file's own bytes are not among them.
 */
#pragma once

#include "model/JsonField.h"

#include <QString>

#include <optional>
#include <tuple>

// One stored receipt file.
struct Attachment
{
    QString id{};
    std::optional<QString> transactionID{}; // absent while uploaded but not yet linked
    QString name{};
    QString mime{};
    // 64 bits wide, so a size above 2147483647 bytes still fits.
    qint64 byteCount = 0;
    QString createdAt{};

    friend bool operator==(const Attachment &, const Attachment &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &Attachment::id },
                           Json::Field{ "transactionID", &Attachment::transactionID },
                           Json::Field{ "name", &Attachment::name },
                           Json::Field{ "mime", &Attachment::mime },
                           Json::Field{ "byteCount", &Attachment::byteCount },
                           Json::Field{ "createdAt", &Attachment::createdAt } };
    }
};
