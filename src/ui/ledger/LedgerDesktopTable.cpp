#include "ledger/LedgerDesktopTable.h"

#include "foundation/ActivationKeys.h"
#include "foundation/CellTextFit.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/WrappingHeaderView.h"
#include "shared/LedgerTypography.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTableInset = 24;
constexpr int kTableIconWidth = 20;
constexpr int kTableIconHeight = 24;
constexpr int kTableIconGap = 10;
constexpr int kTableLineGap = 3;
constexpr int kTableAmountGap = 4;
constexpr int kTableClipGap = 3;
// The part of a column its content takes, in the rows and in the header alike: all of it but the
// gap to the next column, which the last has none of.
QRect columnContent(const QRect &column, int index, int spacing)
{
    return column.adjusted(0, 0, index == LedgerTableModel::ReceiptColumn ? 0 : -spacing, 0);
}

// Lines are placed by the interface font's metrics, but Chinese glyphs come from a fallback font
// that reaches further below the line: clipped to the line's box they would lose their feet.
constexpr int kDrawWhole = Qt::TextDontClip;

// Draws every cell of the ledger table from the model's prepared texts and colours; nothing is
// looked up or formatted while painting. Dates, accounts, amounts and receipt marks are shown
// whole; the title is cut on its second line and the note on its one line, each whole in the
// tooltip.
class LedgerTableDelegate : public QStyledItemDelegate, public CellTextFit
{
public:
    LedgerTableDelegate(LedgerDesktopTable *table) : QStyledItemDelegate(table), m_table(table)
    {
        refreshFonts();
    }

