#pragma once

// What a screen reader is told of a button that opens a ButtonMenu: a menu button that has a
// popup, with a "show menu" action that opens it as a press does. Qt says as much only of a button
// whose menu was handed to it with setMenu. Installed once, by the first ButtonMenu.
void installButtonMenuAccessible();
