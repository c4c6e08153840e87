#pragma once

#include <QProxyStyle>

class QAbstractButton;
class QStyleOptionComboBox;
class QStyleOptionMenuItem;
class QPainter;

// The one place that draws the interface's controls, in the theme colours of the palette they
// are drawn with, so every page gets the same look without styling a widget of its own:
// - push buttons: primary, prominent and creation fills, a neutral secondary fill for the others,
//   no fill for flat ones until hovered, all with the same padding and height; text links; the
//   circular new-entry button; every one with its icon beside its text;
// - tool buttons that are raised only under the pointer: plain, borderless, without a menu arrow;
// - rounded line edits with an accent outline while they have the focus, and choice boxes in
//   the same frame with a chevron;
// - thin scroll bars without arrows that float over the content, so a scroll bar appearing
//   never narrows or moves what it scrolls, and without the menu of scroll commands Qt would open
//   on them with a loop of its own;
// - an accent focus ring around whatever control the keyboard has moved to;
// - menus and the lists choice boxes open, never wider than their screen, each entry's text
//   whole: one that does not fit on one line wraps onto more, never shortened; a menu taller
//   than its screen scrolls;
// - message boxes with the title in bold and room for a sentence per line;
// - calendars with chevrons for arrows, in the colours of the bar they stand on, and message
//   boxes with the theme's symbols.
// Pages mark a button with `setButtonKind` and never set colours or style sheets themselves.
class LedgerStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // primary: the form's own action, on the accent fill in the text colour made for it (dark
    // on the dark scheme's light accent). prominent: a bordered prominent button, on the accent
    // fill with the title colour made for that accent. prominentLightAccent: a prominent button
    // tinted with the light scheme's accent in both schemes, its title white. creation: the
    // creation fill.
    enum class ButtonKind {
        standard,
        primary,
        creation,
        cornerEntry,
        link,
        prominent,
        prominentLightAccent,
    };

    LedgerStyle();

    static void setButtonKind(QAbstractButton *button, ButtonKind kind);
    [[nodiscard]] static ButtonKind buttonKind(const QWidget *widget);

    // The palette of the scheme the given palette stands for.
    void polish(QPalette &palette) override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    [[nodiscard]] QPalette standardPalette() const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override;
    [[nodiscard]] QSize sizeFromContents(ContentsType type, const QStyleOption *option,
                                         const QSize &contents,
                                         const QWidget *widget) const override;
    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption *option,
                                  const QWidget *widget) const override;
    [[nodiscard]] int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                                const QWidget *widget = nullptr,
                                QStyleHintReturn *returnData = nullptr) const override;
    [[nodiscard]] QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                       SubControl subControl, const QWidget *widget) const override;
    [[nodiscard]] QRect subElementRect(SubElement element, const QStyleOption *option,
                                       const QWidget *widget) const override;
    // The left and right arrows (a calendar's month buttons) as chevrons and the message box
    // symbols as the theme's line drawings, in the palette's colours, never the stock pictures.
    [[nodiscard]] QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                                     const QWidget *widget) const override;

    // What a choice box drawn with `option` shows of its choice on its one line: the choice whole,
    // or as much as its field holds ending in an ellipsis.
    [[nodiscard]] QString shownChoice(const QStyleOptionComboBox &choice,
                                      const QWidget *widget) const;
    // Where an entry of a menu (or of a choice box's list) drawn with `item` stands its text, and
    // whether that text wraps there because one line of it is wider; the lines are
    // LedgerWrappedText's at that width.
    [[nodiscard]] static QRect menuEntryTextRect(const QStyleOptionMenuItem &item,
                                                 const QWidget *widget);
    [[nodiscard]] static bool menuEntryWraps(const QStyleOptionMenuItem &item,
                                             const QWidget *widget);
    // The widest an entry's text may stand on the screen of `widget` (a menu, or the choice box
    // whose list it is in).
    [[nodiscard]] int menuEntryTextRoom(const QStyleOptionMenuItem &item,
                                        const QWidget *widget) const;
    // Whether a control drawn with `option` shows the focus ring: it has the focus and the
    // keyboard moved it there (a click does not ring the control it lands on).
    [[nodiscard]] static bool showsFocusRing(const QStyleOption &option);
    // A choice box (and a date field that opens a calendar) in the frame of the text inputs.
    void drawComboBox(const QStyleOptionComboBox &combo, QPainter *painter,
                      const QWidget *widget) const;
    // The focus ring: an accent line inside the edge of `rect`, following its corner radius.
    static void drawFocusRing(QPainter *painter, const QRectF &rect, qreal radius,
                              const QPalette &palette);
    // For controls that paint themselves: the focus ring around the whole widget when it
    // shows one.
    static void drawFocusRingFor(QPainter *painter, const QWidget *widget, qreal radius);
    // The focus ring of a control filled with a strong colour (the accent of a chosen segment,
    // a primary button), on which an accent ring would vanish: a line inside the fill's edge in
    // `colour`, the colour of the control's text on that fill.
    static void drawFocusRingOnFill(QPainter *painter, const QRectF &rect, qreal radius,
                                    const QColor &colour);
    // For controls that paint themselves on such a fill, around the whole widget.
    static void drawFocusRingOnFillFor(QPainter *painter, const QWidget *widget, qreal radius,
                                       const QColor &colour);
    // The frame of a text input: the surface colour in a rounded rectangle, outlined in the rule
    // colour, or with a heavier accent line while focused.
    static void drawInputFrame(QPainter *painter, const QRectF &rect, bool focused,
                               const QPalette &palette);
    static constexpr qreal kInputRadius = 9;
    static constexpr qreal kInputFocusedLine = 1.5;

    // Section tabs: the subheadline text style, semibold accent text with an accent bar along the
    // bottom when selected, regular ink text otherwise; dimmed while pressed.
    static void drawSectionTab(QPainter *painter, const QRect &rect, const QString &text,
                               const QFont &font, bool selected, bool pressed,
                               const QPalette &palette);
    [[nodiscard]] static QFont sectionTabFont(const QFont &base, bool selected);
    static constexpr int kSectionTabPadding = 8;
    static constexpr int kSectionTabMinimumHeight = 32;
    static constexpr int kSectionTabBottom = 5;

    // Metrics every filled or flat push button shares.
    static constexpr int kButtonPadding = 16;
    static constexpr int kButtonMinimumHeight = 32;
    static constexpr qreal kButtonRadius = 8;
    static constexpr int kButtonVerticalPadding = 6;
    // A filled push button's padding and corners. Every button takes the shared ones; a form
    // whose main button is drawn to its own measure gives that button its own.
    struct ButtonShape
    {
        int horizontalPadding = kButtonPadding;
        int verticalPadding = kButtonVerticalPadding;
        qreal radius = kButtonRadius;
    };
    static void setButtonShape(QAbstractButton *button, const ButtonShape &shape);
    [[nodiscard]] static ButtonShape buttonShape(const QWidget *widget);
    // A message box's text column is at least this wide.
    static constexpr int kAlertTextWidth = 360;
    // Scroll bars: the room they take over the content and the thumb's shortest length.
    static constexpr int kScrollBarExtent = 10;
    static constexpr int kScrollBarMinimumThumb = 32;

private:
    [[nodiscard]] QSize menuItemSize(const QStyleOptionMenuItem &item, const QSize &contents,
                                     const QWidget *widget) const;
    void drawMenuItem(const QStyleOptionMenuItem &item, QPainter *painter,
                      const QWidget *widget) const;
};
