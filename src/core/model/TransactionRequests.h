#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <tuple>

// Bodies of reversing a transaction, uploading a receipt and linking receipts.

// Kept by the store per transaction until the reversal succeeds, so a retry resends the same
// idempotency key.
struct Reversal
{
    QString reason{};
    QString idempotencyKey{};
    QString date{}; // LedgerDay text

    friend bool operator==(const Reversal &, const Reversal &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "reason", &Reversal::reason },
                           Json::Field{ "idempotencyKey", &Reversal::idempotencyKey },
                           Json::Field{ "date", &Reversal::date } };
    }
};

struct Upload
{
    QString name{};
    QString mime{};
    QString dataBase64{}; // standard alphabet, padded, no line breaks

    friend bool operator==(const Upload &, const Upload &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "name", &Upload::name },
                           Json::Field{ "mime", &Upload::mime },
                           Json::Field{ "dataBase64", &Upload::dataBase64 } };
    }
};

struct AttachmentLink
{
    QList<QString> attachmentIDs{};

    friend bool operator==(const AttachmentLink &, const AttachmentLink &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "attachmentIDs", &AttachmentLink::attachmentIDs } };
    }
};
