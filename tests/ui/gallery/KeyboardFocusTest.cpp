// Every control the keyboard reaches on any screen of the gallery shows that it has the focus:
// drawn with the focus Tab leaves, it looks other than without it, and plainly: a line of pixels
// changes its colour where the control or what holds it draws its ring (a frameless field's ring
// may be its box's, around it). A control that paints itself draws no ring of the style's unless
// it asks for one; an accent ring on an accent fill, a faint shade or a caret alone show nothing;
// this finds all of them. A checked button (a chosen segment) and an unchecked one are tried
// apart, as each draws its own fill.
//
// A text field the member types into shows its caret too, besides its ring: the caret blinks,
// out of sight half the time.
//
// Views that scroll (scroll areas, lists, tables, text fields, calendars, charts) are among them:
// their viewport covers them whole, and an item shows the keyboard's place only where there is
// one. A widget that hands its focus to another (its proxy) is left out; the other is tried in
// its place.
#include "gallery/GalleryRegistry.h"
#include "support/TestFonts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Around a control, where a ring drawn by what holds it lies.
constexpr int kRingMargin = 8;
// How far a pixel's colour moves, in one of its channels, to be seen at a glance.
constexpr int kPlainChange = 16;

// The controls of `page` that Tab stops at.
QList<QWidget *> keyboardStops(const QWidget *page)
{
    QList<QWidget *> stops;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && !widget->size().isEmpty() && !widget->focusProxy())
            stops.append(widget);
    }
    return stops;
}

// A control's kind: its class, its name, and for a button that can be checked whether it is.
QString kindOf(const QWidget *control)
{
    QString kind = QString::fromLatin1(control->metaObject()->className()) + QLatin1Char('/')
        + control->objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control);
        button && button->isCheckable())
        kind += button->isChecked() ? QStringLiteral("/checked") : QStringLiteral("/unchecked");
    return kind;
}

// Whether the member types into `control`, which then shows a caret.
bool takesTyping(const QWidget *control)
{
    return control->testAttribute(Qt::WA_InputMethodEnabled)
        && control->inputMethodQuery(Qt::ImEnabled).toBool();
}

// Where `control` draws its caret, in its own coordinates (a spin box's is its line edit's, a
// text view's its viewport's), with the pixels its edges smooth.
QRect caretArea(const QWidget *control)
{
    const QWidget *drawer = control;
    if (!qobject_cast<const QLineEdit *>(control)) {
        if (const auto *edit = control->findChild<QLineEdit *>())
            drawer = edit;
    }
    QRect caret = drawer->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (const auto *view = qobject_cast<const QAbstractScrollArea *>(control))
        caret.translate(view->viewport()->pos());
    else if (drawer != control)
        caret.translate(drawer->mapTo(control, QPoint()));
    return caret.adjusted(-2, -2, 2, 2);
}

// `area` of `holder` as it draws it, with its children.
QImage drawn(QWidget *holder, const QRect &area)
{
    return holder->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Which pixels changed plainly from one picture to the other.
QImage plainChanges(const QImage &before, const QImage &after)
{
    QImage changed(before.size(), QImage::Format_Mono);
    changed.fill(0);
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            const int change
                = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b)) });
            if (change >= kPlainChange)
                changed.setPixel(x, y, 1);
        }
    }
    return changed;
}

// How many pixels of `area` changed.
int changedIn(const QImage &changed, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(changed.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += changed.pixelIndex(x, y);
    }
    return count;
}

// The longest straight line of changed pixels, across or down, outside `caret`: a ring has
// long ones, the specks an accent ring leaves at the corners of an accent fill none.
int longestLine(const QImage &changed, const QRect &caret)
{
    int longest = 0;
    const auto walk = [&](int lines, int length, auto at) {
        for (int line = 0; line < lines; ++line) {
            int run = 0;
            for (int step = 0; step < length; ++step) {
                const QPoint point = at(line, step);
                run = changed.pixelIndex(point) && !caret.contains(point) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
    };
    walk(changed.height(), changed.width(), [](int y, int x) { return QPoint(x, y); });
    walk(changed.width(), changed.height(), [](int x, int y) { return QPoint(x, y); });
    return longest;
}

TEST(KeyboardFocusTest, EveryControlTheKeyboardReachesShowsItHasTheFocus)
{
    useApplicationStartup();
    // One control of each kind is enough: the gallery shows most of them many times.
    QSet<QString> tried;
    int controls = 0;
    int fields = 0;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        SCOPED_TRACE(screen.name.toStdString());
        std::unique_ptr<QWidget> page
            = screen.build({ QStringLiteral("en-US"), LedgerTheme::ColorScheme::light });
        if (!screen.size.isEmpty())
            page->resize(screen.size);
        page->show();
        QApplication::setActiveWindow(page.get());
        // A screen of a menu alone pops up over nothing here; its entries are no widgets.
        if (!QTest::qWaitForWindowExposed(page.get()))
            continue;
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        for (QWidget *control : keyboardStops(page.get())) {
            const QString kind = kindOf(control);
            if (tried.contains(kind))
                continue;
            // Nothing has the focus, so no neighbour's ring comes or goes in the picture.
            if (QWidget *focused = control->window()->focusWidget())
                focused->clearFocus();
            QApplication::processEvents();
            // A control that takes the focus back as it loses it is told apart by nothing.
            if (control->hasFocus())
                continue;
            // The control as what holds it draws it, with the margin a ring around it takes.
            QWidget *holder = control->parentWidget() ? control->parentWidget() : control;
            const QRect place(control->mapTo(holder, QPoint()), control->size());
            const QRect area = place.adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin)
                                   .intersected(holder->rect());
            const QImage unfocused = drawn(holder, area);
            control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!control->hasFocus())
                continue;
            const QImage changed = plainChanges(unfocused, drawn(holder, area));
            tried.insert(kind);
            ++controls;
            QRect caret;
            if (takesTyping(control)) {
                ++fields;
                caret = caretArea(control).translated(place.topLeft() - area.topLeft());
                EXPECT_GE(changedIn(changed, caret), caret.height() / 2)
                    << kind.toStdString() << " shows no caret";
            }
            // A third of the way across the control, at least: a rounded ring's sides, a
            // round one's straightest stretch.
            const int shown = longestLine(changed, caret);
            EXPECT_GE(3 * shown, std::min(control->width(), control->height()))
                << kind.toStdString() << " shows no focus: its longest line of plain change is "
                << shown << " pixels";
        }
    }
    EXPECT_GT(controls, 100) << "the gallery's controls were not reached";
    EXPECT_GT(fields, 5) << "the gallery's text fields were not reached";
}

} // namespace
