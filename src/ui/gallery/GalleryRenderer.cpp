#include "gallery/GalleryRenderer.h"

#include "foundation/ApplicationStartup.h"
#include "foundation/CellTextFit.h"
#include "foundation/FieldExample.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/MessageBoxText.h"
#include "gallery/PaintedText.h"
#include "language/AppLanguage.h"
#include "model/CommandTextLimits.h"
#include "period/LedgerClock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <limits>
#include <optional>
#include <typeinfo>

namespace GalleryRenderer {

void settleLayouts()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QApplication::processEvents();
}

namespace {

QString describe(const QWidget *widget, const QString &text, const QString &problem)
{
    return QStringLiteral("%1 \"%2\": %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text, problem);
}

// An amount, a count or a date: text with a digit in it. Such a text is never shortened with an
// ellipsis, since a cut figure reads as another figure.
bool showsFigure(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// A text typed into a field that reads as a figure, mostly digits: a field scrolls a longer
// text of words under its cursor as it is typed, but a figure it cannot show whole misleads.
bool readsAsFigure(const QString &text)
{
    qsizetype digits = 0;
    qsizetype shown = 0;
    for (const QChar c : text) {
        digits += c.isDigit() ? 1 : 0;
        shown += c.isSpace() ? 0 : 1;
    }
    return digits > 0 && digits * 2 >= shown;
}

// The widest run of the text between two places where a line may break.
int widestUnbreakable(const QString &text, const QFontMetrics &metrics)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int widest = 0;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        widest
            = std::max(widest, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
        start = end;
    }
    return widest;
}

// The widest piece a word-wrapping label cannot break, of the text it shows: its plain text,
// or what its rich text reads as.
int widestWrappedLine(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QString shown = label->text();
    if (rich) {
        QTextDocument document;
        document.setHtml(label->text());
        shown = document.toPlainText();
    }
    return widestUnbreakable(shown, QFontMetrics(label->font()));
}

// A widget's own text, whatever its class: the `text` property a text-drawing widget keeps.
QString ownText(const QWidget *widget)
{
    const QVariant text = widget->property("text");
    return text.typeId() == QMetaType::QString ? text.toString() : QString();
}

// Whether `widget` lays out no child widgets of its own: what it shows it draws itself.
bool drawsAlone(const QWidget *widget)
{
    return !widget->layout() || widget->layout()->isEmpty();
}

// What any widget that draws text is held to, whatever its class, by what it asks for: a
// widget whose height follows its width has at least the height it asks at its width; one that
// keeps to one line has at least the width it asks, unless what it draws ends in an ellipsis.
void inspectAsked(const QWidget *widget, const QString &text, QStringList &problems)
{
    if (widget->hasHeightForWidth()) {
        const int needed = widget->heightForWidth(widget->width());
        if (needed > widget->height())
            problems.append(describe(widget, text,
                                     QStringLiteral("needs %1 px height at its width %2, has %3")
                                         .arg(needed)
                                         .arg(widget->width())
                                         .arg(widget->height())));
        return;
    }
    // A bar that shows no figure draws no text.
    if (const auto *bar = qobject_cast<const QProgressBar *>(widget); bar && !bar->isTextVisible())
        return;
    if (text.endsWith(u'\x2026'))
        return;
    const QSize least = widget->minimumSizeHint();
    if (least.isValid() && least.width() > widget->width())
        problems.append(describe(widget, text,
                                 QStringLiteral("needs %1 px width on its line, has %2")
                                     .arg(least.width())
                                     .arg(widget->width())));
}

// A combo box shows its current choice on one line in its field.
void inspectComboBox(const QComboBox *combo, QStringList &problems)
{
    const QString text = combo->currentText();
    if (text.isEmpty() || combo->isEditable())
        return;
    // A file dialog's list of the folders above the one it shows names a path of the file
    // system, which the dialog fills itself.
    if (combo->objectName() == QLatin1String("lookInCombo"))
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.currentText = text;
    option.editable = false;
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    // A chooser marked as wrapping has the product's style draw its choice in lines in the
    // field: it is held to their height.
    if (combo->property(LedgerWrappedText::kStyleProperty).toBool()
        && qobject_cast<const LedgerStyle *>(combo->style())) {
        const int needed = combo->heightForWidth(combo->width());
        if (needed > combo->height())
            problems.append(describe(combo, text,
                                     QStringLiteral("needs %1 px height at its width %2, has %3")
                                         .arg(needed)
                                         .arg(combo->width())
                                         .arg(combo->height())));
        return;
    }
    // The product's style ends a choice its field cannot hold in an ellipsis; what it shows is
    // judged as a one-line label is.
    if (const auto *ledger = qobject_cast<const LedgerStyle *>(combo->style())) {
        const QString shown = ledger->shownChoice(option, combo);
        // An ellipsis that cuts into a figure, though, reads as another figure.
        const bool cutFigure = shown.size() > 1 && shown.at(shown.size() - 2).isDigit();
        if (shown == text || (shown.endsWith(u'\x2026') && !cutFigure))
            return;
    }
    int needed = combo->fontMetrics().horizontalAdvance(text);
    if (!option.currentIcon.isNull())
        needed += combo->iconSize().width() + 4;
    if (needed > field.width())
        problems.append(describe(combo, text,
                                 QStringLiteral("needs %1 px width on its line, has %2")
                                     .arg(needed)
                                     .arg(field.width())));
}

void inspectLabel(const QLabel *label, QStringList &problems)
{
    if (label->text().isEmpty())
        return;
    // Digits, perhaps with their separators, running into an ellipsis: a figure cut short.
    static const QRegularExpression elidedFigure(
        QStringLiteral("\\d[\\d.,'\\x{00A0}\\x{202F} ]*\\x{2026}"));
    if (label->text().contains(elidedFigure))
        problems.append(describe(label, label->text(), QStringLiteral("figure elided")));
    const QRect area = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            problems.append(describe(
                label, label->text(),
                QStringLiteral("needs %1 px height, has %2").arg(needed).arg(label->height())));
        // A figure is one unit: a label that breaks inside a word wider than its line still
        // must not break inside an amount or a date's number.
        static const QRegularExpression figure(QStringLiteral("\\d(?:[\\d.,']*\\d)?"));
        const QFontMetrics metrics(label->font());
        for (auto match = figure.globalMatch(label->text()); match.hasNext();) {
            const QString piece = match.next().captured();
            if (metrics.horizontalAdvance(piece) > area.width())
                problems.append(describe(label, label->text(),
                                         QStringLiteral("the figure %1 needs %2 px width, has %3")
                                             .arg(piece)
                                             .arg(metrics.horizontalAdvance(piece))
                                             .arg(area.width())));
        }
        // A plain label wraps only where its text lays out a line break: a word wider than its
        // line runs past its edge. The product's wrapping label and a message box's texts break
        // inside such a word.
        if (!dynamic_cast<const LedgerWrappingLabel *>(label)
            && !MessageBoxText::breaksInsideLongWords(label)) {
            const int widest = widestWrappedLine(label);
            if (widest > area.width())
                problems.append(describe(label, label->text(),
                                         QStringLiteral("a word needs %1 px width, has %2")
                                             .arg(widest)
                                             .arg(area.width())));
        }
        return;
    }
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n'))) {
        // A label with a buddy draws "&" as the underline of the letter after it.
        widest = std::max(widest,
                          label->buddy() ? metrics.size(Qt::TextShowMnemonic, line).width()
                                         : metrics.horizontalAdvance(line));
    }
    if (widest > area.width())
        problems.append(
            describe(label, label->text(),
                     QStringLiteral("needs %1 px width, has %2").arg(widest).arg(area.width())));
}

