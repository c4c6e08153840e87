#pragma once

#include "shell/SessionAlert.h"

#include <QMessageBox>

class QPushButton;

// The window's one alert as a message box: the alert's title in bold over its message, one
// Close button that Escape presses too, and the application's name in the title bar so the
// title is not read twice. Every text is shown as plain text.
class SessionAlertBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit SessionAlertBox(QWidget *parent = nullptr);

    void setAlert(const SessionAlert &alert, const QString &locale);
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

private:
    QPushButton *m_close;
};
