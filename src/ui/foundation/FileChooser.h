#pragma once

#include "foundation/SheetQuestion.h"

#include <QObject>
#include <QPointer>
#include <QStandardPaths>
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
    // Where it starts, whatever was chosen before. Empty: where the member last chose a file of
    // the choice's kind, else in `usualFolder` (see FileChooserFolders).
    QString folder;
    QStandardPaths::StandardLocation usualFolder = QStandardPaths::DocumentsLocation;
    QString proposedName; // a save's proposed file name, or a file to preselect
    // Empty: the content type's own filter first, then all files.
    QStringList nameFilters;
    // The type of the file, as a media type ("text/csv", "image/png"): a save's typed name ends
    // in one of its extensions (see FileChooserName). It is also the kind of file whose last
    // folder the chooser starts in; a choice without one is its own kind, by its object name.
    QString contentType;
    QString locale; // of the chooser's own questions and notices
};

// The media type of the file at `path`, by its name and, where that says nothing, its bytes: what
// a copy of the file saves as.
[[nodiscard]] QString contentTypeOf(const QString &path);

// One choice of files in progress: the system's file chooser over its owner, window-modal, and
// for a save whose file is there, then the question whether to replace it, asked over the owner
// once the chooser has closed ("Cancel" opens the chooser again where it was). A save's file is
// the typed name with its type's extension, settled before the question is asked. No part of
// it runs an event loop of its own (see FileChooserDialog), so the handler that opened it has
// returned before anything is chosen, and a store change that deletes the owner meanwhile finds
// nothing of it on the stack. It is a child of its owner and goes with it, unanswered.
//
// The folder of a chosen file is where the next chooser of its kind starts: an open's once the
// file is chosen, a save's once its file is written (see chooseAndSave), never on a save that
// failed or was taken back.
class FileChooser : public QObject
{
    Q_OBJECT

public:
    using Closed = std::function<void(const QStringList &paths)>;
    // Writes a save's file at `path` and says whether it is there now; `path` is empty when the
    // member cancelled, and the answer then says nothing.
    using Write = std::function<bool(const QString &path)>;

    // Takes down whatever of the choice is up, the chooser or the question, unanswered: neither
    // `closed` nor `write` runs. The choice deletes itself.
    void withdraw();
    // The chooser while it is up; none while the question is asked.
    [[nodiscard]] QFileDialog *dialog() const;

private:
    // Hears the chosen paths, none when the member cancelled; for a save, says whether its file
    // is written, and so its folder to be remembered.
    using Answer = std::function<bool(const QStringList &paths)>;

    friend FileChooser *chooseFiles(QWidget *owner, const FileChoice &choice, Closed closed);
    friend FileChooser *chooseAndSave(QWidget *owner, FileChoice choice, Write write);

    FileChooser(QWidget *owner, const FileChoice &choice, Answer answer);
    void open();
    void chosen(QStringList paths);
    void askToReplace(const QString &path);
    void finish(const QStringList &paths);
    // The kind of file whose last folder the chooser starts in.
    [[nodiscard]] QString kind() const;

    QWidget *m_owner;
    FileChoice m_choice;
    Answer m_answer;
    bool m_over = false;
    QPointer<QFileDialog> m_dialog;
    QPointer<QMessageBox> m_question;
};

// The question before a save replaces the file named `fileName` (its name only).
[[nodiscard]] SheetQuestionTexts replaceQuestion(const QString &fileName, const QString &locale);

// Opens the chooser and returns at once. `closed` runs once the choice is over, with the chosen
// paths (one for a save or `openOne`; a save's file may be replaced, the member said so), or none
// when the member cancelled; it never runs when the owner went first or the choice was withdrawn.
// A save chosen here only names its file: nothing tells the chooser it was written, so its folder
// is not remembered (chooseAndSave writes it).
FileChooser *chooseFiles(QWidget *owner, const FileChoice &choice, FileChooser::Closed closed);

// Opens the chooser of a save (`choice`'s mode is taken to be one) and returns at once. `write`
// runs once the choice is over, as `closed` does for chooseFiles, with the chosen path, or none
// when the member cancelled; the file's folder is remembered for the next chooser of its kind
// only when `write` says the file is there.
FileChooser *chooseAndSave(QWidget *owner, FileChoice choice, FileChooser::Write write);
