#pragma once

#include "foundation/SheetQuestion.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QMessageBox;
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
    // What a save writes, as a media type ("text/csv", "image/png"): a name typed without an
    // extension gets this type's own.
    QString contentType;
    QString locale; // of the chooser's own questions and notices
};

// The media type of the file at `path`, by its name and, where that says nothing, its bytes: what
// a copy of the file saves as.
[[nodiscard]] QString contentTypeOf(const QString &path);

// One choice of files in progress: the system's file chooser over its owner, window-modal, and
// for a save over a file that is there, then the question whether to replace it, asked over the
// owner once the chooser has closed ("Cancel" opens the chooser again where it was). No part of
// it runs an event loop of its own (see FileChooserDialog), so the handler that opened it has
// returned before anything is chosen, and a store change that deletes the owner meanwhile finds
// nothing of it on the stack. It is a child of its owner and goes with it, unanswered.
class FileChooser : public QObject
{
    Q_OBJECT

public:
    using Closed = std::function<void(const QStringList &paths)>;

    // Takes down whatever of the choice is up, the chooser or the question, unanswered: `closed`
    // never runs. The choice deletes itself.
    void withdraw();
    // The chooser while it is up; none while the question is asked.
    [[nodiscard]] QFileDialog *dialog() const;

private:
    friend FileChooser *chooseFiles(QWidget *owner, const FileChoice &choice, Closed closed);

    FileChooser(QWidget *owner, const FileChoice &choice, Closed closed);
    void open();
    void chosen(const QStringList &paths);
    void askToReplace(const QString &path);
    void finish(const QStringList &paths);

    QWidget *m_owner;
    FileChoice m_choice;
    Closed m_closed;
    bool m_over = false;
    QPointer<QFileDialog> m_dialog;
    QPointer<QMessageBox> m_question;
};

// The question before a save replaces the file named `fileName` (its name only).
[[nodiscard]] SheetQuestionTexts replaceQuestion(const QString &fileName, const QString &locale);

// Opens the chooser and returns at once. `closed` runs once the choice is over, with the chosen
// paths (one for a save or `openOne`; a save's file may be replaced, the member said so), or none
// when the member cancelled; it never runs when the owner went first or the choice was withdrawn.
FileChooser *chooseFiles(QWidget *owner, const FileChoice &choice, FileChooser::Closed closed);
