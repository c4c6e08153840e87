/*
 * Shows the records behind a figure in a dialog with two pages, the list and one record's detail.
 * A snapshot change runs refresh, which rebuilds the rows, hands them to the model and then checks
 * the open detail against them, so the model has to be filled before a detail is looked up. The
 * delegate measures and paints straight from the model's rows. Its size, cell and paint code rest
 * on the same font and height helpers, so a change to the row's layout has to be carried through
 * all three.
 */
#include "finance/OverviewRecordsSheet.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "ledger/TransactionDetailView.h"
#include "shared/EntryCopy.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerCategoryIcon.h"
#include "shared/LedgerTypography.h"
#include "shared/OverviewRule.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Style = LedgerTypography::Style;

// The padding stands on both sides of a row and the least height is that of the content alone, so
// a row holding a record is at least 38 + 2 * 7 = 52 high.
constexpr int kRecordPadV = 7;
constexpr int kRecordPadH = 16;
constexpr int kRecordGap = 14;
constexpr int kRecordDay = 74;
constexpr int kRecordLeastDescription = 130;
constexpr int kRecordLineGap = 3;
constexpr int kRecordLeastHeight = 38;

QFont recordDayFont()
{
    return LedgerTypography::font(Style::caption);
}

QFont recordTitleFont()
{
    return LedgerTypography::font(Style::subheadline, QFont::Medium);
}

QFont recordAmountFont()
{
    return LedgerTypography::font(Style::subheadline, QFont::Medium);
}

// The chevron is a symbol in the caption-2 style, growing with the member's text size.
int recordChevronSide()
{
    return int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption2)));
}

QFont recordMarkFont()
{
    return LedgerTypography::font(Style::caption2);
}

// Must add up the same lines and gaps that paint steps through. With a title line of 18, a caption
// of 14 and a mark of 13, a plain record takes 18 + 3 + 14 = 35 and a reversed one 35 + 3 + 13 =
// 51.
int recordDescriptionHeight(const OverviewRecordRow &row)
{
    int height = QFontMetrics(recordTitleFont()).height() + kRecordLineGap
        + QFontMetrics(recordDayFont()).height();
    if (!row.reversedMark.isEmpty())
        height += kRecordLineGap + QFontMetrics(recordMarkFont()).height();
    return height;
}

// Gaps stand only between lines: three lines of 18 take 54 + 2 * 3 = 60. A record without amounts
// still counts as one line, which also keeps the gap term from going negative.
int recordAmountsHeight(const OverviewRecordRow &row)
{
    const qsizetype lines = std::max<qsizetype>(row.amounts.size(), 1);
    return int(lines) * QFontMetrics(recordAmountFont()).height() + int(lines - 1) * kRecordLineGap;
}

// The height of a row depends on its width, so sizeHint measures against the viewport the list
// fills. The option's own rectangle serves only when no item view is attached.
int recordViewWidth(const QStyleOptionViewItem &option)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

} // namespace

void OverviewRecordsModel::setRows(QList<OverviewRecordRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The longest day is found again for each new set of rows, or a long day of an earlier list
    // would keep the column wide. Length is counted in characters, and the first of equally long
    // days stays. This happens inside the reset, so views that lay out afterwards already see the
    // new value.
    m_longestDay.clear();
    for (const OverviewRecordRow &row : std::as_const(m_rows)) {
        if (row.day.size() > m_longestDay.size())
            m_longestDay = row.day;
    }
    endResetModel();
}

