// The language page opens the desktop's own language settings where the desktop has a program
// for them, and otherwise only says where they are.
#include "settings/DesktopLanguageSettings.h"
#include "settings/SettingsPages.h"
#include "support/QStringPrinting.h"
#include "ui/OfflineStore.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// What the lookup below yields for GNOME: its "/usr/bin/" prefix plus the program name, with the
// one argument that goes with it. The path has to agree with installedOnly, or no case could
// match.
const DesktopProgram kGnome{ QStringLiteral("/usr/bin/gnome-control-center"),
                             { QStringLiteral("region") } };
const DesktopProgram kPlasma{ QStringLiteral("/usr/bin/systemsettings"),
                              { QStringLiteral("kcm_regionandlang") } };

// A search path holding exactly `installed`, each in /usr/bin.
DesktopLanguageSettings::Lookup installedOnly(const QStringList &installed)
{
    // The list is captured by value, so the lookup still works after the caller's list is gone. An
    // empty string is the answer for a program that is not installed: with only systemsettings
    // installed, asking for gnome-control-center gives "".
    return [installed](const QString &name) {
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    };
}

} // namespace

TEST(LanguageFormTest, TheRunningDesktopsOwnProgramIsFound)
{
    const QStringList both{ QStringLiteral("gnome-control-center"),
                            QStringLiteral("systemsettings") };
    // Each case pairs the desktop names with the installed programs. The names are a list in which
    // one match is enough ("ubuntu", "GNOME" finds the GNOME program), and case does not matter
    // ("kde" finds Plasma's). Having both programs installed does not help XFCE or an empty list.
    const struct
    {
        QStringList desktops;
        QStringList installed;
        std::optional<DesktopProgram> found;
    } cases[] = {
        { { "GNOME" }, both, kGnome },
        { { "ubuntu", "GNOME" }, both, kGnome },
        { { "Unity" }, { "gnome-control-center" }, kGnome },
        { { "KDE" }, both, kPlasma },
        { { "kde" }, { "systemsettings" }, kPlasma },
        // Another desktop's settings would change what this one does not read.
        { { "KDE" }, { "gnome-control-center" }, std::nullopt },
        { { "GNOME" }, { "systemsettings" }, std::nullopt },
        { { "XFCE" }, both, std::nullopt },
        { {}, both, std::nullopt },
        { { "GNOME" }, {}, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktops.join(u':').toStdString() + " / "
                     + c.installed.join(u',').toStdString());
        const std::optional<DesktopProgram> found
            = DesktopLanguageSettings::find(c.desktops, installedOnly(c.installed));
        // This must be an ASSERT: the block below reads c.found whenever something was found, and
        // that is only valid once both sides are known to agree.
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (found) {
            EXPECT_EQ(found->program, c.found->program);
            EXPECT_EQ(found->arguments, c.found->arguments);
        }
    }
}

TEST(LanguageFormTest, TheButtonStartsTheFoundProgramAndIsAbsentWithoutOne)
{
    OfflineStore store;
    for (const bool found : { true, false }) {
        SCOPED_TRACE(found);
        LanguageForm page(*store, false);
        QList<DesktopProgram> started;
        // The second value replaces the real launch: it only records the program, so the test
        // starts no process and can compare what would have run.
        page.setSystemSettings({ found ? std::optional<DesktopProgram>(kGnome) : std::nullopt,
                                 [&started](const DesktopProgram &program) {
                                     started.append(program);
                                 } });
        // A child widget counts as visible only once its window is shown, so the page is shown
        // before the isVisible checks.
        page.show();

        QPushButton *button = page.systemSettingsButton();
        const auto *steps = page.findChild<QLabel *>(QStringLiteral("languageSteps"));
        ASSERT_NE(steps, nullptr);
        EXPECT_TRUE(steps->isVisible());
        EXPECT_FALSE(steps->text().isEmpty());
        if (!found) {
            // Without a program the page may have no button at all or keep a hidden one; both
            // count as absent.
            EXPECT_TRUE(!button || !button->isVisible());
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), QStringLiteral("System language settings"));
        // Above the steps.
        EXPECT_LT(button->mapTo(&page, QPoint(0, 0)).y(), steps->mapTo(&page, QPoint(0, 0)).y());
        // click() calls the connected handlers before it returns, so the recorded list can be read
        // on the next line without running the event loop.
        button->click();
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(started.first(), kGnome);
    }
}
