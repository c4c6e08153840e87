// How the dividend sheets draw their shared parts: a metric's figure and label at the sizes the
// metric names, growing with the member's text size; the editors' Save in the light scheme's
// accent with a white label in both schemes, turning an indicator while it saves; and a held
// command's first bookkeeping day as a small muted note.
#include "DividendFormFixture.h"

#include "dividends/DividendActionForm.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "model/CommandTextLimits.h"
#include "shared/CommandSheet.h"
#include "shared/DividendSharedViews.h"
#include "shared/SignInPrimaryButton.h"
#include "support/FormEditing.h"
#include "support/LabelShowing.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace DividendFormFixtureData;

namespace {

// The sheets as the application starts them, in its own style and fonts.
class DividendSheetLookTest : public DividendFormTest
{
};

} // namespace

TEST(DividendMetricLookTest, FiguresAndLabelTakeTheMetricsOwnSizesAtEveryTextSize)
{
    useApplicationStartup();
    struct Case
    {
        int textSize; // the member's body text, in pixels
        int prominent, normal, label;
    };
    // 28, 17 and 13 points at the standard size, grown in proportion at the largest.
    for (const Case c : { Case{ 13, 28, 17, 13 }, Case{ 23, 50, 30, 23 } }) {
        SCOPED_TRACE(c.textSize);
        const ScopedTextSize textSize(c.textSize);
        const DividendMetric emphasised(QStringLiteral("Total"), QStringLiteral("1,250.00"), true);
        const DividendMetric plain(QStringLiteral("Paid"), QStringLiteral("300.00"), false);
        QLabel *big = labelShowing(emphasised, QStringLiteral("1,250.00"));
        QLabel *small = labelShowing(plain, QStringLiteral("300.00"));
        QLabel *title = labelShowing(emphasised, QStringLiteral("Total"));
        ASSERT_TRUE(big && small && title);
        EXPECT_EQ(big->font().pixelSize(), c.prominent);
        EXPECT_EQ(big->font().weight(), QFont::DemiBold);
        EXPECT_EQ(small->font().pixelSize(), c.normal);
        EXPECT_EQ(small->font().weight(), QFont::Medium);
        EXPECT_EQ(title->font().pixelSize(), c.label);
        EXPECT_EQ(title->foregroundRole(), QPalette::PlaceholderText);
    }
}

// In the dark scheme the editors' Save keeps the light scheme's blue with a white label, not the
// dark scheme's light blue with dark text; Retry is the same button.
TEST_F(DividendSheetLookTest, TheEditorsSaveIsTheLightAccentWithAWhiteLabelInTheDarkScheme)
{
    useApplicationStartup();
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::dark));
    DividendEditorFooter footer(QStringLiteral("en-US"));
    footer.setTitle(QStringLiteral("\u2588\u2588\u2588\u2588\u2588\u2588"));
    footer.setAllowed(true);
    for (const bool retry : { false, true }) {
        SCOPED_TRACE(retry ? "retry" : "save");
        footer.setRetry(retry);
        QPushButton *save = footer.saveButton();
        EXPECT_EQ(LedgerStyle::buttonKind(save), LedgerStyle::ButtonKind::prominentLightAccent);
        save->resize(save->sizeHint());
        const QImage shown = save->grab().toImage();
        EXPECT_EQ(shown.pixelColor(6, save->height() / 2),
                  LedgerTheme::accent(LedgerTheme::ColorScheme::light));
    }
    footer.setRetry(false);
    QPushButton *save = footer.saveButton();
    save->resize(save->sizeHint());
    const QImage shown = save->grab().toImage();
    EXPECT_EQ(shown.pixelColor(save->width() / 2, save->height() / 2), QColor(Qt::white));
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
}