void inspectButton(const QAbstractButton *button, QStringList &problems)
{
    // A button that lays out widgets of its own shows its text through them.
    if (button->text().isEmpty() || !drawsAlone(button))
        return;
    if (const auto *tab = qobject_cast<const LedgerSectionTab *>(button)) {
        if (tab->heightForWidth(tab->width()) > tab->height())
            problems.append(describe(tab, tab->text(), QStringLiteral("wrapped title cut")));
        return;
    }
    // A button whose text wraps needs the height of its lines and the width of about a
    // character.
    if (button->property(LedgerWrappedText::kStyleProperty).toBool()
        || button->hasHeightForWidth()) {
        const int needed = button->heightForWidth(button->width());
        if (needed > button->height())
            problems.append(describe(
                button, button->text(),
                QStringLiteral("needs %1 px height, has %2").arg(needed).arg(button->height())));
        if (button->minimumSizeHint().width() > button->width())
            problems.append(describe(button, button->text(),
                                     QStringLiteral("needs %1 px width, has %2")
                                         .arg(button->minimumSizeHint().width())
                                         .arg(button->width())));
        return;
    }
    const QSize needed = button->sizeHint();
    if (needed.width() > button->width())
        problems.append(describe(
            button, button->text(),
            QStringLiteral("needs %1 px width, has %2").arg(needed.width()).arg(button->width())));
}

