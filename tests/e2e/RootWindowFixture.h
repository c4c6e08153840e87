#pragma once

#include "e2e/RestoredWindow.h"
#include "e2e/ServiceSessionFixture.h"

#include "shell/WorkspaceSheets.h"
#include "shell/WorkspaceView.h"

// Windows over stores signed in to the local service, with every sheet a page may ask its host
// for.
class RootWindowTest : public ServiceSessionTest
{
protected:
    static void SetUpTestSuite()
    {
        ServiceSessionTest::SetUpTestSuite();
        WorkspaceSheets::registerFactories();
    }

    // The window at `size` on the workspace of a signed-in store.
    std::unique_ptr<RootView> workspaceWindow(LedgerStore &store, const QSize &size)
    {
        auto root = restoredWindow(store, *m_settings, size);
        EXPECT_TRUE(root->workspace());
        return root;
    }
};
