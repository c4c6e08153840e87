/*
 * Shows categories as rows with two controls each: the row itself, which chooses, and a pin at its
 * right end. The rows model supplies the data by role, the delegate measures and paints it, and
 * the list turns pointer, key and accessibility input into a row and a part. Painting, hit testing
 * and accessible geometry share the delegate's rectangle functions, so a change there moves all of
 * them together. Both pointer and keyboard end in activate(), which only emits requests; the new
 * state comes back through setRows(). m_part holds the part that has the keyboard, for whichever
 * row is current.
 */
#include "entry/EntryCategoryList.h"

#include "entry/EntryCategoryListAccessible.h"
#include "foundation/ActivationKeys.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SymbolIcon.h"
#include "shared/LedgerCategoryIcon.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace {

constexpr int kRowHeight = 44;
constexpr int kPinSide = 44;
constexpr double kPinSymbolPoints = 16;
constexpr int kIconWidth = 20;
constexpr int kSpacing = 10;
// Before the icon, and above and below the name.
constexpr int kLeading = 4;
constexpr int kTextInset = 6;
// A chosen row's check mark and the space before it.
constexpr int kCheckWidth = 16 + 4;

} // namespace

// ---- Rows -------------------------------------------------------------------------------------

EntryCategoryRows::EntryCategoryRows(QObject *parent) : QAbstractListModel(parent) { }

void EntryCategoryRows::setRows(const QList<Row> &rows)
{
    // Equal rows emit nothing, so setting the same list again costs no repaint and leaves the
    // current row alone.
    if (rows == m_rows)
        return;
    if (rows.size() == m_rows.size()) {
        // Same length: a pin or the choice changed; the view keeps its scroll position and the
        // row that has the keyboard.
        m_rows = rows;
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size() - 1)));
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int EntryCategoryRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EntryCategoryRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.name;
    case IdRole:
        return row.category.id;
    case SymbolRole:
        return row.category.symbol;
    case KindRole:
        return row.category.kind;
    case ChosenRole:
        return row.chosen;
    case PinnedRole:
        return row.pinned;
    case PinLabelRole:
        return row.pinLabel;
    default:
        return {};
    }
}

// ---- Delegate ---------------------------------------------------------------------------------

QRect EntryCategoryRowDelegate::pinRect(const QRect &row)
{
    // QRect::right() is the last column inside the rectangle, hence the + 1. In a row 300 wide
    // from 0 it is 299, so the pin starts at 256 and covers 256 to 299. In a row 60 high it sits 8
    // below the top.
    return QRect(row.right() - kPinSide + 1, row.top() + (row.height() - kPinSide) / 2, kPinSide,
                 kPinSide);
}

QRect EntryCategoryRowDelegate::chooseRect(const QRect &row)
{
    // Ends right where pinRect() begins: a row 300 wide leaves columns 0 to 255, with no gap or
    // overlap.
    return row.adjusted(0, 0, -kPinSide, 0);
}

QRect EntryCategoryRowDelegate::nameRect(const QRect &row, bool chosen)
{
    // For a row 300 wide from 0, left is 4 + 20 + 10 = 34 and right is 256 - 10 = 246, so the name
    // gets 212 pixels, or 192 when chosen. The width never drops below 1, however narrow the row.
    const int left = row.left() + kLeading + kIconWidth + kSpacing;
    const int right = pinRect(row).left() - kSpacing - (chosen ? kCheckWidth : 0);
    return { left, row.top() + kTextInset, std::max(1, right - left),
             row.height() - 2 * kTextInset };
}

QSize EntryCategoryRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // The list asks without a row's place: a row is as wide as the list shows it.
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    // Only the width of this rectangle is used, so the height passed in does not matter. The
    // chosen flag does: the check mark narrows the name, which can wrap it onto another line and
    // make the row taller.
    const QRect name = nameRect(QRect(0, 0, std::max(width, 1), kRowHeight),
                                index.data(EntryCategoryRows::ChosenRole).toBool());
    // A height in pixels despite its name. A text 40 high gives 40 + 12 = 52; one 20 high stays at
    // the 44-pixel row.
    const int lines = LedgerWrappedText::height(index.data(Qt::DisplayRole).toString(), option.font,
                                                name.width());
    return { width, std::max(kRowHeight, lines + 2 * kTextInset) };
}

QStringList EntryCategoryRowDelegate::cutTexts(const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect name = nameRect(option.rect, index.data(EntryCategoryRows::ChosenRole).toBool());
    // Compares the height the wrapped name needs with the height its row really gives, and returns
    // the full text only when it does not fit.
    if (LedgerWrappedText::height(text, option.font, name.width()) > name.height())
        return { text };
    return {};
}

void EntryCategoryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const bool chosen = index.data(EntryCategoryRows::ChosenRole).toBool();
    const bool pinned = index.data(EntryCategoryRows::PinnedRole).toBool();
    const QColor ink = LedgerTheme::ink(scheme);
    const QRect row = option.rect;
    const QRect pin = pinRect(row);
    const auto *list = qobject_cast<const EntryCategoryList *>(option.widget);
    // The part belongs to the list, not to a row. It affects painting only through the focus shade
    // and ring, so rows without focus look the same whichever part is active. Any other widget
    // falls back to the choose area.
    const bool pinHasKeyboard = list && list->keyboardPart() == EntryCategoryList::Part::pin;
    const QRect keyboard = pinHasKeyboard ? pin : chooseRect(row);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, LedgerTheme::selected(scheme));
    if (option.state & QStyle::State_HasFocus) {
        QPainterPath shade;
        shade.addRoundedRect(QRectF(keyboard), 6, 6);
        painter->fillPath(shade, LedgerTheme::selected(scheme));
    }
    // Only the chosen category shows its kind's colour.
    const QColor iconColor
        = chosen && m_color ? m_color(index.data(EntryCategoryRows::KindRole).toString()) : ink;
    const QRect icon(QPoint(row.left() + kLeading,
                            row.top() + (row.height() - LedgerCategoryIcon::kFrame.height()) / 2),
                     LedgerCategoryIcon::kFrame);
    LedgerCategoryIcon::paint(painter, icon, index.data(EntryCategoryRows::SymbolRole).toString(),
                              iconColor);
    const QRect text = nameRect(row, chosen);
    painter->setPen(ink);
    painter->setFont(option.font);
    LedgerWrappedText::draw(painter, text, index.data(Qt::DisplayRole).toString(), option.font,
                            Qt::AlignLeft | Qt::AlignVCenter);
    // Drawn in the space nameRect() left free for it. In a chosen row 300 wide the name ends at
    // 225, so the mark covers 229 to 244, clear of the pin at 256.
    if (chosen)
        painter->drawPixmap(QPoint(text.right() + 4, row.top() + (row.height() - 16) / 2),
                            SymbolIcon::pixmap(QStringLiteral("checkmark"), QSize(16, 16),
                                               LedgerTheme::accent(scheme),
                                               painter->device()->devicePixelRatioF()));
    const QColor pinColor = pinned ? LedgerTheme::accent(scheme) : LedgerTheme::muted(scheme);
    // A 16-point pin that grows with the member's text size inside its 44-point frame.
    const int pinSymbol = LedgerTextSize::scaledPixels(kPinSymbolPoints);
    painter->drawPixmap(pin.center() - QPoint(pinSymbol / 2, pinSymbol / 2),
                        SymbolIcon::pixmap(QStringLiteral("pin"), QSize(pinSymbol, pinSymbol),
                                           pinColor, painter->device()->devicePixelRatioF()));
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter, QRectF(keyboard).adjusted(1, 1, -1, -1), 6,
                                   option.palette);
    painter->restore();
}