// A figure typed or shown in a field scrolls out of sight when the field is too narrow; a
// placeholder that does not fit is elided.
void inspectLineEdit(const QLineEdit *edit, QStringList &problems)
{
    const QFontMetrics metrics(edit->font());
    const int room = lineEditTextRoom(edit);
    if (!edit->text().isEmpty()) {
        if (edit->echoMode() == QLineEdit::Normal && readsAsFigure(edit->text())
            && metrics.horizontalAdvance(edit->text()) > room)
            problems.append(describe(edit, edit->text(),
                                     QStringLiteral("figure needs %1 px width, has %2")
                                         .arg(metrics.horizontalAdvance(edit->text()))
                                         .arg(room)));
        return;
    }
    const QString placeholder = edit->placeholderText();
    if (!placeholder.isEmpty() && metrics.horizontalAdvance(placeholder) > room)
        problems.append(describe(edit, placeholder,
                                 QStringLiteral("placeholder needs %1 px width, has %2")
                                     .arg(metrics.horizontalAdvance(placeholder))
                                     .arg(room)));
}

// Each heading of a table is drawn whole in its section, on as many lines as it takes: a heading
// shortened, cut at its section's edge or at the header's foot is named. Sections scrolled out of
// the header's view are not judged.
void inspectHeadings(const QHeaderView *header, QStringList &problems)
{
    const QWidget *viewport = header->viewport();
    const bool across = header->orientation() == Qt::Horizontal;
    QList<PaintedText::Entry> entries;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
            continue;
        const int at = header->sectionViewportPosition(logical);
        const QRect section = across
            ? QRect(at, 0, header->sectionSize(logical), viewport->height())
            : QRect(0, at, viewport->width(), header->sectionSize(logical));
        if (!viewport->rect().contains(section))
            continue;
        entries.append({ header->model()
                             ->headerData(logical, header->orientation(), Qt::DisplayRole)
                             .toString(),
                         QRectF(section) });
    }
    for (const PaintedText::Cut &cut : PaintedText::entryCuts(viewport, entries))
        problems.append(describe(header, cut.text, QStringLiteral("heading ") + cut.problem));
}

// Cells that cannot show what they hold: a figure in a column of the standard delegate too
// narrow for it, which the view would elide, or a text that a delegate drawing its cells itself
// reports it has to cut.
void inspectItemView(const QAbstractItemView *view, QStringList &problems)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    if (const auto *header = qobject_cast<const QHeaderView *>(view)) {
        inspectHeadings(header, problems);
        return;
    }
    const QRect visible = view->viewport()->rect();
    const auto *header = [view]() -> const QHeaderView * {
        for (const QObject *child : view->children()) {
            if (const auto *h = qobject_cast<const QHeaderView *>(child);
                h && h->orientation() == Qt::Horizontal)
                return h;
        }
        return nullptr;
    }();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            if (header && header->isSectionHidden(column))
                continue;
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QRect cell = view->visualRect(index);
            if (!cell.isValid() || !cell.intersects(visible))
                continue;
            const QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index);
            if (!delegate)
                continue;
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.rect = cell;
            option.font = view->font();
            option.fontMetrics = view->fontMetrics();
            option.decorationSize = view->iconSize().isValid()
                ? view->iconSize()
                : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize),
                        view->style()->pixelMetric(QStyle::PM_SmallIconSize));
            // A delegate that draws its rows itself asks for the height its texts take; a row
            // given less cuts them, whatever it tells of its texts.
            // (The calendar's own delegate asks for a focus frame's margin around each day
            // that its grid does not give; its days fit.)
            if (dynamic_cast<const QStyledItemDelegate *>(delegate)
                && typeid(*delegate) != typeid(QStyledItemDelegate)
                && !view->inherits("QCalendarView")) {
                const int asked = delegate->sizeHint(option, index).height();
                if (asked > cell.height())
                    problems.append(
                        describe(view, index.data(Qt::DisplayRole).toString(),
                                 QStringLiteral("%1 asks %2 px height for row %3 column %4, has %5")
                                     .arg(QString::fromLatin1(delegate->metaObject()->className()))
                                     .arg(asked)
                                     .arg(row)
                                     .arg(column)
                                     .arg(cell.height())));
            }
            // A list whose delegate draws its rows itself and does not tell which texts it cuts
            // (CellTextFit) is held to its row's text on one line across the whole row: more
            // than that it cannot show on a line.
            if (!dynamic_cast<const CellTextFit *>(delegate)
                && typeid(*delegate) != typeid(QStyledItemDelegate)
                && qobject_cast<const QListView *>(view)) {
                const QString text = index.data(Qt::DisplayRole).toString();
                const int needed = option.fontMetrics.horizontalAdvance(text);
                const int room = cell.width();
                if (!text.contains(u'\n') && needed > room)
                    problems.append(describe(
                        view, text,
                        QStringLiteral("%1 draws row %2 whole on no line: needs %3 px, the row "
                                       "has %4")
                            .arg(QString::fromLatin1(delegate->metaObject()->className()))
                            .arg(row)
                            .arg(needed)
                            .arg(room)));
                continue;
            }
            if (const auto *fit = dynamic_cast<const CellTextFit *>(delegate)) {
                for (const QString &cut : fit->cutTexts(option, index))
                    problems.append(describe(
                        view, cut,
                        QStringLiteral("drawn cut in row %1 column %2").arg(row).arg(column)));
                continue;
            }
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || !showsFigure(text)
                || delegate->metaObject() != &QStyledItemDelegate::staticMetaObject)
                continue;
            const int needed = delegate->sizeHint(option, index).width();
            if (needed > cell.width())
                problems.append(
                    describe(view, text,
                             QStringLiteral("figure in row %1 column %2 needs %3 px width, has %4")
                                 .arg(row)
                                 .arg(column)
                                 .arg(needed)
                                 .arg(cell.width())));
        }
    }
}

