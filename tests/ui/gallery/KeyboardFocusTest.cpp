// Every control the keyboard reaches on any screen of the gallery shows that it has the focus:
// drawn with the focus Tab leaves, it looks other than without it. A control that paints itself
// draws no ring of the style's unless it asks for one; this finds any that does not.
//
// Views that scroll (scroll areas, lists, tables, text fields, calendars, charts) are among them:
// their viewport covers them whole, and an item shows the keyboard's place only where there is
// one. A widget that hands its focus to another (its proxy) is left out; the other is tried in
// its place.
#include "gallery/GalleryRegistry.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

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

TEST(KeyboardFocusTest, EveryControlTheKeyboardReachesShowsItHasTheFocus)
{
    useApplicationStartup();
    // One control of each kind and name is enough: the gallery shows most of them many times.
    QSet<QString> tried;
    int controls = 0;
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
            const QString kind = QString::fromLatin1(control->metaObject()->className())
                + QLatin1Char('/') + control->objectName();
            if (tried.contains(kind))
                continue;
            control->clearFocus();
            QApplication::processEvents();
            // A control that takes the focus back as it loses it is told apart by nothing.
            if (control->hasFocus())
                continue;
            const QImage unfocused = control->grab().toImage();
            control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!control->hasFocus())
                continue;
            tried.insert(kind);
            ++controls;
            EXPECT_NE(control->grab().toImage(), unfocused)
                << kind.toStdString() << " shows no focus";
        }
    }
    EXPECT_GT(controls, 100) << "the gallery's controls were not reached";
}

} // namespace
