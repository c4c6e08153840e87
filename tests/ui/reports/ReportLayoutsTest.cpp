// How the account fund details and the reports page's account movements are drawn: the bottom
// button a prominent one, figure rows that stack on a narrow sheet, their chevrons growing with
// the text size, the calculation basis opened six points under its title, and opening entries
// that read as a secondary figure.
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SheetTitleBar.h"
#include "gallery/GalleryRenderer.h"
#include "reports/AccountsReportView.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportBrowseState.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/OverviewAmount.h"
#include "support/FinanceTesting.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace FinanceTesting;

namespace {

// "cash" in rupiah with large amounts, and in June 2025 an opening entry and an income.
LedgerSnapshot layoutBook()
{
    LedgerSnapshot book
        = ownerBook({ cashAccount("cash", { "IDR" }), cashAccount("bank", { "IDR" }) },
                    { entry("before", "income", "2025-05-20", "cash", 9876543210000000, "IDR"),
                      entry("open", "opening", "2025-06-01", "cash", 1234567800, "IDR"),
                      entry("in", "income", "2025-06-02", "cash", 45678900, "IDR") });
    book.financialSettings = FinancialSettings{};
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-01");
    return book;
}

// The rectangle of `part` in the coordinates of `row`.
QRect within(const QWidget *row, const QWidget *part)
{
    return QRect(part->mapTo(row, QPoint(0, 0)), part->size());
}

} // namespace

TEST(ReportLayoutsTest, AccountReportButtonIsProminentAndFigureRowsStackWhenNarrow)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = layoutBook();
    OfflineStore store(book);
    for (const int windowWidth : { 900, 320 }) {
        SCOPED_TRACE(windowWidth);
        QWidget window;
        window.resize(windowWidth, 900);
        AccountsReportView sheet(*store, AccountReportRoute{ book.company.id, "cash", "IDR" },
                                 false, &window);
        sheet.show();
        QApplication::processEvents();
        EXPECT_EQ(sheet.width(), std::min(620, windowWidth - 48));
        EXPECT_EQ(LedgerStyle::buttonKind(sheet.periodButton()),
                  LedgerStyle::ButtonKind::prominent);

        int stacked = 0;
        for (const char *id : { "opening", "inflow", "closing" }) {
            SCOPED_TRACE(id);
            QPushButton *row = sheet.figureButton(QString::fromLatin1(id));
            ASSERT_NE(row, nullptr);
            const auto *amount = row->findChild<OverviewAmount *>(QStringLiteral("amount"));
            ASSERT_NE(amount, nullptr);
            // The title and day line as one block, and how wide it is on one line.
            QRect texts;
            int textsWidth = 0;
            for (const QLabel *label : row->findChildren<QLabel *>()) {
                if (label->text().isEmpty())
                    continue;
                texts |= within(row, label);
                textsWidth
                    = std::max(textsWidth, label->fontMetrics().horizontalAdvance(label->text()));
            }
            ASSERT_FALSE(texts.isEmpty());
            const QRect value = within(row, amount);
            // Title, 16, amount, 8, chevron (10), inside the row's 4-point margins.
            const bool fits
                = textsWidth + 16 + amount->sizeHint().width() + 8 + 10 <= row->width() - 8;
            if (!fits) {
                // The amount moves whole under its title, still on one line.
                ++stacked;
                EXPECT_GE(value.top(), texts.bottom() + 6);
                EXPECT_EQ(value.left(), texts.left());
            } else {
                EXPECT_LT(value.top(), texts.bottom());
                EXPECT_GE(value.left(), texts.right() + 16);
            }
            // The amount stays on one line wherever that line fits the row beside the chevron;
            // only a sheet too narrow for it shows the code above the number.
            if (amount->isStacked()) {
                EXPECT_GT(amount->fontMetrics().horizontalAdvance(amount->text()),
                          row->width() - 8 - 8 - 10);
            }
            EXPECT_LE(value.right(), row->width());
            EXPECT_GE(row->height(), value.bottom());
        }
        // The rupiah amounts share a wide sheet with their titles; on the narrowest one, not all.
        if (windowWidth < 620)
            EXPECT_GE(stacked, 1);
        else
            EXPECT_EQ(stacked, 0);
    }
}

// The bottom button's words wrap on a sheet narrower than them: the button stays inside the
// sheet and grows to hold every line.
TEST(ReportLayoutsTest, AccountReportButtonWrapsOnANarrowSheet)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = layoutBook();
    OfflineStore store(book);
    QWidget window;
    window.resize(240, 900);
    AccountsReportView sheet(*store, AccountReportRoute{ book.company.id, "cash", "IDR" }, true,
                             &window);
    sheet.show();
    QApplication::processEvents();
    QPushButton *button = sheet.periodButton();
    ASSERT_NE(button, nullptr);
    // The text is wider than the place, so it must wrap.
    ASSERT_GT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
    EXPECT_LE(within(&sheet, button).right(), sheet.width() - 24);
    ASSERT_TRUE(button->hasHeightForWidth());
    EXPECT_GE(button->height(), button->heightForWidth(button->width()));
}

// In Indonesian at the largest text size, the narrow sheet's title "Rincian dana akun" cannot hold
// a word between Close and Refresh: it goes under them, broken only between its words.
TEST(ReportLayoutsTest, TheAccountSheetsTitleGoesUnderItsButtonsWhenAWordCannotStandBetween)
{
    useApplicationStartup();
    const ScopedTextSize textSize(23);
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = layoutBook();
    OfflineStore store(book, QStringLiteral("id-ID"));
    QWidget window;
    window.resize(420, 900);
    AccountsReportView sheet(*store, AccountReportRoute{ book.company.id, "cash", "IDR" }, true,
                             &window);
    sheet.show();
    QApplication::processEvents();
    auto *bar = sheet.findChild<SheetTitleBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->titleBesideButtons());
    const QString heading = QStringLiteral("Rincian dana akun");
    QLabel *title = nullptr;
    for (QLabel *label : bar->findChildren<QLabel *>()) {
        if (label->text() == heading)
            title = label;
    }
    ASSERT_NE(title, nullptr);
    const LedgerWrappedText::Lines lines(heading, title->font(), title->contentsRect().width());
    EXPECT_FALSE(lines.breaksInsideWord()) << lines.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_GE(title->geometry().top(), sheet.refreshButton()->geometry().bottom());
}

