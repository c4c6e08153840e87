#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

// What a file chooser asks for.
struct FileChoice
{
    enum class Mode { save, openOne, openMany };
    Mode mode = Mode::save;
    QString objectName; // names the dialog, for whoever looks for it
    QString title;
    QString folder; // where it starts; empty keeps the dialog's own choice
    QString proposedName; // a save's proposed file name, or a file to preselect
    QStringList nameFilters;
    QString defaultSuffix; // added to a saved name typed without one
};

// Opens the system's file chooser over `owner`, window-modal, and returns at once: no event loop
// of its own runs under the caller, so the handler that opened it has returned before anything is
// chosen, and a store change that deletes `owner` meanwhile finds nothing of it on the stack. The
// chooser is a child of `owner` and goes with it. `closed` runs once the chooser closes, with the
// chosen paths (one for a save or `openOne`), or none when the user cancelled; it never runs when
// `owner` went first.
QFileDialog *chooseFiles(QWidget *owner, const FileChoice &choice,
                         std::function<void(const QStringList &paths)> closed);
