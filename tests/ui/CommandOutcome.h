#pragma once

#include "foundation/LedgerError.h"
#include "model/LedgerSnapshot.h"
#include "service/APIError.h"

#include <QString>

#include <gtest/gtest.h>

#include <exception>
#include <optional>

// One answer to a command a form sent, and what the form must do with it: a form holds a
// command whose result is unknown and lets it go once the service has decided.
struct CommandOutcome
{
    const char *name;
    std::exception_ptr failure; // null: confirmed
    bool heldBefore;
    bool heldAfter;
    bool needsReload;
    bool dismissed;
    const char *message; // English, "" for the failure's own text, null for none
};

// A refusal or failure as the service client reports it.
inline std::exception_ptr serviceFailure(qint64 status, const char *code)
{
    return std::make_exception_ptr(APIError(status, QLatin1String(code)));
}

// The form's error message after `outcome`.
inline void expectOutcomeMessage(const std::optional<QString> &shown, const CommandOutcome &outcome)
{
    if (!outcome.message) {
        EXPECT_FALSE(shown) << outcome.name;
    } else if (*outcome.message) {
        EXPECT_EQ(shown, QLatin1String(outcome.message)) << outcome.name;
    } else {
        EXPECT_EQ(shown, ledgerError(outcome.failure, QStringLiteral("en-US"))) << outcome.name;
    }
}

// What a sheet closed under a held command leaves for the page.
inline const QString kUncertainCloseNotice
    = QStringLiteral("The result is unconfirmed. After closing, refresh and check before deciding "
                     "whether to record it again.");

// The changes that close every book sheet, held command or not: another company, another member.
inline void switchCompany(LedgerSnapshot &s)
{
    s.company.id = QStringLiteral("c2");
}

inline void switchMember(LedgerSnapshot &s)
{
    s.currentMember.id = QStringLiteral("m2");
}
