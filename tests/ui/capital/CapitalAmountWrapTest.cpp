// An amount wider than its place wraps between its words, never inside its figure: the code goes
// above the figure, and a figure wider than a whole line is drawn just small enough to stand whole
// on it. A name wraps inside a word where one alone is wider. So the participant panel holds its
// width with the longest name and a large amount at the accessibility text size.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionsView.h"
#include "capital/CapitalPersonDetail.h"
#include "foundation/LedgerWrappedText.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"
#include "ui/PastViewportEdge.h"

#include <QApplication>
#include <QFontInfo>
#include <QScrollArea>

using namespace CapitalFormFixtureData;

namespace {

// The lines the amount draws at its current width, in its own font.
LedgerWrappedText::Lines shownLines(const CapitalAmount &amount)
{
    return { amount.text(), amount.font(), amount.contentsRect().width() };
}

} // namespace

TEST(CapitalAmountWrapTest, AnAmountWrapsBetweenItsWordsAndNeverInsideItsFigure)
{
    useTestFonts();
    const QString figure = QStringLiteral("84.916.904.255,51");
    CapitalAmount amount(QStringLiteral("IDR ") + figure, true);
    amount.setAttribute(Qt::WA_DontShowOnScreen);
    amount.show();
    const QFont own = amount.font();
    const QSize oneLine = amount.sizeHint();
    const int figureWidth = LedgerWrappedText::naturalWidth(figure, own);
    struct Case
    {
        const char *name;
        int width;
        QStringList lines; // empty: the figure alone, drawn smaller
    } cases[] = {
        { "wide", oneLine.width(), { QStringLiteral("IDR ") + figure } },
        { "the figure's own line", figureWidth + 2, { QStringLiteral("IDR"), figure } },
        { "narrower than the figure", figureWidth * 2 / 3, { QStringLiteral("IDR"), figure } },
        { "far narrower", figureWidth / 3, { QStringLiteral("IDR"), figure } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // It asks for no more width than it is given...
        EXPECT_LE(amount.minimumSizeHint().width(), c.width);
        amount.resize(c.width, amount.heightForWidth(c.width));
        const LedgerWrappedText::Lines lines = shownLines(amount);
        // ...never splits its figure...
        EXPECT_FALSE(lines.breaksInsideWord());
        EXPECT_EQ(lines.texts(), c.lines);
        // ...keeps its own size while the figure fits a line and is smaller only where it does
        // not...
        const bool fits = c.width >= figureWidth + 2;
        EXPECT_EQ(QFontInfo(amount.font()).pixelSize() == QFontInfo(own).pixelSize(), fits);
        EXPECT_LE(lines.size().width(), c.width);
        // ...and is as high as the lines it draws.
        EXPECT_EQ(amount.height(), lines.size().height());
    }
    EXPECT_EQ(amount.heightForWidth(oneLine.width()), oneLine.height());
    // The member can select it with the mouse and copy it.
    EXPECT_TRUE(amount.textInteractionFlags() & Qt::TextSelectableByMouse);
}

// The participant panel at the accessibility text size with the largest total, in every language
// and scheme: the total stands whole on its lines.
TEST(CapitalAmountWrapTest, ThePersonTotalIsNeverSplitAtALargeTextSize)
{
    useApplicationStartup();
    GalleryScreen screen
        = *GalleryRegistry::all().find(QStringLiteral("capital-person-records-larger"));
    for (const GalleryContext &context : GalleryRenderer::allContexts()) {
        const std::string where = GalleryRenderer::fileName(screen, context).toStdString();
        bool measured = false;
        screen.afterShow = [&](QWidget *root) {
            auto *total = root->findChild<CapitalAmount *>(QStringLiteral("personRecorded"));
            ASSERT_TRUE(total) << where;
            const LedgerWrappedText::Lines lines = shownLines(*total);
            EXPECT_FALSE(lines.breaksInsideWord())
                << where << ": " << lines.texts().join(u'|').toStdString();
            EXPECT_LE(lines.size().width(), total->contentsRect().width()) << where;
            measured = true;
        };
        (void)GalleryRenderer::render(screen, context);
        EXPECT_TRUE(measured) << where;
    }
}

TEST_F(CapitalFormTest, TheParticipantPanelHoldsItsWidthWithTheLongestTexts)
{
    useApplicationStartup();
    const ScopedTextSize large(21);
    LedgerSnapshot s = snapshot();
    QString name;
    while (name.size() < 200)
        name += QStringLiteral("SinarMasAgroResources");
    s.capital->participants[0].name = name.left(200);
    s.capital->contributions[0].amountMinor = 8'491'690'425'551;
    s.capital->contributions[0].participantName = name.left(200);
    setSnapshot(s);
    CapitalPersonDetail page(store(), QStringLiteral("p1"), QStringLiteral("CNY"), false,
                             std::nullopt);
    page.resize(336, 760);
    page.show();
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    auto *scroll = page.findChild<QScrollArea *>();
    ASSERT_TRUE(scroll && scroll->widget());
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    const QStringList past = pastViewportRightEdge(*scroll);
    EXPECT_TRUE(past.isEmpty()) << past.join(QStringLiteral(", ")).toStdString();
}

// The contributions page's cards with the largest amount the money rules allow in every capital
// currency, wide and compact, at the standard and the accessibility text size: each figure stands
// whole on its lines, within its card.
TEST_F(CapitalFormTest, TheContributionCardsKeepTheLargestFiguresWhole)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot();
    s.capital->currencies = { "CNY", "IDR", "VND" };
    s.capital->contributions.clear();
    for (const QString &code : s.capital->currencies) {
        CapitalContribution c = contributionRecord("", "p1", "", Money::maximumMinor, "2026-03-01",
                                                   "2026-03-01T09:00:00Z");
        c.id = QStringLiteral("k-") + code;
        c.currency = code;
        s.capital->contributions.append(c);
    }
    setSnapshot(s);
    for (const char *locale : { "id-ID", "vi-VN", "en-US" }) {
        m_store->setAppLanguage(QString::fromLatin1(locale));
        for (const int textSize : { 13, 21 }) {
            const ScopedTextSize size(textSize);
            for (const int width : { 1200, 700, 420 }) {
                SCOPED_TRACE(testing::Message()
                             << locale << " text " << textSize << " width " << width);
                CapitalContributionsView page(
                    *m_store, QString(),
                    LedgerPeriod(LedgerPeriodKind::month,
                                 QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc())),
                    false);
                page.resize(width, 900);
                page.show();
                for (int round = 0; round < 4; ++round) {
                    QApplication::processEvents();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                }
                auto *cards = page.findChild<QWidget *>(QStringLiteral("contributionCards"));
                ASSERT_TRUE(cards);
                int figures = 0;
                for (const QLabel *label : cards->findChildren<QLabel *>()) {
                    if (!label->isVisible() || !label->text().contains(QLatin1String("000")))
                        continue;
                    ++figures;
                    const LedgerWrappedText::Lines lines(label->text(), label->font(),
                                                         label->contentsRect().width());
                    EXPECT_FALSE(lines.breaksInsideWord())
                        << lines.texts().join(u'|').toStdString();
                    EXPECT_LE(lines.size().width(), label->contentsRect().width());
                }
                // At least the main figure of every card.
                EXPECT_GE(figures, 3);
                auto *scroll = page.findChild<QScrollArea *>();
                ASSERT_TRUE(scroll);
                const QStringList past = pastViewportRightEdge(*scroll);
                EXPECT_TRUE(past.isEmpty()) << past.join(QStringLiteral(", ")).toStdString();
            }
        }
    }
}
