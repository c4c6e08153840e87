/*
 * Shows one kind's categories in their working order and lets the user rearrange them by dragging,
 * by painted step buttons or by keyboard. CategoryOrderState holds the order; the model and the
 * delegate read it by reference and keep no copy. Each way of moving a row ends in a call on that
 * state, whose change signal leads to the sheet's refresh, which resets the model and restores the
 * current row by category id. Saving and leaving go through the same state, which decides whether
 * a save is possible and whether leaving needs a question first.
 */
#include "categories/CategoryReorderView.h"

#include "categories/CategoryListArea.h"
#include "categories/CategoryOrderCopy.h"
#include "categories/CategorySheetSaving.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SymbolIcon.h"
#include "shared/CategoryManagementCopy.h"
#include "shared/LedgerCategoryIcon.h"
#include "shared/SheetQuestionLook.h"
#include "store/LedgerStore.h"

#include <QAction>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The side of a step button's square hit area in pixels, which is also the least height a row
// keeps for its content.
constexpr int kStepSide = 44;

// The label has no parent yet; the layout it is added to gives it one.
QLabel *orderCaption(LedgerTextSize::TextStyle style)
{
    auto *label = new QLabel;
    label->setWordWrap(true);
    // Plain text keeps Qt from reading markup into a message that happens to contain angle
    // brackets.
    label->setTextFormat(Qt::PlainText);
    label->setFont(LedgerTextSize::font(label->font(), style));
    return label;
}

// Setting the role without a colour group changes it for active, inactive and disabled alike. The
// colour is fixed once set, so the refresh applies it again from the current scheme.
void orderColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QFrame *orderDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

// The model stores a reference, so the state must stay alive for as long as rows are read.
CategoryOrderListModel::CategoryOrderListModel(const CategoryOrderState &state, QObject *parent)
    : QAbstractListModel(parent), m_state(state)
{
}

// There is nothing to do between the two calls because the rows live in the state, which has
// already changed by then. The reset makes views drop their indexes, selection and current row, so
// the caller has to save and restore the focused category around it.
void CategoryOrderListModel::reload()
{
    beginResetModel();
    endResetModel();
}

int CategoryOrderListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children, so only the invalid root index reports the rows.
    return parent.isValid() ? 0 : int(m_state.orderedIDs().size());
}

QVariant CategoryOrderListModel::data(const QModelIndex &index, int role) const
{
    // A view may still ask with an index from before the order became shorter; it gets an empty
    // value instead of a read past the end.
    if (!index.isValid() || index.row() >= m_state.orderedIDs().size())
        return {};
    const QString &id = m_state.orderedIDs().at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_state.displayName(id);
    // The category id is the stable key of a row. The delegate and the sheet look categories up by
    // it, since row numbers change with each move.
    if (role == Qt::UserRole)
        return id;
    // The step buttons are only painted, so assistive technology finds no widgets for them. The
    // description names the steps possible now, one per line with up first; a row that can only go
    // down gets a single line.
    if (role == Qt::AccessibleDescriptionRole) {
        QStringList steps;
        for (bool up : { true, false }) {
            if (m_state.canStep(id, up))
                steps.append(m_state.stepLabel(id, up));
        }
        return steps.join(QLatin1Char('\n'));
    }
    return {};
}

Qt::ItemFlags CategoryOrderListModel::flags(const QModelIndex &index) const
{
    // Rows can be dragged but not dropped onto, while the invalid index, which stands for the
    // space between rows, accepts drops. A drag therefore means placing between rows, not onto
    // one. A locked state leaves rows enabled, so they stay readable, but takes away dragging,
    // selecting and dropping.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (!m_state.locked())
        flags |= index.isValid() ? Qt::ItemIsDragEnabled | Qt::ItemIsSelectable
                                 : Qt::ItemIsDropEnabled;
    return flags;
}

// Qt also uses this for the drag side unless supportedDragActions is overridden, so a drag from
// this model offers a move and no copy.
Qt::DropActions CategoryOrderListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

CategoryOrderRowDelegate::CategoryOrderRowDelegate(const CategoryOrderState &state, QObject *parent)
    : QStyledItemDelegate(parent), m_state(state)
{
}

void CategoryOrderRowDelegate::setTexts(QString changed, QString archived)
{
    m_changed = std::move(changed);
    m_archived = std::move(archived);
}

