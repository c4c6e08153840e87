#pragma once

#include <QString>

#include <optional>

class QLabel;

// Shows a form's message line: `message` as its text and as the name a screen reader reads, or
// the line hidden when there is none. A message that was not on the line before is brought into
// view in the scroll area the line sits in, once the form has made room for it, so that a member
// who saved from elsewhere in a long form sees why nothing happened. The same message again
// leaves the scrolling to the member.
void showFormMessage(QLabel *line, const std::optional<QString> &message);
