#pragma once

#include "foundation/LedgerWrappedText.h"

#include <QLabel>

// A plain-text label that wraps as LedgerWrappedText does: its text never makes it wider than
// its place, it can narrow to about a character, and its height follows its width. Otherwise it
// is QLabel: setText, font, the palette role of its ink, alignment, margins and indent, what
// assistive technology reads (the whole text); made selectable with setTextInteractionFlags, it
// lets the member select its text with the mouse (and, where asked, the keyboard) and copy it.
// With setWordWrap(false) it is a plain one-line QLabel, for a label wrapped only where asked.
//
// It adds no signal, slot or property and so declares no meta-object of its own: QLabel's stands
// for it, and whatever names a widget by its class (a style sheet, the gallery's findings) sees
// the QLabel it behaves as. `dynamic_cast` tells whether a label is one.
class LedgerWrappingLabel : public QLabel
{
public:
    // The width the label asks for where its place leaves it the choice.
    enum class IdealWidth {
        // Its text on one line: a name or title, which a wide row shows whole.
        oneLine,
        // What QLabel asks for a wrapping text: at most 80 average characters, narrower for a
        // text that takes few lines there. For sentences and notes, in layouts built around
        // that choice.
        paragraph,
    };

    explicit LedgerWrappingLabel(const QString &text = QString(), QWidget *parent = nullptr,
                                 IdealWidth ideal = IdealWidth::oneLine);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

    // The part of the text the member selected, empty when none. (QLabel's own functions of
    // these names know nothing of it.)
    [[nodiscard]] QString selectedText() const;
    [[nodiscard]] bool hasSelectedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The space around the text: contents margins, `margin` and `indent` as QLabel keeps them.
    [[nodiscard]] QMargins textMargins() const;
    [[nodiscard]] QRect textArea() const;
    [[nodiscard]] QSize paragraphSize() const;
    // Where the first line of `lines`, laid out at the text area's width, starts.
    [[nodiscard]] QPointF origin(const LedgerWrappedText::Lines &lines) const;
    [[nodiscard]] int positionAt(const QPoint &point) const;
    [[nodiscard]] bool selectsByMouse() const;
    [[nodiscard]] bool selectsByKeyboard() const;
    void select(int anchor, int cursor);
    void copySelection() const;

    IdealWidth m_ideal;
    // The selection runs from m_anchor to m_cursor, in either order, in the text it was made in:
    // a new text leaves nothing selected.
    QString m_selectedIn;
    int m_anchor = 0;
    int m_cursor = 0;
    bool m_selecting = false;
};
