/*
 * Shows dividend movements as list rows and keeps track of the sheets opened from them. The model
 * turns each entry handed in into a row model, and the delegate lays it out anew through layoutRow
 * for measuring, painting, tooltips and clicks, so that these agree. A click on a row's button
 * goes from the delegate to showMenu and on to trigger, which opens a sheet. Open sheets are held
 * by movement id, not by row number, because the rows may be replaced meanwhile, and listeners
 * hear when a row starts or stops presenting.
 */
#include "dividends/DividendMovementList.h"

#include "dividends/DividendSheetLauncher.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/LineLimitedText.h"
#include "foundation/PopupMenu.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "ledger/CapitalLedgerRecordSheet.h"
#include "period/LedgerClock.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendsCopy.h"
#include "shared/PageCompanyWatcher.h"
#include "store/LedgerStore.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <optional>

namespace {

// Pixel measures shared by layoutRow's two arrangements. The amount has a column of its own,
// kAmountWidth wide, at the standard text sizes only; kButtonSize is also the least height of the
// amount's line where it stands below the text.
constexpr int kRowPadding = 8;
constexpr int kSymbolWidth = 20;
constexpr int kGap = 10;
constexpr int kButtonSize = 44;
constexpr int kAmountWidth = 156;

// Ink is the plain text colour. Of the other tones, expense takes the store's colour for expense
// entries and whatever remains takes the one for income, so a new tone would show as income until
// it has a branch here.
QColor toneColor(DividendAmountTone tone, const QPalette &palette, const LedgerStore &store)
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette);
    if (tone == DividendAmountTone::ink)
        return LedgerTheme::ink(scheme);
    return entryKindColor(store,
                          tone == DividendAmountTone::expense ? QStringLiteral("expense")
                                                              : QStringLiteral("income"),
                          scheme);
}

// Measuring and drawing both take the title's font from here. A font changed in one place only
// would make the lines broken by titleLines overrun the height set aside for them.
QFont titleFont()
{
    return CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::DemiBold);
}

constexpr int kTitleLines = 2;

// The title wraps, inside a name without spaces too; at the standard text sizes it keeps to two
// lines and ends in an ellipsis where it needs more (the row's tooltip gives it whole). At an
// accessibility text size the row grows to the whole title: no lines of its own, then.
std::optional<QStringList> titleLines(const QString &title, int width, bool stacked)
{
    // An empty optional is the sign for "lay out the whole title". The layout, the painter,
    // cutTexts and the tooltip each test for it, so it must not be confused with an empty list of
    // lines.
    if (stacked)
        return std::nullopt;
    return lineLimitedLines(title, titleFont(), width, kTitleLines);
}

// Whether the two lines at `width` leave part of the title out.
bool titleCut(const QString &title, int width)
{
    // One line more than is shown is asked for: a title that fills three lines at this width has
    // text beyond the second, while one that ends within two gives two or fewer.
    return lineLimitedLines(title, titleFont(), width, kTitleLines + 1).size() > kTitleLines;
}

QFont captionFont()
{
    return CapitalTextStyle::font(CapitalTextStyle::Role::caption);
}

// The recorded line: the time and day are figures, so it wraps between its words only, and a
// word wider than the whole line stands smaller on it; it is never shortened.
struct RecordedLine
{
    // The order of these members matters. They are initialised as declared, the font is worked out
    // from the text and the height from both, so moving one up would read a member not yet set.
    QString text;
    QFont font;
    int height = 0;

    RecordedLine(const QString &recorded, int width)
        : text(LedgerTextMetrics::keepingFiguresWhole(recorded)),
          font(LedgerWrappedText::fontKeepingWordsWhole(text, captionFont(), width)),
          height(LedgerWrappedText::height(text, font, width))
    {
    }
};

// The texts of a row and the room each takes at a given width.
struct MovementRowLayout
{
    // The drawing rectangles are in the coordinates of the rect given to layoutRow. The height is
    // the full row's, padding included.
    QRect symbol;
    QString title;
    // The title's lines where they are limited; the whole title is laid out where not.
    std::optional<QStringList> titleLines;
    QRect titleRect;
    QString recordedText;
    QRect recorded;
    // One rectangle for each mark, in the order of the row model's marks; the painter and cutTexts
    // pair them by index.
    QList<QRect> marks;
    QRect amount;
    QRect button;
    int height = 0;
};

