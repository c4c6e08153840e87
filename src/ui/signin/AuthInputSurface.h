#pragma once

#include "foundation/LedgerTheme.h"

#include <QColor>
#include <QLineEdit>

// A text input of the signed-out pages: no system border, a rounded surface behind the text and
// an outline that turns to a heavier accent line while the input has the keyboard focus.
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
    // The access-code flow draws its inputs in the resting look whatever the focus.
    void setShowsFocus(bool shows);

    static constexpr int kMinimumHeight = 44;
    static constexpr qreal kCornerRadius = 9;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyPalette();

    bool m_showsFocus = true;
};
