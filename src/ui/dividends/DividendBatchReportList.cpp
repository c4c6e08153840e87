/*
 * Turns allocations into rows of ready texts, measures and paints them, and reports which one the
 * user opens. `setRows` replaces the model's entries and then fits the list's height; painting,
 * row heights, `rowFrames` and the check for cut texts all place an entry through the static
 * `frames`, so they agree as long as they are given the same width. That also needs
 * `batchRowMeasure` to stay in step with how `paint` draws, which is why fonts and rounded widths
 * come from shared helpers. Clicks and keys both read the allocation's id from Qt::UserRole and
 * emit `batchOpened`.
 */
#include "dividends/DividendBatchReportList.h"

#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {

// Measuring and painting both take their fonts from here: a text drawn in another font than it was
// measured in would no longer match its frame.
QFont batchRowFont(DividendBatchRowGeometry::TextRole role)
{
    using Role = DividendBatchRowGeometry::TextRole;
    switch (role) {
    case Role::title:
        return CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium);
    case Role::caption:
        return CapitalTextStyle::font(CapitalTextStyle::Role::caption);
    case Role::amount:
        break;
    }
    return CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium);
}

// The whole points a wrapping text of the row is laid out in, within a frame `width` wide: a
// frame as wide as a text's own rounded-up width holds it on one line.
int wrappedWidth(double width)
{
    // A frame 120.4 wide gives 121; cut down to 120, a text that just fits could break onto a line
    // its frame has no height for.
    return int(std::ceil(width));
}

// The callback the geometry measures with: no width asks for the natural size, a width for the
// wrapped one. Sizes of amounts are rounded up to whole points, so that a frame made from them
// does not fall short by a fraction of a point.
QSizeF batchRowMeasure(const QString &text, DividendBatchRowGeometry::TextRole role,
                       std::optional<double> width)
{
    const QFont font = batchRowFont(role);
    if (role != DividendBatchRowGeometry::TextRole::amount) {
        // A period and the captions wrap as every wrapping text does, inside a word that is
        // wider than the line too: a period is free text. Laid out in whole points, as drawn.
        const QSize lines
            = LedgerWrappedText::Lines(text, font,
                                       width ? wrappedWidth(*width) : LedgerWrappedText::kUnbounded)
                  .size();
        return { double(lines.width()), double(lines.height()) };
    }
    const QFontMetricsF metrics(font);
    if (!width)
        return { std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height()) };
    // An amount wraps between words only; a figure wider than the room keeps its own width.
    const QRectF box
        = metrics.boundingRect(QRectF(0, 0, std::max(*width, 1.0), 1e6), Qt::TextWordWrap, text);
    return { std::ceil(box.width()), std::ceil(box.height()) };
}

} // namespace

// ---- model ------------------------------------------------------------------------------

void DividendBatchReportModel::setRows(const DividendBookIndex &index,
                                       const QList<const DividendBatch *> &batches,
                                       const QString &locale)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(batches.size());
    // Looked up once and copied into each entry. Their order must match the amounts below:
    // entitlement, settled, payable, so the caption at 2 names the payable amount.
    const std::array<QString, 3> captions{ CapitalCopy::text(QStringLiteral("entitlement"), locale),
                                           CapitalCopy::text(QStringLiteral("settled"), locale),
                                           CapitalCopy::text(QStringLiteral("unpaid"), locale) };
    for (const DividendBatch *batch : batches) {
        // Only strings go into the entry, so the model does not hold on to the batch or the index
        // after this call. The pointers must not be null.
        const DividendBatchReport::Texts t = DividendBatchReport::texts(*batch, index, locale);
        m_rows.append({ batch->id,
                        { t.period, t.state, captions, { t.entitlement, t.settled, t.payable } } });
    }
    endResetModel();
}

QVariant DividendBatchReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const DividendBatchReportEntry &e = m_rows.at(index.row());
    if (role == Qt::UserRole)
        return e.batchID;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        QString text = e.texts.period + QStringLiteral(" · ") + e.texts.state;
        for (int i = 0; i < 3; ++i)
            text += QStringLiteral(", ") + e.texts.captions[i] + u' ' + e.texts.amounts[i];
        return text;
    }
    return {};
}

// ---- delegate ---------------------------------------------------------------------------

DividendBatchRowGeometry::Frames
DividendBatchReportDelegate::frames(const DividendBatchReportEntry &entry, int width)
{
    return DividendBatchRowGeometry::place(entry.texts, batchRowMeasure, width);
}

QStringList DividendBatchReportDelegate::cutTexts(const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    // An invalid index has a null model and ends here too; so does one from a proxy, as the
    // entries are reached through the concrete model class.
    const auto *model = qobject_cast<const DividendBatchReportModel *>(index.model());
    if (!model)
        return {};
    const DividendBatchReportEntry &entry = model->entry(index.row());
    const DividendBatchRowGeometry::Frames f = frames(entry, option.rect.width());
    using Role = DividendBatchRowGeometry::TextRole;
    QStringList cut;
    // Every text the row draws, each in its frame as `paint` draws it.
    const auto check = [&cut](const QString &text, Role role, const QRectF &frame) {
        // The text is measured again at its frame's width and compared with the frame rounded up.
        // An amount of 95 points without a break, in a frame 80.3 wide, exceeds 81 and is
        // reported; a text needing 81 is not.
        const QSizeF needed = batchRowMeasure(text, role, frame.width());
        if (needed.width() > std::ceil(frame.width())
            || needed.height() > std::ceil(frame.height()))
            cut.append(text);
    };
    check(entry.texts.period, Role::title, f.period);
    check(entry.texts.state, Role::caption, f.state);
    for (int i = 0; i < 3; ++i) {
        check(entry.texts.captions[i], Role::caption, f.captions[i]);
        check(entry.texts.amounts[i], Role::amount, f.amounts[i]);
    }
    return cut;
}

void DividendBatchReportDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DividendBatchReportModel *>(index.model());
    if (!model)
        return;
    using Role = DividendBatchRowGeometry::TextRole;
    const DividendBatchReportEntry &entry = model->entry(index.row());
    const DividendBatchRowGeometry::Frames f = frames(entry, option.rect.width());
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const QPointF origin = option.rect.topLeft();
    const qreal ratio = painter->device()->devicePixelRatioF();

    // The view uses the same painter for its other rows, so font, pen and render hints are put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Keyboard focus wins over hover: a row with both gets the stronger wash of 0.1, a row only
    // under the mouse 0.06.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor wash = LedgerTheme::accent(scheme);
        wash.setAlphaF(option.state & QStyle::State_HasFocus ? 0.1 : 0.06);
        painter->fillRect(option.rect, wash);
    }
    const QColor muted = LedgerTheme::muted(scheme);
    const auto symbol = [&](const char *name, const QRectF &frame) {
        const QSize size(int(frame.width()), int(frame.height()));
        painter->drawPixmap(frame.translated(origin).topLeft(),
                            SymbolIcon::pixmap(QString::fromLatin1(name), size, muted, ratio));
    };
    // Amounts are drawn with the same word-wrap flag they were measured with, the other texts
    // through LedgerWrappedText in the same whole-point width. Changing one side alone would break
    // lines differently from the measured frame.
    const auto text = [&](const QString &value, Role role, const QRectF &frame, QColor colour,
                          Qt::Alignment alignment) {
        painter->setFont(batchRowFont(role));
        painter->setPen(colour);
        if (role == Role::amount)
            painter->drawText(frame.translated(origin), alignment | Qt::AlignTop | Qt::TextWordWrap,
                              value);
        else
            LedgerWrappedText::draw(painter,
                                    QRectF(frame.translated(origin).topLeft(),
                                           QSizeF(wrappedWidth(frame.width()), frame.height())),
                                    value, batchRowFont(role), alignment | Qt::AlignTop);
    };
    symbol("chart.pie", f.symbol);
    text(entry.texts.period, Role::title, f.period, LedgerTheme::ink(scheme), Qt::AlignLeft);
    text(entry.texts.state, Role::caption, f.state, muted, Qt::AlignLeft);
    // Side by side with their amounts the captions lead; in columns they stand over them.
    const Qt::Alignment captionAlignment
        = f.arrangement == DividendBatchRowGeometry::Arrangement::stacked ? Qt::AlignLeft
                                                                          : Qt::AlignRight;
    for (int i = 0; i < 3; ++i) {
        text(entry.texts.captions[i], Role::caption, f.captions[i], muted, captionAlignment);
        text(entry.texts.amounts[i], Role::amount, f.amounts[i], LedgerTheme::ink(scheme),
             Qt::AlignRight);
    }
    symbol("chevron.right", f.chevron);
    if (index.row() + 1 < model->rowCount()) {
        // QRect's bottom lies inside the rectangle: a row at 100, 52 high, gets its rule at 151,
        // on its own last line of pixels. Without antialiasing the rule stays sharp.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter->restore();
}

QSize DividendBatchReportDelegate::sizeHint(const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DividendBatchReportModel *>(index.model());
    if (!model)
        return {};
    // The height is right for this width only. `paint` lays the row out in the width of
    // option.rect, so the two have to agree or wrapped lines would not fit.
    const int width = DividendRowList::rowWidth(option);
    return QSize(width, int(std::ceil(frames(model->entry(index.row()), width).height)));
}

// ---- list -------------------------------------------------------------------------------

DividendBatchReportList::DividendBatchReportList(QWidget *parent)
    : DividendRowList(240, parent), m_model(new DividendBatchReportModel(this))
{
    setObjectName(QStringLiteral("dividendBatchList"));
    setModel(m_model);
    setItemDelegate(new DividendBatchReportDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
    // Hover is drawn by the delegate from the State_MouseOver flag, so mouse moves have to reach
    // the view without a button held down.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        emit batchOpened(index.data(Qt::UserRole).toString());
    });
}

void DividendBatchReportList::setRows(const DividendBookIndex &index,
                                      const QList<const DividendBatch *> &batches,
                                      const QString &locale)
{
    m_model->setRows(index, batches, locale);
    fitHeight();
}

DividendBatchRowGeometry::Frames DividendBatchReportList::rowFrames(int row) const
{
    return DividendBatchReportDelegate::frames(m_model->entry(row), viewport()->width());
}

void DividendBatchReportList::focusInEvent(QFocusEvent *event)
{
    // The base class goes first, so the check below sees a current index it may have set.
    QListView::focusInEvent(event);
    // Reached by Tab, the list marks a row at once, so Return has something to open.
    if (!currentIndex().isValid() && m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0));
    viewport()->update();
}

void DividendBatchReportList::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Space;
    // The event stops here, so QListView does not also act on Return or Space. With no current row
    // these keys go on to the base class like others.
    if (opens && current.isValid()) {
        emit batchOpened(current.data(Qt::UserRole).toString());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
