/*
 * Builds one allocation as a wide button out of ordinary labels and layouts. The constructor works
 * out the texts and fills a content widget with them; that widget and everything in it let mouse
 * events through, so the button alone reacts. Since no layout of the button holds the content, the
 * size methods ask it for its measures and keep a floor of 52 points, and `resizeEvent` stretches
 * it over the button. `paintEvent` adds a wash behind the labels for hover and focus.
 */
#include "dividends/DividendBatchReportRow.h"

#include "capital/CapitalComponents.h"
#include "capital/CapitalCopy.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel *symbolLabel(const QString &symbol, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(SymbolIcon::pixmap(symbol, QSize(size, size),
                                        LedgerTheme::muted(LedgerTheme::currentScheme()),
                                        parent->devicePixelRatioF()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Caption and amount are both aligned right, so they share the column's trailing edge whatever
// their lengths.
QWidget *reportAmountColumn(const QString &title, const QString &value, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel *caption = CapitalTextStyle::label(title, CapitalTextStyle::Role::caption, true, column);
    caption->setAlignment(Qt::AlignRight);
    auto *amount = new CapitalAmount(value, false, column);
    amount->setAlignment(Qt::AlignRight);
    layout->addWidget(caption);
    layout->addWidget(amount);
    return column;
}

} // namespace

DividendBatchReportRow::DividendBatchReportRow(const DividendBatch &batch,
                                               const DividendState &book, const QString &locale,
                                               QWidget *parent)
    : QAbstractButton(parent), m_batchID(batch.id),
      m_texts(DividendBatchReport::texts(batch, book, locale)), m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("dividendBatchRow"));
    setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, so without this name assistive tools would have nothing
    // to read out.
    setAccessibleName(m_texts.period + QStringLiteral(" · ") + m_texts.state);

    auto *leading = new QWidget(m_content);
    auto *leadingRow = new QHBoxLayout(leading);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    leadingRow->setSpacing(12);
    leadingRow->addWidget(symbolLabel(QStringLiteral("chart.pie"), 15, leading), 0,
                          Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(CapitalTextStyle::label(m_texts.period, CapitalTextStyle::Role::subheadline,
                                             false, leading));
    texts->addWidget(
        CapitalTextStyle::label(m_texts.state, CapitalTextStyle::Role::caption, true, leading));
    // Only the texts stretch; the symbol keeps its size in front of them.
    leadingRow->addLayout(texts, 1);

    auto *trailing = new QWidget(m_content);
    auto *trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(8);
    auto *columns = new LedgerAdaptiveColumns(16, trailing);
    columns->addWidget(reportAmountColumn(CapitalCopy::text(QStringLiteral("entitlement"), locale),
                                          m_texts.entitlement, columns));
    columns->addWidget(reportAmountColumn(CapitalCopy::text(QStringLiteral("settled"), locale),
                                          m_texts.settled, columns));
    columns->addWidget(reportAmountColumn(CapitalCopy::text(QStringLiteral("unpaid"), locale),
                                          m_texts.payable, columns));
    trailingRow->addWidget(columns, 1);
    trailingRow->addWidget(symbolLabel(QStringLiteral("chevron.right"), 10, trailing), 0,
                           Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(new LedgerAdaptivePair(leading, trailing, 12, 6, m_content));
    // Taps anywhere in the row, gaps included, reach the button.
    for (QWidget *child : m_content->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // findChildren leaves out the widget it is called on, so the content needs the attribute set
    // separately. Both steps come last, when every child exists; one added later would catch
    // clicks itself.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize DividendBatchReportRow::sizeHint() const
{
    const QSize hint = m_content->sizeHint();
    // A content hint of 40 points becomes 52, one of 71 stays 71.
    return QSize(hint.width(), std::max(52, hint.height()));
}

QSize DividendBatchReportRow::minimumSizeHint() const
{
    // The height is the floor alone; what wrapped texts need on top comes from `heightForWidth`.
    return QSize(m_content->minimumSizeHint().width(), 52);
}

int DividendBatchReportRow::heightForWidth(int width) const
{
    // A widget without height for width would answer -1, hence the fallback on the plain hint.
    const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                                      : m_content->sizeHint().height();
    return std::max(52, height);
}

void DividendBatchReportRow::paintEvent(QPaintEvent *)
{
    // Child widgets are painted after their parent, so the wash lies beneath the labels; a row
    // neither hovered nor focused draws nothing here.
    if (!underMouse() && !hasFocus())
        return;
    QPainter painter(this);
    QColor wash = LedgerTheme::accent(LedgerTheme::scheme(palette()));
    wash.setAlphaF(0.06);
    painter.fillRect(rect(), wash);
}

void DividendBatchReportRow::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_content->setGeometry(rect());
}