// Painting, clicks and tooltips all take the button areas from here, so they cannot drift apart.
// QRect::right() is the last pixel inside, hence the + 1. For a row from x 0 with width 560, right
// is 543: down covers 500 to 543 and up covers 456 to 499, side by side without overlap.
QRect CategoryOrderRowDelegate::stepRect(const QRect &row, bool up)
{
    const int right = row.right() - 16;
    const int left = up ? right - 2 * kStepSide + 1 : right - kStepSide + 1;
    return { left, row.center().y() - kStepSide / 2, kStepSide, kStepSide };
}

QFont CategoryOrderRowDelegate::nameFont(const QFont &base)
{
    return LedgerTextSize::font(base, LedgerTextSize::TextStyle::body);
}

QFont CategoryOrderRowDelegate::noteFont(const QFont &base)
{
    return LedgerTextSize::font(base, LedgerTextSize::TextStyle::caption);
}

// The left edge skips the 16 pixel margin, the icon and a gap of 9; the right edge stays 8 pixels
// short of the up button. The 2 pixels off the top and bottom match the 4 that rowHeight adds. The
// lower bounds keep the width at 1 or more and the height from going negative in a very narrow or
// flat row.
QRect CategoryOrderRowDelegate::textRect(const QRect &row)
{
    const int left = row.left() + 16 + LedgerCategoryIcon::kFrame.width() + 9;
    const int right = stepRect(row, true).left() - 8;
    return { left, row.top() + 2, std::max(right - left, 1), std::max(row.height() - 4, 0) };
}

// An empty name is the mark of a vanished category, and rowHeight and cutTexts branch on it.
// Otherwise the note is filled only for an archived category, and an empty note takes up no space.
CategoryOrderRowDelegate::RowTexts CategoryOrderRowDelegate::rowTexts(const QString &id) const
{
    const std::optional<Category> category = m_state.category(id);
    if (!category)
        return { QString(), m_changed };
    return { m_state.displayName(id), category->archived ? m_archived : QString() };
}

// Must measure with the same fonts, widths and 3 pixel gap that paint uses, or texts would be cut
// or rows too tall. A name 20 high without a note gives max(44, 28) + 4 = 48; a name 40 high with
// a note of 15 gives 58, so 66 + 4 = 70.
int CategoryOrderRowDelegate::rowHeight(const QFont &base, const QString &id, int width) const
{
    // Only the width matters here; the height is a placeholder that lets textRect work out the
    // horizontal space.
    const QRect row(0, 0, width, kStepSide);
    const RowTexts texts = rowTexts(id);
    int height = 0;
    if (texts.name.isEmpty()) {
        // A vanished category: only the note, across the row.
        height = LedgerWrappedText::height(texts.note, noteFont(base), row.width() - 32);
    } else {
        const int textWidth = textRect(row).width();
        height = LedgerWrappedText::height(texts.name, nameFont(base), textWidth);
        if (!texts.note.isEmpty())
            height += 3 + LedgerWrappedText::height(texts.note, noteFont(base), textWidth);
    }
    return std::max(kStepSide, height + 8) + 4;
}

// Only the height carries information; the width of 0 makes no demand on the list. The 560 equals
// the width the sheet passes to its base class.
QSize CategoryOrderRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // Each row is as high as its name needs at the width the list gives it.
    return { 0,
             rowHeight(option.font, index.data(Qt::UserRole).toString(),
                       categoryRowWidth(option, 560)) };
}

void CategoryOrderRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QString id = index.data(Qt::UserRole).toString();
    const std::optional<Category> category = m_state.category(id);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const RowTexts texts = rowTexts(id);
    painter->save();
    painter->fillRect(option.rect, LedgerTheme::surface(scheme));
    // The same 16 pixel side margins that rowHeight subtracts as 32 for the note of a vanished
    // category.
    const QRect row = option.rect.adjusted(16, 2, -16, -2);
    // A category can disappear from the store while its id is still in the working order. Such a
    // row shows just the note, with no icon and no step buttons, and restores the painter before
    // leaving early.
    if (!category) {
        painter->setPen(LedgerTheme::muted(scheme));
        LedgerWrappedText::draw(painter, row, texts.note, noteFont(option.font),
                                Qt::AlignLeft | Qt::AlignVCenter);
        painter->restore();
        return;
    }
    const QRect icon(row.left(), row.center().y() - LedgerCategoryIcon::kFrame.height() / 2,
                     LedgerCategoryIcon::kFrame.width(), LedgerCategoryIcon::kFrame.height());
    LedgerCategoryIcon::paint(painter, icon, category->symbol,
                              LedgerCategoryIcon::color(category->kind, true, scheme, {}));
    // The name, and under it the inactive mark, centred together in the row.
    const QRect text = textRect(option.rect);
    const QFont name = nameFont(option.font);
    const QFont note = noteFont(option.font);
    // The name and note are measured first so that they can be centred as one block. The 3 pixel
    // gap counts as part of the note's height: in a text area 44 high, a name of 20 and a note of
    // 14 make 37, so the block starts 3 pixels below the top.
    const int nameHeight = LedgerWrappedText::height(texts.name, name, text.width());
    const int noteHeight
        = texts.note.isEmpty() ? 0 : 3 + LedgerWrappedText::height(texts.note, note, text.width());
    const int top = text.top() + (text.height() - nameHeight - noteHeight) / 2;
    painter->setPen(LedgerTheme::ink(scheme));
    LedgerWrappedText::draw(painter, QRect(text.left(), top, text.width(), nameHeight), texts.name,
                            name, Qt::AlignLeft | Qt::AlignTop);
    if (!texts.note.isEmpty()) {
        painter->setPen(LedgerTheme::muted(scheme));
        LedgerWrappedText::draw(painter,
                                QRect(text.left(), top + nameHeight + 3, text.width(), noteHeight),
                                texts.note, note, Qt::AlignLeft | Qt::AlignTop);
    }
    // The glyph is 14 pixels wide, centred in the larger 44 pixel hit area. An impossible step
    // stays visible in the muted colour, so the buttons do not jump about as a row moves. The
    // device pixel ratio keeps the symbol sharp on scaled screens.
    for (bool stepUp : { true, false }) {
        const QRect step = stepRect(option.rect, stepUp);
        const QRect glyph(step.center().x() - 7, step.center().y() - 7, 14, 14);
        const bool enabled = m_state.canStep(id, stepUp);
        painter->drawPixmap(
            glyph,
            SymbolIcon::pixmap(stepUp ? QStringLiteral("arrow.up") : QStringLiteral("arrow.down"),
                               glyph.size(),
                               enabled ? LedgerTheme::accent(scheme) : LedgerTheme::muted(scheme),
                               painter->device()->devicePixelRatioF()));
    }
    // The keyboard's steps act on this row; show which one that is.
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter, QRectF(option.rect).adjusted(2, 1, -2, -1), 6,
                                   option.palette);
    painter->restore();
}

bool CategoryOrderRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    // Acting on the release gives one step per click; other events are left to the view.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The id is copied out first because the step can reset the model during the emit, which
    // leaves the index stale. Nothing reads the index after the signal.
    const QString id = index.data(Qt::UserRole).toString();
    for (bool up : { true, false }) {
        if (stepRect(option.rect, up).contains(mouse->position().toPoint())) {
            if (m_state.canStep(id, up))
                emit stepRequested(id, up);
            // The click counts as handled even when the step is not possible, so a muted button
            // swallows it.
            return true;
        }
    }
    return false;
}

