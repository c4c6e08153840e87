/*
 * Picks a window's content, a running restore outranking any snapshot, and takes a workspace's
 * identity from its snapshot.
 */
#include "shell/RootContent.h"

#include "model/LedgerSnapshot.h"

RootContent rootContent(bool restoring, bool hasSnapshot)
{
    if (restoring)
        return RootContent::progress;
    return hasSnapshot ? RootContent::workspace : RootContent::signIn;
}

WorkspaceIdentity WorkspaceIdentity::of(const LedgerSnapshot &snapshot)
{
    return { snapshot.company.id, snapshot.currentMember.id };
}