    void refreshFonts()
    {
        m_title = LedgerTypography::sized(14, QFont::Medium);
        m_caption = LedgerTypography::font(LedgerTypography::Style::caption);
        m_caption2 = LedgerTypography::font(LedgerTypography::Style::caption2);
        m_subheadline = LedgerTypography::font(LedgerTypography::Style::subheadline);
        m_amount = LedgerTypography::font(LedgerTypography::Style::body, QFont::Medium);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const auto scheme = LedgerTheme::scheme(option.palette);
        const auto *model = static_cast<const LedgerTableModel *>(index.model());
        const LedgerTableModel::Row &row = model->row(index.row());
        const std::optional<QString> &selected = m_table->selectedID();
        const bool isSelected
            = selected && !row.transactionID.isEmpty() && row.transactionID == *selected;
        painter->save();
        painter->fillRect(
            option.rect, isSelected ? LedgerTheme::selected(scheme) : LedgerTheme::surface(scheme));
        const QColor muted = LedgerTheme::muted(scheme);
        const QColor ink = LedgerTheme::ink(scheme);
        const bool wide = m_table->columns().isWide();
        const QRect cell = cellRect(option, index.column());

        switch (index.column()) {
        case LedgerTableModel::DateColumn:
            painter->setFont(m_caption);
            painter->setPen(muted);
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | kDrawWhole, row.date);
            break;
        case LedgerTableModel::PurposeColumn: {
            const QPixmap symbol = SymbolIcon::pixmap(row.symbol, QSize(16, 16), row.symbolColor,
                                                      painter->device()->devicePixelRatioF());
            const QRect iconBox(cell.left(), cell.center().y() - kTableIconHeight / 2,
                                kTableIconWidth, kTableIconHeight);
            painter->drawPixmap(iconBox.center().x() - 8, iconBox.center().y() - 8, symbol);
            const QRect text = cell.adjusted(kTableIconWidth + kTableIconGap, 0, 0, 0);
            const QString subtitle = wide ? row.subtitle : row.narrowSubtitle;
            const QFontMetrics titleMetrics(m_title);
            const QFontMetrics captionMetrics(m_caption);
            const QFontMetrics caption2Metrics(m_caption2);
            const bool twoLines = titleMetrics.horizontalAdvance(row.title) > text.width();
            const int titleHeight = titleMetrics.height() * (twoLines ? 2 : 1);
            const int blockHeight = purposeHeight(row, text.width());
            int y = text.top() + std::max(0, (text.height() - blockHeight) / 2);
            painter->setFont(m_title);
            painter->setPen(ink);
            painter->drawText(QRect(text.left(), y, text.width(), titleHeight),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | kDrawWhole,
                              twoLines ? elidedTwoLines(row.title, titleMetrics, text.width())
                                       : row.title);
            y += titleHeight + kTableLineGap;
            painter->setFont(m_caption);
            painter->setPen(muted);
            painter->drawText(QRect(text.left(), y, text.width(), captionMetrics.height()),
                              Qt::AlignLeft | Qt::AlignTop | kDrawWhole,
                              captionMetrics.elidedText(subtitle, Qt::ElideRight, text.width()));
            y += captionMetrics.height();
            if (!row.reversedLine.isEmpty()) {
                painter->setFont(m_caption2);
                painter->drawText(
                    QRect(text.left(), y + kTableLineGap, text.width(), caption2Metrics.height()),
                    Qt::AlignLeft | Qt::AlignTop | kDrawWhole, row.reversedLine);
            }
            break;
        }
        case LedgerTableModel::AccountColumn: {
            // The accounts wrap onto the lines they need (the row is made tall enough); the
            // member's name stays on one line below them.
            const QFontMetrics top(m_subheadline);
            const QFontMetrics bottom(m_caption);
            const QStringList lines = ledgerWrappedLines(row.accounts, m_subheadline, cell.width());
            const int height = int(std::ceil(model->metrics().accountHeight(int(lines.size()))));
            int y = cell.top() + std::max(0, (cell.height() - height) / 2);
            painter->setFont(m_subheadline);
            painter->setPen(row.accountColor);
            for (const QString &line : lines) {
                painter->drawText(QRect(cell.left(), y, cell.width(), top.height()),
                                  Qt::AlignLeft | kDrawWhole, line);
                y += top.height();
            }
            painter->setFont(m_caption);
            painter->setPen(muted);
            painter->drawText(QRect(cell.left(), y + kTableLineGap, cell.width(), bottom.height()),
                              Qt::AlignLeft | kDrawWhole,
                              bottom.elidedText(row.member, Qt::ElideRight, cell.width()));
            break;
        }
        case LedgerTableModel::AmountColumn: {
            const QFontMetrics metrics(m_amount);
            const int lines = int(row.amounts.size());
            const int height = lines * metrics.height() + std::max(0, lines - 1) * kTableAmountGap;
            int y = cell.top() + std::max(0, (cell.height() - height) / 2);
            for (int i = 0; i < lines; ++i) {
                const QString &text = row.amounts[i];
                const QFont shown = amountFont(row, text, cell.width());
                painter->setFont(shown);
                painter->setPen(row.amountColors.value(i, ink));
                painter->drawText(
                    QRect(cell.left(), y, cell.width(), metrics.height()),
                    Qt::AlignRight | Qt::AlignVCenter | kDrawWhole,
                    QFontMetrics(shown).elidedText(text, Qt::ElideLeft, cell.width()));
                y += metrics.height() + kTableAmountGap;
            }
            break;
        }
        case LedgerTableModel::ReceiptColumn: {
            painter->setFont(m_caption);
            painter->setPen(muted);
            QRect text = cell;
            if (row.receiptClip) {
                const int side = QFontMetrics(m_caption).height();
                painter->drawPixmap(text.left(), text.center().y() - side / 2,
                                    SymbolIcon::pixmap(QStringLiteral("paperclip"),
                                                       QSize(side, side), muted,
                                                       painter->device()->devicePixelRatioF()));
                text.setLeft(text.left() + side + kTableClipGap);
            }
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | kDrawWhole, row.receipt);
            break;
        }
        default:
            break;
        }
        painter->restore();
    }

    QStringList cutTexts(const QStyleOptionViewItem &option,
                         const QModelIndex &index) const override
    {
        const auto *model = static_cast<const LedgerTableModel *>(index.model());
        const LedgerTableModel::Row &row = model->row(index.row());
        const QRect cell = cellRect(option, index.column());
        QStringList cut;
        switch (index.column()) {
        case LedgerTableModel::DateColumn:
            if (QFontMetrics(m_caption).horizontalAdvance(row.date) > cell.width())
                cut.append(row.date);
            break;
        case LedgerTableModel::PurposeColumn: {
            // The title takes a second line where it does not fit on one; the row must hold it
            // with the lines under it.
            const QRect text = cell.adjusted(kTableIconWidth + kTableIconGap, 0, 0, 0);
            if (purposeHeight(row, text.width()) > text.height())
                cut.append(row.title);
            break;
        }
        case LedgerTableModel::AccountColumn: {
            const qsizetype lines
                = ledgerWrappedLines(row.accounts, m_subheadline, cell.width()).size();
            if (model->metrics().accountHeight(int(lines)) > cell.height())
                cut.append(row.accounts);
            break;
        }
        case LedgerTableModel::AmountColumn:
            for (const QString &text : row.amounts) {
                if (QFontMetrics(amountFont(row, text, cell.width())).horizontalAdvance(text)
                    > cell.width())
                    cut.append(text);
            }
            break;
        case LedgerTableModel::ReceiptColumn: {
            const QFontMetrics metrics(m_caption);
            const int clip = row.receiptClip ? metrics.height() + kTableClipGap : 0;
            if (clip + metrics.horizontalAdvance(row.receipt) > cell.width())
                cut.append(row.receipt);
            break;
        }
        default:
            break;
        }
        return cut;
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Heights are set by the table from the prepared metrics; widths by the column plan.
        return { 0, LedgerTableRowMetrics::kMinimumHeight };
    }

