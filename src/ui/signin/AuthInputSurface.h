#pragma once

#include "foundation/LedgerTheme.h"

#include <QColor>
#include <QLineEdit>

// A text input of the signed-out pages: no system border, a rounded surface behind the text and
// an outline that turns to a heavier accent line while the input has the keyboard focus, drawn
// like every line edit of the style but taller and with more room around the text.
class AuthInputSurface : public QLineEdit
{
    Q_OBJECT

public:
    struct Outline
    {
        QColor color;
        qreal width = 1;
    };

    explicit AuthInputSurface(QWidget *parent = nullptr);

    // The outline drawn for a focus state in a colour scheme.
    [[nodiscard]] static Outline outline(bool focused, LedgerTheme::ColorScheme scheme);
    [[nodiscard]] Outline currentOutline() const;

    static constexpr int kMinimumHeight = 44;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyPalette();
};
