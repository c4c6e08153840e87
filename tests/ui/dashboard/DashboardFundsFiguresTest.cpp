// A funds card's texts wrap rather than be cut, at every text size from the standard to 1.8
// times and with the largest amounts the money rules allow: an amount wraps between its figures,
// never inside one, and a figure wider than its line stands smaller, whole, on it.
#include "dashboard/CurrencyFundsData.h"
#include "dashboard/DashboardFundsView.h"
#include "money/Money.h"
#include "support/FinanceTesting.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

// June 2025 in CNY, IDR and VND: an ordinary CNY income and the largest amounts in the others.
QList<CurrencyFundsSummary> rowsWith(qint64 largest)
{
    const LedgerSnapshot book
        = ownerBook({ cashAccount("a", { "CNY", "IDR", "VND" }) },
                    { entry("t1", "income", "2025-06-02", "a", 2'028'000),
                      entry("t2", "income", "2025-06-03", "a", largest, "IDR"),
                      entry("t3", "expense", "2025-06-04", "a", -(largest / 3), "IDR"),
                      entry("t4", "income", "2025-06-03", "a", largest, "VND"),
                      entry("t5", "expense", "2025-06-04", "a", -(largest / 7), "VND") });
    const CurrencyFundsData funds(book, periodOf(LedgerPeriodKind::month, "2025-06-10"),
                                  noonOf("2025-06-15"));
    return funds.rows;
}

// Every text of the card that is cut, split inside a figure or past the card's edge.
QStringList faultsIn(const CurrencyReportCard *card)
{
    QStringList faults;
    for (const QLabel *label : card->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(card) || label->text().isEmpty())
            continue;
        const QString text = label->text();
        const QRect at(label->mapTo(card, QPoint(0, 0)), label->size());
        if (at.right() >= card->width())
            faults.append(QStringLiteral("past the edge: ") + text);
        if (label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                              : label->width() < label->sizeHint().width())
            faults.append(QStringLiteral("cut: ") + text);
        if (!text.contains(QRegularExpression(QStringLiteral("\\d"))))
            continue;
        // A figure is a run without blanks: it must stand whole on a line of the label.
        const QFontMetricsF metrics(label->font());
        for (const QString &figure : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(figure) > label->contentsRect().width() + 0.5)
                faults.append(QStringLiteral("figure split: ") + text);
        }
    }
    return faults;
}

} // namespace

TEST(DashboardFundsFiguresTest, TheLargestFiguresStandWholeAtEveryTextSizeAndWidth)
{
    useApplicationStartup();
    for (const qint64 largest : { Money::maximumMinor, qint64(400'987'654'323) }) {
        const QList<CurrencyFundsSummary> rows = rowsWith(largest);
        for (const double scale : { 1.0, 1.15, 1.35, 1.5, 1.65, 1.8 }) {
            const ScopedTextSize size(int(std::lround(13 * scale)));
            for (const char *locale : { "en-US", "id-ID" }) {
                for (const int width : { 280, 804, 1000 }) {
                    SCOPED_TRACE(std::to_string(largest) + " at " + std::to_string(scale) + " "
                                 + locale + " " + std::to_string(width));
                    DashboardFundsView view;
                    view.setData(rows, {}, QString::fromLatin1(locale));
                    view.resize(width, 2000);
                    view.show();
                    QCoreApplication::processEvents();
                    ASSERT_EQ(view.cards().size(), 3);
                    for (const CurrencyReportCard *card : view.cards()) {
                        const QStringList faults = faultsIn(card);
                        EXPECT_TRUE(faults.isEmpty())
                            << faults.join(QLatin1String(" | ")).toStdString();
                    }
                }
            }
        }
    }
}
