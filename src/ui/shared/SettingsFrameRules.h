#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The rules of the frame that every settings page shares, apart from any widget: where a page's
// buttons go, how large it is, and what the save-and-cancel editor allows in each state.

// Where a button of a settings page stands in the title bar of a page shown as a sheet of its
// own: cancelling at the leading edge, confirming at the trailing edge. Embedded in the settings
// directory, every button stands in the inline bar in the order the page gives.
enum class SettingsActionPlacement { cancellation, confirmation };

// The size a settings page asks for: none embedded (it fills the directory's page pane), the
// given sheet size standalone.
[[nodiscard]] std::optional<QSize> settingsPageSize(bool embedded, int width, int height);

// The width of a standalone save-and-cancel editor sheet.
inline constexpr int kSettingsEditorWidth = 520;

// What the save-and-cancel frame allows, from the three answers its page gives.
struct SettingsEditorState
{
    bool busy = false;
    bool canSave = false;
    bool hasChanges = false;
    bool embeddedInSettings = false;
    // A page without Cancel is left only through its own confirming button.
    bool showCancel = true;

    // The form, Cancel and Save; the page's content is disabled as a whole while busy.
    [[nodiscard]] bool contentEnabled() const { return !busy; }
    [[nodiscard]] bool cancelEnabled() const { return !busy; }
    [[nodiscard]] bool saveEnabled() const { return !busy && canSave; }
    // Cancel asks before dropping unsaved changes and otherwise leaves at once.
    [[nodiscard]] bool cancelAsksFirst() const { return hasChanges; }
    // The lock an embedded editor publishes; a sheet of its own never locks the directory.
    [[nodiscard]] bool navigationLock() const { return embeddedInSettings && (busy || hasChanges); }
    // A sheet cannot be closed by the window's own means while work would be lost, nor while
    // the page offers no way back (what it shows would be gone).
    [[nodiscard]] bool dismissalBlocked() const { return busy || hasChanges || !showCancel; }

    friend bool operator==(const SettingsEditorState &, const SettingsEditorState &) = default;
};

// The logical or of the locks the pages in one settings pane publish: one locked page locks the
// whole pane.
[[nodiscard]] bool combinedNavigationLock(const QList<bool> &published);