// The text a widget draws itself, whatever its class, held to the product's rules for any text
// (PaintedText::cuts). A line edit scrolls its text under the cursor and a scroll area's viewport
// (an item view's cells, a text edit's document) scrolls what it draws by design; they are judged
// by their own rules above (inspectLineEdit, inspectItemView).
void inspectPainted(const QWidget *widget, QStringList &problems)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    if (qobject_cast<const QLineEdit *>(widget) || (area && area->viewport() == widget))
        return;
    // A button marked as wrapping has the product's style draw its text in lines, and is held to
    // their height above; under another style (a test's own) it shows one line the product never
    // draws.
    if (widget->property(LedgerWrappedText::kStyleProperty).toBool()
        && !qobject_cast<const LedgerStyle *>(widget->style()))
        return;
    for (const PaintedText::Cut &cut : PaintedText::cuts(widget))
        problems.append(describe(widget, cut.text, cut.problem));
}

void inspect(const QWidget *widget, QStringList &problems)
{
    const qsizetype before = problems.size();
    const QString cut = widget->property(LedgerTextMetrics::kCutTextProperty).toString();
    if (!cut.isEmpty())
        problems.append(describe(widget, cut, QStringLiteral("drawn cut")));
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        inspectLabel(label, problems);
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        inspectButton(button, problems);
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        inspectLineEdit(edit, problems);
    else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        inspectItemView(view, problems);
    else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        inspectComboBox(combo, problems);
    else if (drawsAlone(widget) && !qobject_cast<const QAbstractScrollArea *>(widget)
             && !qobject_cast<const QScrollBar *>(widget) && !qobject_cast<const QTabBar *>(widget))
        inspectAsked(widget, ownText(widget), problems);
    // What the widget draws is judged too, unless its class's own rules already named it.
    if (problems.size() == before)
        inspectPainted(widget, problems);
    for (const QObject *child : widget->children()) {
        const auto *inner = qobject_cast<const QWidget *>(child);
        if (!inner || inner->isWindow() || inner->isHidden())
            continue;
        // Scrolled content may be larger than the viewport that shows it.
        const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
        const bool scrolled = area && area->viewport() == widget;
        if (!scrolled && !widget->rect().contains(inner->geometry()))
            problems.append(
                describe(inner, inner->objectName(), QStringLiteral("reaches outside its parent")));
        inspect(inner, problems);
    }
}

// How far a widget may reach before what holds it cuts it off for good, in the screen's
// coordinates: the window's asked-for rectangle, narrowed by each scroll area it lies in to the
// part that area can bring into view. Each edge remembers what set it, so a finding names it.
struct Reach
{
    int left = 0;
    int top = 0;
    int right = 0; // one past the last column that can be seen
    int bottom = 0;
    QString leftBy, topBy, rightBy, bottomBy;
};

// Whether a widget draws anything of its own where no child covers it: a bare container shows
// nothing past its children, so its own overflow is no finding.
bool drawsItself(const QWidget *widget)
{
    if (widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground))
        return true;
    if (widget->metaObject() == &QWidget::staticMetaObject)
        return false;
    if (const auto *frame = qobject_cast<const QFrame *>(widget);
        frame && frame->metaObject() == &QFrame::staticMetaObject)
        return frame->frameShape() != QFrame::NoFrame;
    return true;
}

QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty())
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget);
        button && !button->text().isEmpty())
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget); edit && !edit->text().isEmpty())
        return edit->text();
    return widget->objectName();
}

// The scroll area whose viewport `widget` is, if any.
const QAbstractScrollArea *scrollAreaOfViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

