/*
 * Supplies the rows of the categories page and measures, paints and hit-tests them. The model
 * keeps finished records and the action words; the delegate reads the records straight from the
 * model by row number, not through data(). buttonRect and nameRect hold the geometry shared by
 * sizing, painting and clicks, so a change of layout has to pass through them. A click or key ends
 * in a signal carrying the category, and the delegate changes no row itself.
 */
#include "categories/CategoryPageList.h"

#include "categories/CategoryListArea.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SymbolIcon.h"
#include "shared/LedgerCategoryIcon.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kRowInsetV = 4;
constexpr int kRowInsetH = 16;
constexpr int kRowSpacing = 12;
// Also the height and the least width of the selection button.
constexpr int kRowMinimumHeight = 44;
constexpr int kPencilSize = 14;

// Used both to reserve room for the inactive mark and to draw it, so the two widths agree.
QFont rowCaptionFont(const QFont &base)
{
    return LedgerTextSize::font(base, LedgerTextSize::TextStyle::caption);
}

} // namespace

void CategoryPageListModel::setRows(QList<CategoryPageRow> rows)
{
    // A reset makes all earlier indexes invalid, so a row that should stay current has to be found
    // again by its id with indexOf.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Emits nothing: views pick up new words only when they next repaint or the rows are reset. Button
// words also affect the name's width and thus the row height, so they belong before setRows.
void CategoryPageListModel::setActionTexts(QString hide, QString select, QString editHint)
{
    m_hide = std::move(hide);
    m_select = std::move(select);
    m_editHint = std::move(editHint);
}

QString CategoryPageListModel::buttonText(const CategoryPageRow &row) const
{
    return row.selected ? m_hide : m_select;
}

int CategoryPageListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CategoryPageListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const CategoryPageRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.name;
    case Qt::AccessibleDescriptionRole:
        // What Space on the row does: open the editor, or press the selection button.
        if (row.editRow)
            return m_editHint;
        return row.showsButton ? buttonText(row) + QStringLiteral(" \u00B7 ") + row.name
                               : QString();
    case IDRole:
        return row.category.id;
    default:
        return {};
    }
}

QModelIndex CategoryPageListModel::indexOf(const QString &categoryID) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].category.id == categoryID)
            return index(int(i));
    }
    return {};
}

// The model is held by reference and must outlive the delegate. The view has to show this very
// model, because a sorting or filtering proxy would make its row numbers point at other records.
CategoryPageRowDelegate::CategoryPageRowDelegate(const CategoryPageListModel &model,
                                                 QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

QRect CategoryPageRowDelegate::buttonRect(const QStyleOptionViewItem &option,
                                          const CategoryPageRow &row) const
{
    if (!row.showsButton)
        return {};
    const QRect inner = option.rect.adjusted(kRowInsetH, kRowInsetV, -kRowInsetH, -kRowInsetV);
    // The button is as wide as its text plus 16, but at least 44: a text of 30 gives 46, one of 20
    // gives 44. QRect::right() is the last pixel inside, hence the + 1: in a row 400 wide starting
    // at 0, inner.right() is 383 and a width of 46 covers 338 to 383.
    const int width = std::max(kRowMinimumHeight,
                               option.fontMetrics.horizontalAdvance(m_model.buttonText(row)) + 16);
    return { inner.right() - width + 1, inner.center().y() - kRowMinimumHeight / 2, width,
             kRowMinimumHeight };
}

QRect CategoryPageRowDelegate::nameRect(const QStyleOptionViewItem &option,
                                        const CategoryPageRow &row) const
{
    const QRect inner = option.rect.adjusted(kRowInsetH, kRowInsetV, -kRowInsetH, -kRowInsetV);
    // Takes room from the right edge in the order paint fills it: button, pencil, inactive mark. A
    // change to one chain needs the same change in the other, or the name runs under them.
    int right = inner.right();
    if (row.showsButton)
        right = buttonRect(option, row).left() - 8;
    if (row.editRow)
        right -= kPencilSize + kRowSpacing;
    if (row.category.archived)
        right -= QFontMetrics(rowCaptionFont(option.font)).horizontalAdvance(m_archived)
            + kRowSpacing;
    const int left = inner.left() + LedgerCategoryIcon::kFrame.width() + kRowSpacing;
    // The floor of 40 keeps a usable width for wrapping in a very narrow row, where the name may
    // then reach under the items on its right.
    return { left, inner.top(), std::max(40, right - 8 - left), inner.height() };
}

QSize CategoryPageRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_model.rows().size())
        return { 0, kRowMinimumHeight + 2 * kRowInsetV };
    const CategoryPageRow &row = m_model.rows().at(index.row());
    // Each row is as high as its name needs at the width the list gives its rows.
    QStyleOptionViewItem opt = option;
    // Only the width of this rectangle matters here; its height of 100 does not enter the result.
    // A name needing 18 stays at the minimum, 44 + 8 = 52, while one needing 60 gives 68 + 8 = 76.
    opt.rect = QRect(0, 0, categoryRowWidth(option, 400), 100);
    const int needed = LedgerWrappedText::height(row.name, opt.font, nameRect(opt, row).width());
    return { 0, std::max(kRowMinimumHeight, needed + 8) + 2 * kRowInsetV };
}

