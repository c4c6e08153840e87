#pragma once

#ifdef BRINVALE_HAVE_UI

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

class QLineEdit;

// Tries every editor shown under `root` as a member would: types into text fields and spin
// boxes, steps combo boxes, toggles check boxes. Returns a line for each editor whose value
// changed, naming it by its object name, accessible name or class; empty when nothing under
// `root` took the input. What an editor took stays in it (and in whatever it feeds), so call it
// where nothing may be typed.
[[nodiscard]] QStringList typableEditors(QWidget *root);

// The text an editor under `root` shows, found by object name: a line edit, a text area, a spin
// box or a combo box's current text. Fails the calling test when no such editor exists.
[[nodiscard]] QString editorText(QWidget *root, const QString &objectName);

// Puts `text` in place of what `field` holds as a paste from the clipboard would, so the field
// tells its form it was edited (a paste brings characters no key types, a line feed say).
void pasteInto(QLineEdit *field, const QString &text);

// Whether a message box (a question, an alert) is shown anywhere.
[[nodiscard]] bool messageBoxShown();

// A sheet made as the pages make it: opened over `window`, deleted once closed.
template <class Sheet, class... Args> QPointer<Sheet> openedSheet(QWidget &window, Args &&...args)
{
    auto *sheet = new Sheet(std::forward<Args>(args)..., &window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    QApplication::processEvents();
    return sheet;
}

#endif