// The list is flat: a valid parent is itself a row and has no children.
int OverviewRecordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OverviewRecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const OverviewRecordRow &row = m_rows[index.row()];
    switch (role) {
    // The id is what a click or key press reads back to open the record. The delegate does not use
    // these roles for drawing; it takes the whole row from the model by index.
    case Qt::UserRole:
        return row.id;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // Gives assistive tools the full amounts with their currency, as in "day, title, accounts,
        // CNY +1,234.50". The reversed mark is not part of this text.
        QStringList parts{ row.day, row.title, row.accounts };
        for (const OverviewRecordLine &line : row.amounts)
            parts.append(line.text);
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

OverviewRecordDelegate::OverviewRecordDelegate(const OverviewRecordsModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

int OverviewRecordDelegate::amountsWidth(const OverviewRecordRow &row) const
{
    const QFontMetrics metrics(recordAmountFont());
    int width = 0;
    for (const OverviewRecordLine &line : row.amounts)
        width = std::max(width, metrics.horizontalAdvance(line.text));
    return width;
}

int OverviewRecordDelegate::dayWidth() const
{
    // The column is 74 wide unless the longest day of the list needs more (a full Chinese date
    // does), so no day loses its last characters and the column stays straight.
    return std::max(kRecordDay,
                    QFontMetrics(recordDayFont()).horizontalAdvance(m_model->longestDay()) + 1);
}

// Adds up the fixed parts of the one-line layout and leaves the description at least 130. With a
// day column of 74, amounts of 100 and a chevron of 11, this needs 32 + 74 + 130 + 100 + 11 + 42 =
// 389, so a row 389 wide stays on one line and one of 388 is stacked.
bool OverviewRecordDelegate::isWide(const OverviewRecordRow &row, int width) const
{
    const int needed = 2 * kRecordPadH + dayWidth() + kRecordLeastDescription + amountsWidth(row)
        + recordChevronSide() + 3 * kRecordGap;
    return needed <= width;
}

// Picks the layout with the same isWide test as recordCells, there applied to the drawn
// rectangle's width. The two widths have to agree, or a height measured for one layout would hold
// the other.
QSize OverviewRecordDelegate::sizeHint(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const int width = recordViewWidth(option);
    if (index.row() >= m_model->rows().size())
        return { width, kRecordLeastHeight };
    const OverviewRecordRow &row = m_model->rows()[index.row()];
    // Side by side the taller block decides, while stacked blocks add up with a gap of 8. With a
    // description of 35 and one amount line of 18, the wide row is raised to 38 and ends at 52;
    // the stacked one is 35 + 8 + 18 = 61 and ends at 75.
    const int content = isWide(row, width)
        ? std::max(recordDescriptionHeight(row), recordAmountsHeight(row))
        : recordDescriptionHeight(row) + 8 + recordAmountsHeight(row);
    return { width, std::max(content, kRecordLeastHeight) + 2 * kRecordPadV };
}

// The one source of cell geometry for both paint and cutTexts, so the fit check judges the
// rectangles that are really drawn. QRect::right() is the last pixel inside the rectangle, one
// less than left plus width, which matters when changing the sums below.
OverviewRecordDelegate::RecordCells
OverviewRecordDelegate::recordCells(const OverviewRecordRow &row, const QRect &rect) const
{
    const QRect inner = rect.adjusted(kRecordPadH, kRecordPadV, -kRecordPadH, -kRecordPadV);
    const int descriptionHeight = recordDescriptionHeight(row);
    const int amountsHeight = recordAmountsHeight(row);
    RecordCells cells;
    cells.wide = isWide(row, rect.width());
    if (cells.wide) {
        const int amountsW = amountsWidth(row);
        const int top = inner.top() + (inner.height() - descriptionHeight) / 2;
        cells.day = QRect(inner.left(), top, dayWidth(), descriptionHeight);
        // Works inwards from the right edge. In a row 760 wide starting at 0, inner spans 16 to
        // 743; with a chevron of 11 and amounts of 100 the amounts start at 743 - 11 - 14 - 100 =
        // 618. A day column of 74 ends at 89, so the description starts at 103 and is 618 - 14 -
        // 89 - 14 = 501 wide.
        const int amountsLeft = inner.right() - recordChevronSide() - kRecordGap - amountsW;
        cells.description
            = QRect(cells.day.right() + kRecordGap, top,
                    amountsLeft - kRecordGap - cells.day.right() - kRecordGap, descriptionHeight);
        cells.amounts = QRect(amountsLeft, inner.top() + (inner.height() - amountsHeight) / 2,
                              amountsW, amountsHeight);
    } else {
        // A stacked row uses the width of its own day instead of the shared column, so the titles
        // of stacked rows need not line up. The local name hides the dayWidth method here.
        const int dayWidth = QFontMetrics(recordDayFont()).horizontalAdvance(row.day);
        cells.day = QRect(inner.left(), inner.top(), dayWidth, descriptionHeight);
        cells.description = QRect(cells.day.right() + 12, inner.top(),
                                  inner.right() - cells.day.right() - 12, descriptionHeight);
        // The gap of 8 is the same one sizeHint adds; the two have to change together.
        cells.amounts = QRect(inner.left(), inner.top() + descriptionHeight + 8, inner.width(),
                              amountsHeight);
    }
    return cells;
}

// Reports the texts that would not fit whole in their cells. In the one-line layout the amounts
// cell is as wide as the widest amount, so an amount can be reported only when the row is stacked
// and the amount is wider than the padded row.
QStringList OverviewRecordDelegate::cutTexts(const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    if (index.row() >= m_model->rows().size())
        return {};
    const OverviewRecordRow &row = m_model->rows()[index.row()];
    const RecordCells cells = recordCells(row, option.rect);
    QStringList cut;
    if (QFontMetrics(recordDayFont()).horizontalAdvance(row.day) > cells.day.width())
        cut.append(row.day);
    const QFontMetrics amount(recordAmountFont());
    for (const OverviewRecordLine &line : row.amounts) {
        if (amount.horizontalAdvance(line.text) > cells.amounts.width())
            cut.append(line.text);
    }
    // The title and the accounts end in an ellipsis where they are longer than their line; the
    // reversed mark shows whole.
    if (!row.reversedMark.isEmpty()
        && QFontMetrics(recordMarkFont()).horizontalAdvance(row.reversedMark)
            > cells.description.width())
        cut.append(row.reversedMark);
    return cut;
}

void OverviewRecordDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The row is read directly from the model's list, so an index past its end is skipped before
    // the lookup.
    if (index.row() >= m_model->rows().size())
        return;
    const OverviewRecordRow &row = m_model->rows()[index.row()];
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    painter->save();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
        painter->fillRect(option.rect, LedgerTheme::selected(scheme));

    const RecordCells cells = recordCells(row, option.rect);
    const bool wide = cells.wide;
    const QColor muted = LedgerTheme::muted(scheme);
    const QColor ink = LedgerTheme::ink(scheme);
    const QRect &dayRect = cells.day;
    const QRect &descriptionRect = cells.description;
    const QRect &amountsRect = cells.amounts;
    if (wide) {
        const QRect inner
            = option.rect.adjusted(kRecordPadH, kRecordPadV, -kRecordPadH, -kRecordPadV);
        // The chevron belongs to the one-line layout only, in the space recordCells left free to
        // the right of the amounts. The pixmap is requested at the device's pixel ratio to stay
        // sharp on dense screens.
        const int side = recordChevronSide();
        const QRect chevron(inner.right() - side, inner.center().y() - side / 2, side, side);
        painter->drawPixmap(chevron,
                            SymbolIcon::pixmap(QStringLiteral("chevron.right"), chevron.size(),
                                               LedgerTheme::tertiary(scheme),
                                               painter->device()->devicePixelRatioF()));
    }

    // On one line the day stands in the middle of the row's height; above the amounts it keeps
    // to the top beside the title.
    painter->setFont(recordDayFont());
    painter->setPen(muted);
    const int titleHeight = QFontMetrics(recordTitleFont()).height();
    painter->drawText(dayRect, Qt::AlignLeft | (wide ? Qt::AlignVCenter : Qt::AlignTop), row.day);

    // Title with its icon, then accounts, then the reversed mark.
    const QColor iconColor = LedgerCategoryIcon::color(row.colorKind, false, scheme, m_colors);
    // The offset centres a height of 24 on the title line. It goes negative for smaller lines: a
    // title height of 18 gives (18 - 24) / 2 = -3, so the icon begins 3 above the description and
    // reaches into the row's padding.
    const QRect iconFrame(descriptionRect.left(), descriptionRect.top() + (titleHeight - 24) / 2,
                          LedgerCategoryIcon::kFrame.width(), LedgerCategoryIcon::kFrame.height());
    LedgerCategoryIcon::paint(painter, iconFrame, row.symbol, iconColor);
    painter->setFont(recordTitleFont());
    painter->setPen(ink);
    // The title gets what the icon leaves of the description's width, and is elided to exactly
    // that width.
    const QRect titleRect(iconFrame.right() + 6, descriptionRect.top(),
                          descriptionRect.right() - iconFrame.right() - 6, titleHeight);
    painter->drawText(
        titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(recordTitleFont()).elidedText(row.title, Qt::ElideRight, titleRect.width()));
    int y = descriptionRect.top() + titleHeight + kRecordLineGap;
    painter->setFont(recordDayFont());
    painter->setPen(muted);
    const int captionHeight = QFontMetrics(recordDayFont()).height();
    painter->drawText(QRect(descriptionRect.left(), y, descriptionRect.width(), captionHeight),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(recordDayFont())
                          .elidedText(row.accounts, Qt::ElideRight, descriptionRect.width()));
    // Moves on by the same heights and gaps that recordDescriptionHeight counted; the mark keeps
    // the muted pen set for the accounts.
    y += captionHeight + kRecordLineGap;
    if (!row.reversedMark.isEmpty()) {
        painter->setFont(recordMarkFont());
        painter->drawText(QRect(descriptionRect.left(), y, descriptionRect.width(),
                                QFontMetrics(recordMarkFont()).height()),
                          Qt::AlignLeft | Qt::AlignVCenter, row.reversedMark);
    }

    painter->setFont(recordAmountFont());
    const int lineHeight = QFontMetrics(recordAmountFont()).height();
    y = amountsRect.top();
    for (const OverviewRecordLine &line : row.amounts) {
        painter->setPen(LedgerTheme::transaction(line.colorKind, scheme, m_colors));
        // In the one-line layout the amounts end on a common right edge before the chevron;
        // stacked amounts start at the left under the day.
        painter->drawText(QRect(amountsRect.left(), y, amountsRect.width(), lineHeight),
                          (wide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, line.text);
        y += lineHeight + kRecordLineGap;
    }
    painter->restore();
}

void OverviewRecordsSheet::replace(QPointer<OverviewRecordsSheet> &shown, LedgerStore &store,
                                   const std::optional<OverviewDrilldown> &request,
                                   PendingReceiptsBinding pendingReceipts, QWidget *parent,
                                   std::function<void()> ended)
{
    if (OverviewRecordsSheet *old = shown) {
        // The pointer is cleared and the old sheet's connections to parent are cut before it is
        // dismissed. Otherwise its finished signal would run the old ended callback while a new
        // sheet is being put in its place.
        shown = nullptr;
        QObject::disconnect(old, nullptr, parent, nullptr);
        old->dismiss();
    }
    if (!request)
        return;
    auto *sheet = new OverviewRecordsSheet(store, *request, std::move(pendingReceipts), parent);
    // The sheet deletes itself once closed, and the QPointer in shown then turns null by itself,
    // so the caller has nothing to free.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    shown = sheet;
    QObject::connect(sheet, &QDialog::finished, parent, std::move(ended));
    sheet->open();
}

// Members are initialised in the order the header declares them, which puts the model before the
// delegate that takes it. The store is held by reference and has to outlive the sheet.
OverviewRecordsSheet::OverviewRecordsSheet(LedgerStore &store, OverviewDrilldown scope,
                                           PendingReceiptsBinding pendingReceipts, QWidget *parent)
    : LedgerSheet(parent, kSize, false), m_store(store), m_scope(std::move(scope)),
      m_pending(std::move(pendingReceipts)), m_title(new LedgerWrappingLabel(QString(), this)),
      m_close(new QPushButton(this)),
      m_header(
          new LedgerWrappingLabel(QString(), this, LedgerWrappingLabel::IdealWidth::paragraph)),
      m_count(new QLabel(this)), m_pages(new QStackedWidget(this)),
      m_listPages(new QStackedWidget(this)), m_list(new QListView(this)),
      m_model(new OverviewRecordsModel(this)),
      m_delegate(new OverviewRecordDelegate(m_model, this)),
      m_empty(
          new EmptyLedgerView(QString(), QString(), QStringLiteral("list.bullet.rectangle"), this)),
      m_detailPage(new QWidget(this)), m_detailSlot(new QVBoxLayout), m_back(new QPushButton(this))
{
    LedgerFormSurface::apply(this);
    keepRequestedSize();
    auto *layout = edgeColumn(this, 0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    m_close->setObjectName(QStringLiteral("overview.close"));
    // A dialog passes Return on to an auto-default button. With this off for both buttons, Return
    // in the list opens a record without also pressing Close or Back.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    m_back->setAutoDefault(false);
    m_back->setFlat(true);
    m_back->setVisible(false);
    connect(m_back, &QPushButton::clicked, this, &OverviewRecordsSheet::showList);
    // The title and the header name an account, which may be long and have no space: they wrap,
    // inside the name too, rather than run past the sheet's edges.
    m_title->setFont(LedgerTypography::font(Style::headline));
    m_title->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_back);
    bar->addWidget(m_title, 1);
    bar->addWidget(m_close);
    layout->addLayout(bar);
    layout->addWidget(new OverviewRule(this));

    auto *listPage = new QWidget(this);
    auto *listLayout = edgeColumn(listPage, 0);
    auto *header = new QVBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(6);
    m_header->setFont(LedgerTypography::font(Style::subheadline));
    m_count->setFont(LedgerTypography::font(Style::caption));
    m_count->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(m_header);
    header->addWidget(m_count);
    listLayout->addLayout(header);
    listLayout->addWidget(new OverviewRule(this));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    // Lays the rows out again when the view is resized, so they are measured anew and can switch
    // between the one-line and the stacked layout.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex &index) { showRecord(index.data(Qt::UserRole).toString()); });
    // One click may emit both clicked and activated, depending on the platform's style. The second
    // call is harmless, since showRecord keeps the detail already open for the same id.
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { showRecord(index.data(Qt::UserRole).toString()); });
    m_listPages->addWidget(m_list);
    m_listPages->addWidget(m_empty);
    listLayout->addWidget(m_listPages, 1);
    m_pages->addWidget(listPage);

    m_detailSlot->setContentsMargins(0, 0, 0, 0);
    m_detailPage->setLayout(m_detailSlot);
    m_pages->addWidget(m_detailPage);
    layout->addWidget(m_pages, 1);

    connect(&m_store, &LedgerStore::snapshotChanged, this, &OverviewRecordsSheet::refresh);
    // The order counts: refresh fills the model, and only then can a focused record be found among
    // its rows. Opened earlier, it would be taken for a record that is not listed.
    applyTexts();
    refresh();
    if (m_scope.focusedTransactionID)
        showRecord(*m_scope.focusedTransactionID);
}

QString OverviewRecordsSheet::locale() const
{
    return m_store.locale();
}

// Reads the ids from the model, so they reflect the last refresh and stand in display order.
QList<QString> OverviewRecordsSheet::recordIDs() const
{
    QList<QString> ids;
    for (const OverviewRecordRow &row : m_model->rows())
        ids.append(row.id);
    return ids;
}

QString OverviewRecordsSheet::headerText() const
{
    return m_header->text();
}

QString OverviewRecordsSheet::countText() const
{
    return m_count->text();
}

bool OverviewRecordsSheet::showsEmptyState() const
{
    return m_listPages->currentWidget() == m_empty;
}

TransactionDetailView *OverviewRecordsSheet::detail() const
{
    return m_detail;
}

// Asks whether the placeholder would show if the sheet were shown, so the answer also holds before
// the sheet is on screen. The placeholder does not exist until a record first needs it.
bool OverviewRecordsSheet::showsLockedRecord() const
{
    return m_shown && m_locked && m_locked->isVisibleTo(this);
}

void OverviewRecordsSheet::applyTexts()
{
    const QString lang = locale();
    setWindowTitle(m_scope.title);
    m_title->setText(m_scope.title);
    m_close->setText(L{ lang }(QStringLiteral("close")));
    m_back->setText(EntryCopy::text(QStringLiteral("back"), lang));
    m_back->setIcon(SymbolIcon::icon(QStringLiteral("chevron.left"),
                                     LedgerTheme::accent(LedgerTheme::scheme(palette()))));
    m_header->setText(OverviewRecordRows::headerLine(m_scope, lang));
    m_empty->setTexts(FinanceCopy::text(QStringLiteral("noMatchingRecords"), lang), QString());
}

// Rebuilds everything that depends on the snapshot; without a snapshot the list is empty and the
// empty page shows. The rows go in first, because the count, the page choice and the detail check
// all read them back from the model.
void OverviewRecordsSheet::refresh()
{
    const QString lang = locale();
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    m_model->setRows(snapshot ? OverviewRecordRows::rows(m_scope, *snapshot, lang)
                              : QList<OverviewRecordRow>());
    m_delegate->setTransactionColors(companyTransactionColors(snapshot));
    m_count->setText(OverviewRecordRows::countLine(m_model->rowCount(), lang));
    m_listPages->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget *>(m_empty)
                                                           : m_list);
    if (m_shown)
        refreshDetail();
}