// Works down from the top: title, recorded line, marks, then the amount and the button beside the
// text or below it. Of the rect only the left, right and top are read, never the height, so
// sizeHint can pass one of height zero.
MovementRowLayout layoutRow(const QRect &rect, const DividendMovementListEntry &entry,
                            const QString &locale, bool hasButton)
{
    MovementRowLayout out;
    const bool stacked = LedgerTextSize::isAccessibilitySize();
    const QFontMetrics captionMetrics(captionFont());
    const int left = rect.left() + kSymbolWidth + kGap;
    // At the standard sizes both the button and the amount column take room from the text;
    // stacked, the amount goes below and only the button does.
    const int trailing = (hasButton ? kButtonSize + 4 : 0) + (stacked ? 0 : kAmountWidth + kGap);
    // A row 400 wide at x 0 with a button has right() 399 and left 30. The button takes 48 and the
    // amount 166, so the text gets 399 - 30 - 214 = 155. On a narrow row the text still gets 72,
    // so the width handed to the text measuring is never zero or negative.
    const int textWidth = std::max(72, rect.right() - left - trailing);
    int y = rect.top() + kRowPadding;
    const int y0 = y;
    out.symbol = QRect(rect.left(), y, kSymbolWidth, 24);

    const auto &model = *entry.model;
    out.title = model.title(entry.participantName, locale);
    out.titleLines = titleLines(out.title, textWidth, stacked);
    // Must match the painter, which advances by the same font's lineSpacing for each limited line
    // and otherwise draws the whole title wrapped.
    const int titleHeight = out.titleLines
        ? int(out.titleLines->size()) * QFontMetrics(titleFont()).lineSpacing()
        : LedgerWrappedText::height(out.title, titleFont(), textWidth);
    out.titleRect = QRect(left, y, textWidth, titleHeight);
    y += titleHeight + 4;
    out.recordedText = model.recordedText(locale, LedgerClock::timeZone());
    // Built here for its height alone. The painter builds it again at the same width and so
    // arrives at the same font.
    const RecordedLine recorded(out.recordedText, textWidth);
    out.recorded = QRect(left, y, textWidth, recorded.height);
    y += recorded.height;
    for (const QString &mark : model.marks(locale)) {
        // The height of 10000 only leaves room to wrap; the mark takes what its lines need, with 4
        // pixels above it.
        const QRect box = captionMetrics.boundingRect(QRect(left, y + 4, textWidth, 10000),
                                                      Qt::TextWordWrap, mark);
        out.marks.append(QRect(left, y + 4, textWidth, box.height()));
        y += 4 + box.height();
    }
    // So far this is the end of the text; each branch below moves it to the end of the whole row.
    int bottom = y;
    const QString amount = model.amountText(locale);
    if (stacked) {
        const int amountTop = y + 8;
        const int width = rect.right() - left - (hasButton ? kButtonSize + 4 : 0);
        const int amountHeight = DividendMovementAmountFit::at(amount, width).height;
        // The line is at least as tall as the button, which starts at the same top, so the button
        // cannot reach past the row's end.
        out.amount = QRect(left, amountTop, width, std::max(amountHeight, kButtonSize));
        if (hasButton)
            out.button = QRect(rect.right() - kButtonSize, amountTop, kButtonSize, kButtonSize);
        bottom = out.amount.bottom();
    } else {
        // The amount and the button centre on the text block, counted as at least 24 high, the
        // symbol's height. Text ending at 44 in a row at 0 gives 8 + 36 / 2 = 26.
        const int centre
            = rect.top() + kRowPadding + std::max(24, bottom - rect.top() - kRowPadding) / 2;
        const int right = rect.right() - (hasButton ? kButtonSize + 4 : 0);
        const int amountHeight = DividendMovementAmountFit::at(amount, kAmountWidth).height;
        // A tall amount beside short text would start above the padding when centred, so its top
        // is held at y0 and it grows downwards.
        out.amount = QRect(right - kAmountWidth, std::max(y0, centre - amountHeight / 2),
                           kAmountWidth, amountHeight);
        if (hasButton)
            out.button = QRect(rect.right() - kButtonSize, centre - kButtonSize / 2, kButtonSize,
                               kButtonSize);
        // The button may reach below short text. With the centre at 26 it spans 4 to 47, so the
        // row ends at 47 and is 55 high with the padding. Without a button its rectangle is null,
        // and the amount's bottom stands in for it.
        bottom = std::max({ bottom, out.symbol.bottom(), out.amount.bottom(),
                            hasButton ? out.button.bottom() : out.amount.bottom() });
    }
    out.height = bottom - rect.top() + kRowPadding;
    return out;
}

} // namespace

