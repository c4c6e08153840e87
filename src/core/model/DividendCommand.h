#pragma once

#include "model/BookCommandFields.h"
#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// One participant's ratio within an allocation command.
struct DividendShare
{
    QString participantID{};
    qint64 ratioBps = 0;

    friend bool operator==(const DividendShare &, const DividendShare &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "participantID", &DividendShare::participantID },
                           Json::Field{ "ratioBps", &DividendShare::ratioBps } };
    }
};

// One change to the dividend book. The first four fields are always sent; each action fills only
// its own further fields, the others stay absent and are not written.
struct DividendCommand
{
    QString action{}; // "allocate", "cancelBatch", "advance", "pay", "return", "apply", "reverse",
                      // "setParticipant", "setVisibility"
    qint64 expectedRevision = 0;
    QString date{}; // the local day the command was built
    QString idempotencyKey{}; // upper-case UUID, kept unchanged when the same command is retried
    std::optional<QString> participantID{};
    std::optional<QString> name{};
    std::optional<QString> memberID{};
    std::optional<qint64> ratioBps{};
    std::optional<bool> archived{};
    std::optional<bool> showInSidebar{};
    std::optional<QString> period{};
    std::optional<QString> currency{};
    std::optional<qint64> amountMinor{};
    std::optional<QList<DividendShare>> shares{};
    std::optional<QString> accountID{};
    std::optional<QString> batchID{};
    std::optional<QString> advanceID{};
    std::optional<QString> movementID{};
    std::optional<QString> note{};
    std::optional<QList<QString>> attachmentIDs{};

    friend bool operator==(const DividendCommand &, const DividendCommand &) = default;
    static constexpr auto jsonFields()
    {
        using T = DividendCommand;
        const auto own = std::tuple{ Json::Field{ "ratioBps", &T::ratioBps },
                                     Json::Field{ "archived", &T::archived },
                                     Json::Field{ "showInSidebar", &T::showInSidebar },
                                     Json::Field{ "period", &T::period },
                                     Json::Field{ "currency", &T::currency },
                                     Json::Field{ "amountMinor", &T::amountMinor },
                                     Json::Field{ "shares", &T::shares },
                                     Json::Field{ "accountID", &T::accountID },
                                     Json::Field{ "batchID", &T::batchID },
                                     Json::Field{ "advanceID", &T::advanceID },
                                     Json::Field{ "movementID", &T::movementID },
                                     Json::Field{ "note", &T::note },
                                     Json::Field{ "attachmentIDs", &T::attachmentIDs } };
        return std::tuple_cat(bookCommandLeadingFields<T>(), own);
    }
};