// The part of the content behind `viewport` (at `shown` in screen coordinates) that its area
// can bring into view: as far as each scroll bar reaches, none along a direction that never
// scrolls. A view that scrolls by items rather than pixels is taken to reach all it holds.
Reach scrolledReach(const QAbstractScrollArea *area, const QRect &shown, Reach reach)
{
    const QString name
        = QStringLiteral("%1 \"%2\"")
              .arg(QString::fromLatin1(area->metaObject()->className()), area->objectName());
    const auto *view = qobject_cast<const QAbstractItemView *>(area);
    const auto along = [&](Qt::Orientation orientation, int start, int end, int &lower, int &upper,
                           QString &lowerBy, QString &upperBy) {
        const QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar()
                                                              : area->verticalScrollBar();
        const Qt::ScrollBarPolicy policy = orientation == Qt::Horizontal
            ? area->horizontalScrollBarPolicy()
            : area->verticalScrollBarPolicy();
        const bool byItem = view
            && (orientation == Qt::Horizontal ? view->horizontalScrollMode()
                                              : view->verticalScrollMode())
                == QAbstractItemView::ScrollPerItem;
        const QString sideways = orientation == Qt::Horizontal ? QStringLiteral("sideways")
                                                               : QStringLiteral("up and down");
        if (byItem && policy != Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum()) {
            lower = std::numeric_limits<int>::min() / 2;
            upper = std::numeric_limits<int>::max() / 2;
            return;
        }
        // The view shows what the reach around it leaves of it; scrolling brings in as much
        // again as the bar has left to go either way.
        // An area that sizes its content to itself means that content to take its width: what
        // still sticks out sideways is a layout that did not give way, whatever the bar offers.
        const auto *sized = qobject_cast<const QScrollArea *>(area);
        const bool fitted = orientation == Qt::Horizontal && sized && sized->widgetResizable();
        const bool scrolls = policy != Qt::ScrollBarAlwaysOff && !fitted;
        const QString why = scrolls
            ? QStringLiteral("%1, scrolled %2 as far as it goes").arg(name, sideways)
            : policy == Qt::ScrollBarAlwaysOff
            ? QStringLiteral("%1, which does not scroll %2").arg(name, sideways)
            : QStringLiteral("%1, which gives its content its own width").arg(name);
        const int before = scrolls ? bar->value() - bar->minimum() : 0;
        const int after = scrolls ? bar->maximum() - bar->value() : 0;
        if (start >= lower || before > 0)
            lowerBy = why;
        if (end <= upper || after > 0)
            upperBy = why;
        lower = std::max(lower, start) - before;
        upper = std::min(upper, end) + after;
    };
    along(Qt::Horizontal, shown.left(), shown.left() + shown.width(), reach.left, reach.right,
          reach.leftBy, reach.rightBy);
    along(Qt::Vertical, shown.top(), shown.top() + shown.height(), reach.top, reach.bottom,
          reach.topBy, reach.bottomBy);
    return reach;
}

// Reports the innermost widgets under `widget` that reach past `reach`; returns whether it
// reported any, so that what holds them is not named again for the same overflow.
bool findOverflow(const QWidget *widget, const QWidget *root, Reach reach, QStringList &problems)
{
    const QRect place(widget->mapTo(root, QPoint()), widget->size());
    if (const QAbstractScrollArea *area = scrollAreaOfViewport(widget))
        reach = scrolledReach(area, place, reach);
    bool reported = false;
    for (const QObject *child : widget->children()) {
        const auto *inner = qobject_cast<const QWidget *>(child);
        if (inner && !inner->isWindow() && !inner->isHidden() && !inner->size().isEmpty())
            reported = findOverflow(inner, root, reach, problems) || reported;
    }
    if (reported || widget == root || !drawsItself(widget))
        return reported;
    QStringList past;
    const auto side = [&past](int by, const char *edge, const QString &of) {
        if (by > 0)
            past.append(QStringLiteral("%1 px past the %2 edge of %3")
                            .arg(by)
                            .arg(QLatin1String(edge), of));
    };
    side(reach.left - place.left(), "left", reach.leftBy);
    side(reach.top - place.top(), "top", reach.topBy);
    side(place.left() + place.width() - reach.right, "right", reach.rightBy);
    side(place.top() + place.height() - reach.bottom, "bottom", reach.bottomBy);
    if (past.isEmpty())
        return false;
    problems.append(
        describe(widget, shownText(widget), QStringLiteral("reaches ") + past.join(u", ")));
    return true;
}

void findUnnamed(const QWidget *widget, QStringList &problems)
{
    // A button that shows only a symbol is read out by its accessible name; the keyboard
    // reaches it, so a screen reader must be able to say what it is.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (button->text().trimmed().isEmpty() && button->accessibleName().isEmpty()
            && (button->focusPolicy() & Qt::TabFocus))
            problems.append(describe(button, button->objectName(),
                                     QStringLiteral("shows no text and has no accessible name")));
    }
    for (const QObject *child : widget->children()) {
        const auto *inner = qobject_cast<const QWidget *>(child);
        if (inner && !inner->isWindow() && !inner->isHidden())
            findUnnamed(inner, problems);
    }
}

} // namespace

