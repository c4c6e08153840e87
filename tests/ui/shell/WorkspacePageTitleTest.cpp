#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "model/LedgerTransaction.h"
#include "shell/LedgerScreen.h"
#include "shell/WorkspaceBars.h"
#include "shell/WorkspacePageHeader.h"
#include "shell/WorkspaceSidebar.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cmath>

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

// The shell's own texts follow the member's text size: the page title at its 15 points grown with
// the text but never past 20, the banner in the caption style, the record detail's title at its
// 16 points, the sidebar's titles at their 10.5 points and the language menu in the subheadline.
TEST(WorkspacePageTitleTest, TheShellsTextsFollowTheMembersTextSize)
{
    useApplicationStartup();
    for (const int pixels : { 13, 18, 23 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);
        const double scale = pixels / 13.0;

        WorkspacePageHeader header;
        header.setTitle(QStringLiteral("Ledger"));
        const QLabel *title = header.findChild<QLabel *>();
        ASSERT_TRUE(title);
        EXPECT_EQ(title->font().pixelSize(), int(std::lround(std::min(15 * scale, 20.0))));
        EXPECT_EQ(title->font().weight(), QFont::DemiBold);

        BookkeepingStartBanner banner;
        banner.setTexts(QStringLiteral("Start date not yet confirmed"),
                        QStringLiteral("Bookkeeping setup"));
        const int caption = LedgerTextSize::font(LedgerTextSize::TextStyle::caption).pixelSize();
        for (const QLabel *label : banner.findChildren<QLabel *>()) {
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->font().pixelSize(), caption);
            }
        }
        EXPECT_EQ(banner.setupButton()->font().pixelSize(), caption);

        LedgerTransaction record;
        record.id = QStringLiteral("t1");
        TransactionPanel panel(record, false, QStringLiteral("en-US"), nullptr);
        const QLabel *detailTitle = panel.findChild<QLabel *>();
        ASSERT_TRUE(detailTitle);
        EXPECT_EQ(detailTitle->font().pixelSize(), int(std::lround(16 * scale)));

        // A sidebar button grows with its title and symbol.
        WorkspaceSidebar sidebar;
        sidebar.setEntries({ { WorkspacePage::ledger, QStringLiteral("Ledger") },
                             { WorkspacePage::company, QStringLiteral("Settings") } },
                           WorkspacePage::ledger);
        const int symbol = int(std::lround(16 * scale));
        const int line = QFontMetrics(LedgerTextSize::sized(QFont(), 10.5 * 0.82, QFont::DemiBold))
                             .lineSpacing();
        EXPECT_GE(sidebar.button(WorkspacePage::ledger)->sizeHint().height(),
                  8 + symbol + 5 + line + 8);
    }
}

} // namespace
