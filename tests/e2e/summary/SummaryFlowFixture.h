#pragma once

#include "support/StoreTesting.h"

#include "shell/RootView.h"
#include "shell/WorkspaceSheets.h"
#include "shell/WorkspaceView.h"

#include <QApplication>
#include <QTest>

#include <memory>

// The summary and the employee workspace in a real window over the sample company of the local
// service, signed in the way a member signs in.
class SummaryFlowTest : public StoreServiceTest
{
protected:
    static void SetUpTestSuite()
    {
        StoreServiceTest::SetUpTestSuite();
        WorkspaceSheets::registerFactories();
    }

    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    }

    std::unique_ptr<LedgerStore> sampleStore(const QString &profile)
    {
        auto store = makeStore();
        EXPECT_EQ(apiErrorOf(settle(store->startDemo(QStringLiteral("en-US"), profile))),
                  std::nullopt);
        return store;
    }

    std::unique_ptr<RootView> summaryWindow(LedgerStore &store)
    {
        auto root = std::make_unique<RootView>(store, *m_settings);
        QObject::disconnect(qApp, nullptr, root.get(), nullptr);
        root->resize(1160, 800);
        root->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !root->isRestoring(); }, 10000));
        EXPECT_TRUE(root->workspace());
        if (root->workspace())
            root->workspace()->choosePage(WorkspacePage::summary);
        QCoreApplication::processEvents();
        return root;
    }

    template <class Page> static Page *summaryPage(RootView &root)
    {
        return root.workspace() ? root.workspace()->findChild<Page *>() : nullptr;
    }
};
