#pragma once

#include "e2e/RootWindowFixture.h"

#include <memory>

// The summary and the employee workspace in a real window over the sample company of the local
// service, signed in the way a member signs in.
class SummaryFlowTest : public RootWindowTest
{
protected:
    std::unique_ptr<RootView> summaryWindow(LedgerStore &store)
    {
        auto root = workspaceWindow(store, { 1160, 800 });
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
