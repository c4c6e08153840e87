#pragma once

class QAbstractButton;

// What a screen reader is told of a button that opens a ButtonMenu: a menu button that has a
// popup, with a "show menu" action that opens it as a press does. Qt says as much only of a button
// whose menu was handed to it with setMenu.
//
// Makes `button`, given a ButtonMenu, speak so: Qt may already have made and kept what it tells of
// the button (a change of its text is announced as the page builds it), which is dropped here.
void speakAsMenuButton(QAbstractButton *button);
