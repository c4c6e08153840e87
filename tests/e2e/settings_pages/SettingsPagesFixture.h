#pragma once

#include "e2e/members/MembersFlowFixture.h"

#include "settings/WorkspaceSettingsView.h"

// The settings pages against the local service: the member pages' stores and service views, and
// the directory that opens the pages.
class SettingsPagesTest : public MembersFlowTest
{
protected:
    // The directory over the store, wide enough for both panes, with one page open.
    static std::unique_ptr<WorkspaceSettingsView> directoryWith(LedgerStore &store,
                                                                SettingsSheet sheet)
    {
        auto directory = std::make_unique<WorkspaceSettingsView>(store);
        directory->resize(1200, 760);
        directory->show();
        directory->choose(sheet);
        EXPECT_EQ(directory->sheet(), sheet);
        return directory;
    }
};
