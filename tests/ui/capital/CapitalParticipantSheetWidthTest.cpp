// The participant sheet with members' and participants' names at their limits, with spaces and
// without: the member picker narrows to the sheet, so the sheet keeps its width, the name field
// stays on it and the hints wrap over as many lines as they need; nothing lies past the right
// edge of the area it scrolls in, which scrolls only up and down.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"
#include "ui/PastViewportEdge.h"
#include "ui/SheetWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace CapitalFormFixtureData;

TEST_F(CapitalFormTest, TheParticipantSheetKeepsItsWidthWithTheLongestNames)
{
    useApplicationStartup();
    for (const auto breaks : { GalleryLongest::Breaks::words, GalleryLongest::Breaks::none }) {
        // A participant linked to a member no longer listed shows the link by its own name.
        for (const bool linkedElsewhere : { false, true }) {
            SCOPED_TRACE(std::string(breaks == GalleryLongest::Breaks::words ? "with spaces"
                                                                             : "without spaces")
                         + (linkedElsewhere ? ", linked to a member gone" : ", members listed"));
            LedgerSnapshot s = capitalSnapshot();
            Member other = capitalMember("m2");
            s.members.append(other);
            for (Member &m : s.members)
                m.name = GalleryLongest::name(ShownName::kDisplayName, breaks);
            s.currentMember.name = s.members.first().name;
            CapitalParticipant &edited = s.capital->participants[0];
            edited.name = GalleryLongest::name(ShownName::kParticipantName, breaks);
            if (linkedElsewhere)
                edited.memberID = QStringLiteral("gone");
            setSnapshot(s);

            SheetWindow window;
            CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kSetParticipant, "p1"),
                                    false, &window);
            sheet.open();
            GalleryRenderer::settleLayouts();

            EXPECT_LE(sheet.width(), 580);
            auto *member = sheet.findChild<QComboBox *>(QStringLiteral("capitalMember"));
            ASSERT_NE(member, nullptr);
            EXPECT_EQ(member->count(), linkedElsewhere ? 2 : 3);
            auto *scroll = sheet.findChild<QScrollArea *>();
            ASSERT_TRUE(scroll && scroll->widget());
            EXPECT_EQ(pastViewportRightEdge(*scroll), QStringList());
            auto *name = sheet.findChild<QLineEdit *>(QStringLiteral("capitalName"));
            ASSERT_NE(name, nullptr);
            EXPECT_LE(name->mapTo(scroll->viewport(), QPoint(name->width(), 0)).x(),
                      scroll->viewport()->width());
            // Every text of the sheet has the height its lines need at its width.
            for (const QLabel *label : sheet.findChildren<QLabel *>()) {
                if (!label->isVisibleTo(&sheet) || !label->hasHeightForWidth())
                    continue;
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
            }
        }
    }
}
