/*
 * Lists the sub-periods of a report as buttons, either as a table with columns or as stacked
 * blocks, and emits the row that is clicked. fill() builds all the content from the stored rows in
 * the form that suits the current width, and resizeEvent() calls it again only when that form
 * changes. Both ask the same rule with the same measured widths, so they agree on the form, and
 * m_wide remembers which one is on screen.
 */
#include "reports/FinancialPeriodTable.h"

#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "reports/ReportsPageModel.h"
#include "shared/ReportCopy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

using LedgerTextSize::TextStyle;

namespace {

// A width of 0 leaves the label its natural size; a positive one fixes it, which is what lines up
// the table's columns. The label lets mouse events through so that clicks reach the row's button.
QLabel *periodTableText(const QString &text, TextStyle style, bool secondary, int width,
                        Qt::Alignment alignment)
{
    QLabel *label = ledgerLabel(style, secondary, false);
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (width > 0)
        label->setFixedWidth(width);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// The first fill runs with m_width still 0; the first resize brings the real width and refills if
// that changes the form.
FinancialPeriodTable::FinancialPeriodTable(QList<FinancialPeriodRow> rows, QString currency,
                                           QString locale, QSet<QString> operatingIDs,
                                           QWidget *parent)
    : QWidget(parent), m_rows(std::move(rows)), m_currency(std::move(currency)),
      m_locale(std::move(locale)), m_operatingIDs(std::move(operatingIDs)),
      m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    fill();
}

double FinancialPeriodTable::textSize() const
{
    // The columns are measured at 13 points grown with the text size, a little above the
    // subheadline their texts are drawn in: a text is never measured smaller than it stands, so
    // none is cut at its column's edge.
    return LedgerTextSize::scaled(kMeasuredPoints);
}

// Only a missing amount becomes a dash; a zero is present and is formatted as money.
QString FinancialPeriodTable::amountText(std::optional<qint64> amount) const
{
    return amount ? Money::format(*amount, m_currency, m_locale) : QStringLiteral("\u2014");
}

// One width serves all three amount columns: the widest amount or heading, but at least 90. If the
// widest text measures 74 the result is 90; at 112.3 it is 112.3, which fill() rounds up to 113.
double FinancialPeriodTable::amountWidth() const
{
    double widest = 90;
    auto measure = [&](const QString &text) {
        widest = std::max(widest, LedgerTextMetrics::width(text, textSize()));
    };
    for (const FinancialPeriodRow &row : m_rows) {
        measure(amountText(row.totals.netReceipts));
        measure(amountText(row.totals.expense));
        measure(amountText(row.totals.net));
    }
    // The headings are measured too, since in some languages a word can be wider than the amounts
    // below it.
    for (const char *key : { "income", "expense", "net" })
        measure(ReportCopy::text(QString::fromLatin1(key), m_locale));
    return widest;
}

double FinancialPeriodTable::dateWidth() const
{
    double widest = 0;
    for (const FinancialPeriodRow &row : m_rows) {
        widest = std::max(
            widest,
            LedgerTextMetrics::width(
                LedgerDatePresentation::range(row.startDate, row.endDate, m_locale), textSize()));
    }
    widest = std::max(
        widest,
        LedgerTextMetrics::width(ReportCopy::text(QStringLiteral("date"), m_locale), textSize()));
    // The 4 is added before the minimum is applied: a widest text of 88 gives 92, while one of 80
    // gives 90 rather than 94.
    return std::max(90.0, widest + 4);
}

// Resizing within the same form leaves the widgets alone. The width is stored before the
// comparison because fill() reads it again.
void FinancialPeriodTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_width = event->size().width();
    const bool wide = ReportsPage::periodTableWide(amountWidth(), dateWidth(), m_width,
                                                   LedgerTextSize::isAccessibilitySize());
    if (wide != m_wide)
        fill();
}

