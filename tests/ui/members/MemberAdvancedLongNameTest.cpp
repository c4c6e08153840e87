// The advanced permissions with an account named at its field's limit, with spaces and without:
// the account's switch wraps its name, so every switch of the sheet stays whole inside the
// scroll area, which scrolls only up and down, at its own size with its state in sight.
#include "MembersFixture.h"

#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "members/MemberAccountGrants.h"
#include "members/MemberAdvancedSheet.h"
#include "members/MemberFormModel.h"
#include "shared/PermissionToggleRow.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"
#include "ui/PastViewportEdge.h"

#include <QCheckBox>
#include <QScrollArea>

using namespace MembersFixture;
using SnapshotBuilders::member;

namespace {

class MemberAdvancedLongNameTest : public MembersStoreTest
{
};

} // namespace

TEST_F(MemberAdvancedLongNameTest, EverySwitchStaysInsideTheSheetBesideALongAccountName)
{
    useApplicationStartup();
    for (const auto breaks : { GalleryLongest::Breaks::words, GalleryLongest::Breaks::none }) {
        SCOPED_TRACE(breaks == GalleryLongest::Breaks::words ? "with spaces" : "without spaces");
        Member fin = member("fin", "finance");
        fin.name = QStringLiteral("Fin");
        fin.accountGrants = QList<AccountGrant>{ grant("A", { "view", "income" }) };
        Account named = operating("A");
        named.name = GalleryLongest::name(GalleryLongest::kAccountName, breaks);
        setSnapshot(company(member("boss", "owner"), { fin }, { named, operating("B") }));

        MemberFormModel model(store(), fin);
        // The draft as the member form reads it when it is first shown.
        model.load();
        MemberAdvancedSheet sheet(model, nullptr);
        sheet.resize(560, 620);
        sheet.show();
        GalleryRenderer::settleLayouts();

        auto *scroll = sheet.findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(pastViewportRightEdge(*scroll), QStringList());
        QCheckBox *chosen = sheet.accountGrants()->accountSwitch(QStringLiteral("A"));
        ASSERT_NE(chosen, nullptr);
        ASSERT_TRUE(chosen->isChecked());
        EXPECT_GE(chosen->height(), chosen->heightForWidth(chosen->width()));
        const QList<PermissionToggleRow *> rows = sheet.findChildren<PermissionToggleRow *>();
        ASSERT_FALSE(rows.isEmpty());
        for (const PermissionToggleRow *row : rows) {
            SCOPED_TRACE(row->title().toStdString());
            const QCheckBox *toggle = row->toggle();
            EXPECT_GE(toggle->width(), toggle->sizeHint().width());
            const int right = toggle->mapTo(scroll->viewport(), QPoint(toggle->width(), 0)).x();
            EXPECT_LE(right, scroll->viewport()->width());
        }
    }
}