QImage render(const GalleryScreen &screen, const GalleryContext &context, QStringList *problems)
{
    // The screen's clock outlasts the widget, which may ask for the time until it goes.
    std::optional<LedgerClock::Override> clock;
    if (screen.clock)
        clock.emplace(*screen.clock);
    // The screen's scheme holds only while it is drawn; whatever runs next sees the palette it
    // had before.
    const QPalette previous = QApplication::palette();
    ApplicationStartup::applyScheme(context.scheme);
    // So does its text size, which pages read as they are built.
    const QFont standardFont = QApplication::font();
    if (screen.textScale != 1) {
        QFont scaled = standardFont;
        scaled.setPixelSize(int(std::ceil(QFontInfo(standardFont).pixelSize() * screen.textScale)));
        QApplication::setFont(scaled);
    }
    // A copy with the longest texts is built, shown and judged with them. A screen said to hold
    // no member's text is built as if it were one, and must then take none.
    std::optional<GalleryLongest::Scope> longest;
    if (screen.longest)
        longest.emplace(*screen.longest);
    else if (!screen.memberText)
        longest.emplace(GalleryLongest::Breaks::none);
    std::unique_ptr<QWidget> widget = screen.build(context);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    // Without a size of its own the screen takes the size it gives itself (a menu, an alert).
    QSize size = screen.size;
    if (!size.isEmpty()) {
        // In the every-state sweep a room is the size it is: content that needs more height
        // scrolls within it.
        const bool room = screen.room && GalleryEveryState::on();
        if (widget->hasHeightForWidth() && !room)
            size.setHeight(std::max(size.height(), widget->heightForWidth(size.width())));
        widget->resize(size);
    }
    widget->show();
    // Active like the application's window, so the input that has the focus shows it.
    QApplication::setActiveWindow(widget.get());
    settleLayouts();
    if (screen.afterShow) {
        screen.afterShow(widget.get());
        settleLayouts();
    }
    if (problems) {
        problems->append(clippedTexts(widget.get()));
        problems->append(overflowingWidgets(widget.get(), size));
        problems->append(nestedScrolling(widget.get()));
        problems->append(unnamedControls(widget.get()));
        if (screen.longest && !longest->used())
            problems->append(
                QStringLiteral("the screen shows no text a member gives at its limit: its "
                               "fixtures give their texts through GalleryLongest, or its "
                               "registration says it holds none (memberText)"));
        if (!screen.memberText && longest->used())
            problems->append(QStringLiteral(
                "the screen's registration says it holds no text a member gives, but its "
                "fixtures give some"));
    }
    QImage image = widget->grab().toImage();
    // Opening lists, typing (both in the every-state sweep) and trying every view change what
    // the screen shows, so they come after the image.
    if (problems) {
        if (GalleryEveryState::on())
            problems->append(openLists(widget.get()));
        if (GalleryEveryState::on() && screen.longest
            && typeToLimits(widget.get(), *screen.longest)) {
            QStringList typed = clippedTexts(widget.get());
            typed.append(overflowingWidgets(widget.get(), size));
            for (const QString &problem : std::as_const(typed))
                problems->append(QStringLiteral("with every field typed to its limit: ") + problem);
        }
        problems->append(resizingSheets(widget.get()));
    }
    widget->hide();
    widget.reset();
    QApplication::setPalette(previous);
    if (screen.textScale != 1)
        QApplication::setFont(standardFont);
    return image;
}

namespace {

// An open list is held to the screen it opens on: larger than that, its entries run past the
// screen's edge.
void judgeOnScreen(const QWidget *popup, const QString &what, QStringList &problems)
{
    const QScreen *screen = popup->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    if (popup->width() > room.width() || popup->height() > room.height())
        problems.append(describe(popup, what,
                                 QStringLiteral("open list is %1×%2, the screen %3×%4")
                                     .arg(popup->width())
                                     .arg(popup->height())
                                     .arg(room.width())
                                     .arg(room.height())));
}

void judgeMenu(QMenu *menu, const QString &opener, QStringList &problems)
{
    QList<PaintedText::Entry> entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        // A shortcut stands after a tab, beside the entry.
        entries.append(
            { action->text().section(u'\t', 0, 0), QRectF(menu->actionGeometry(action)) });
    }
    for (const PaintedText::Cut &cut : PaintedText::entryCuts(menu, entries))
        problems.append(
            describe(menu, cut.text,
                     QStringLiteral("entry %1 in the menu of \"%2\"").arg(cut.problem, opener)));
    judgeOnScreen(menu, opener, problems);
}

