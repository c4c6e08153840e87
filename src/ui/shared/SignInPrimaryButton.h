#pragma once

#include "foundation/LedgerWrappingButton.h"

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_turn;
    int m_angle = 0;
    bool m_working = false;
};
