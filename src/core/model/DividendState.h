#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// The records of the dividend book. Amounts are minor units of the record's currency, days are
// LedgerDay texts, ratios are basis points (10000 = 100 %).

// A person who receives dividends, with the ratio offered for new allocations.
struct DividendParticipant
{
    QString id{};
    QString name{};
    std::optional<QString> memberID{};
    qint64 ratioBps = 0;
    bool archived = false;

    friend bool operator==(const DividendParticipant &, const DividendParticipant &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &DividendParticipant::id },
                           Json::Field{ "name", &DividendParticipant::name },
                           Json::Field{ "memberID", &DividendParticipant::memberID },
                           Json::Field{ "ratioBps", &DividendParticipant::ratioBps },
                           Json::Field{ "archived", &DividendParticipant::archived } };
    }
};

// One participant's entitlement within a batch.
struct DividendLine
{
    QString participantID{};
    QString participantName{}; // as it was when the batch was allocated
    qint64 ratioBps = 0;
    qint64 amountMinor = 0;

    friend bool operator==(const DividendLine &, const DividendLine &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "participantID", &DividendLine::participantID },
                           Json::Field{ "participantName", &DividendLine::participantName },
                           Json::Field{ "ratioBps", &DividendLine::ratioBps },
                           Json::Field{ "amountMinor", &DividendLine::amountMinor } };
    }
};

// One allocation: a declared total split into one line per participant.
struct DividendBatch
{
    QString id{};
    QString period{}; // as the user wrote it
    QString currency{};
    qint64 amountMinor = 0;
    QString date{};
    QString createdAt{};
    QList<DividendLine> lines{};
    bool cancelled = false;
    std::optional<QString> cancelledDate{};

    friend bool operator==(const DividendBatch &, const DividendBatch &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &DividendBatch::id },
                           Json::Field{ "period", &DividendBatch::period },
                           Json::Field{ "currency", &DividendBatch::currency },
                           Json::Field{ "amountMinor", &DividendBatch::amountMinor },
                           Json::Field{ "date", &DividendBatch::date },
                           Json::Field{ "createdAt", &DividendBatch::createdAt },
                           Json::Field{ "lines", &DividendBatch::lines },
                           Json::Field{ "cancelled", &DividendBatch::cancelled },
                           Json::Field{ "cancelledDate", &DividendBatch::cancelledDate } };
    }
};

// One settlement event: "payment", "application", "advance", "return" or "reversal". The kind is
// carried as sent; readers decide what an unknown word means.
struct DividendMovement
{
    QString id{};
    QString kind{};
    QString participantID{};
    QString currency{};
    qint64 amountMinor = 0;
    QString date{};
    QString createdAt{};
    std::optional<QString> batchID{};
    std::optional<QString> advanceID{};
    std::optional<QString> transactionID{};
    std::optional<QString> reversedBy{};
    std::optional<QString> reversalOf{};

    friend bool operator==(const DividendMovement &, const DividendMovement &) = default;
    static constexpr auto jsonFields()
    {
        using T = DividendMovement;
        return std::tuple{ Json::Field{ "id", &T::id },
                           Json::Field{ "kind", &T::kind },
                           Json::Field{ "participantID", &T::participantID },
                           Json::Field{ "currency", &T::currency },
                           Json::Field{ "amountMinor", &T::amountMinor },
                           Json::Field{ "date", &T::date },
                           Json::Field{ "createdAt", &T::createdAt },
                           Json::Field{ "batchID", &T::batchID },
                           Json::Field{ "advanceID", &T::advanceID },
                           Json::Field{ "transactionID", &T::transactionID },
                           Json::Field{ "reversedBy", &T::reversedBy },
                           Json::Field{ "reversalOf", &T::reversalOf } };
    }
};

// The whole dividend book as the snapshot carries it.
struct DividendState
{
    qint64 revision = 0; // named by every dividend command as its expected revision
    bool showInSidebar = false;
    QList<DividendParticipant> participants{};
    QList<DividendBatch> batches{};
    QList<DividendMovement> movements{};
    std::optional<QList<QString>> currencies{}; // absent: pages derive them

    friend bool operator==(const DividendState &, const DividendState &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "revision", &DividendState::revision },
                           Json::Field{ "showInSidebar", &DividendState::showInSidebar },
                           Json::Field{ "participants", &DividendState::participants },
                           Json::Field{ "batches", &DividendState::batches },
                           Json::Field{ "movements", &DividendState::movements },
                           Json::Field{ "currencies", &DividendState::currencies } };
    }
};
