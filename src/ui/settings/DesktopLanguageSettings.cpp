/*
 * Finds the settings program that belongs to the running desktop and starts it detached. find
 * walks the session's desktop names against a fixed table and asks the given lookup for the
 * executable's path; ofThisSession supplies the real environment and search path, so find itself
 * depends on neither.
 */
#include "settings/DesktopLanguageSettings.h"

#include <QProcess>
#include <QStandardPaths>

namespace DesktopLanguageSettings {

namespace {

struct Candidate
{
    QStringList desktops; // as XDG_CURRENT_DESKTOP names them
    const char *executable;
    QStringList arguments;
};

// The programs Debian's desktops install for these settings, and the panel each opens.
const QList<Candidate> &candidates()
{
    static const QList<Candidate> list{
        { { QStringLiteral("GNOME"), QStringLiteral("Unity") },
          "gnome-control-center",
          { QStringLiteral("region") } },
        { { QStringLiteral("KDE") }, "systemsettings", { QStringLiteral("kcm_regionandlang") } },
    };
    return list;
}

} // namespace

std::optional<DesktopProgram> find(const QStringList &desktops, const Lookup &lookup)
{
    // The session's order decides, not the table's: for "ubuntu:GNOME" the first name matches no
    // entry, and the second gives gnome-control-center with the argument "region".
    for (const QString &desktop : desktops) {
        for (const Candidate &candidate : candidates()) {
            if (!candidate.desktops.contains(desktop.trimmed(), Qt::CaseInsensitive))
                continue;
            const QString path = lookup(QString::fromLatin1(candidate.executable));
            // A matching desktop whose program is not installed does not end the search; later
            // names still get their turn.
            if (!path.isEmpty())
                return DesktopProgram{ path, candidate.arguments };
        }
    }
    return std::nullopt;
}

std::optional<DesktopProgram> ofThisSession()
{
    // An unset or empty variable gives an empty list, and find then returns nullopt.
    const QStringList desktops
        = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    return find(desktops, [](const QString &name) { return QStandardPaths::findExecutable(name); });
}

bool start(const DesktopProgram &program)
{
    return QProcess::startDetached(program.program, program.arguments);
}

} // namespace DesktopLanguageSettings

SystemLanguageSettings SystemLanguageSettings::ofThisSession()
{
    // The callback returns nothing, so the result of start is dropped here.
    return { DesktopLanguageSettings::ofThisSession(), [](const DesktopProgram &program) {
                DesktopLanguageSettings::start(program);
            } };
}
