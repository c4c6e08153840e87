#pragma once

#include <QAbstractButton>

// A whole-row button over arbitrary content: the content fills the button and lets every click
// through to it, and the row is never lower than 44 points.
class DividendRowButton : public QAbstractButton
{
public:
    // Takes `content` over as its child.
    DividendRowButton(QWidget *content, QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;
    // As narrow as its content can be: a row gives way to its place as its content does.
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    [[nodiscard]] QWidget *content() const { return m_content; }
    // The content draws the row; the button only its focus ring around it.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
};
