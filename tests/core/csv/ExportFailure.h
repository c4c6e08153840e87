#pragma once

#include "service/APIError.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

// "ok" when the call returns, else "<status> <code>" of the APIError it throws; a failure of
// another type escapes and fails the test.
template <typename F> QString outcome(F &&call)
{
    try {
        std::forward<F>(call)();
        return QStringLiteral("ok");
    } catch (const APIError &error) {
        EXPECT_TRUE(error.message().isEmpty());
        return QString::number(error.status()) + QLatin1Char(' ') + error.code();
    }
}

inline const QString kOK = QStringLiteral("ok");
inline const QString kForbidden = QStringLiteral("403 forbidden");
inline const QString kScopeChanged = QStringLiteral("0 LEDGER_EXPORT_SCOPE_CHANGED");
inline const QString kChanged = QStringLiteral("0 LEDGER_EXPORT_CHANGED");