DividendMovementAmountFit DividendMovementAmountFit::at(const QString &amount, int width)
{
    DividendMovementAmountFit fit;
    const QFont full = LedgerTextSize::monospacedDigits(
        CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
    fit.font = full;
    fit.text = amount;
    // A stacked row in a very narrow list can leave zero or less here, and the wrapping below
    // needs a positive width.
    width = std::max(1, width);
    // At the standard text sizes the amount keeps to one line, shrinking to 0.78 of its size
    // where it would not fit; the font is sized in whole pixels, so by one pixel at a time.
    if (!LedgerTextSize::isAccessibilitySize()) {
        const double pixels = ShellFonts::points(full);
        // Rounding up keeps the smallest size from falling below the scale. At 0.78, 15 pixels
        // give 11.7, so 15, 14, 13 and 12 are tried. The small subtraction keeps a product that
        // should be whole, such as 50 times 0.78, from being lifted to 40 by rounding noise.
        const int least = int(std::ceil(pixels * kLeastScale - 1e-9));
        // Goes from the largest size down, so the first that fits is the largest that does. The
        // test against 1 keeps a font of no size from being asked for.
        for (int size = int(pixels); size >= least && size >= 1; --size) {
            const QFont shrunk = ShellFonts::scaled(full, size / pixels);
            if (QFontMetricsF(shrunk).horizontalAdvance(amount) <= width) {
                fit.font = shrunk;
                fit.height = QFontMetrics(shrunk).height();
                return fit;
            }
        }
    } else if (QFontMetricsF(full).horizontalAdvance(amount) <= width) {
        // At an accessibility size the amount is not shrunk to stay on one line: it fits at its
        // full size or goes on to wrap.
        fit.height = QFontMetrics(full).height();
        return fit;
    }
    // Still too wide: the amount wraps between its figures at its own size (the currency code
    // above the figure), and a figure wider than the line stands smaller, whole, on it.
    fit.wraps = true;
    fit.text = LedgerTextMetrics::keepingFiguresWhole(amount);
    fit.font = LedgerWrappedText::fontKeepingWordsWhole(fit.text, full, width);
    fit.height = LedgerWrappedText::height(fit.text, fit.font, width);
    return fit;
}

namespace {

} // namespace

// ---- model ------------------------------------------------------------------------------

void DividendMovementListModel::setRows(const DividendBookIndex &index,
                                        const QList<DividendMovementListEntry> &rows)
{
    // The reset tells the view that every index it holds is void, so the rows may change only
    // between this and endResetModel.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (DividendMovementListEntry entry : rows) {
        // An entry for which no row model can be made is left out. Every stored entry thus has a
        // model, which is why the delegate and the list use it without a check; it also means that
        // row numbers can differ from positions in the list handed in.
        entry.model = DividendMovementRowModel::make(index, entry.movementID, entry.handedKind);
        if (entry.model)
            m_rows.append(std::move(entry));
    }
    endResetModel();
}

QVariant DividendMovementListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const DividendMovementListEntry &e = m_rows.at(index.row());
        return e.movementID;
    }
    return {};
}

// ---- delegate ---------------------------------------------------------------------------

DividendMovementDelegate::DividendMovementDelegate(const LedgerStore &store, QObject *parent)
    : QStyledItemDelegate(parent), m_store(store)
{
}

