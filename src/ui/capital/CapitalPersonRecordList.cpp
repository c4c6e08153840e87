#include "capital/CapitalPersonRecordList.h"

#include "foundation/AdaptiveGeometry.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "shared/CapitalComponents.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using CapitalTextStyle::Role;

constexpr int kPadding = 12; // above and below a row's content
constexpr int kLeastRowHeight = 48;
constexpr int kPairSpacing = 8;
constexpr int kPairStackSpacing = 6;
constexpr int kLineSpacing = 5; // between the date and amount and the kind line
constexpr int kKindSpacing = 6;
constexpr int kSymbolPoints = 13;
constexpr int kChevronPoints = 10;
constexpr qreal kRingRadius = 6;
// Boxes are measured with the fonts a text falls back to, but a glyph may still reach past its
// box: it is drawn whole, never clipped to it.
constexpr int kDrawWhole = Qt::TextDontClip;

QFont dateFont()
{
    return CapitalTextStyle::font(Role::caption);
}

QFont amountFont()
{
    return CapitalTextStyle::font(Role::subheadline, QFont::Medium);
}

// How wide `text` is at most once each of its digits is drawn as the widest digit of the font:
// in a font whose digits share one advance, exactly as wide as any text of its shape.
int widenedWidth(const QFontMetricsF &metrics, const QString &text)
{
    QChar widest = u'0';
    qreal widestAdvance = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        const qreal advance = metrics.horizontalAdvance(QChar(digit));
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = QChar(digit);
        }
    }
    QString widened = text;
    for (QChar &c : widened) {
        if (c >= u'0' && c <= u'9')
            c = widest;
    }
    return int(
        std::ceil(std::max(metrics.horizontalAdvance(widened), metrics.horizontalAdvance(text))));
}

int viewWidth(const QStyleOptionViewItem &option)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

} // namespace

// ---- model ------------------------------------------------------------------------------

void CapitalPersonRecordModel::setRecords(QList<CapitalContribution> records, const QString &locale)
{
    reset(std::move(records), locale, [&] {
        m_words = CapitalPersonRecords::KindWords::forLocale(locale);
        m_standIns = CapitalPersonRecords::widthStandIns(this->records(), locale);
    });
}

CapitalPersonRecords::RowTexts
CapitalPersonRecordModel::makeRow(const CapitalContribution &record) const
{
    return CapitalPersonRecords::texts(record, m_words, locale());
}

// ---- delegate ---------------------------------------------------------------------------

CapitalPersonRecordDelegate::CapitalPersonRecordDelegate(const LedgerStore &store,
                                                         const CapitalPersonRecordModel *model,
                                                         QObject *parent)
    : QStyledItemDelegate(parent), m_store(store), m_model(model)
{
}

CapitalPersonRecordGeometry CapitalPersonRecordDelegate::geometry(int width) const
{
    const double scale = CapitalTextStyle::scale();
    if (m_geometry && m_geometry->width == width && m_measuredGeneration == m_model->generation()
        && m_measuredScale == scale)
        return *m_geometry;

    const QFontMetricsF dates(dateFont());
    const QFontMetricsF amounts(amountFont());
    const CapitalPersonRecords::WidthStandIns &standIns = m_model->standIns();
    int dateWidth = 0;
    for (const QString &text : standIns.dates)
        dateWidth = std::max(dateWidth, widenedWidth(dates, text));
    int amountWidth = 0;
    for (const QString &text : standIns.amounts)
        amountWidth = std::max(amountWidth, widenedWidth(amounts, text));
    // A line is as tall as the fonts its text falls back to make it (Chinese glyphs reach
    // further than the interface font), as a label of that text would be.
    const auto lineHeight = [](const QFont &font, const QStringList &texts) {
        const QFontMetrics metrics(font);
        int height = metrics.height();
        for (const QString &text : texts)
            height = std::max(
                height, metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).height());
        return height;
    };
    const int dateHeight = lineHeight(dateFont(), standIns.dates);
    const int amountHeight = lineHeight(amountFont(), standIns.amounts);

    // The date and the amount as the panel's adaptive pair places them.
    const auto part = [](int natural, int height) -> AdaptiveGeometry::SizeQuery {
        return [natural, height](std::optional<double> offered) {
            return QSizeF(offered ? std::min<double>(natural, *offered) : natural, height);
        };
    };
    const QList<AdaptiveGeometry::SizeQuery> parts{ part(dateWidth, dateHeight),
                                                    part(amountWidth, amountHeight) };
    const AdaptiveGeometry::LineLayout pair{ kPairSpacing, kPairStackSpacing,
                                             AdaptiveGeometry::Arrangement::pair };
    const AdaptiveGeometry::LineMeasurement measured = pair.measure(parts, width);
    const QList<QRectF> frames = pair.place(parts, QRectF(0, 0, width, 0));
    const int pairHeight = int(std::ceil(pair.size(parts, width).height()));

    // The kind line: symbol, the kind (wrapping when it must), chevron; as tall as the tallest
    // kind any row of the list shows.
    const int symbolSide = int(kSymbolPoints * scale);
    const int chevronSide = int(kChevronPoints * scale);
    const int kindLeft = symbolSide + kKindSpacing;
    const int kindWidth = std::max(1, width - kindLeft - kKindSpacing - chevronSide);
    int kindHeight = 0;
    const QFontMetrics kinds(dateFont());
    for (const QString &kind : m_model->kindWords().all())
        kindHeight = std::max(
            kindHeight,
            kinds.boundingRect(QRect(0, 0, kindWidth, 1 << 20), Qt::TextWordWrap, kind).height());
    const int kindLine = std::max({ symbolSide, kindHeight, chevronSide });

    const int content = pairHeight + kLineSpacing + kindLine;
    CapitalPersonRecordGeometry g;
    g.width = width;
    g.rowHeight = std::max(kLeastRowHeight, content + 2 * kPadding);
    g.sideBySide = measured.horizontal;
    const int top = (g.rowHeight - content) / 2;
    g.date = frames.value(0).translated(0, top).toAlignedRect();
    g.amount = frames.value(1).translated(0, top).toAlignedRect();
    const int line = top + pairHeight + kLineSpacing;
    g.symbol = QRect(0, line + (kindLine - symbolSide) / 2, symbolSide, symbolSide);
    g.kind = QRect(kindLeft, line, kindWidth, kindLine);
    g.chevron
        = QRect(width - chevronSide, line + (kindLine - chevronSide) / 2, chevronSide, chevronSide);

    m_geometry = g;
    m_measuredGeneration = m_model->generation();
    m_measuredScale = scale;
    return g;
}

void CapitalPersonRecordDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (index.row() >= m_model->rowCount())
        return;
    const CapitalPersonRecords::RowTexts &texts = m_model->texts(index.row());
    const CapitalPersonRecordGeometry g = geometry(option.rect.width());
    const QPoint origin = option.rect.topLeft();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const QColor muted = option.palette.color(QPalette::PlaceholderText);
    const qreal ratio = painter->device()->devicePixelRatioF();

    painter->save();
    painter->setFont(dateFont());
    painter->setPen(muted);
    painter->drawText(g.date.translated(origin), Qt::AlignLeft | Qt::AlignTop | kDrawWhole,
                      texts.date);
    painter->setFont(amountFont());
    painter->setPen(entryKindColor(m_store, texts.amountKind(), scheme));
    painter->drawText(g.amount.translated(origin), Qt::AlignRight | Qt::AlignTop | kDrawWhole,
                      texts.amount);
    painter->drawPixmap(g.symbol.translated(origin).topLeft(),
                        SymbolIcon::pixmap(texts.symbol(), g.symbol.size(), muted, ratio));
    painter->setFont(dateFont());
    painter->setPen(muted);
    painter->drawText(g.kind.translated(origin),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | kDrawWhole, texts.kind);
    painter->drawPixmap(
        g.chevron.translated(origin).topLeft(),
        SymbolIcon::pixmap(QStringLiteral("chevron.right"), g.chevron.size(), muted, ratio));
    if (index.row() + 1 < m_model->rowCount()) {
        const int y = origin.y() + g.rowHeight + CapitalPersonRecordGeometry::kDivider / 2;
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.left(), y, option.rect.right(), y);
    }
    // The keyboard's row, ringed as each row was when it was a control of its own.
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter,
                                   QRectF(origin, QSizeF(option.rect.width(), g.rowHeight)),
                                   kRingRadius, option.palette);
    painter->restore();
}

QSize CapitalPersonRecordDelegate::sizeHint(const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    const int width = viewWidth(option);
    return QSize(width, geometry(width).pitch());
}

QStringList CapitalPersonRecordDelegate::cutTexts(const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    const CapitalPersonRecords::RowTexts &texts = m_model->texts(index.row());
    const CapitalPersonRecordGeometry g = geometry(option.rect.width());
    QStringList cut;
    if (QFontMetricsF(dateFont()).horizontalAdvance(texts.date) > g.date.width())
        cut.append(texts.date);
    if (QFontMetricsF(amountFont()).horizontalAdvance(texts.amount) > g.amount.width())
        cut.append(texts.amount);
    const QRect kind = QFontMetrics(dateFont())
                           .boundingRect(QRect(QPoint(), QSize(g.kind.width(), 1 << 20)),
                                         Qt::TextWordWrap, texts.kind);
    if (kind.width() > g.kind.width() || kind.height() > g.kind.height())
        cut.append(texts.kind);
    return cut;
}

CapitalPersonRecordList::CapitalPersonRecordList(const LedgerStore &store, QWidget *parent)
    : CapitalRecordList(parent), m_model(new CapitalPersonRecordModel(this)),
      m_delegate(new CapitalPersonRecordDelegate(store, m_model, this))
{
    setObjectName(QStringLiteral("personRecordList"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
}

void CapitalPersonRecordList::setRecords(QList<CapitalContribution> records, const QString &locale)
{
    resetKeepingCurrent([&] { m_model->setRecords(std::move(records), locale); });
}

int CapitalPersonRecordList::contentHeight(int width) const
{
    return m_delegate->geometry(width).listHeight(m_model->rowCount());
}
