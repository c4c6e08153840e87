#pragma once

#ifdef BRINVALE_HAVE_UI

#include <QString>
#include <QStringList>

class QWidget;

// Tries every editor shown under `root` as a member would: types into text fields and spin
// boxes, steps combo boxes, toggles check boxes. Returns a line for each editor whose value
// changed, naming it by its object name, accessible name or class; empty when nothing under
// `root` took the input. What an editor took stays in it (and in whatever it feeds), so call it
// where nothing may be typed.
[[nodiscard]] QStringList typableEditors(QWidget *root);

// The text an editor under `root` shows, found by object name: a line edit, a text area, a spin
// box or a combo box's current text. Fails the calling test when no such editor exists.
[[nodiscard]] QString editorText(QWidget *root, const QString &objectName);

#endif
