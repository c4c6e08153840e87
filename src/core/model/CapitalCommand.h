#pragma once

#include "model/BookCommandFields.h"
#include "model/CapitalState.h"
#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// One change to the capital book. The first four fields are always sent; each action carries
// only its own further fields, the others stay absent and are not written.
struct CapitalCommand
{
    QString action{}; // "contribute", "reverse", "setParticipant", "setBaseline", "setOwnership",
                      // "copyOwnershipToDividends", "setVisibility"
    qint64 expectedRevision = 0;
    QString date{}; // the day the command is made
    QString idempotencyKey{}; // kept unchanged when the same command is retried
    std::optional<QString> participantID{};
    std::optional<QString> name{};
    std::optional<QString> memberID{};
    std::optional<bool> archived{};
    std::optional<bool> showInSidebar{};
    std::optional<QString> currency{};
    std::optional<qint64> amountMinor{};
    std::optional<QString> accountID{};
    std::optional<QString> contributionID{};
    std::optional<QString> throughDate{};
    std::optional<QString> replacesID{};
    std::optional<QList<CapitalAmountLine>> entries{};
    std::optional<QList<CapitalOwnershipLine>> ownership{};
    std::optional<QString> note{};
    std::optional<QList<QString>> attachmentIDs{};

    friend bool operator==(const CapitalCommand &, const CapitalCommand &) = default;
    static constexpr auto jsonFields()
    {
        using T = CapitalCommand;
        const auto own = std::tuple{ Json::Field{ "archived", &T::archived },
                                     Json::Field{ "showInSidebar", &T::showInSidebar },
                                     Json::Field{ "currency", &T::currency },
                                     Json::Field{ "amountMinor", &T::amountMinor },
                                     Json::Field{ "accountID", &T::accountID },
                                     Json::Field{ "contributionID", &T::contributionID },
                                     Json::Field{ "throughDate", &T::throughDate },
                                     Json::Field{ "replacesID", &T::replacesID },
                                     Json::Field{ "entries", &T::entries },
                                     Json::Field{ "ownership", &T::ownership },
                                     Json::Field{ "note", &T::note },
                                     Json::Field{ "attachmentIDs", &T::attachmentIDs } };
        return std::tuple_cat(bookCommandLeadingFields<T>(), own);
    }
};
