#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A desktop's own program for its region and language settings, as it is started: the
// executable found on the search path and fixed arguments. Nothing from outside the program
// goes into either.
struct DesktopProgram
{
    QString program; // absolute path
    QStringList arguments;

    bool operator==(const DesktopProgram &) const = default;
};

namespace DesktopLanguageSettings {

// An executable's absolute path by its name, or empty when none is installed.
using Lookup = std::function<QString(const QString &name)>;

// The language settings of the running desktop, named in `desktops` (the XDG current-desktop
// list, most specific first): GNOME's (and Unity's) region panel, Plasma's region and language
// module. None for another desktop or when its program is not installed: a program of another
// desktop would change settings this one does not read.
[[nodiscard]] std::optional<DesktopProgram> find(const QStringList &desktops, const Lookup &lookup);

// `find` for this session: XDG_CURRENT_DESKTOP and the executables on the search path.
[[nodiscard]] std::optional<DesktopProgram> ofThisSession();

// Starts the program on its own, outliving this one; false when it could not be started.
bool start(const DesktopProgram &program);

} // namespace DesktopLanguageSettings

// How the language page reaches the desktop's language settings: the program, when the desktop
// has one, and how it is started.
struct SystemLanguageSettings
{
    std::optional<DesktopProgram> program;
    std::function<void(const DesktopProgram &)> start;

    // The running desktop's program, started detached.
    [[nodiscard]] static SystemLanguageSettings ofThisSession();
};
