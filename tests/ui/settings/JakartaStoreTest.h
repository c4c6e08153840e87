#pragma once

#include "period/LedgerClock.h"
#include "ui/OfflineStore.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// A store that reaches no service, in English, on a fixed day in Jakarta (10:00, 15 March 2026).
class JakartaStoreTest : public ::testing::Test
{
protected:
    LedgerClock::Override m_clock{ { QDateTime(QDate(2026, 3, 15), QTime(10, 0),
                                               QTimeZone("Asia/Jakarta")),
                                     QTimeZone("Asia/Jakarta"), std::nullopt } };
    OfflineStore m_store;
};
