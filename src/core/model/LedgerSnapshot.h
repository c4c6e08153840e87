/*
 * Gathers one company's records into a plain value that the JSON codec fills and writes through
 * the field table at its end. Decoding starts from a default-built record, assigns members by key
 * and then fails if a non-optional one never appeared. Encoding walks the same table from top to
 * bottom, so its order is also the order of the written members.
 */
#pragma once

#include "model/Account.h"
#include "model/Attachment.h"
#include "model/CapitalState.h"
#include "model/Category.h"
#include "model/Company.h"
#include "model/DividendState.h"
#include "model/FinancialSettings.h"
#include "model/JsonField.h"
#include "model/LedgerTransaction.h"
#include "model/Member.h"
#include "model/TransferDestination.h"

#include <QList>

#include <optional>
#include <tuple>

// Everything the client knows about the current company, as the service returns it after every
// read and every accepted change.
struct LedgerSnapshot
{
    Company company{};
    Member currentMember{}; // all rights are computed from it
    QList<Member> members{};
    QList<Account> accounts{};
    QList<Category> categories{}; // archived ones included
    QList<LedgerTransaction> transactions{};
    QList<Attachment> attachments{};
    // An absent or null list decodes to nullopt, which is not the same as a present empty list:
    // the first is left out when encoding, the second is written as [].
    std::optional<QList<TransferDestination>> transferDestinations{};
    std::optional<DividendState> dividends{};
    std::optional<CapitalState> capital{};
    std::optional<FinancialSettings> financialSettings{};

    friend bool operator==(const LedgerSnapshot &, const LedgerSnapshot &) = default;
    static constexpr auto jsonFields()
    {
        using T = LedgerSnapshot;
        // A member declared above but not listed here would still be compared by operator==, yet
        // neither read nor written.
        return std::tuple{ Json::Field{ "company", &T::company },
                           Json::Field{ "currentMember", &T::currentMember },
                           Json::Field{ "members", &T::members },
                           Json::Field{ "accounts", &T::accounts },
                           Json::Field{ "categories", &T::categories },
                           Json::Field{ "transactions", &T::transactions },
                           Json::Field{ "attachments", &T::attachments },
                           Json::Field{ "transferDestinations", &T::transferDestinations },
                           Json::Field{ "dividends", &T::dividends },
                           Json::Field{ "capital", &T::capital },
                           Json::Field{ "financialSettings", &T::financialSettings } };
    }
};
