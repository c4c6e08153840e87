// The entries of menus and of the lists choice boxes open. The base style draws an entry on one
// line and shortens a text wider than its menu in the middle, where two long names that differ
// only there then read alike, and lets a menu grow as wide as its longest text, past the screen.
// Here an entry keeps its whole text: a menu is never wider than its screen, and a text that does
// not fit on one line wraps onto more, between words and inside a word longer than a line.
#include "foundation/LedgerStyle.h"

#include "foundation/LedgerWrappedText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cmath>

namespace {

// The base style's insets of an entry's text: the check column's offset and the margins either
// side of the text, the room kept at the trailing edge, and the check column's least width.
constexpr int kMenuCheckOffset = 4;
constexpr int kMenuTextMargin = 3;
constexpr int kMenuTrailingRoom = 13;
constexpr int kMenuCheckColumn = 21;
// The base style centres an entry's text this far from its top and bottom.
constexpr int kMenuTextPadding = 4;

bool isMenuTextEntry(const QStyleOptionMenuItem &item)
{
    return item.menuItemType == QStyleOptionMenuItem::Normal
        || item.menuItemType == QStyleOptionMenuItem::DefaultItem
        || item.menuItemType == QStyleOptionMenuItem::SubMenu;
}

// The entry's own text, without the shortcut after its tab.
QString menuEntryLabel(const QStyleOptionMenuItem &item)
{
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? item.text : item.text.left(tab);
}

QFont menuEntryFont(const QStyleOptionMenuItem &item)
{
    QFont font = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    return font;
}

// The text as drawn: a mnemonic's ampersand shows nothing, a doubled one shows one.
QString menuShownText(const QString &label)
{
    QString shown;
    shown.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        shown.append(label.at(i));
    }
    return shown;
}

int menuEntryOneLineWidth(const QStyleOptionMenuItem &item)
{
    return int(std::ceil(
        QFontMetricsF(menuEntryFont(item)).horizontalAdvance(menuShownText(menuEntryLabel(item)))));
}

// An entry one line high, as the base style makes it.
int menuEntryLineHeight(const QStyleOptionMenuItem &item)
{
    return item.fontMetrics.height() + 2 * kMenuTextPadding;
}

// Whether the entry stands in a choice box's list, where the base style keeps no check column
// unless the list's items are checkable.
bool isInChoiceList(const QStyleOptionMenuItem &item, const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget)
        && !(item.state & (QStyle::State_On | QStyle::State_Off));
}

// Where the text starts within the entry, as the base style puts a one-line entry's.
int menuLeadingInset(const QStyleOptionMenuItem &item, const QWidget *widget)
{
    int column
        = std::max({ int(menuEntryLineHeight(item) * 0.79), item.maxIconWidth, kMenuCheckColumn });
    if (isInChoiceList(item, widget))
        column = item.icon.isNull() ? 0 : item.maxIconWidth;
    return kMenuCheckOffset + column + kMenuTextMargin;
}

int menuTrailingInset(const QStyleOptionMenuItem &item)
{
    return kMenuTrailingRoom + item.reservedShortcutWidth;
}

QRect menuScreenRoom(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : nullptr;
    if (widget && widget->isVisible()) {
        if (QScreen *at = QGuiApplication::screenAt(widget->mapToGlobal(widget->rect().center())))
            screen = at;
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The widest the rows of the list a choice box opens may be. Qt opens the list as wide as the box,
// widened to the box's longest choice, but never wider than the screen: an entry that does not fit
// on one line there is in a list as wide as the screen, less the frames around its rows.
int choiceListWidth(const QComboBox *box)
{
    int list = menuScreenRoom(box).width();
    const QAbstractItemView *view = box->view();
    if (const auto *frame = qobject_cast<const QFrame *>(view->parentWidget())) {
        list -= 2 * frame->frameWidth();
        if (const QLayout *layout = frame->layout())
            list -= layout->contentsMargins().left() + layout->contentsMargins().right();
    }
    return list - 2 * view->frameWidth();
}

// The width a menu has around its entries, and the frame it keeps from the screen's edges.
int menuChrome(const QStyle *style, const QWidget *menu)
{
    QStyleOption option;
    option.initFrom(menu);
    const int panel = style->pixelMetric(QStyle::PM_MenuPanelWidth, &option, menu);
    const int margin = style->pixelMetric(QStyle::PM_MenuHMargin, &option, menu);
    const int desktop = style->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, &option, menu);
    const QMargins contents = menu->contentsMargins();
    return 2 * (panel + margin + desktop) + contents.left() + contents.right()
        + style->sizeFromContents(QStyle::CT_Menu, &option, QSize(0, 0), menu).width();
}

} // namespace