private:
    // The part of a cell its texts take: inside the row's padding and the gap to the next column.
    QRect cellRect(const QStyleOptionViewItem &option, int column) const
    {
        return columnContent(option.rect, column, int(m_table->columns().spacing))
            .adjusted(0, LedgerTableRowMetrics::kVerticalPadding, 0,
                      -LedgerTableRowMetrics::kVerticalPadding);
    }

    // The height of the purpose cell's lines at `width`: the title on one or two lines, the
    // subtitle and the "reversed" line.
    int purposeHeight(const LedgerTableModel::Row &row, int width) const
    {
        const QFontMetrics titleMetrics(m_title);
        const bool twoLines = titleMetrics.horizontalAdvance(row.title) > width;
        int height = titleMetrics.height() * (twoLines ? 2 : 1) + kTableLineGap
            + QFontMetrics(m_caption).height();
        if (!row.reversedLine.isEmpty())
            height += kTableLineGap + QFontMetrics(m_caption2).height();
        return height;
    }

    // A settlement amount shrinks to 80 % before it is cut; a record's keeps its size.
    QFont amountFont(const LedgerTableModel::Row &row, const QString &text, int width) const
    {
        QFont shown = m_amount;
        const int natural = QFontMetrics(m_amount).horizontalAdvance(text);
        if (natural > width && row.transactionID.isEmpty())
            shown.setPixelSize(
                std::max(1, int(m_amount.pixelSize() * std::max(0.8, double(width) / natural))));
        return shown;
    }

    static QString elidedTwoLines(const QString &title, const QFontMetrics &metrics, int width)
    {
        // The first line takes what fits; the rest is cut on the second.
        int fits = int(title.size());
        while (fits > 0 && metrics.horizontalAdvance(title.left(fits)) > width)
            --fits;
        const int space = int(title.left(fits).lastIndexOf(QLatin1Char(' ')));
        const int cut = space > 0 ? space + 1 : std::max(1, fits);
        return title.left(cut).trimmed() + QLatin1Char('\n')
            + metrics.elidedText(title.mid(cut), Qt::ElideRight, width);
    }

    LedgerDesktopTable *m_table;
    QFont m_title;
    QFont m_caption;
    QFont m_caption2;
    QFont m_subheadline;
    QFont m_amount;
};

