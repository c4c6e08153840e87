#pragma once

#include "support/StoreTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <functional>

// The signed-out pages against the local service: one service process per program, a fresh
// store per test in English, and a way to wait for what the page does after a request.
class SignInFlowTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_store = makeStore();
        m_store->setAppLanguage(QStringLiteral("en-US"));
    }
    void TearDown() override { m_store.reset(); }

    // True once `condition` holds; gives the event loop up to ten seconds.
    static bool eventually(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    // Presses a button the user can press: shown and enabled.
    static void press(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        button->click();
    }

    std::unique_ptr<LedgerStore> m_store;
};
