#pragma once

#include <QString>

#include <optional>

struct LedgerSnapshot;

// What a window shows: progress until the session restore it started has returned, then the
// sign-in page without a snapshot and the workspace with one.
enum class RootContent { progress, signIn, workspace };

[[nodiscard]] RootContent rootContent(bool restoring, bool hasSnapshot);

// The company and member a workspace belongs to. A snapshot of another pair gets a fresh
// workspace; any other new snapshot only redraws it. Compared as a pair, so ids containing
// the ":" of the written form cannot make two pairs equal.
struct WorkspaceIdentity
{
    QString companyID;
    QString memberID;

    [[nodiscard]] static WorkspaceIdentity of(const LedgerSnapshot &snapshot);
    // "company:member"
    [[nodiscard]] QString text() const { return companyID + QLatin1Char(':') + memberID; }
    friend bool operator==(const WorkspaceIdentity &, const WorkspaceIdentity &) = default;
};
