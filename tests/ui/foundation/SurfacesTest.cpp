/*
 * Checks the shared page frame, the form background and the view shown when there is nothing to
 * list. Layout tests resize a widget, activate its layout and then read the geometry, since
 * positions are stale until the layout has run. The form test switches the application palette and
 * ends with the light one in place.
 */
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(SurfacesTest, PageFrameTakesTheWidthAndKeepsNarrowContentAtTheLeadingEdge)
{
    auto *narrow = new QLabel("Ledger");
    QWidget *frame = ledgerPageFrame(narrow);
    frame->resize(600, 200);
    frame->show();
    // Runs the layout now, so the positions below do not wait for an event loop.
    frame->layout()->activate();
    EXPECT_EQ(narrow->x(), 0);
    EXPECT_EQ(narrow->y(), 0);
    EXPECT_LT(narrow->width(), 600);
    EXPECT_EQ(frame->backgroundRole(), QPalette::Window);
    // Tests the expand bit rather than one policy, so any policy containing it passes.
    EXPECT_TRUE(frame->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);

    auto *wide = new QWidget;
    wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QWidget *wideFrame = ledgerPageFrame(wide);
    wideFrame->resize(600, 200);
    wideFrame->show();
    wideFrame->layout()->activate();
    // Content that asks to expand fills the frame, unlike the label above, which keeps less than
    // the 600 offered.
    EXPECT_EQ(wide->width(), 600);
    delete frame;
    delete wideFrame;
}

TEST(SurfacesTest, FormSurfaceUsesTheThemeRoles)
{
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::dark));
    QWidget form;
    LedgerFormSurface::apply(&form);
    EXPECT_TRUE(form.autoFillBackground());
    EXPECT_EQ(form.palette().color(form.backgroundRole()),
              LedgerTheme::surface(LedgerTheme::ColorScheme::dark));
    EXPECT_EQ(form.palette().color(form.foregroundRole()),
              LedgerTheme::ink(LedgerTheme::ColorScheme::dark));
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
    // Lets pending palette changes arrive. apply() is not called again, so a colour fixed at the
    // first call would still be dark here.
    QApplication::processEvents();
    EXPECT_EQ(form.palette().color(form.backgroundRole()),
              LedgerTheme::surface(LedgerTheme::ColorScheme::light));
}

TEST(SurfacesTest, EmptyViewShowsItsTextsAsPlainText)
{
    EmptyLedgerView view("<b>Title</b>", "Message", "wallet.pass");
    const QList<QLabel *> labels = view.findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *label : labels) {
        // Labels without text, as a label showing only a picture would be, have no format to
        // check.
        if (!label->text().isEmpty()) {
            texts.append(label->text());
            // text() returns the markup unchanged whatever the format, so only the format proves
            // that the tags are shown literally and not turned into bold.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    EXPECT_TRUE(texts.contains("<b>Title</b>"));
    EXPECT_TRUE(texts.contains("Message"));
    EXPECT_EQ(view.symbol(), "wallet.pass");
}

TEST(SurfacesTest, EmptyViewTitleKeepsOneLineWhereItFitsAndWrapsWithinANarrowView)
{
    const QString title = QString::fromUtf8("Phạm vi báo cáo không khả dụng");
    EmptyLedgerView view(title, "Message", "line.3.horizontal.decrease");
    QLabel *heading = nullptr;
    for (QLabel *label : view.findChildren<QLabel *>()) {
        if (label->text() == title)
            heading = label;
    }
    ASSERT_NE(heading, nullptr);
    // One line's height in the heading's own font; anything below twice this counts as one line in
    // the check further down.
    const int oneLineHeight = QFontMetrics(heading->font()).height();
    view.show();

    struct Case
    {
        int width;
        bool oneLine;
    };
    for (const Case c : { Case{ 1000, true }, Case{ 180, false } }) {
        SCOPED_TRACE(c.width);
        view.resize(c.width, 300);
        view.layout()->activate();
        QApplication::processEvents();
        EXPECT_EQ(heading->height() < 2 * oneLineHeight, c.oneLine) << heading->height();
        EXPECT_LE(heading->geometry().right(), view.width());
        EXPECT_GE(heading->x(), 0);
        // A wrapped heading needs the height its width demands, or its last line would be cut off.
        EXPECT_GE(heading->height(), heading->heightForWidth(heading->width()));
    }
}

} // namespace