TEST(ReportLayoutsTest, AnAccountsOpeningEntriesAmountIsSecondary)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    OfflineStore store(layoutBook());
    ReportBrowseState browsing;
    browsing.period = periodOf(LedgerPeriodKind::month, "2025-06-15");
    browsing.now = noonOf("2025-06-30");
    browsing.currency = QStringLiteral("IDR");
    browsing.kind = FinancialReportKind::fundMovements;
    FinancialReportsView page(*store, browsing);
    page.resize(1000, 1400);
    page.show();
    QApplication::processEvents();

    QWidget *block = page.findChild<QWidget *>(QStringLiteral("accountBlock-cash:IDR"));
    ASSERT_NE(block, nullptr);
    int figures = 0;
    for (QPushButton *figure : block->findChildren<QPushButton *>()) {
        const QLabel *amount = figure->findChild<QLabel *>(QStringLiteral("amount"));
        if (!figure->objectName().startsWith(QLatin1String("account-")) || !amount)
            continue;
        ++figures;
        const bool entries = figure->objectName() == QLatin1String("account-openingEntry");
        SCOPED_TRACE(figure->objectName().toStdString());
        EXPECT_EQ(amount->foregroundRole(),
                  entries ? QPalette::PlaceholderText : QPalette::WindowText);
        if (entries) {
            EXPECT_EQ(amount->palette().color(amount->foregroundRole()),
                      amount->palette().color(QPalette::PlaceholderText));
        }
    }
    EXPECT_EQ(figures, 5);
    EXPECT_NE(block->findChild<QPushButton *>(QStringLiteral("account-openingEntry")), nullptr);
}

TEST(ReportLayoutsTest, AFiguresChevronFollowsTheTextSize)
{
    useApplicationStartup();
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot company = layoutBook();
    OfflineStore store(company);
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor, 2.0 }) {
        SCOPED_TRACE(scale);
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        AccountsReportView sheet(*store, AccountReportRoute{ company.company.id, "cash", "IDR" },
                                 false, nullptr);
        sheet.show();
        GalleryRenderer::settleLayouts();
        const QPushButton *row = sheet.figureButton(QStringLiteral("inflow"));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->isEnabled());
        const auto *chevron = row->findChild<QLabel *>(QStringLiteral("chevron"));
        ASSERT_NE(chevron, nullptr);
        const QPixmap pixmap = chevron->pixmap();
        const int side
            = int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption2)));
        EXPECT_EQ(int(std::lround(pixmap.width() / pixmap.devicePixelRatio())), side);
        EXPECT_EQ(chevron->width(), side);
    }
}

TEST(ReportLayoutsTest, TheBasisOpensSixPointsUnderItsTitle)
{
    useApplicationStartup();
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot company = layoutBook();
    OfflineStore store(company);
    AccountsReportView sheet(*store, AccountReportRoute{ company.company.id, "cash", "IDR" }, false,
                             nullptr);
    sheet.show();
    GalleryRenderer::settleLayouts();
    auto *toggle = sheet.findChild<QToolButton *>(QStringLiteral("basisToggle"));
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    GalleryRenderer::settleLayouts();
    toggle = sheet.findChild<QToolButton *>(QStringLiteral("basisToggle"));
    ASSERT_NE(toggle, nullptr);
    const auto *lines = sheet.findChild<QWidget *>(QStringLiteral("basisLines"));
    ASSERT_NE(lines, nullptr);
    const QPoint linesTop = lines->mapTo(&sheet, QPoint(0, 0));
    const QPoint toggleBottom = toggle->mapTo(&sheet, QPoint(0, toggle->height()));
    EXPECT_EQ(linesTop.y() - toggleBottom.y(), 6);
    QList<const QLabel *> texts;
    for (const QLabel *label : lines->findChildren<QLabel *>()) {
        if (label->isVisibleTo(lines))
            texts.append(label);
    }
    ASSERT_GE(texts.size(), 3);
    std::sort(texts.begin(), texts.end(),
              [](const QLabel *a, const QLabel *b) { return a->y() < b->y(); });
    for (qsizetype i = 1; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->y() - texts[i - 1]->geometry().bottom() - 1, 8);
}

TEST(ReportLayoutsTest, ANarrowAccountSheetStacksItsPeriodPairSixPointsApart)
{
    useApplicationStartup();
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot company = layoutBook();
    OfflineStore store(company);
    QWidget window;
    window.resize(240, 900);
    AccountsReportView sheet(*store, AccountReportRoute{ company.company.id, "cash", "IDR" }, false,
                             &window);
    sheet.show();
    GalleryRenderer::settleLayouts();
    auto *toolbar = sheet.findChild<LedgerPeriodToolbar *>(QStringLiteral("periodToolbar"));
    ASSERT_NE(toolbar, nullptr);
    const QRect picker = within(&sheet, toolbar->kindPicker());
    const QRect navigator = within(&sheet, toolbar->navigator());
    // Too narrow for the pair side by side: the navigator stands under the picker.
    ASSERT_GE(navigator.top(), picker.bottom());
    EXPECT_EQ(navigator.top() - picker.bottom() - 1, 6);
}
