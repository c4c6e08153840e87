#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// The command that records one transaction (the body of POST "v1/transactions"). Which fields a
// kind fills is the business of the code that builds it; the record itself checks nothing.
// Equality covers every field, the idempotency key included, so a rebuilt input with a fresh key
// is a different command from one whose sending may already have reached the service.
struct TransactionInput
{
    QString kind; // "expense", "income", "transfer", "exchange", "refund" or "opening"
    QString date; // yyyy-MM-dd
    QString note;
    std::optional<QString> categoryID;
    std::optional<QString> sourceAccountID;
    std::optional<QString> targetAccountID;
    QString currency;
    std::optional<QString> targetCurrency; // exchange: the currency received
    qint64 amountMinor = 0;
    std::optional<qint64> targetAmountMinor; // exchange: the amount received
    QList<QString> attachmentIDs; // written as [] when empty, never left out
    QString idempotencyKey; // a UUID in its 36-character text form
    std::optional<QString> originalTransactionID; // refund of a recorded income
    std::optional<QString> externalReference; // refund of an income recorded elsewhere
    std::optional<QString> transferPurpose; // "funding" or "return"

    friend bool operator==(const TransactionInput &, const TransactionInput &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "kind", &TransactionInput::kind },
                           Json::Field{ "date", &TransactionInput::date },
                           Json::Field{ "note", &TransactionInput::note },
                           Json::Field{ "categoryID", &TransactionInput::categoryID },
                           Json::Field{ "sourceAccountID", &TransactionInput::sourceAccountID },
                           Json::Field{ "targetAccountID", &TransactionInput::targetAccountID },
                           Json::Field{ "currency", &TransactionInput::currency },
                           Json::Field{ "targetCurrency", &TransactionInput::targetCurrency },
                           Json::Field{ "amountMinor", &TransactionInput::amountMinor },
                           Json::Field{ "targetAmountMinor", &TransactionInput::targetAmountMinor },
                           Json::Field{ "attachmentIDs", &TransactionInput::attachmentIDs },
                           Json::Field{ "idempotencyKey", &TransactionInput::idempotencyKey },
                           Json::Field{ "originalTransactionID",
                                        &TransactionInput::originalTransactionID },
                           Json::Field{ "externalReference", &TransactionInput::externalReference },
                           Json::Field{ "transferPurpose", &TransactionInput::transferPurpose } };
    }
};