int LedgerStyle::menuEntryTextRoom(const QStyleOptionMenuItem &item, const QWidget *widget) const
{
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return std::max(
            1, choiceListWidth(box) - menuLeadingInset(item, widget) - menuTrailingInset(item));
    // A menu is as wide as its widest entry, and its entries as the base style sizes them around
    // their text: the text may take what the screen leaves of that.
    constexpr int kProbe = 1000;
    const int around = QProxyStyle::sizeFromContents(
                           CT_MenuItem, &item, QSize(kProbe, menuEntryLineHeight(item)), widget)
                           .width()
        - kProbe;
    return std::max(1,
                    menuScreenRoom(widget).width() - menuChrome(this, widget)
                        - item.reservedShortcutWidth - around);
}

QRect LedgerStyle::menuEntryTextRect(const QStyleOptionMenuItem &item, const QWidget *widget)
{
    const QRect &rect = item.rect;
    const int left = menuLeadingInset(item, widget);
    const QRect text(rect.left() + left, rect.top() + kMenuTextPadding,
                     std::max(1, rect.width() - left - menuTrailingInset(item)),
                     std::max(1, rect.height() - 2 * kMenuTextPadding));
    return visualRect(item.direction, rect, text);
}

bool LedgerStyle::menuEntryWraps(const QStyleOptionMenuItem &item, const QWidget *widget)
{
    return isMenuTextEntry(item)
        && menuEntryOneLineWidth(item) > menuEntryTextRect(item, widget).width();
}

QSize LedgerStyle::menuItemSize(const QStyleOptionMenuItem &item, const QSize &contents,
                                const QWidget *widget) const
{
    QSize base = QProxyStyle::sizeFromContents(CT_MenuItem, &item, contents, widget);
    // A choice list's rows are sized around the room the list view offers them, which would make
    // a row wider than the list itself: none is wider than the widest list.
    const auto *box = qobject_cast<const QComboBox *>(widget);
    if (box)
        base.setWidth(std::min(base.width(), choiceListWidth(box)));
    if (!isMenuTextEntry(item))
        return base;
    const int natural = menuEntryOneLineWidth(item);
    const int room = menuEntryTextRoom(item, widget);
    if (natural <= room)
        return base;
    const LedgerWrappedText::Lines lines(menuShownText(menuEntryLabel(item)), menuEntryFont(item),
                                         room);
    const int height = std::max(base.height(), lines.size().height() + 2 * kMenuTextPadding);
    if (box)
        return { base.width(), height };
    // The base style's room around the text, on the width the text may take.
    return { room + base.width() - contents.width(), height };
}

void LedgerStyle::drawMenuItem(const QStyleOptionMenuItem &item, QPainter *painter,
                               const QWidget *widget) const
{
    if (!menuEntryWraps(item, widget)) {
        QProxyStyle::drawControl(CE_MenuItem, &item, painter, widget);
        return;
    }
    // The base style draws the selection, the check mark or icon and the submenu arrow, laid out
    // for one line: centred in the entry, on a line's height.
    QStyleOptionMenuItem frame(item);
    frame.text = QString();
    frame.checkType = QStyleOptionMenuItem::NotCheckable;
    frame.icon = QIcon();
    frame.menuItemType = QStyleOptionMenuItem::Normal;
    QProxyStyle::drawControl(CE_MenuItem, &frame, painter, widget);

    const bool selected = (item.state & State_Selected) && (item.state & State_Enabled);
    QStyleOptionMenuItem marks(item);
    const int line = menuEntryLineHeight(item);
    marks.rect = QRect(item.rect.left(), item.rect.top() + (item.rect.height() - line) / 2,
                       item.rect.width(), line);
    marks.state &= ~State_Selected;
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    marks.text = tab < 0 ? QString() : item.text.mid(tab);
    if (selected) {
        const QColor on = item.palette.color(QPalette::HighlightedText);
        marks.palette.setColor(QPalette::Text, on);
        marks.palette.setColor(QPalette::ButtonText, on);
        marks.palette.setColor(QPalette::WindowText, on);
    }
    QProxyStyle::drawControl(CE_MenuItem, &marks, painter, widget);

    const QRect text = menuEntryTextRect(item, widget);
    const LedgerWrappedText::Lines lines(menuShownText(menuEntryLabel(item)), menuEntryFont(item),
                                         text.width(), Qt::AlignLeft, item.direction);
    painter->save();
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    lines.draw(painter,
               QPointF(text.left(), text.top() + (text.height() - lines.size().height()) / 2.0));
    painter->restore();
}
