#pragma once

#include <QProxyStyle>

class QAbstractButton;

// The one place that draws the interface's own controls: primary and creation buttons, the
// circular new-entry button and section tabs, all in the theme colours of the palette they are
// drawn with. Pages mark a button with `setButtonKind` and never set colours themselves.
class LedgerStyle : public QProxyStyle
{
    Q_OBJECT

public:
    enum class ButtonKind { standard, primary, creation, cornerEntry };

    LedgerStyle();

    static void setButtonKind(QAbstractButton *button, ButtonKind kind);
    [[nodiscard]] static ButtonKind buttonKind(const QWidget *widget);

    // The palette of the scheme the given palette stands for.
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
    [[nodiscard]] QPalette standardPalette() const override;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    [[nodiscard]] QSize sizeFromContents(ContentsType type, const QStyleOption *option,
                                         const QSize &contents,
                                         const QWidget *widget) const override;

    // Section tabs: semibold accent text with an accent bar along the bottom when selected,
    // regular ink text otherwise; dimmed while pressed.
    static void drawSectionTab(QPainter *painter, const QRect &rect, const QString &text,
                               const QFont &font, bool selected, bool pressed,
                               const QPalette &palette);
    [[nodiscard]] static QFont sectionTabFont(const QFont &base, bool selected);
    static constexpr int kSectionTabPadding = 8;
    static constexpr int kSectionTabMinimumHeight = 32;
    static constexpr int kSectionTabBottom = 5;
};
