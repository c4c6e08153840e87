#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerDivider.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The category ranking: one side (expenses or income) at a time, each category's amount, share
// and change, every row opening its records.

using ReportSection::TextStyle;

namespace {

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
    auto *label = new QWidget;
    auto *line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("categorySymbol"));
    icon->setPixmap(SymbolIcon::pixmap(symbol, QSize(16, 16), LedgerTheme::ink(scheme),
                                       label->devicePixelRatioF()));
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(ReportSection::text(name, TextStyle::subheadline, false, QFont::Medium), 1);
    return label;
}

} // namespace

QWidget *FinancialReportsView::categoryReport(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    const bool income = m_browsing.categoryKind == QLatin1String("income");
    const QList<FinancialCategoryRow> &rows
        = income ? report.incomeCategories : report.expenseCategories;
    const QColor sideColor = LedgerTheme::transaction(
        income ? QStringLiteral("income") : QStringLiteral("expense"),
        LedgerTheme::scheme(palette()), companyTransactionColors(m_store.snapshot()));
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(12, &column);
    column->addWidget(categorySides(income));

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
    auto *sides = new QWidget;
    sides->setObjectName(QStringLiteral("categorySide"));
    sides->setMaximumWidth(320);
    auto *sideLine = edgeRow(sides, 0);
    for (const char *side : { "expense", "income" }) {
        const QString key = QString::fromLatin1(side);
        auto *segment = new LedgerSectionTab(word(key));
        segment->setObjectName(QStringLiteral("side-") + key);
        segment->setCheckable(true);
        segment->setChecked(income == (key == QLatin1String("income")));
        connect(segment, &QAbstractButton::clicked, this, [this, key] {
            ReportBrowseState browsing = m_browsing;
            browsing.categoryKind = key;
            writeBrowsing(browsing);
        });
        sideLine->addWidget(segment, 1);
    }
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
    if (row.sharePercent)
        inner->addWidget(categoryShareBar(*row.sharePercent, sideColor));
    for (QWidget *part : button->findChildren<QWidget *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setMinimumHeight(inner->sizeHint().height());
    button->setEnabled(row.amount.has_value());
    connect(button, &QPushButton::clicked, this,
            [this, name, ids = row.transactionIDs, dateLabel, flow] {
                open(name, ids, dateLabel, flow);
            });
    return button;
}
