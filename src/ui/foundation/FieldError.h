#pragma once

#include <QLabel>
#include <QString>

#include <optional>

// The line under a form's field that says why what is typed there cannot be sent: caption text in
// the theme's danger colour, wrapping, hidden while there is nothing to say. Every form shows a
// field's error with it, so a refusal looks the same wherever it is made.
class FieldError : public QLabel
{
    Q_OBJECT

public:
    explicit FieldError(QWidget *parent = nullptr);

    // Shows `message` on the line (and to a screen reader), or hides the line when there is none;
    // a new message is brought into view (showFormMessage).
    void setMessage(const std::optional<QString> &message);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();
};