// The column heads, each over its column's content as the rows place it: the amount's right edge
// on the amounts', the next head after the rows' gap. Qt's own header would inset every head by
// the style's margin on both sides of its section, leaving two heads a few pixels apart where a
// right-aligned head meets a left-aligned one, so that they read as one ("Amount Documents").
// A head wider than its column wraps, as every table's does.
class LedgerTableHeader : public WrappingHeaderView
{
public:
    explicit LedgerTableHeader(LedgerDesktopTable *table)
        : WrappingHeaderView(table), m_table(table)
    {
    }

    [[nodiscard]] QRect headingRect(const QRect &section, int logicalIndex) const override
    {
        return columnContent(section, logicalIndex, int(m_table->columns().spacing));
    }

protected:
    // 7 points above the heads and 7 below.
    [[nodiscard]] int verticalPadding() const override { return 2 * 7; }

private:
    LedgerDesktopTable *m_table;
};

} // namespace

LedgerDesktopTable::LedgerDesktopTable(QWidget *parent)
    : QTableView(parent), m_model(new LedgerTableModel(this))
{
    setObjectName(QStringLiteral("ledgerTable"));
    setHorizontalHeader(new LedgerTableHeader(this));
    setModel(m_model);
    setItemDelegate(new LedgerTableDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows, not cells: Tab goes on to the next control instead of choosing record after record.
    setTabKeyNavigation(false);
    setMouseTracking(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFont(LedgerTypography::font(LedgerTypography::Style::caption));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_syncing)
                    rowChosen(current);
            });
}

LedgerTableColumns LedgerDesktopTable::columns() const
{
    // The model measures in points; at a larger text size the amounts, the days and the receipt
    // column's texts are as many times wider, and a figure is never cut.
    const double scale = LedgerTypography::scale();
    LedgerTableColumns plan = LedgerTableColumns::make(width(), m_model->widestAmount() * scale,
                                                       m_model->receiptTitleWidth() * scale);
    plan.date = std::ceil(plan.date * std::max(1.0, scale));
    return plan;
}

void LedgerDesktopTable::focusInEvent(QFocusEvent *event)
{
    // Arriving by keyboard puts the cursor on the first row when none is current; that opens no
    // record: only a row the member moves to or clicks does.
    const QScopedValueRollback quiet(m_syncing, true);
    QTableView::focusInEvent(event);
}

void LedgerDesktopTable::mousePressEvent(QMouseEvent *event)
{
    // A click chooses its row also when that row is current already, as the first row is after
    // the keyboard arrived with none current: the current row does not change, so that alone
    // would open nothing.
    const QModelIndex pressed = indexAt(event->position().toPoint());
    {
        const QScopedValueRollback quiet(m_syncing, true);
        QTableView::mousePressEvent(event);
    }
    if (pressed.isValid())
        rowChosen(pressed);
}

