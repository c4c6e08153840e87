#include "shell/WorkspaceSheets.h"

#include "shell/WorkspaceView.h"

namespace WorkspaceSheets {

void registerFactories() { }

} // namespace WorkspaceSheets
