#pragma once

// What assistive technology finds in the category browser's list: the list, and for each row
// two buttons, the row's choose button (named by the category, selected while it is the chosen
// category) and its pin (named "pin" or "unpin" and the category, checked and selected while
// pinned), each with its press action and the pin with its toggle action.
namespace EntryCategoryListAccessible {

// Installs the interface for every EntryCategoryList; installing it again changes nothing.
void install();

} // namespace EntryCategoryListAccessible
