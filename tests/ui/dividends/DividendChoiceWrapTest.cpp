// The dividend sheets' choices keep what they show whole: an allocation's period and day in a
// payment or an offset wrap onto more lines in the sheet rather than lose the day, and the lists
// the participant and member pickers open show each name whole, on as many lines as it needs
// within the screen, so two long names that differ only in their middle never read alike.
#include "DividendFormFixture.h"

#include "dividends/DividendActionForm.h"
#include "dividends/DividendParticipantEditor.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/PaintedText.h"
#include "model/CommandTextLimits.h"
#include "period/LedgerDatePresentation.h"
#include "rules/ShownName.h"
#include "support/FormEditing.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace DividendFormFixtureData;

namespace {

QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// What `widget` draws, its lines run together without the spaces they break at.
QString drawnText(const QWidget *widget)
{
    QString drawn;
    for (const PaintedText::Line &line : PaintedText::lines(widget))
        drawn += line.text;
    return withoutSpaces(drawn);
}

// Two names at the participant name's limit, alike but for a word in their middle.
QString longName(const QString &middle)
{
    const QString start = QStringLiteral("Công ty Trách nhiệm Hữu hạn Thương mại ");
    const QString end = QStringLiteral(" Dịch vụ Xuất nhập khẩu Đông Nam Á");
    QString filler = start.repeated(4).left(ShownName::kParticipantName - end.size() - middle.size()
                                            - start.size());
    return (start + filler + middle + end).left(ShownName::kParticipantName);
}

// Opens `box`'s list and expects each of `names` drawn in it whole.
void expectListShowsWhole(QComboBox *box, const QStringList &names)
{
    box->showPopup();
    QWidget *popup = box->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_LE(popup->width(), screen.width()) << "the list stays within the screen";
    const QString drawn = drawnText(box->view()->viewport());
    for (const QString &name : names) {
        EXPECT_TRUE(drawn.contains(withoutSpaces(name))) << name.toStdString();
    }
    EXPECT_FALSE(drawn.contains(QChar(0x2026))) << "no name is shortened";
    box->hidePopup();
}

// The sheets as the application starts them, in its own style and fonts.
class DividendChoiceWrapTest : public DividendFormTest
{
};

} // namespace

TEST_F(DividendChoiceWrapTest, AnAllocationChoiceWrapsInTheSheetAndKeepsItsDay)
{
    useApplicationStartup();
    const QString spaced
        = QString(QStringLiteral("Fourth quarter dividend for the founding partners "))
              .repeated(5)
              .left(CommandTextLimits::kShortText);
    const QString unbroken = QString(QStringLiteral("DIVIDENKUARTALKEEMPAT"))
                                 .repeated(10)
                                 .left(CommandTextLimits::kShortText);
    const QString day
        = LedgerDatePresentation::day(QStringLiteral("2026-03-01"), QStringLiteral("en-US"));
    SheetWindow window;
    for (const int textSize : { 13, 23 }) {
        const ScopedTextSize size(textSize);
        for (const QString &period : { spaced, unbroken }) {
            for (const QString &action : { DividendAction::kPay, DividendAction::kApply }) {
                SCOPED_TRACE(QStringLiteral("%1 px, %2, %3")
                                 .arg(textSize)
                                 .arg(period.left(10), action)
                                 .toStdString());
                changeSnapshot([&](LedgerSnapshot &s) { s.dividends->batches[0].period = period; });
                const QPointer<DividendActionForm> sheet = openedSheet<DividendActionForm>(
                    window, *m_store, dividendRoute(action, "p1"), false, false);
                GalleryRenderer::settleLayouts();
                EXPECT_EQ(sheet->width(), 520);
                auto *box = sheet->findChild<QComboBox *>(QStringLiteral("dividendBatchBox"));
                ASSERT_TRUE(box);
                ASSERT_EQ(box->currentData().toString(), QStringLiteral("b1"));
                // The box shows the whole choice, the day at its end, within its own rectangle.
                EXPECT_EQ(drawnText(box), withoutSpaces(period + QStringLiteral(" · ") + day));
                for (const PaintedText::Line &line : PaintedText::lines(box)) {
                    EXPECT_TRUE(QRectF(box->rect()).contains(line.extent))
                        << line.text.toStdString();
                }
                EXPECT_TRUE(GalleryRenderer::clippedTexts(sheet).isEmpty())
                    << GalleryRenderer::clippedTexts(sheet).join('\n').toStdString();
                // Its open list shows the choice whole too.
                expectListShowsWhole(box, { period + QStringLiteral(" · ") + day });
                sheet->dismiss();
            }
        }
    }
}

TEST_F(DividendChoiceWrapTest, ThePickersListsShowLongNamesWholeWithinTheScreen)
{
    useApplicationStartup();
    const QString first = longName(QStringLiteral("Bắc"));
    const QString second = longName(QStringLiteral("Nam"));
    ASSERT_EQ(first.size(), ShownName::kParticipantName);
    ASSERT_NE(first, second);
    changeSnapshot([&](LedgerSnapshot &s) {
        s.dividends->participants[0].name = first;
        s.dividends->participants[1].name = second;
        s.members[1].name = first;
        Member another = dividendMember("m4");
        another.name = second;
        s.members.append(another);
    });
    SheetWindow window;
    for (const int textSize : { 13, 23 }) {
        SCOPED_TRACE(textSize);
        const ScopedTextSize size(textSize);
        {
            // An advance's recipient.
            const QPointer<DividendActionForm> sheet = openedSheet<DividendActionForm>(
                window, *m_store, dividendRoute(DividendAction::kAdvance), false, false);
            auto *box = sheet->findChild<QComboBox *>(QStringLiteral("dividendParticipantBox"));
            ASSERT_TRUE(box);
            expectListShowsWhole(box, { first, second });
            sheet->dismiss();
        }
        {
            // The login member a participant is linked to.
            const QPointer<DividendParticipantEditor> editor
                = openedSheet<DividendParticipantEditor>(window, *m_store, std::nullopt);
            auto *box = editor->findChild<QComboBox *>(QStringLiteral("dividendEditorMember"));
            ASSERT_TRUE(box);
            expectListShowsWhole(box, { first, second });
            editor->dismiss();
        }
    }
}
