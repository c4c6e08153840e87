#include "entry/EntryMoneyPanels.h"
#include "gallery/GalleryRegistry.h"
#include "support/TestFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The account chooser heads its side of a transfer or an exchange at the leading edge, like the
// chooser of a single amount, instead of standing at the far end under the side's caption.
TEST(EntryMoneyPanelsLayoutTest, AccountChoosersStandAtTheLeadingEdge)
{
    useApplicationStartup();
    for (const char *name : { "entry-transfer", "entry-exchange", "entry-expense" }) {
        const GalleryScreen *screen = GalleryRegistry::all().find(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr) << name;
        std::unique_ptr<QWidget> sheet = screen->build({ QStringLiteral("en-US") });
        if (!screen->size.isEmpty())
            sheet->resize(screen->size);
        sheet->show();
        QApplication::processEvents();
        int choosers = 0;
        for (const EntryMenuButton *button : sheet->findChildren<const EntryMenuButton *>()) {
            if (!button->isVisibleTo(sheet.get()))
                continue;
            const QWidget *panel = button->parentWidget();
            const int start = button->mapTo(panel, QPoint(0, 0)).x();
            EXPECT_LT(start, panel->width() / 2)
                << name << ": " << button->text().toStdString() << " starts at " << start << " of "
                << panel->width();
            ++choosers;
        }
        EXPECT_GE(choosers, 2) << name;
    }
}

} // namespace
