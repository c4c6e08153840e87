#pragma once

#include "model/JsonField.h"
#include "model/OptionalText.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// One movement of a transaction on one account: positive enters the account, negative leaves it.
struct LedgerLeg
{
    QString accountID{};
    QString currency{};
    qint64 amountMinor = 0;

    friend bool operator==(const LedgerLeg &, const LedgerLeg &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "accountID", &LedgerLeg::accountID },
                           Json::Field{ "currency", &LedgerLeg::currency },
                           Json::Field{ "amountMinor", &LedgerLeg::amountMinor } };
    }
};

// One recorded transaction with its legs and the links to reversals, refunds and the books. The
// links are absent on almost every record, so they are kept as OptionalText (one pointer each):
// a snapshot holds the record list of the whole company.
struct LedgerTransaction
{
    QString id{};
    QString kind{};
    QString date{}; // LedgerDay text
    QString note{};
    QString createdAt{};
    QString memberID{};
    std::optional<QString> categoryID{};
    QList<LedgerLeg> legs{};
    QList<QString> attachmentIDs{};
    OptionalText reversedBy{};
    OptionalText reversalOf{};
    OptionalText originalTransactionID{};
    OptionalText externalReference{};
    OptionalText transferPurpose{}; // "funding" or "return"
    OptionalText distributionKind{};
    OptionalText participantName{};
    OptionalText dividendMovementID{};
    OptionalText capitalContributionID{};

    friend bool operator==(const LedgerTransaction &, const LedgerTransaction &) = default;
    static constexpr auto jsonFields()
    {
        using T = LedgerTransaction;
        return std::tuple{ Json::Field{ "id", &T::id },
                           Json::Field{ "kind", &T::kind },
                           Json::Field{ "date", &T::date },
                           Json::Field{ "note", &T::note },
                           Json::Field{ "createdAt", &T::createdAt },
                           Json::Field{ "memberID", &T::memberID },
                           Json::Field{ "categoryID", &T::categoryID },
                           Json::Field{ "legs", &T::legs },
                           Json::Field{ "attachmentIDs", &T::attachmentIDs },
                           Json::Field{ "reversedBy", &T::reversedBy },
                           Json::Field{ "reversalOf", &T::reversalOf },
                           Json::Field{ "originalTransactionID", &T::originalTransactionID },
                           Json::Field{ "externalReference", &T::externalReference },
                           Json::Field{ "transferPurpose", &T::transferPurpose },
                           Json::Field{ "distributionKind", &T::distributionKind },
                           Json::Field{ "participantName", &T::participantName },
                           Json::Field{ "dividendMovementID", &T::dividendMovementID },
                           Json::Field{ "capitalContributionID", &T::capitalContributionID } };
    }
};