void judgeOpenList(const QComboBox *combo, QStringList &problems)
{
    const QAbstractItemView *view = combo->view();
    const QAbstractItemModel *model = combo->model();
    const QWidget *viewport = view->viewport();
    QList<PaintedText::Entry> entries;
    for (int row = 0; row < model->rowCount(combo->rootModelIndex()); ++row) {
        const QModelIndex index = model->index(row, combo->modelColumn(), combo->rootModelIndex());
        const QRect place = view->visualRect(index);
        const auto *list = qobject_cast<const QListView *>(view);
        if ((list && list->isRowHidden(row)) || !viewport->rect().contains(place))
            continue;
        entries.append({ index.data(Qt::DisplayRole).toString(), QRectF(place) });
    }
    for (const PaintedText::Cut &cut : PaintedText::entryCuts(viewport, entries))
        problems.append(describe(combo, cut.text,
                                 QStringLiteral("choice %1 in the open list of \"%2\"")
                                     .arg(cut.problem, combo->currentText())));
    judgeOnScreen(view->window(), combo->currentText(), problems);
}

} // namespace

QStringList openLists(QWidget *root)
{
    QStringList problems;
    QList<QPointer<QComboBox>> combos;
    for (QComboBox *combo : root->findChildren<QComboBox *>())
        combos.append(combo);
    if (auto *combo = qobject_cast<QComboBox *>(root))
        combos.prepend(combo);
    for (const QPointer<QComboBox> &combo : std::as_const(combos)) {
        if (!combo || !combo->isVisible() || !combo->isEnabled() || combo->count() == 0)
            continue;
        // Qt holds a list to the screen it opens on only for a window shown on a screen; the
        // gallery draws its windows off the screen, so the list opens as it would on one.
        QWidget *window = combo->window();
        const bool offScreen = window->testAttribute(Qt::WA_DontShowOnScreen);
        window->setAttribute(Qt::WA_DontShowOnScreen, false);
        combo->showPopup();
        window->setAttribute(Qt::WA_DontShowOnScreen, offScreen);
        settleLayouts();
        if (combo && combo->view()->isVisible())
            judgeOpenList(combo, problems);
        if (combo)
            combo->hidePopup();
        settleLayouts();
    }
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        buttons.append(button);
    for (const QPointer<QAbstractButton> &button : std::as_const(buttons)) {
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        QMenu *menu = nullptr;
        if (const auto *push = qobject_cast<const QPushButton *>(button.data()))
            menu = push->menu();
        else if (const auto *tool = qobject_cast<const QToolButton *>(button.data()))
            menu = tool->menu();
        if (!menu)
            continue;
        const QPointer<QMenu> open(menu);
        open->popup(button->mapToGlobal(QPoint(0, button->height())));
        settleLayouts();
        if (open && open->isVisible())
            judgeMenu(open, button ? button->text() : QString(), problems);
        if (open)
            open->hide();
        settleLayouts();
    }
    return problems;
}

bool typeToLimits(QWidget *root, GalleryLongest::Breaks breaks)
{
    bool typed = false;
    QList<QPointer<QLineEdit>> fields;
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        fields.append(edit);
    for (const QPointer<QLineEdit> &edit : std::as_const(fields)) {
        // A spin box's or a combo box's field is theirs to fill.
        if (!edit || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()
            || qobject_cast<QAbstractSpinBox *>(edit->parentWidget())
            || qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        constexpr int unlimited = 32767; // QLineEdit's own maximum length
        const qsizetype limit
            = edit->maxLength() < unlimited ? edit->maxLength() : CommandTextLimits::kShortText;
        const QString before = edit->text();
        edit->selectAll();
        // Typed as a member types, through the field's validator: one that refuses the text
        // keeps what it had.
        edit->insert(GalleryLongest::name(limit, breaks));
        if (edit && edit->text() != before)
            typed = true;
    }
    settleLayouts();
    return typed;
}

void pressKey(Qt::Key key, int times, Qt::KeyboardModifiers modifiers)
{
    for (int i = 0; i < times; ++i) {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                                &release);
    }
    QApplication::processEvents();
}

QString fileName(const GalleryScreen &screen, const GalleryContext &context)
{
    return QStringLiteral("%1.%2.%3.png")
        .arg(screen.name, AppLanguage::resourceCode(context.locale),
             context.scheme == LedgerTheme::ColorScheme::dark ? QStringLiteral("dark")
                                                              : QStringLiteral("light"));
}

QStringList clippedTexts(const QWidget *root)
{
    QStringList problems;
    inspect(root, problems);
    return problems;
}

