/*
 * Builds the category panel from a finished report: a side picker, then a row for each category of
 * the chosen side with dividers between them, then a hint on shares. The side comes from
 * m_browsing.categoryKind; the picker changes it by handing an edited copy to writeBrowsing,
 * without touching the rows. Each row is one push button whose child widgets let the mouse
 * through, so a click anywhere on it reaches the button. The button then passes its own copies of
 * the name, record ids, date text and flow to open().
 */
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerSegmentedControl.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "reports/FinancialReportFormatting.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportSectionParts.h"
#include "reports/ReportsPageModel.h"
#include "shared/CashCategoryName.h"
#include "shared/DashboardPanel.h"
#include "store/LedgerStore.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The category ranking: one side (expenses or income) at a time, each category's amount, share
// and change, every row opening its records.

using ReportSection::TextStyle;

namespace {

// Expects a percent from 0 to 100. QProgressBar ignores a value outside its range, so 120 would
// leave the bar empty instead of full.
QProgressBar *categoryShareBar(int percent, const QColor &color)
{
    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(percent);
    bar->setTextVisible(false);
    bar->setMaximumHeight(6);
    bar->setAccessibleName(QString());
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bar repeats the share the subtitle already reads out.
    bar->setAccessibleDescription(QString());
    bar->setFocusPolicy(Qt::NoFocus);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Highlight, color);
    bar->setPalette(barPalette);
    return bar;
}

// The category's symbol ("tag" for records without a known category), then its name.
QWidget *categoryLabel(const FinancialCategoryRow &row, const QString &name,
                       const QList<Category> &categories, LedgerTheme::ColorScheme scheme)
{
    QString symbol = QStringLiteral("tag");
    for (const Category &category : categories) {
        if (row.categoryID && category.id == *row.categoryID) {
            symbol = category.symbol;
            break;
        }
    }
    QLabel *title = ReportSection::text(name, TextStyle::subheadline, false, QFont::Medium);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("categorySymbol"));
    // A symbol of the name's own style, size and weight, so it grows with the member's text size.
    const QFont font = title->font();
    // QFont::pixelSize() gives -1 for a font sized in points, while QFontInfo reports the pixels
    // really used.
    const int side = QFontInfo(font).pixelSize();
    icon->setPixmap(SymbolIcon::pixmap(symbol, QSize(side, side), LedgerTheme::ink(scheme),
                                       icon->devicePixelRatioF(), QFont::Weight(font.weight())));
    // Measured by its one-line width, so the amount beside it moves under the name when the
    // name needs the room, instead of squeezing the name onto many lines.
    QWidget *label = ReportSection::pairSide({ icon, title }, Qt::Horizontal, 6);
    // Top alignment keeps the symbol beside the first line when the name wraps. The casts rely on
    // pairSide giving the widget a box layout, and index 1 is the title because it is second in
    // the list above.
    static_cast<QBoxLayout *>(label->layout())->setAlignment(icon, Qt::AlignTop);
    static_cast<QBoxLayout *>(label->layout())->setStretch(1, 1);
    return label;
}

} // namespace

QWidget *FinancialReportsView::categoryReport(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    // Any value other than "income", an empty one included, shows the expenses.
    const bool income = m_browsing.categoryKind == QLatin1String("income");
    const QList<FinancialCategoryRow> &rows
        = income ? report.incomeCategories : report.expenseCategories;
    const QColor sideColor = LedgerTheme::transaction(
        income ? QStringLiteral("income") : QStringLiteral("expense"),
        LedgerTheme::scheme(palette()), companyTransactionColors(m_store.snapshot()));
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(12, &column);
    column->addWidget(categorySides(income));

    // The picker is already in place, so a side without rows still lets the member switch to the
    // other.
    if (rows.isEmpty()) {
        QLabel *none
            = ReportSection::text(word(QStringLiteral("noRows")), TextStyle::subheadline, true);
        none->setContentsMargins(0, 16, 0, 16);
        column->addWidget(none);
    }
    const QString dateLabel = ReportsPage::rangeLabel(report.scope, locale);
    const LedgerFlowDirection flow
        = income ? LedgerFlowDirection::inflow : LedgerFlowDirection::outflow;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        column->addWidget(categoryRow(rows[i], sideColor, dateLabel, flow));
        // Dividers go between rows only: three rows get two, after indexes 0 and 1.
        if (i + 1 < rows.size())
            column->addWidget(ledgerDivider());
    }
    column->addWidget(
        ReportSection::text(word(QStringLiteral("categoryShareHint")), TextStyle::caption, true));
    DashboardPanel *panel = dashboardPanel(box);
    panel->setObjectName(QStringLiteral("categoryReport"));
    return panel;
}

