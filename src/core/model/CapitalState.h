#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// The records of the capital book. Amounts are minor units of the record's currency, days are
// LedgerDay texts, shares are basis points (10000 = 100 %).

// A person or party holding capital; archived participants stay for history.
struct CapitalParticipant
{
    QString id{};
    QString name{};
    std::optional<QString> memberID{}; // absent for an outside party
    bool archived = false;

    friend bool operator==(const CapitalParticipant &, const CapitalParticipant &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &CapitalParticipant::id },
                           Json::Field{ "name", &CapitalParticipant::name },
                           Json::Field{ "memberID", &CapitalParticipant::memberID },
                           Json::Field{ "archived", &CapitalParticipant::archived } };
    }
};

// A contribution, or the reversal of one.
struct CapitalContribution
{
    QString id{};
    QString participantID{};
    QString participantName{};
    QString currency{};
    qint64 amountMinor = 0;
    QString date{};
    QString createdAt{};
    std::optional<QString> transactionID{};
    std::optional<QString> reversalOf{};
    std::optional<QString> reversedBy{};

    friend bool operator==(const CapitalContribution &, const CapitalContribution &) = default;
    static constexpr auto jsonFields()
    {
        using T = CapitalContribution;
        return std::tuple{ Json::Field{ "id", &T::id },
                           Json::Field{ "participantID", &T::participantID },
                           Json::Field{ "participantName", &T::participantName },
                           Json::Field{ "currency", &T::currency },
                           Json::Field{ "amountMinor", &T::amountMinor },
                           Json::Field{ "date", &T::date },
                           Json::Field{ "createdAt", &T::createdAt },
                           Json::Field{ "transactionID", &T::transactionID },
                           Json::Field{ "reversalOf", &T::reversalOf },
                           Json::Field{ "reversedBy", &T::reversedBy } };
    }
};

// One participant's amount inside a baseline or a baseline command.
struct CapitalAmountLine
{
    QString participantID{};
    QString participantName{};
    qint64 amountMinor = 0;

    friend bool operator==(const CapitalAmountLine &, const CapitalAmountLine &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "participantID", &CapitalAmountLine::participantID },
                           Json::Field{ "participantName", &CapitalAmountLine::participantName },
                           Json::Field{ "amountMinor", &CapitalAmountLine::amountMinor } };
    }
};

// The capital each participant held in one currency up to a day, recorded as history.
struct CapitalBaseline
{
    QString id{};
    QString currency{};
    QString throughDate{};
    QString date{};
    QString createdAt{};
    QList<CapitalAmountLine> entries{};
    std::optional<QString> replacesID{};

    friend bool operator==(const CapitalBaseline &, const CapitalBaseline &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &CapitalBaseline::id },
                           Json::Field{ "currency", &CapitalBaseline::currency },
                           Json::Field{ "throughDate", &CapitalBaseline::throughDate },
                           Json::Field{ "date", &CapitalBaseline::date },
                           Json::Field{ "createdAt", &CapitalBaseline::createdAt },
                           Json::Field{ "entries", &CapitalBaseline::entries },
                           Json::Field{ "replacesID", &CapitalBaseline::replacesID } };
    }
};

// One participant's share inside an ownership version or command.
struct CapitalOwnershipLine
{
    QString participantID{};
    QString participantName{};
    qint64 ownershipBps = 0;

    friend bool operator==(const CapitalOwnershipLine &, const CapitalOwnershipLine &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "participantID", &CapitalOwnershipLine::participantID },
                           Json::Field{ "participantName", &CapitalOwnershipLine::participantName },
                           Json::Field{ "ownershipBps", &CapitalOwnershipLine::ownershipBps } };
    }
};

// An ownership split in force from its day on.
struct CapitalOwnershipVersion
{
    QString id{};
    QString date{};
    QString createdAt{};
    QList<CapitalOwnershipLine> entries{};

    friend bool operator==(const CapitalOwnershipVersion &, const CapitalOwnershipVersion &)
        = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &CapitalOwnershipVersion::id },
                           Json::Field{ "date", &CapitalOwnershipVersion::date },
                           Json::Field{ "createdAt", &CapitalOwnershipVersion::createdAt },
                           Json::Field{ "entries", &CapitalOwnershipVersion::entries } };
    }
};

// The whole capital book as the snapshot carries it.
struct CapitalState
{
    qint64 revision = 0; // named by every capital command as its expected revision
    bool showInSidebar = false;
    QList<CapitalParticipant> participants{};
    QList<CapitalContribution> contributions{};
    QList<CapitalBaseline> baselines{};
    QList<CapitalOwnershipVersion> ownershipVersions{}; // in force: the last one not after a day
    QList<QString> currencies{};

    friend bool operator==(const CapitalState &, const CapitalState &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "revision", &CapitalState::revision },
                           Json::Field{ "showInSidebar", &CapitalState::showInSidebar },
                           Json::Field{ "participants", &CapitalState::participants },
                           Json::Field{ "contributions", &CapitalState::contributions },
                           Json::Field{ "baselines", &CapitalState::baselines },
                           Json::Field{ "ownershipVersions", &CapitalState::ownershipVersions },
                           Json::Field{ "currencies", &CapitalState::currencies } };
    }
};
