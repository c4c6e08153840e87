#pragma once

// The forms the workspace opens for its sheets (WorkspaceSheet), registered once at start-up by
// the application and by anything else that shows a full workspace. Each page area adds its
// factory here, beside the others.
namespace WorkspaceSheets {

void registerFactories();

} // namespace WorkspaceSheets