void LedgerDesktopTable::keyPressEvent(QKeyEvent *event)
{
    // Space, Return and Enter choose the row the cursor is on, as a click does: after the keyboard
    // arrived, that row is current without being chosen, and the arrows alone could not open it.
    if (ActivationKeys::isActivation(*event) && currentIndex().isValid()) {
        event->accept();
        rowChosen(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

void LedgerDesktopTable::setSelectedID(const std::optional<QString> &id)
{
    m_selectedID = id;
    syncSelection();
    viewport()->update();
}

void LedgerDesktopTable::modelRebuilt()
{
    m_heights.clear();
    applyGeometry();
    syncSelection();
}

void LedgerDesktopTable::syncSelection()
{
    const QScopedValueRollback quiet(m_syncing, true);
    const int row = m_selectedID ? m_model->rowOfTransaction(*m_selectedID) : -1;
    if (row >= 0) {
        selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect
                                              | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void LedgerDesktopTable::rowChosen(const QModelIndex &index)
{
    if (!index.isValid()) {
        m_selectedID.reset();
        emit selectedIDChosen(std::nullopt);
        return;
    }
    if (const LedgerSettlementRecord *settlement = m_model->settlement(index.row())) {
        // A settlement is never left selected: the page's selection clears first, then its
        // detail opens.
        const LedgerSettlementRecord record = *settlement;
        m_selectedID.reset();
        syncSelection();
        viewport()->update();
        emit selectedIDChosen(std::nullopt);
        emit settlementOpened(record);
        return;
    }
    m_selectedID = m_model->row(index.row()).transactionID;
    syncSelection();
    viewport()->update();
    emit selectedIDChosen(m_selectedID);
}

void LedgerDesktopTable::applyGeometry()
{
    const LedgerTableColumns plan = columns();
    const int spacing = int(plan.spacing);
    setColumnHidden(LedgerTableModel::AccountColumn, !plan.isWide());
    setColumnWidth(LedgerTableModel::DateColumn, int(plan.date) + spacing);
    setColumnWidth(LedgerTableModel::PurposeColumn, int(plan.purpose()) + spacing);
    setColumnWidth(LedgerTableModel::AccountColumn, int(plan.account) + spacing);
    setColumnWidth(LedgerTableModel::AmountColumn, int(plan.amount) + spacing);
    setColumnWidth(LedgerTableModel::ReceiptColumn, int(plan.receipt));

    // Heights follow from what the model measured; a layout that changes none touches no row.
    const double scale = LedgerTypography::scale();
    const double purposeText = (plan.purpose() - kTableIconWidth - kTableIconGap);
    const LedgerTableRowMetrics &metrics = m_model->metrics();
    const int rows = m_model->rowCount();
    QList<int> heights;
    heights.reserve(rows);
    // Read from what the model measured for every row, so no row's texts are made here.
    for (int i = 0; i < rows; ++i) {
        heights.append(metrics.rowHeight(m_model->titleWidth(i) * scale, purposeText,
                                         m_model->amountLines(i), m_model->hasReversedLine(i),
                                         plan.isWide() ? m_model->accountLines(i) : 0));
    }
    QHeaderView *header = verticalHeader();
    if (m_heights.size() != rows) {
        // Rows the model adds before the next layout start at the most common height.
        const int common
            = rows > 0 ? metrics.rowHeight(0, 1, 1, false) : LedgerTableRowMetrics::kMinimumHeight;
        header->setDefaultSectionSize(common);
    } else if (std::equal(heights.cbegin(), heights.cend(), m_heights.cbegin())) {
        // Compared as ranges: QList's own comparison hands memcmp the null data of two empty
        // lists.
        return;
    }
    m_heights = std::move(heights);
    // All rows in one pass, each asked through sizeHintForRow(): resizing them one by one makes
    // the header find the positions of all rows again on every call, so a year of rows would cost
    // the square of their number.
    header->resizeSections(QHeaderView::ResizeToContents);
}

int LedgerDesktopTable::sizeHintForRow(int row) const
{
    return row >= 0 && row < m_heights.size() ? m_heights[row]
                                              : LedgerTableRowMetrics::kMinimumHeight;
}

void LedgerDesktopTable::updateGeometries()
{
    // The table view puts the viewport right below its header and flush with its sides; the
    // rows keep an inset on both sides, so the margins are set again after it and the header
    // follows the viewport. Moving the viewport asks for the geometries again from inside this
    // call, and the table view would put the viewport back flush with the sides: only the
    // outermost call places them, so the inset it sets last is the one that stays.
    if (m_placing)
        return;
    m_placing = true;
    QTableView::updateGeometries();
    // Heads and rows start 24 points in, together; the columns leave the list's own insets
    // (LedgerTableColumns::kRowInsets) free at the trailing end, beside the scroll indicator.
    const int inset = kTableInset;
    QHeaderView *header = horizontalHeader();
    const int top = header->isHidden() ? 0 : header->height();
    const QMargins wanted(inset, top, inset, 0);
    if (viewportMargins() != wanted)
        setViewportMargins(wanted);
    const QRect shown = viewport()->geometry();
    if (!header->isHidden())
        header->setGeometry(shown.left(), shown.top() - top, shown.width(), top);
    m_placing = false;
}

void LedgerDesktopTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyGeometry();
}

void LedgerDesktopTable::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        static_cast<LedgerTableDelegate *>(itemDelegate())->refreshFonts();
}