bool EntryCategoryRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                         const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    // Over the pin the tooltip names the pin action; returning true keeps the base class from
    // showing its own. Elsewhere the base class decides.
    if (event->type() == QEvent::ToolTip && pinRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(),
                           index.data(EntryCategoryRows::PinLabelRole).toString(), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- List -------------------------------------------------------------------------------------

EntryCategoryList::EntryCategoryList(QWidget *parent) : QListView(parent)
{
    EntryCategoryListAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
}

int EntryCategoryList::accessibleChild(int row, Part part)
{
    // Row 3 has child 6 for choosing and child 7 for its pin. accessiblePart() reverses this: 7 /
    // 2 = 3, and the odd number means the pin. The two must stay exact inverses.
    return 2 * row + (part == Part::pin ? 1 : 0);
}

std::pair<int, EntryCategoryList::Part> EntryCategoryList::accessiblePart(int child)
{
    return { child / 2, child % 2 == 1 ? Part::pin : Part::choose };
}

QRect EntryCategoryList::partRect(const QModelIndex &index, Part part) const
{
    const QRect row = visualRect(index);
    return part == Part::pin ? EntryCategoryRowDelegate::pinRect(row)
                             : EntryCategoryRowDelegate::chooseRect(row);
}

EntryCategoryList::Part EntryCategoryList::partAt(const QModelIndex &index,
                                                  const QPoint &point) const
{
    // Whatever lies outside the pin counts as choosing.
    return partRect(index, Part::pin).contains(point) ? Part::pin : Part::choose;
}

void EntryCategoryList::activate(const QModelIndex &index, Part part)
{
    // Refuses an index from another model, whose row number would mean something else here.
    if (!isEnabled() || !index.isValid() || index.model() != model())
        return;
    const QString id = index.data(EntryCategoryRows::IdRole).toString();
    if (part == Part::choose) {
        emit chooseRequested(id);
        return;
    }
    // Slots run during the emit and may change the rows, so the row is tracked by a persistent
    // index, which becomes invalid if a reset drops it. The old pin state is read beforehand for
    // comparison: if it has not flipped by the time the emit returns, nothing is announced.
    const QPersistentModelIndex row(index);
    const bool wasPinned = index.data(EntryCategoryRows::PinnedRole).toBool();
    emit pinRequested(id);
    // The pin's name and state follow the change at once, so a screen reader says the new one.
    if (!QAccessible::isActive() || !row.isValid()
        || row.data(EntryCategoryRows::PinnedRole).toBool() == wasPinned)
        return;
    const int child = accessibleChild(row.row(), Part::pin);
    QAccessible::State changed;
    // These flags tell which states changed, not what their new values are.
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent state(this, changed);
    state.setChild(child);
    QAccessible::updateAccessibility(&state);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    name.setChild(child);
    QAccessible::updateAccessibility(&name);
}

void EntryCategoryList::focusPart(const QModelIndex &index, Part part)
{
    if (!index.isValid() || index.model() != model())
        return;
    // Set before the focus moves, because focusInEvent() announces the part stored here.
    m_part = part;
    setFocus(Qt::OtherFocusReason);
    // Setting an index that is already current does not trigger currentChanged(), so that case
    // announces itself. NoUpdate moves the keyboard row without touching the selection.
    if (currentIndex() != index)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        announceFocus();
    viewport()->update();
}

void EntryCategoryList::setKeyboardPart(Part part)
{
    // Without this test each press on the same part would be announced again.
    if (part == m_part)
        return;
    m_part = part;
    if (currentIndex().isValid())
        viewport()->update(visualRect(currentIndex()));
    announceFocus();
}

void EntryCategoryList::announceFocus()
{
    // A focus event is sent only while assistive technology is active, the list has focus and a
    // row is current; otherwise no child could be named.
    if (!QAccessible::isActive() || !hasFocus() || !currentIndex().isValid())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(accessibleChild(currentIndex().row(), m_part));
    QAccessible::updateAccessibility(&event);
}

void EntryCategoryList::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // The keypad's arrows (with the keypad modifier, Num Lock off) move as the main ones do.
    if (current.isValid() && ActivationKeys::isUnmodified(*event)) {
        switch (event->key()) {
        case Qt::Key_Right:
            // Pressing Right when the pin already has the keyboard changes nothing, yet the key is
            // still consumed here and does not reach the list view.
            setKeyboardPart(Part::pin);
            return;
        case Qt::Key_Left:
            setKeyboardPart(Part::choose);
            return;
        default:
            break;
        }
    }
    if (current.isValid() && ActivationKeys::isActivation(*event)) {
        activate(current, m_part);
        return;
    }
    QListView::keyPressEvent(event);
}

void EntryCategoryList::mousePressEvent(QMouseEvent *event)
{
    // Runs first so that the pressed row is already current when setKeyboardPart() repaints and
    // announces it.
    QListView::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    // Persistent, so that the press still refers to the same row if the model changes before the
    // release. Another button clears it.
    m_pressed = event->button() == Qt::LeftButton ? QPersistentModelIndex(index)
                                                  : QPersistentModelIndex();
    // The keyboard goes on from the control the pointer pressed.
    if (index.isValid() && event->button() == Qt::LeftButton)
        setKeyboardPart(partAt(index, point));
}

void EntryCategoryList::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    // Counts as a click only when the release lands on the row that was pressed; dragging to
    // another row activates nothing.
    const bool click
        = event->button() == Qt::LeftButton && index.isValid() && QModelIndex(m_pressed) == index;
    const Part part = click ? partAt(index, point) : Part::choose;
    // Cleared before anything else runs, so one press can give at most one activation.
    m_pressed = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
    if (click)
        activate(index, part);
}

void EntryCategoryList::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    announceFocus();
}

void EntryCategoryList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The list view would announce the row by its position among the rows, which is not the
    // child that has the keyboard here: each row is two children.
    QAbstractItemView::currentChanged(current, previous);
    // An invalid index is not recorded, so the last real row is still known when the model resets
    // and reset() wants to return to it.
    if (current.isValid())
        m_lastRow = current.row();
    announceFocus();
}

void EntryCategoryList::reset()
{
    QListView::reset();
    // Puts the keyboard back near where it was after the rows are replaced. With m_lastRow at 7
    // and three rows left, min(7, 2) picks the last row. An empty list or a negative m_lastRow
    // leaves no current row.
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (m_lastRow < 0 || rows == 0 || !selectionModel())
        return;
    selectionModel()->setCurrentIndex(model()->index(std::min(m_lastRow, rows - 1), 0, rootIndex()),
                                      QItemSelectionModel::NoUpdate);
}