QWidget *FinancialReportsView::categorySides(bool income)
{
    // A segmented picker whose label, the word for categories, is read out but not shown.
    auto *sides = new LedgerSegmentedControl;
    sides->setObjectName(QStringLiteral("categorySide"));
    sides->setAccessibleName(word(QStringLiteral("category")));
    sides->setMaximumWidth(320);
    // The order fixes the meaning of the segment index: 0 is expense and 1 is income, for
    // setCurrentIndex and the click handler alike.
    const QStringList keys{ QStringLiteral("expense"), QStringLiteral("income") };
    for (const QString &key : keys)
        sides->addSegment(word(key))->setObjectName(QStringLiteral("side-") + key);
    sides->setCurrentIndex(income ? 1 : 0);
    // idClicked comes from a click, not from setCurrentIndex, so building the picker does not
    // write the browse state back.
    connect(sides->group(), &QButtonGroup::idClicked, this, [this, keys](int index) {
        ReportBrowseState browsing = m_browsing;
        browsing.categoryKind = keys.value(index);
        writeBrowsing(browsing);
    });
    return sides;
}

QWidget *FinancialReportsView::categoryRow(const FinancialCategoryRow &row, const QColor &sideColor,
                                           const QString &dateLabel, LedgerFlowDirection flow)
{
    const QString locale = m_store.locale();
    const QString name = cashCategoryName(row.categoryID, m_store.snapshot()->categories, locale);
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("category-") + row.id);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // As tall as its lines need at the width it gets: a name on more lines, or an amount under
    // it, makes the row taller.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The button has no text of its own, as its words sit in child labels, so a screen reader
    // needs this name.
    button->setAccessibleName(name + ReportSection::kDot + money(row.amount));
    auto *inner = new QVBoxLayout(button);
    inner->setContentsMargins(4, 8, 4, 8);
    inner->setSpacing(6);
    QLabel *amount
        = ReportSection::text(money(row.amount), TextStyle::subheadline, false, QFont::Medium);
    amount->setWordWrap(false);
    QPalette tinted = amount->palette();
    tinted.setColor(QPalette::WindowText, sideColor);
    amount->setPalette(tinted);
    inner->addWidget(new LedgerAdaptivePair(
        categoryLabel(row, name, m_store.snapshot()->categories, LedgerTheme::scheme(palette())),
        amount, 12, 6));
    inner->addWidget(new LedgerAdaptivePair(
        ReportSection::text(ReportsPage::categorySubtitle(row, locale), TextStyle::caption, true),
        ReportSection::text(
            FinancialReportFormatting::change(row.comparison, m_browsing.currency, locale),
            TextStyle::caption, true),
        12, 6));
    // A row without a share gets no bar, which keeps it apart from a share of 0 with its empty
    // bar.
    if (row.sharePercent)
        inner->addWidget(categoryShareBar(*row.sharePercent, sideColor));
    // findChildren goes down through nested widgets too, but only finds those already added, so
    // this loop follows the last addWidget.
    for (QWidget *part : button->findChildren<QWidget *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button sizes itself by its text and icon, not by a layout placed inside it, so the
    // height is taken from the filled layout.
    button->setMinimumHeight(inner->sizeHint().height());
    button->setEnabled(row.amount.has_value());
    // Captures copies, because row belongs to a report that is gone by the time of a click.
    connect(button, &QPushButton::clicked, this,
            [this, name, ids = row.transactionIDs, dateLabel, flow] {
                open(name, ids, dateLabel, flow);
            });
    return button;
}
