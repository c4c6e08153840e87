#pragma once

#include "foundation/LedgerWrappingLabel.h"

#include <QString>

#include <optional>

// The line under a form's field that says why what is typed there cannot be sent: caption text in
// the theme's danger colour, hidden while there is nothing to say. It wraps as a paragraph does,
// inside a word where one is wider than the line (a name quoted in the message). Every form shows
// a field's error with it, so a refusal looks the same wherever it is made. A form whose rule for
// the field is a plain reminder (how long a name may be) shows it as a note at the secondary level.
class FieldError : public LedgerWrappingLabel
{
    Q_OBJECT

public:
    enum class Tone { danger, note };

    explicit FieldError(QWidget *parent = nullptr);

    // Shows `message` on the line (and to a screen reader), or hides the line when there is none;
    // a new message is brought into view (showFormMessage).
    void setMessage(const std::optional<QString> &message, Tone tone = Tone::danger);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();

    Tone m_tone = Tone::danger;
};