QStringList resizingSheets(QWidget *root)
{
    QStringList problems;
    QList<LedgerSheet *> sheets = root->findChildren<LedgerSheet *>();
    if (auto *sheet = qobject_cast<LedgerSheet *>(root))
        sheets.prepend(sheet);
    for (LedgerSheet *sheet : std::as_const(sheets)) {
        const QPointer<LedgerSheet> alive(sheet);
        const QSize opened = sheet->size();
        const QSize asked = sheet->requestedSize();
        const auto changed = [&](const QString &choice) {
            settleLayouts();
            if (!alive || (alive->size() == opened && alive->requestedSize() == asked))
                return false;
            problems.append(describe(alive, choice,
                                     QStringLiteral("sheet opened at %1×%2 (asked %3×%4) is "
                                                    "%5×%6 (asked %7×%8) on this view")
                                         .arg(opened.width())
                                         .arg(opened.height())
                                         .arg(asked.width())
                                         .arg(asked.height())
                                         .arg(alive->width())
                                         .arg(alive->height())
                                         .arg(alive->requestedSize().width())
                                         .arg(alive->requestedSize().height())));
            return true;
        };
        QList<QPointer<QAbstractButton>> switches;
        for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>()) {
            const bool exclusive = button->isCheckable()
                && (button->autoExclusive() || (button->group() && button->group()->exclusive()));
            if (exclusive || qobject_cast<LedgerSectionTab *>(button)
                || button->property(LedgerSheet::kSwitchesViewProperty).toBool())
                switches.append(button);
        }
        bool reported = false;
        for (const QPointer<QAbstractButton> &button : std::as_const(switches)) {
            if (reported || !alive)
                break;
            if (!button || !button->isVisibleTo(sheet) || !button->isEnabled())
                continue;
            const QString choice = button->text();
            button->click();
            reported = changed(choice);
        }
        for (QTabBar *bar : sheet->findChildren<QTabBar *>()) {
            for (int tab = 0; !reported && alive && tab < bar->count(); ++tab) {
                if (!bar->isTabEnabled(tab) || !bar->isTabVisible(tab))
                    continue;
                bar->setCurrentIndex(tab);
                reported = changed(bar->tabText(tab));
            }
        }
    }
    return problems;
}

QStringList nestedScrolling(const QWidget *root)
{
    QStringList problems;
    QList<const LedgerSheet *> sheets;
    for (const LedgerSheet *sheet : root->findChildren<const LedgerSheet *>())
        sheets.append(sheet);
    if (const auto *sheet = qobject_cast<const LedgerSheet *>(root))
        sheets.prepend(sheet);
    const auto scrolls = [](const QAbstractScrollArea *area) {
        return area->isVisible() && area->verticalScrollBar()->maximum() > 0;
    };
    for (const LedgerSheet *sheet : std::as_const(sheets)) {
        for (const QAbstractScrollArea *inner :
             sheet->findChildren<const QAbstractScrollArea *>()) {
            // An area held at one height is a window its layout gives a bounded list on purpose
            // (a grid of choices inside a form), not a place that grew past its room.
            if (!scrolls(inner) || inner->minimumHeight() == inner->maximumHeight())
                continue;
            for (const QWidget *up = inner->parentWidget(); up && up != sheet;
                 up = up->parentWidget()) {
                const auto *outer = qobject_cast<const QAbstractScrollArea *>(up);
                if (outer && scrolls(outer)) {
                    problems.append(
                        describe(inner, inner->objectName(),
                                 QStringLiteral("scrolls inside %1, which scrolls too")
                                     .arg(QString::fromLatin1(outer->metaObject()->className()))));
                    break;
                }
            }
        }
    }
    return problems;
}

QStringList overflowingWidgets(const QWidget *root, QSize asked)
{
    QStringList problems;
    if (asked.isEmpty())
        asked = root->size();
    // A window that its content keeps larger than asked is no longer the size its place gives.
    if (root->width() > asked.width() || root->height() > asked.height())
        problems.append(describe(root, root->objectName(),
                                 QStringLiteral("laid out at %1×%2, asked %3×%4")
                                     .arg(root->width())
                                     .arg(root->height())
                                     .arg(asked.width())
                                     .arg(asked.height())));
    const QString window
        = QStringLiteral("the window (%1×%2)").arg(asked.width()).arg(asked.height());
    findOverflow(root, root,
                 { 0, 0, asked.width(), asked.height(), window, window, window, window }, problems);
    return problems;
}

QStringList unnamedControls(const QWidget *root)
{
    QStringList problems;
    findUnnamed(root, problems);
    return problems;
}

QList<GalleryContext> allContexts()
{
    QList<GalleryContext> contexts;
    for (const QString &locale : AppLanguage::supportedLocales()) {
        for (auto scheme : { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark })
            contexts.append({ locale, scheme });
    }
    return contexts;
}

} // namespace GalleryRenderer
