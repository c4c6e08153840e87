// The members page and the member form's pieces look as they are drawn: the pending list's
// loading row turns a small spinner beside its text, the advanced permissions' switches are
// titled in the body style, and the invitation summary's symbol grows with its headline.
#include "MembersFixture.h"

#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerTextSize.h"
#include "members/CompanyMembersView.h"
#include "members/MemberAdvancedSheet.h"
#include "members/MemberFormModel.h"
#include "members/MemberFormView.h"
#include "shared/PermissionToggleRow.h"
#include "support/LabelShowing.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

using namespace MembersFixture;
using SnapshotBuilders::member;

namespace {

using MembersLookTest = MembersStoreTest;

} // namespace

TEST_F(MembersLookTest, ThePendingListsLoadingRowTurnsASpinnerBesideItsText)
{
    useApplicationStartup();
    setSnapshot(company(member("boss", "owner"), {}, { operating("A") }));
    CompanyMembersView page(store(), false);
    const QWidget *row = page.loadingRow();
    ASSERT_NE(row, nullptr);
    const auto *spinner = row->findChild<LedgerActivityIndicator *>();
    ASSERT_NE(spinner, nullptr);
    const QList<QLabel *> texts = row->findChildren<QLabel *>();
    // With exactly one label in the row, texts.first() is certain to be the loading text; a second
    // label would leave it open which one the font check below measures.
    ASSERT_EQ(texts.size(), 1);
    const QFont subheadline = LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline);
    // QFontInfo gives the size the font resolves to, so the two compare correctly even if one was
    // set in points and the other in pixels.
    EXPECT_EQ(QFontInfo(texts.first()->font()).pixelSize(), QFontInfo(subheadline).pixelSize());
    EXPECT_FALSE(texts.first()->text().isEmpty());
}

TEST_F(MembersLookTest, TheAdvancedPermissionsSwitchesAreTitledInTheBodyStyle)
{
    useApplicationStartup();
    Member fin = member("fin", "finance");
    setSnapshot(company(member("boss", "owner"), { fin }, { operating("A") }));
    MemberFormModel model(store(), fin);
    model.load();
    MemberAdvancedSheet sheet(model, nullptr);
    const QFont body = LedgerTextSize::font(LedgerTextSize::TextStyle::body);
    // Each word must find its row. A missing row ends the whole test at the ASSERT, so the words
    // after it go unchecked, and the trace names the word that failed.
    for (const char *word : { "exportData", "manageCompany", "viewDividends", "settleDividends",
                              "postDividends", "correctDividends", "exportDividends", "viewCapital",
                              "postCapital", "correctCapital", "exportCapital" }) {
        SCOPED_TRACE(word);
        const PermissionToggleRow *row = sheet.permissionRow(QString::fromLatin1(word));
        ASSERT_NE(row, nullptr);
        const QLabel *title = labelShowing(*row, row->title());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(QFontInfo(title->font()).pixelSize(), QFontInfo(body).pixelSize());
        EXPECT_EQ(title->font().weight(), body.weight());
    }
}

TEST_F(MembersLookTest, TheInvitationSymbolIsAsTallAsItsHeadline)
{
    useApplicationStartup();
    setSnapshot(company(member("boss", "owner"), {}, { operating("A") }));
    // Holds the symbol's side at scale 1.0, which therefore has to stay first in the list: with a
    // larger scale first, that side would be compared with 0 and pass whatever it was.
    int standard = 0;
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor, 2.0 }) {
        SCOPED_TRACE(scale);
        // Set before the model and the view so that both are built at this text size, and
        // destroyed after them at the end of the round. The size is rounded up to whole units: 1.0
        // gives 13 and 2.0 gives 26.
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        MemberFormModel model(store(), std::nullopt);
        MemberFormView view(model);
        view.resize(520, 460);
        view.show();
        MemberFormPreview preview;
        preview.invitation = QStringLiteral("K7PMQ2XWHD");
        model.showPreview(preview);
        // Pending layout and update events run here, so the icon is read as it stands after the
        // preview was shown.
        QApplication::processEvents();
        const auto *icon = view.findChild<QLabel *>(QStringLiteral("createdIcon"));
        ASSERT_NE(icon, nullptr);
        const QPixmap pixmap = icon->pixmap();
        // A pixmap counts device pixels while QFontMetrics counts logical ones. Dividing by the
        // ratio makes them comparable: 40 pixels at a ratio of 2 are a side of 20.
        const int side = int(std::lround(pixmap.width() / pixmap.devicePixelRatio()));
        const QFont headline = LedgerTextSize::font(LedgerTextSize::TextStyle::headline);
        EXPECT_EQ(side, QFontMetrics(headline).height());
        if (scale == 1.0)
            standard = side;
        else
            EXPECT_GT(side, standard);
    }
}