bool CategoryOrderRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                         const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    const QString id = index.data(Qt::UserRole).toString();
    // The tooltip appears for a muted button as well, since the label does not depend on canStep.
    // Elsewhere in the row the base class decides.
    for (bool up : { true, false }) {
        if (stepRect(option.rect, up).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), m_state.stepLabel(id, up), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Repeats paint's layout as a check and reports the texts that do not fit. With a text area 44
// high, a name of 30 fits, but 30 + 3 + 15 for the note makes 48, so only the note is reported. A
// row given the height from rowHeight has room for both.
QStringList CategoryOrderRowDelegate::cutTexts(const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    // The texts wrap inside the word too, so only a row shorter than they need cuts them.
    const RowTexts texts = rowTexts(index.data(Qt::UserRole).toString());
    QStringList cut;
    if (texts.name.isEmpty()) {
        const QRect row = option.rect.adjusted(16, 2, -16, -2);
        if (LedgerWrappedText::height(texts.note, noteFont(option.font), row.width())
            > row.height())
            cut.append(texts.note);
        return cut;
    }
    const QRect text = textRect(option.rect);
    const int nameHeight
        = LedgerWrappedText::height(texts.name, nameFont(option.font), text.width());
    if (nameHeight > text.height())
        cut.append(texts.name);
    if (!texts.note.isEmpty()
        && nameHeight + 3
                + LedgerWrappedText::height(texts.note, noteFont(option.font), text.width())
            > text.height())
        cut.append(texts.note);
    return cut;
}

// Replaces the base class's handling entirely: no data is inserted into the model, and the drop is
// passed on as row numbers. Drags from other widgets, or a list without a handler, are refused.
void CategoryOrderListView::dropEvent(QDropEvent *event)
{
    if (event->source() != this || !dropRows) {
        event->ignore();
        return;
    }
    // The dragged rows are taken from the selection, not from the event's data. They are plain
    // numbers, which stay usable when the handler resets the model.
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    const QModelIndex target = indexAt(event->position().toPoint());
    // The destination is the position to insert before, counted with the dragged row still in
    // place. The upper half of row 2 gives 2, its lower half gives 3, and a point on no row gives
    // the row count, which means the end.
    int destination = model()->rowCount();
    if (target.isValid()) {
        destination = target.row();
        if (event->position().y() > visualRect(target).center().y())
            ++destination;
    }
    dropRows(rows, destination);
    // The working order already moved; the view must not remove the dragged rows itself.
    event->setDropAction(Qt::IgnoreAction);
    // Accepting tells Qt that the drop was handled here, even though the action reported back is
    // not a move.
    event->accept();
}

// Members are initialised in the order the class declares them, and several depend on it: the
// state must exist before the model and delegate that refer to it, the list before the actions it
// owns, and the status label before its font is remembered.
CategoryReorderView::CategoryReorderView(LedgerStore &store, const QString &kind, QWidget *parent)
    : LedgerSheet(parent, QSize(560, 520), false), m_store(store),
      m_state(new CategoryOrderState(store, kind, this)),
      m_model(new CategoryOrderListModel(*m_state, this)),
      m_delegate(new CategoryOrderRowDelegate(*m_state, this)), m_list(new CategoryOrderListView),
      m_title(new QLabel), m_hint(orderCaption(LedgerTextSize::TextStyle::caption)),
      m_status(orderCaption(LedgerTextSize::TextStyle::subheadline)), m_reset(new QPushButton),
      m_error(orderCaption(LedgerTextSize::TextStyle::caption)),
      m_empty(new EmptyLedgerView({}, {}, QStringLiteral("list.bullet"))),
      m_progress(new LedgerActivityIndicator), m_cancel(new QPushButton), m_save(new QPushButton),
      m_stepUp(new QAction(m_list)), m_stepDown(new QAction(m_list)), m_statusFont(m_status->font())
{
    setObjectName(QStringLiteral("categoryOrder"));
    // The sheet's dirty flag comes from the refresh, which sets it exactly when cancel would ask.
    setDismissal(Dismissal::unlessDirty);
    auto *column = edgeColumn(this, 0);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setContentsMargins(16, 12, 16, 4);
    column->addWidget(m_title);

    auto *controls = new QVBoxLayout;
    controls->setContentsMargins(24, 8, 24, 12);
    controls->setSpacing(8);
    controls->addWidget(m_hint);
    controls->addWidget(m_status);
    auto *resetRow = new QHBoxLayout;
    resetRow->addWidget(m_reset);
    resetRow->addStretch();
    controls->addLayout(resetRow);
    controls->addWidget(m_error);
    column->addLayout(controls);
    column->addWidget(orderDivider());
    m_reset->setFlat(true);
    m_reset->setObjectName(QStringLiteral("orderReset"));
    connect(m_reset, &QPushButton::clicked, m_state, &CategoryOrderState::resetOrder);

    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setObjectName(QStringLiteral("orderList"));
    wrapCategoryRows(m_list);
    m_list->dropRows = [this](const QList<int> &rows, int destination) {
        m_state->move(rows, destination);
    };
    connect(m_delegate, &CategoryOrderRowDelegate::stepRequested, this, &CategoryReorderView::step);
    for (bool up : { true, false }) {
        QAction *action = stepAction(up);
        action->setShortcut(up ? QKeySequence(Qt::ALT | Qt::Key_Up)
                               : QKeySequence(Qt::ALT | Qt::Key_Down));
        // The shortcut works only while the list itself has focus, so Alt+Up elsewhere in the
        // sheet moves nothing.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The current row is read when the action fires, not when it is connected, so one pair of
        // actions serves whichever row has focus.
        connect(action, &QAction::triggered, this,
                [this, up] { step(m_list->currentIndex().data(Qt::UserRole).toString(), up); });
        m_list->addAction(action);
    }
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would watch the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CategoryReorderView::updateStepActions);
    column->addWidget(categoryListArea(m_list, m_empty), 1);
    column->addWidget(orderDivider());

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(24, 8, 24, 8);
    footer->setSpacing(12);
    footer->addWidget(m_progress);
    footer->addStretch();
    footer->addWidget(m_cancel);
    footer->addWidget(m_save);
    column->addLayout(footer);
    // Without auto-default, a plain Return in the dialog does not press these buttons by accident;
    // saving by keyboard takes Ctrl with Return or with the keypad's Enter.
    m_cancel->setAutoDefault(false);
    m_save->setAutoDefault(false);
    m_cancel->setObjectName(QStringLiteral("orderCancel"));
    m_save->setObjectName(QStringLiteral("orderSave"));
    LedgerStyle::setButtonKind(m_save, LedgerStyle::ButtonKind::prominent);
    connect(m_cancel, &QPushButton::clicked, this, &CategoryReorderView::cancel);
    connect(m_save, &QPushButton::clicked, this, &CategoryReorderView::save);
    for (const QKeySequence &keys :
         { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto *shortcut = new QShortcut(keys, this);
        // Going through click() means a disabled save button also blocks the shortcut.
        connect(shortcut, &QShortcut::activated, m_save, &QPushButton::click);
    }

    connect(m_state, &CategoryOrderState::changed, this, &CategoryReorderView::update);
    connect(&store, &LedgerStore::snapshotChanged, this, &CategoryReorderView::update);
    connect(&store, &LedgerStore::isBusyChanged, this, &CategoryReorderView::update);
    // The signals are connected before loading. The explicit refresh afterwards fills in the texts
    // and rows whether or not loading reported a change.
    m_state->loadOrder();
    update();
}

CategoryReorderView::~CategoryReorderView() = default;

// Null until cancel has asked, and null again once the box is destroyed, because the pointer is a
// QPointer.
QMessageBox *CategoryReorderView::discardConfirmation() const
{
    return m_confirmation;
}

void CategoryReorderView::save()
{
    // Callers can reach this without the button, so the condition is checked here too. The sheet
    // then stays open until the state reports success; a failed save leaves it open with the
    // working order.
    if (!m_state->canSave())
        return;
    saveCategorySheet(this, m_state);
}

// The cancel button, Escape and the sheet's close request all end here. While a save or other
// store work is running, nothing happens. Without anything to lose the sheet closes at once;
// otherwise it asks, and closes only when discarding is confirmed.
void CategoryReorderView::cancel()
{
    if (m_state->submitting() || m_store.isBusy())
        return;
    if (!m_state->cancelAsks()) {
        dismiss();
        return;
    }
    // A second Escape or click while the question is open must not stack another box on top.
    if (m_confirmation)
        return;
    const QString locale = m_store.locale();
    auto words = [&locale](const char *key) {
        return CategoryOrderCopy::text(QString::fromLatin1(key), locale);
    };
    const SheetQuestionTexts texts{ .title = words("discardOrder"),
                                    .informative = QString(),
                                    .confirm = words("discard"),
                                    .keep = words("keep"),
                                    .icon = QMessageBox::NoIcon };
    // This question has always had no window title of its own.
    const SheetQuestionLook look{ .boxName = QString(),
                                  .confirmName = QStringLiteral("discard"),
                                  .keepName = QStringLiteral("keep"),
                                  .windowTitled = false };
    m_confirmation = askSheetQuestion(this, texts, look, [this] { dismiss(); });
}

// Both the painted buttons and the keyboard actions arrive here. A refused step leaves the focus
// and scroll position alone.
void CategoryReorderView::step(const QString &id, bool up)
{
    if (!m_state->step(id, up))
        return;
    // The row is looked up again by id, since the move changed its number and may have reset the
    // model. Making it current lets a repeated Alt+Up carry the same category further.
    const QModelIndex moved = m_model->index(int(m_state->orderedIDs().indexOf(id)));
    m_list->setCurrentIndex(moved);
    m_list->scrollTo(moved);
}

void CategoryReorderView::updateStepActions()
{
    const QString id = m_list->currentIndex().data(Qt::UserRole).toString();
    const QString locale = m_store.locale();
    for (bool up : { true, false }) {
        QAction *action = stepAction(up);
        // With no current row the actions still need wording for the context menu, so they fall
        // back to the general up and down texts.
        const QString label = id.isEmpty()
            ? CategoryOrderCopy::text(up ? QStringLiteral("up") : QStringLiteral("down"), locale)
            : m_state->stepLabel(id, up);
        action->setText(label);
        action->setToolTip(label);
        action->setEnabled(m_state->canStep(id, up));
    }
}

void CategoryReorderView::reject()
{
    // Escape is the cancel button.
    cancel();
}

// Hides QWidget::update within this class: a call here refreshes the sheet's contents from the
// state and the store instead of scheduling a repaint. It can run at any time, so it sets each
// property afresh and does not rely on what the previous run left.
void CategoryReorderView::update()
{
    const QString locale = m_store.locale();
    const L l{ locale };
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const CategoryOrderState &state = *m_state;
    m_delegate->setTexts(CategoryOrderCopy::text(QStringLiteral("orderChanged"), locale),
                         l(QStringLiteral("archived")));
    m_title->setText(state.title());
    setWindowTitle(state.title());
    m_hint->setText(CategoryOrderCopy::text(QStringLiteral("sortHint"), locale));
    orderColour(m_hint, LedgerTheme::muted(scheme));
    m_reset->setText(CategoryOrderCopy::text(QStringLiteral("resetOrder"), locale));
    const CategoryOrderState::Status status = state.status();
    // The reset status is told by showing the reset button in place of a message, so the label is
    // hidden for it as well as for none.
    m_status->setVisible(status != CategoryOrderState::Status::none
                         && status != CategoryOrderState::Status::reset);
    m_reset->setVisible(status == CategoryOrderState::Status::reset);
    m_reset->setEnabled(!state.locked());
    // Only the missing right is told in caption size; the sheet's own states read larger.
    m_status->setFont(status == CategoryOrderState::Status::revoked ? m_hint->font()
                                                                    : m_statusFont);
    switch (status) {
    case CategoryOrderState::Status::revoked:
        m_status->setText(
            CategoryManagementCopy::text(QStringLiteral("managementRevoked"), locale));
        orderColour(m_status, LedgerTheme::muted(scheme));
        break;
    case CategoryOrderState::Status::unconfirmed:
        m_status->setText(CategoryOrderCopy::text(QStringLiteral("orderUnknown"), locale));
        orderColour(m_status, LedgerTheme::muted(scheme));
        break;
    case CategoryOrderState::Status::changed:
        m_status->setText(CategoryOrderCopy::text(QStringLiteral("orderChanged"), locale));
        orderColour(m_status, LedgerTheme::danger(scheme));
        break;
    // The label is hidden in the remaining cases, so its old text can stay.
    default:
        break;
    }
    m_error->setVisible(state.errorMessage().has_value());
    m_error->setText(state.errorMessage().value_or(QString()));
    orderColour(m_error, LedgerTheme::danger(scheme));
    m_empty->setTexts(CategoryOrderCopy::text(QStringLiteral("noSiblings"), locale), QString());
    m_empty->setVisible(state.orderedIDs().isEmpty());
    m_progress->setVisible(state.submitting());
    // After a save of unknown outcome there is nothing left to cancel, so the button offers to
    // close instead.
    m_cancel->setText(l(state.unconfirmed() ? QStringLiteral("close") : QStringLiteral("cancel")));
    m_cancel->setEnabled(!state.submitting() && !m_store.isBusy());
    m_save->setText(l(QStringLiteral("save")));
    m_save->setEnabled(state.canSave());
    // Switches dragging off at the view too, in step with the flags the model gives for a locked
    // state.
    m_list->setDragEnabled(!state.locked());
    setBusy(state.submitting() || m_store.isBusy());
    setDirty(state.cancelAsks());
    // A reset model forgets its current row; the focused category stays focused.
    const QString current = m_list->currentIndex().data(Qt::UserRole).toString();
    // The current id has to be read before this line, as the reset clears the current row. If the
    // category is no longer in the order, no row becomes current.
    m_model->reload();
    if (!current.isEmpty() && m_state->orderedIDs().contains(current))
        m_list->setCurrentIndex(m_model->index(int(m_state->orderedIDs().indexOf(current))));
    // Called directly because a selection model reset sends no currentChanged, and because a step
    // can become possible or impossible while the current row stays the same.
    updateStepActions();
}
