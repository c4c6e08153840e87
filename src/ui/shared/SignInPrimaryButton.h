#pragma once

#include "foundation/LedgerWrappingButton.h"

#include <QRectF>
#include <QTimer>

// The main button of the signed-out forms: the primary look, at least 44 points tall, and a
// small spinning indicator before its title while a request of the page runs. Its title wraps
// where the form is narrower than it at the member's text size.
class SignInPrimaryButton : public LedgerWrappingButton
{
    Q_OBJECT

public:
    explicit SignInPrimaryButton(QWidget *parent = nullptr);

    void setWorking(bool working);
    [[nodiscard]] bool isWorking() const { return m_working; }
    // The room between the indicator and the title; a form that draws its button to its own
    // measure (LedgerStyle::setButtonShape) gives its own.
    void setIndicatorGap(int gap);
    [[nodiscard]] int indicatorGap() const { return m_indicatorGap; }
    // Where the indicator stands while the button is working.
    [[nodiscard]] QRectF indicatorArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_turn;
    int m_angle = 0;
    int m_indicatorGap = 8;
    bool m_working = false;
};