QStringList CategoryPageRowDelegate::cutTexts(const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_model.rows().size())
        return {};
    const CategoryPageRow &row = m_model.rows().at(index.row());
    const QRect name = nameRect(option, row);
    // Measures against the rectangle the row really has, so a row laid out lower than its name
    // needs is reported.
    if (LedgerWrappedText::height(row.name, option.font, name.width()) > name.height())
        return { row.name };
    return {};
}

void CategoryPageRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_model.rows().size())
        return;
    const CategoryPageRow &row = m_model.rows().at(index.row());
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    // Paired with the restore at the end, so that this row's font, pen and opacity do not carry
    // over to the next one. The base class does not paint here, so background and focus frame are
    // drawn by hand.
    painter->save();
    painter->fillRect(option.rect,
                      row.highlighted ? LedgerTheme::selected(scheme)
                                      : LedgerTheme::surface(scheme));
    const QRect inner = option.rect.adjusted(kRowInsetH, kRowInsetV, -kRowInsetH, -kRowInsetV);

    const QRect icon(inner.left(), inner.center().y() - LedgerCategoryIcon::kFrame.height() / 2,
                     LedgerCategoryIcon::kFrame.width(), LedgerCategoryIcon::kFrame.height());
    // Only the icon of an archived category fades; the opacity goes back to full before the text.
    painter->setOpacity(row.category.archived ? 0.55 : 1.0);
    LedgerCategoryIcon::paint(painter, icon, row.category.symbol,
                              LedgerCategoryIcon::color(row.category.kind, true, scheme, {}));
    painter->setOpacity(1.0);

    const QRect name = nameRect(option, row);
    painter->setFont(option.font);
    painter->setPen(LedgerTheme::ink(scheme));
    LedgerWrappedText::draw(painter, name, row.name, option.font, Qt::AlignLeft | Qt::AlignVCenter);

    int right = row.showsButton ? buttonRect(option, row).left() - 8 : inner.right();
    if (row.editRow) {
        const QRect pencil(right - kPencilSize + 1, inner.center().y() - kPencilSize / 2,
                           kPencilSize, kPencilSize);
        // The device's pixel ratio is passed on so that the icon stays sharp on high-density
        // screens.
        painter->drawPixmap(pencil,
                            SymbolIcon::pixmap(QStringLiteral("pencil"), pencil.size(),
                                               LedgerTheme::accent(scheme),
                                               painter->device()->devicePixelRatioF()));
        right = pencil.left() - kRowSpacing;
    }
    if (row.category.archived) {
        const QFont caption = rowCaptionFont(option.font);
        painter->setFont(caption);
        painter->setPen(LedgerTheme::muted(scheme));
        const int width = QFontMetrics(caption).horizontalAdvance(m_archived);
        painter->drawText(QRect(right - width + 1, inner.top(), width, inner.height()),
                          Qt::AlignRight | Qt::AlignVCenter, m_archived);
    }
    if (row.showsButton) {
        const QRect button = buttonRect(option, row);
        painter->setFont(option.font);
        painter->setPen(row.enabled ? LedgerTheme::accent(scheme) : LedgerTheme::muted(scheme));
        painter->drawText(button, Qt::AlignCenter, m_model.buttonText(row));
    }
    if (option.state & QStyle::State_HasFocus) {
        // The half-pixel insets centre the one-pixel line on whole pixels.
        painter->setPen(QPen(LedgerTheme::accent(scheme), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option.rect).adjusted(2.5, 1.5, -2.5, -1.5), 5, 5);
    }
    painter->restore();
}

bool CategoryPageRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_model.rows().size())
        return false;
    // A copy on purpose: a slot may call setRows while the signal is being emitted, and a
    // reference into the model's list would then dangle.
    const CategoryPageRow row = m_model.rows().at(index.row());
    bool activate = false;
    bool onButton = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        activate = true;
        onButton = buttonRect(option, row).contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        activate = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        // A key press has no position, so it counts as a press on the button.
        onButton = activate;
    }
    if (!activate || !row.enabled)
        return false;
    // Tested before the button, so an edit row opens the editor wherever it is clicked.
    if (row.editRow) {
        emit editRequested(row.category);
        return true;
    }
    if (row.showsButton && onButton) {
        // Sends the state the row showed, from which the receiver can work out the opposite one.
        emit toggleRequested(row.category, row.selected);
        return true;
    }
    return false;
}