// While a save runs, Save shows the spinning indicator beside a title that stays as it was, and
// both buttons wait; the indicator goes with the run.
TEST_F(DividendSheetLookTest, WhileSavingTheSaveTurnsAnIndicatorBesideItsUnchangedTitle)
{
    useApplicationStartup();
    DividendEditorFooter footer(QStringLiteral("en-US"));
    footer.setTitle(QStringLiteral("Save"));
    footer.setAllowed(true);
    auto *save = qobject_cast<SignInPrimaryButton *>(footer.saveButton());
    ASSERT_TRUE(save);
    for (const bool busy : { true, false }) {
        SCOPED_TRACE(busy ? "busy" : "idle");
        footer.setBusy(busy);
        EXPECT_EQ(save->text(), QStringLiteral("Save"));
        EXPECT_EQ(save->isWorking(), busy);
        EXPECT_EQ(save->isEnabled(), !busy);
        EXPECT_EQ(footer.cancelButton()->isEnabled(), !busy);
    }
    // The title keeps the weight of the sheet's other texts.
    EXPECT_EQ(save->font().weight(), footer.cancelButton()->font().weight());
}

// A held command's first bookkeeping day is a note in the caption size, its label and its day
// both muted, in the allocation's and the movements' summaries alike.
TEST_F(DividendSheetLookTest, AHeldCommandsOriginalDayIsASmallMutedNote)
{
    useApplicationStartup();
    SheetWindow window;
    for (const DividendActionRoute &route :
         { dividendRoute(DividendAction::kPay, "p1"), dividendRoute(DividendAction::kAllocate) }) {
        SCOPED_TRACE(route.action.toStdString());
        const QPointer<DividendActionForm> sheet
            = openedSheet<DividendActionForm>(window, *m_store, route, false, false);
        DividendFormState &state = sheet->model().state();
        state.pending
            = DividendCommand{ route.action, 7, QStringLiteral("2026-03-10"), QStringLiteral("K") };
        if (route.action == DividendAction::kAllocate) {
            state.pending->period = QStringLiteral("2026-03");
            state.pending->currency = QStringLiteral("USD");
            state.pending->amountMinor = 10000;
            state.pending->shares = QList<DividendShare>{ { QStringLiteral("p1"), 10000 } };
            state.pendingAllocation.emplace(*state.pending, snapshot().dividends->participants);
        }
        sheet->model().changed();
        QApplication::processEvents();

        const int caption = LedgerTextSize::font(LedgerTextSize::TextStyle::caption).pixelSize();
        QLabel *label = labelShowing(*sheet, QStringLiteral("Original request's bookkeeping date"));
        auto *day = sheet->findChild<QLabel *>(QStringLiteral("dividendOriginalDate"));
        ASSERT_TRUE(label && day);
        for (QLabel *part : { label, day }) {
            EXPECT_EQ(part->font().pixelSize(), caption) << part->text().toStdString();
            EXPECT_EQ(part->foregroundRole(), QPalette::PlaceholderText)
                << part->text().toStdString();
        }
        EXPECT_FALSE(day->text().isEmpty());
        sheet->dismiss();
    }
}

// In the application's own fonts, a note held at its four lines is as tall as four lines that
// just fill it: the field does not shrink when the text goes on to scroll.
TEST_F(DividendSheetLookTest, ANoteHeldAtFourLinesKeepsTheHeightOfFourLines)
{
    useApplicationStartup();
    QPlainTextEdit *field = CommandSheet::textArea(QStringLiteral("Note"));
    const std::unique_ptr<QPlainTextEdit> owner(field);
    field->resize(420, field->height());
    field->show();
    field->setPlainText(QStringLiteral("BCA\n0412\nTransfer\nMarch"));
    QApplication::processEvents();
    const int four = field->height();
    QString note;
    while (note.size() < CommandTextLimits::kNote)
        note += QStringLiteral("Transfer BCA 0412 ");
    field->setPlainText(note.left(CommandTextLimits::kNote));
    QApplication::processEvents();
    EXPECT_EQ(field->height(), four);
    EXPECT_GT(field->verticalScrollBar()->maximum(), 0);
}
