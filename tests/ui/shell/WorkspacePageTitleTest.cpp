#include "gallery/GalleryRegistry.h"
#include "shell/WorkspacePageHeader.h"
#include "shell/WorkspaceSidebar.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Whether `label` sits in the settings directory's pane shown while no setting is open.
bool inSettingsEmptyPane(const QLabel *label)
{
    for (const QWidget *w = label->parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("settingsEmptyPane"))
            return true;
    }
    return false;
}

// Every page of the workspace, for each kind of member the gallery shows, names itself once: in
// the page bar. A heading inside the page that repeats that title reads as a stutter. Two places
// are laid out with a heading of their own: a member's workspace, which opens with the title of
// the member's work above the company it is done for, and the settings directory's empty pane,
// whose gear symbol is labelled with the word for settings.
TEST(WorkspacePageTitleTest, EachPageShowsItsTitleOnlyInThePageBar)
{
    useApplicationStartup();
    int pages = 0;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (!screen.name.startsWith(QLatin1String("shell-workspace-")))
            continue;
        for (const QString &locale : { QStringLiteral("zh-CN"), QStringLiteral("en-US") }) {
            std::unique_ptr<QWidget> window = screen.build({ locale });
            window->resize(screen.size);
            window->show();
            QApplication::processEvents();
            const QList<WorkspaceSidebarButton *> buttons
                = window->findChildren<WorkspaceSidebarButton *>();
            ASSERT_FALSE(buttons.isEmpty()) << screen.name.toStdString();
            for (WorkspaceSidebarButton *button : buttons) {
                button->click();
                QApplication::processEvents();
                const WorkspacePageHeader *header = nullptr;
                for (const WorkspacePageHeader *shown :
                     window->findChildren<const WorkspacePageHeader *>()) {
                    if (shown->isVisibleTo(window.get()))
                        header = shown;
                }
                ASSERT_NE(header, nullptr) << screen.name.toStdString();
                const QString title = header->title();
                ASSERT_FALSE(title.isEmpty());
                ++pages;
                for (const QLabel *label : window->findChildren<QLabel *>()) {
                    if (label->parentWidget() == header || !label->isVisibleTo(window.get())
                        || label->objectName() == QLatin1String("workTitle")
                        || inSettingsEmptyPane(label))
                        continue;
                    EXPECT_NE(label->text(), title)
                        << screen.name.toStdString() << " " << locale.toStdString()
                        << ": the page repeats its title as " << label->objectName().toStdString();
                }
            }
        }
    }
    EXPECT_GE(pages, 20);
}

} // namespace