// Lists the texts of a row that do not show whole at its present size, by measuring them again
// inside the rectangles the layout gave them. A title held to its two lines is not counted, as its
// ellipsis is intended.
QStringList DividendMovementDelegate::cutTexts(const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DividendMovementListModel *>(index.model());
    if (!model)
        return {};
    // The entry is held by reference and lives in the model, so it must not be kept past a change
    // of rows.
    const DividendMovementListEntry &entry = model->entry(index.row());
    const DividendMovementRowModel &row = *entry.model;
    const QString locale = m_store.locale();
    const MovementRowLayout layout = layoutRow(option.rect, entry, locale, row.hasActions());
    QStringList cut;
    // The title keeps to its lines, ending in an ellipsis where it goes on.
    if (!layout.titleLines
        && LedgerWrappedText::height(layout.title, titleFont(), layout.titleRect.width())
            > layout.titleRect.height())
        cut.append(layout.title);
    // The recorded line wraps between its words only, within the height the row gives it.
    const RecordedLine recorded(layout.recordedText, layout.recorded.width());
    if (recorded.height > layout.recorded.height()
        || LedgerWrappedText::Lines(recorded.text, recorded.font, layout.recorded.width())
               .breaksInsideWord())
        cut.append(layout.recordedText);
    // Only the width is compared here. The height is left open, since the layout already gave each
    // mark as many lines as it needs.
    const QFontMetrics caption(captionFont());
    // A mark wraps between words only: a word wider than its line runs past it.
    const QList<QString> marks = row.marks(locale);
    for (qsizetype i = 0; i < marks.size() && i < layout.marks.size(); ++i) {
        const QRect box = layout.marks.at(i);
        if (caption
                .boundingRect(QRect(box.topLeft(), QSize(box.width(), 10000)),
                              Qt::TextWordWrap | Qt::AlignLeft, marks.at(i))
                .width()
            > box.width())
            cut.append(marks.at(i));
    }
    const QString amount = row.amountText(locale);
    const DividendMovementAmountFit fit
        = DividendMovementAmountFit::at(amount, layout.amount.width());
    // A wrapped amount counts as cut when a break falls inside a figure, a single line when it is
    // wider than its rectangle.
    const bool amountCut = fit.wraps
        ? LedgerWrappedText::Lines(fit.text, fit.font, layout.amount.width()).breaksInsideWord()
        : QFontMetricsF(fit.font).horizontalAdvance(amount) > layout.amount.width();
    if (amountCut)
        cut.append(amount);
    return cut;
}

bool DividendMovementDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                         const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    // The model is tested along with the event and the view, so anything this delegate cannot
    // place goes to the base class.
    const auto *model = qobject_cast<const DividendMovementListModel *>(index.model());
    if (!event || !view || !model || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const DividendMovementListEntry &entry = model->entry(index.row());
    const QString locale = m_store.locale();
    const MovementRowLayout layout
        = layoutRow(option.rect, entry, locale, entry.model->hasActions());
    // The tooltip appears only over a title that ends in an ellipsis. A title laid out whole has
    // no titleLines, and one that fits in two lines fails titleCut.
    if (!layout.titleLines || !layout.titleRect.contains(event->pos())
        || !titleCut(layout.title, layout.titleRect.width())) {
        // A tooltip from another row may still be up, so it is taken down before the event is
        // passed back as unhandled.
        QToolTip::hideText();
        return false;
    }
    // Given the title's rectangle, Qt takes the tooltip down once the pointer leaves it. The
    // rectangle is in the viewport's coordinates, hence the viewport as its widget.
    QToolTip::showText(event->globalPos(), layout.title, view->viewport(), layout.titleRect);
    return true;
}

QRect DividendMovementDelegate::buttonRect(const QRect &rect)
{
    return QRect(rect.right() - kButtonSize, rect.center().y() - kButtonSize / 2, kButtonSize,
                 kButtonSize);
}

void DividendMovementDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DividendMovementListModel *>(index.model());
    if (!model)
        return;
    const DividendMovementListEntry &entry = model->entry(index.row());
    const DividendMovementRowModel &row = *entry.model;
    const QString locale = m_store.locale();
    // Laid out from the rect the view gives, whose height came from sizeHint. A different width
    // here than there would break the lines differently and spill over the row's end.
    const MovementRowLayout layout = layoutRow(option.rect, entry, locale, row.hasActions());
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const QColor tone = toneColor(row.tone, option.palette, m_store);

    // The view shares one painter among its rows, so the pen, font and hints set below must be
    // undone by the restore at the end. The early return above comes before the save for that
    // reason.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QSize symbolSize(15, 15);
    // The symbol is a square of 15, so 7 back from the centre puts its middle pixel there.
    painter->drawPixmap(
        layout.symbol.center() - QPoint(7, 7),
        SymbolIcon::pixmap(row.symbol, symbolSize, tone, painter->device()->devicePixelRatioF()));
    painter->setPen(LedgerTheme::ink(scheme));
    if (layout.titleLines) {
        painter->setFont(titleFont());
        const int lineHeight = painter->fontMetrics().lineSpacing();
        // The lines were broken beforehand, so each is drawn by itself in a box one line high that
        // moves down as it goes; drawing the joined title could break it elsewhere.
        QRect line(layout.titleRect.topLeft(), QSize(layout.titleRect.width(), lineHeight));
        for (const QString &text : *layout.titleLines) {
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
            line.translate(0, lineHeight);
        }
    } else {
        LedgerWrappedText::draw(painter, layout.titleRect, layout.title, titleFont(),
                                Qt::AlignLeft | Qt::AlignTop);
    }
    painter->setPen(LedgerTheme::muted(scheme));
    // The layout keeps only the text and its rectangle, so the font, which may be smaller than the
    // caption's, is worked out again for the same width.
    const RecordedLine recorded(layout.recordedText, layout.recorded.width());
    LedgerWrappedText::draw(painter, layout.recorded, recorded.text, recorded.font,
                            Qt::AlignLeft | Qt::AlignTop);
    painter->setFont(captionFont());
    const QList<QString> marks = row.marks(locale);
    for (qsizetype i = 0; i < marks.size() && i < layout.marks.size(); ++i)
        painter->drawText(layout.marks.at(i), Qt::TextWordWrap | Qt::AlignLeft, marks.at(i));

    const QString amount = row.amountText(locale);
    const DividendMovementAmountFit fit
        = DividendMovementAmountFit::at(amount, layout.amount.width());
    painter->setPen(tone);
    if (fit.wraps) {
        // The wrapped lines are drawn from a point, which does no vertical centring, so the spare
        // height is halved by hand. Stacked, an amount 30 high in a line of 44 starts 7 below its
        // top.
        const LedgerWrappedText::Lines lines(fit.text, fit.font, layout.amount.width(),
                                             Qt::AlignRight);
        lines.draw(
            painter,
            QPointF(layout.amount.left(),
                    layout.amount.top() + (layout.amount.height() - lines.size().height()) / 2));
    } else {
        painter->setFont(fit.font);
        painter->drawText(layout.amount, Qt::AlignRight | Qt::AlignVCenter, amount);
    }
    // The same test that reserved the button's room in the layout; without actions the button's
    // rectangle is null.
    if (row.hasActions()) {
        painter->drawPixmap(layout.button.center() - QPoint(8, 8),
                            SymbolIcon::pixmap(QStringLiteral("ellipsis"), QSize(16, 16),
                                               LedgerTheme::accent(scheme),
                                               painter->device()->devicePixelRatioF()));
    }
    painter->restore();
}

QSize DividendMovementDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DividendMovementListModel *>(index.model());
    if (!model)
        return {};
    const DividendMovementListEntry &entry = model->entry(index.row());
    // The width comes from the list's own rule rather than the option's rect, and the height
    // follows from it, since the texts wrap. A change of width therefore needs new size hints.
    const int width = DividendRowList::rowWidth(option);
    const MovementRowLayout layout
        = layoutRow(QRect(0, 0, width, 0), entry, m_store.locale(), entry.model->hasActions());
    return QSize(width, layout.height);
}

bool DividendMovementDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    // The menu answers to the release of the button; other events keep the base class's handling.
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *list = qobject_cast<const DividendMovementListModel *>(model);
    if (!list || !list->entry(index.row()).model->hasActions())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The row is known to have actions by now, so the layout is asked for the button outright. The
    // button's place depends on the text's height, so it cannot be had without laying out the row.
    const MovementRowLayout layout
        = layoutRow(option.rect, list->entry(index.row()), m_store.locale(), true);
    if (!layout.button.contains(mouse->position().toPoint()))
        return false;
    // The view's position finds the button, the global one places the menu. Returning true marks
    // the click as used.
    emit menuRequested(index.row(), mouse->globalPosition().toPoint());
    return true;
}

