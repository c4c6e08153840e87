#pragma once

#include "support/ServiceProcess.h"

#include <gtest/gtest.h>

#include <memory>

// One local service process per test program, its state reset before each test; for tests that
// reach it without the store-test helpers of support/StoreTesting.h.
class LocalServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!service())
            service() = std::make_unique<ServiceProcess>();
    }
    static void TearDownTestSuite() { service().reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service() && service()->isRunning());
        service()->reset();
    }

    static std::unique_ptr<ServiceProcess> &service()
    {
        static std::unique_ptr<ServiceProcess> process;
        return process;
    }
};