void FinancialPeriodTable::fill()
{
    // takeAt() hands over ownership of the item, so it is deleted here. The widget is hidden at
    // once, as deleteLater() removes it only when control returns to the event loop and it would
    // otherwise show among the new rows.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Decided before anything is built, because the header and each row branch on it.
    m_wide = ReportsPage::periodTableWide(amountWidth(), dateWidth(), m_width,
                                          LedgerTextSize::isAccessibilitySize());
    // Rounded up, so a fraction of a pixel never makes a column narrower than its text.
    const int amount = static_cast<int>(std::ceil(amountWidth()));
    const int date = static_cast<int>(std::ceil(dateWidth()));
    auto word = [&](const char *key) {
        return ReportCopy::text(QString::fromLatin1(key), m_locale);
    };
    if (m_wide) {
        auto *header = new QWidget;
        auto *line = new QHBoxLayout(header);
        line->setContentsMargins(0, 0, 0, 10);
        line->setSpacing(12);
        line->addWidget(
            periodTableText(word("date"), TextStyle::caption, true, date, Qt::AlignLeft));
        // The order of these headings must match the order of the figures in the rows below.
        for (const char *key : { "income", "expense", "net" })
            line->addWidget(
                periodTableText(word(key), TextStyle::caption, true, amount, Qt::AlignRight));
        // The stretch takes the spare width at the right end. Header and rows share column widths
        // and spacing, so their columns stay aligned.
        line->addStretch(1);
        m_column->addWidget(header);
        m_column->addWidget(ledgerDivider());
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const FinancialPeriodRow &row = m_rows[i];
        const QString range = LedgerDatePresentation::range(row.startDate, row.endDate, m_locale);
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("period-") + row.id);
        button->setFlat(true);
        button->setMinimumHeight(44);
        button->setAccessibleName(range);
        if (m_wide) {
            auto *line = new QHBoxLayout(button);
            line->setContentsMargins(0, 2, 0, 2);
            line->setSpacing(12);
            line->addWidget(
                periodTableText(range, TextStyle::subheadline, false, date, Qt::AlignLeft));
            for (const std::optional<qint64> &figure :
                 { row.totals.netReceipts, row.totals.expense, row.totals.net })
                line->addWidget(periodTableText(amountText(figure), TextStyle::subheadline, false,
                                                amount, Qt::AlignRight));
            line->addStretch(1);
        } else {
            auto *column = new QVBoxLayout(button);
            column->setContentsMargins(0, 10, 0, 10);
            column->setSpacing(6);
            auto *top = new QHBoxLayout;
            QLabel *title = periodTableText(range, TextStyle::subheadline, false, 0, Qt::AlignLeft);
            title->setFont(ledgerFont(TextStyle::subheadline, QFont::Medium));
            top->addWidget(title, 1);
            // Counts only records found in both sets: with records a, b, c in the row and a, c, d
            // operating, the count is 2.
            const qsizetype count = (row.transactionIDs & m_operatingIDs).size();
            // A sub-period still to come shows the word for that in place of a count.
            top->addWidget(periodTableText(row.isFuture ? word("future")
                                                        : word("count") + QLatin1Char(' ')
                                                   + QString::number(count),
                                           TextStyle::caption, true, 0, Qt::AlignRight));
            column->addLayout(top);
            const struct
            {
                const char *key;
                std::optional<qint64> figure;
            } figures[] = { { "income", row.totals.netReceipts },
                            { "expense", row.totals.expense },
                            { "net", row.totals.net } };
            for (const auto &figure : figures) {
                auto *pair = new LedgerAdaptivePair(
                    periodTableText(word(figure.key), TextStyle::subheadline, true, 0,
                                    Qt::AlignLeft),
                    periodTableText(amountText(figure.figure), TextStyle::subheadline, false, 0,
                                    Qt::AlignRight),
                    12, 6);
                pair->setAttribute(Qt::WA_TransparentForMouseEvents);
                column->addWidget(pair);
            }
            // A push button's own size hint ignores the layout inside it, so the block's height is
            // set from the column. This must follow the last pair, or the height would miss lines.
            button->setMinimumHeight(column->sizeHint().height());
        }
        // A net of zero still opens; only a missing net or a future sub-period disables the row.
        button->setEnabled(!row.isFuture && row.totals.net.has_value());
        // The row is captured by value, so the handler does not depend on the loop's reference.
        connect(button, &QPushButton::clicked, this, [this, row] { emit rowOpened(row); });
        m_column->addWidget(button);
        if (i + 1 < m_rows.size())
            m_column->addWidget(ledgerDivider());
    }
}