// ---- list -------------------------------------------------------------------------------

DividendMovementList::DividendMovementList(LedgerStore &store, QWidget *parent)
    : DividendRowList(320, parent), m_store(store), m_model(new DividendMovementListModel(this)),
      m_delegate(new DividendMovementDelegate(store, this))
{
    setObjectName(QStringLiteral("dividendMovementList"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFocusPolicy(Qt::TabFocus);
    // The delegate knows only rows and points; this connection leaves the menu and its sheets to
    // the list.
    connect(m_delegate, &DividendMovementDelegate::menuRequested, this,
            &DividendMovementList::showMenu);
    // When the watcher reports that the right to view dividends is lost, the sheets opened from
    // the rows go too, not just the rows.
    auto *watcher = new PageCompanyWatcher(
        store, [&store] { return store.canViewDividends(); }, this);
    connect(watcher, &PageCompanyWatcher::lost, this, &DividendMovementList::clearPresentations);
}

DividendMovementList::~DividendMovementList()
{
    // The sheets go first, without reporting back to a list whose state is going away.
    for (Presentation &p : m_presentations) {
        // The sheets are the list's children and would otherwise be deleted by the base class,
        // after m_presentations is gone. A ledger sheet was handed the address of its entry's
        // pendingReceipts, so it is deleted while that entry still exists.
        for (LedgerSheet *sheet : { p.action.data(), p.ledger.data() }) {
            if (sheet) {
                sheet->disconnect(this);
                delete sheet;
            }
        }
    }
}

void DividendMovementList::setRows(const DividendBookIndex &index,
                                   const QList<DividendMovementListEntry> &rows)
{
    // The rows are replaced first, because the loop below asks the new model which ids are still
    // there.
    m_model->setRows(index, rows);
    // A row that left the list reports that it presents nothing any more.
    for (auto it = m_presentations.begin(); it != m_presentations.end();) {
        if (m_model->rowOf(it.key()) < 0) {
            const QString id = it.key();
            if (it->action)
                it->action->dismiss();
            if (it->ledger)
                it->ledger->dismiss();
            // The id and the flag are copied before erase destroys the entry. The signal follows
            // the erase, so a listener that asks presents() already gets false, and the sheet's
            // own late report finds no entry and stays silent.
            const bool reported = it->reported;
            it = m_presentations.erase(it);
            if (reported)
                emit rowPresentationChanged(id, false);
        } else {
            ++it;
        }
    }
    fitHeight();
}

QList<DividendMovementAction> DividendMovementList::actions(const QString &movementID) const
{
    const int row = m_model->rowOf(movementID);
    // A movement that is not in the list has no actions, which also makes trigger refuse it.
    return row < 0 ? QList<DividendMovementAction>{} : m_model->entry(row).model->actions();
}

void DividendMovementList::trigger(const QString &movementID, DividendMovementAction action)
{
    const int row = m_model->rowOf(movementID);
    // The check is made again here because a menu may still be up after the rows have changed, and
    // its action may no longer be offered.
    if (row < 0 || !m_model->entry(row).model->actions().contains(action))
        return;
    const DividendMovementRowModel &model = *m_model->entry(row).model;
    Presentation &p = m_presentations[movementID];
    if (action == DividendMovementAction::openLedger) {
        // A second request leaves the open record as it is. An action form, in the other branch,
        // is replaced instead.
        if (p.ledger)
            return;
        // The record is looked up afresh, cut to what the member may see.
        const auto record = [this, id = model.current.transactionID] {
            // The lambda holds the transaction's id by value, not the row model, so it still works
            // after the rows are replaced. It gives nothing without an id or where the index shows
            // no such transaction.
            std::optional<LedgerTransaction> found;
            const DividendBookIndex index(m_store.snapshot() ? &*m_store.snapshot() : nullptr);
            if (id) {
                if (const LedgerTransaction *t = index.visibleTransaction(*id))
                    found = *t;
            }
            return found;
        };
        p.ledger = new CapitalLedgerRecordSheet(
            m_store, record, &p.pendingReceipts,
            DividendsCopy::text(QStringLiteral("restricted"), m_store.locale()), this);
        p.ledger->setAttribute(Qt::WA_DeleteOnClose);
        // Queued, so that report runs after the sheet is wholly gone and the pointer to it reads
        // null. A direct call would still find the sheet there and miss the change.
        connect(
            p.ledger, &QObject::destroyed, this, [this, movementID] { report(movementID); },
            Qt::QueuedConnection);
        p.ledger->open();
    } else {
        if (p.action)
            p.action->dismiss();
        // Return is the one action named here; whatever else reaches this branch takes the
        // reversing route, so a new action needs its own case.
        const DividendActionRoute route = action == DividendMovementAction::returnAdvance
            ? model.returnRoute()
            : model.reverseRoute();
        emit actionRequested(route);
        p.action = DividendSheetLauncher::openActionForm(m_store, route, false, false, this);
        if (p.action)
            connect(
                p.action, &QObject::destroyed, this, [this, movementID] { report(movementID); },
                Qt::QueuedConnection);
    }
    // Announces the opening at once. If a form was replaced, the old one's queued report comes
    // later, finds the row still presenting and emits nothing.
    report(movementID);
}

bool DividendMovementList::presents(const QString &movementID) const
{
    // constFind leaves the map alone; operator[] would add an empty entry for each id asked about.
    const auto it = m_presentations.constFind(movementID);
    return it != m_presentations.cend() && (it->action || it->ledger);
}

LedgerSheet *DividendMovementList::ledgerSheet(const QString &movementID) const
{
    // An unknown id yields a default entry, and so null, as does a sheet that has been closed and
    // destroyed.
    return m_presentations.value(movementID).ledger;
}

LedgerSheet *DividendMovementList::actionSheet(const QString &movementID) const
{
    return m_presentations.value(movementID).action;
}

void DividendMovementList::clearPresentations()
{
    // The map is emptied before a sheet is dismissed, and the loop runs over a copy. Whatever a
    // dismissal sets off, presents() is already false and report finds no entry, so each row that
    // was reported is withdrawn just once, here.
    const auto presentations = m_presentations;
    m_presentations.clear();
    for (auto it = presentations.cbegin(); it != presentations.cend(); ++it) {
        if (it->action)
            it->action->dismiss();
        if (it->ledger)
            it->ledger->dismiss();
        if (it->reported)
            emit rowPresentationChanged(it.key(), false);
    }
}

// Compares what the row presents now with what was last announced, and emits on a difference only.
// With both sheets open, closing one changes nothing; closing the second emits false. It looks the
// id up without adding it, so a late report for a dropped row does nothing.
void DividendMovementList::report(const QString &movementID)
{
    auto it = m_presentations.find(movementID);
    if (it == m_presentations.end())
        return;
    // A closed sheet reports once it is gone (a widget announces its end while it is half torn
    // down, before its guard is cleared), so this reads the state after it.
    const bool active = it->action || it->ledger;
    if (active == it->reported)
        return;
    // Set before the signal goes out, so a listener that leads back here finds the state settled
    // and causes no second signal.
    it->reported = active;
    emit rowPresentationChanged(movementID, active);
}

void DividendMovementList::showMenu(int row, const QPoint &globalPosition)
{
    // The number came with a signal and is checked against the rows as they are now.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const DividendMovementListEntry &entry = m_model->entry(row);
    // Copied by value for the menu's handlers, since the entry's reference ends with the next
    // change of rows. Each handler passes the id to trigger, which looks the row up again.
    const QString id = entry.movementID;
    const QString locale = m_store.locale();
    // Opened from the view's mouse handler: the menu must not hold that handler open, since the
    // list may go while the menu is up (a company switch drops the page or the sheet holding it).
    auto *menu = new QMenu(this);
    menu->setAccessibleName(DividendMovementRowModel::menuLabel(entry.participantName, locale));
    for (DividendMovementAction action : entry.model->actions()) {
        QAction *item = menu->addAction(DividendMovementRowModel::actionText(action, locale));
        connect(item, &QAction::triggered, this, [this, id, action] { trigger(id, action); });
    }
    popUpMenu(menu, globalPosition);
}
