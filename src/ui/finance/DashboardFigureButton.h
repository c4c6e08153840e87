#pragma once

#include <QAbstractButton>

class QBoxLayout;

// A plain, chrome-less button whose face is a layout of labels: the tappable figures of the
// funds cards and sheets. The whole rectangle takes the click, a hover tints it, and its size is
// the size of what it holds (never less than the least height it is given).
class DashboardFigureButton : public QAbstractButton
{
    Q_OBJECT

public:
    DashboardFigureButton(QBoxLayout *face, int leastHeight, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Return and Enter open a figure reached with Tab, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
    // Whatever the face holds lets the click through to the button.
    void childEvent(QChildEvent *event) override;

private:
    int m_leastHeight;
    bool m_hovered = false;
};
