// The dividend pages draw in the styles their places name: the buttons that start work on the
// page are prominent (the accent with a white title), the participant marks are caption 2, the
// line actions of an allocation take the subheadline font, and the participants group's label is
// the plain subheadline font.
#include "DividendPagesFixture.h"

#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Several passes, because handling one event, such as a show or a click, can post further layout
// work that a later pass delivers.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The fill beside the title of a button as it is drawn.
QColor fillOf(QPushButton *button)
{
    // Six pixels in from the left edge at mid-height, a point that must stay clear of the title
    // and the rounded corners: a pixel of either would be compared with the accent instead of the
    // fill.
    return button->grab().toImage().pixelColor(6, button->height() / 2);
}

int pixelsOf(const QFont &font)
{
    // QFontInfo gives the size of the font actually resolved; QFont::pixelSize() would return -1
    // for a font set in points.
    return QFontInfo(font).pixelSize();
}

} // namespace

TEST(DividendPageStylesTest, TheButtonsThatStartWorkAreProminent)
{
    useApplicationStartup();
    // Set before any page is built, so that the fills are drawn in the same scheme the expected
    // accent is taken from, whatever the desktop uses.
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
    const QColor accent = LedgerTheme::accent(LedgerTheme::ColorScheme::light);

    OfflineStore store(dividendPagesSnapshot());
    DividendsView page(*store, std::nullopt, std::nullopt, false, false);
    page.resize(900, 900);
    page.show();
    DividendPersonDetail person(*store, QStringLiteral("p2"), QStringLiteral("CNY"), false);
    person.resize(700, 700);
    person.show();

    LedgerSnapshot empty = dividendPagesSnapshot();
    // Batches and movements refer to participants by id, so all three lists are emptied together.
    // The book itself stays set: it is empty, not absent.
    empty.dividends->participants.clear();
    empty.dividends->batches.clear();
    empty.dividends->movements.clear();
    OfflineStore emptyStore(empty);
    DividendsView emptyPage(*emptyStore, std::nullopt, std::nullopt, false, false);
    emptyPage.resize(900, 900);
    emptyPage.show();
    settle();

    struct Case
    {
        const char *name;
        QPushButton *button;
        LedgerStyle::ButtonKind kind;
    };
    // The kinds differ between the buttons, yet in the light scheme each must be filled with the
    // same accent.
    const Case cases[] = {
        { "new", page.findChild<QPushButton *>(QStringLiteral("dividendCreate")),
          LedgerStyle::ButtonKind::prominentLightAccent },
        { "add participant", emptyPage.findChild<QPushButton *>(QStringLiteral("addParticipant")),
          LedgerStyle::ButtonKind::prominent },
        { "advance", person.advanceButton(), LedgerStyle::ButtonKind::prominent },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // findChild gives null when no child has the name; stopping here keeps the next two checks
        // from dereferencing it.
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(LedgerStyle::buttonKind(c.button), c.kind);
        EXPECT_EQ(fillOf(c.button), accent);
    }
}

TEST(DividendPageStylesTest, MarksLineActionsAndTheGroupLabelTakeTheirTextStyles)
{
    useApplicationStartup();
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        // Declared before the pages, so it outlives them, and the expected fonts below are
        // computed at the same text size.
        const ScopedTextSize size(pixels);
        LedgerSnapshot s = dividendPagesSnapshot();
        // Ana is the signed-in member's participant and no longer active: "Me", then "Inactive".
        s.dividends->participants[0].archived = true;
        OfflineStore store(s);
        DividendsView page(*store, std::nullopt, std::nullopt, false, false);
        page.resize(900, 900);
        page.show();
        settle();
        QAbstractButton *toggle = page.participantsToggle();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(pixelsOf(toggle->font()),
                  pixelsOf(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline)));
        EXPECT_EQ(toggle->font().weight(), QFont::Normal);
        toggle->click();
        settle();
        const int caption2 = pixelsOf(LedgerTextSize::font(LedgerTextSize::TextStyle::caption2));
        int marks = 0;
        for (QLabel *label : page.findChildren<QLabel *>()) {
            if (label->text() != QLatin1String("Me") && label->text() != QLatin1String("Inactive"))
                continue;
            ++marks;
            EXPECT_EQ(pixelsOf(label->font()), caption2) << label->text().toStdString();
        }
        // The count keeps the loop from passing with no marks found. Ana gives two; Budi, active
        // and linked to no member, gives none.
        EXPECT_EQ(marks, 2);

        DividendBatchDetail batch(*store, QStringLiteral("b1"));
        batch.resize(700, 800);
        batch.show();
        settle();
        // Budi's line still has something to pay: 4000 allotted less 1000 set off against his
        // advance leaves 3000, while Ana's 6000 is paid in full.
        QPushButton *pay = batch.payButton(QStringLiteral("p2"));
        ASSERT_NE(pay, nullptr);
        EXPECT_EQ(pixelsOf(pay->font()),
                  pixelsOf(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline)));
        // The smaller subheadline font must not shrink the button below 32 pixels, at 13 as at 21.
        EXPECT_GE(pay->height(), 32);
    }
}