// Accepts any id: one that is not listed opens the detail page with the placeholder rather than
// being refused.
void OverviewRecordsSheet::showRecord(const QString &id)
{
    // Only another record's detail is dropped. Deletion waits for the event loop, as the call may
    // come from a signal still being handled, and the pointer is cleared at once so that
    // refreshDetail builds a new view.
    if (m_shown != id && m_detail) {
        m_detail->deleteLater();
        m_detail = nullptr;
    }
    m_shown = id;
    refreshDetail();
    m_pages->setCurrentWidget(m_detailPage);
    m_back->setVisible(true);
}

// Clears m_shown as well, so that later refreshes leave the detail page alone. Page 0 is the list,
// because the constructor adds it first.
void OverviewRecordsSheet::showList()
{
    m_shown.reset();
    if (m_detail) {
        m_detail->deleteLater();
        m_detail = nullptr;
    }
    m_pages->setCurrentIndex(0);
    m_back->setVisible(false);
}

void OverviewRecordsSheet::refreshDetail()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    std::optional<LedgerTransaction> visible;
    // A record has to be in the current list as well as visible to the member. One that drops out
    // of the figure after a store change gives way to the placeholder, even if it could still be
    // viewed elsewhere.
    if (snapshot && m_shown && recordIDs().contains(*m_shown))
        visible = overviewVisibleTransaction(*m_shown, *snapshot);
    if (!visible) {
        if (m_detail) {
            m_detail->deleteLater();
            m_detail = nullptr;
        }
        // The placeholder is created once, then hidden and shown again as needed. m_shown stays
        // set, so if the record returns to the list, the next refresh opens its detail again.
        if (!m_locked) {
            m_locked = new EmptyLedgerView(L{ locale() }(QStringLiteral("noResults")), QString(),
                                           QStringLiteral("lock"), m_detailPage);
            m_detailSlot->addWidget(m_locked);
        }
        m_locked->show();
        return;
    }
    if (m_locked)
        m_locked->hide();
    if (m_detail)
        return; // the detail follows the store by itself
    const QString id = *m_shown;
    m_detail = new TransactionDetailView(m_store, *visible, m_pending.read(id), m_detailPage);
    // The receipts are written under the id the signal carries, not under m_shown, which may name
    // another record by then. Together with the read above, this lets a detail opened later start
    // from the receipts left pending.
    connect(m_detail, &TransactionDetailView::pendingReceiptsChanged, this,
            [this](const QString &transactionID, const QStringList &ids) {
                m_pending.write(transactionID, ids);
            });
    m_detailSlot->addWidget(m_detail);
}

// The back icon is drawn in the accent colour of the palette's scheme, so it has to be made again
// when the palette changes. Setting the texts raises no palette change itself, so this does not
// loop.
void OverviewRecordsSheet::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTexts();
}
