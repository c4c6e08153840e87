#include "foundation/FileChooser.h"

#include "foundation/FileChooserCopy.h"
#include "foundation/FileChooserDialog.h"
#include "foundation/FileChooserFolders.h"
#include "foundation/FileChooserName.h"
#include "foundation/FileChooserTranslator.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>

SheetQuestionTexts replaceQuestion(const QString &fileName, const QString &locale)
{
    SheetQuestionTexts texts;
    texts.title = FileChooserCopy::text(QStringLiteral("replaceTitle"), locale).arg(fileName);
    texts.informative = FileChooserCopy::text(QStringLiteral("replaceHint"), locale);
    texts.confirm = FileChooserCopy::text(QStringLiteral("replace"), locale);
    texts.keep = FileChooserCopy::text(QStringLiteral("cancel"), locale);
    return texts;
}

QString contentTypeOf(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path).name();
}

FileChooser *chooseFiles(QWidget *owner, const FileChoice &choice, FileChooser::Closed closed)
{
    // A save chosen here only names its file, which nothing says was written: its folder is
    // not remembered (an open's is, before `closed` runs).
    auto *chooser
        = new FileChooser(owner, choice, [closed = std::move(closed)](const QStringList &paths) {
              if (closed)
                  closed(paths);
              return false;
          });
    chooser->open();
    return chooser;
}

FileChooser *chooseAndSave(QWidget *owner, FileChoice choice, FileChooser::Write write)
{
    choice.mode = FileChoice::Mode::save;
    auto *chooser
        = new FileChooser(owner, choice, [write = std::move(write)](const QStringList &paths) {
              return write && write(paths.value(0));
          });
    chooser->open();
    return chooser;
}

FileChooser::FileChooser(QWidget *owner, const FileChoice &choice, Answer answer)
    : QObject(owner), m_owner(owner), m_choice(choice), m_answer(std::move(answer))
{
}

QFileDialog *FileChooser::dialog() const
{
    return m_dialog;
}

void FileChooser::open()
{
    // Qt's dialog asks for most of its texts while it is built.
    FileChooserTranslator::speak(m_choice.locale);
    auto *dialog = new FileChooserDialog(m_owner, m_choice.title, m_choice.locale);
    dialog->setObjectName(m_choice.objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    switch (m_choice.mode) {
    case FileChoice::Mode::save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The dialog's own question would run a loop of its own; the choice asks afterwards.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileChoice::Mode::openOne:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Mode::openMany:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    }
    dialog->setNameFilters(m_choice.nameFilters.isEmpty()
                               ? FileChooserName::nameFilters(m_choice.contentType, m_choice.locale)
                               : m_choice.nameFilters);
    // Given no folder, Qt's dialog would start in the working directory.
    dialog->setDirectory(m_choice.folder.isEmpty()
                             ? FileChooserFolders::start(kind(), m_choice.usualFolder)
                             : m_choice.folder);
    if (m_choice.mode == FileChoice::Mode::save)
        dialog->setContentType(m_choice.contentType);
    if (!m_choice.proposedName.isEmpty())
        dialog->selectFile(m_choice.proposedName);
    // The dialog is deleted only later, so its choice can still be read.
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        m_dialog = nullptr;
        chosen(result == QDialog::Accepted ? dialog->chosenFiles() : QStringList());
    });
    m_dialog = dialog;
    dialog->open();
}

void FileChooser::chosen(QStringList paths)
{
    if (m_choice.mode == FileChoice::Mode::save && !paths.isEmpty()) {
        // The file asked about and written is the one with the type's extension.
        paths.first() = FileChooserName::withExtension(paths.first(), m_choice.contentType);
        const QFileInfo file(paths.first());
        // Only a name the extension made can be a folder (Qt goes into one typed as it is):
        // the chooser goes there, as it would for the typed name.
        if (file.isDir()) {
            m_choice.folder = file.absoluteFilePath();
            m_choice.proposedName.clear();
            open();
            return;
        }
        if (file.exists()) {
            askToReplace(paths.first());
            return;
        }
    }
    finish(paths);
}

void FileChooser::askToReplace(const QString &path)
{
    const QFileInfo file(path);
    // The question belongs to the owner, as the chooser did; this choice is its context.
    QPointer<FileChooser> self(this);
    m_question = askSheetQuestion(
        m_owner, replaceQuestion(file.fileName(), m_choice.locale),
        [self, path] {
            if (self && !self->m_over)
                self->finish({ path });
        },
        [self, file] {
            if (!self || self->m_over)
                return;
            // Kept: back to the chooser, where the member was, to choose another name.
            self->m_choice.folder = file.absolutePath();
            self->m_choice.proposedName = file.fileName();
            self->open();
        });
    m_question->setObjectName(QStringLiteral("chooserReplaceQuestion"));
}

QString FileChooser::kind() const
{
    return m_choice.contentType.isEmpty() ? m_choice.objectName : m_choice.contentType;
}

void FileChooser::finish(const QStringList &paths)
{
    m_over = true;
    // The answer may take the owner, and this choice with it, away.
    const QString kind = this->kind();
    const Answer answer = std::exchange(m_answer, {});
    deleteLater();
    const bool saves = m_choice.mode == FileChoice::Mode::save;
    // An open's folder is remembered before its answer runs, which may open the next chooser of
    // its kind; a save's only once the answer says its file is written.
    if (!saves && !paths.isEmpty())
        FileChooserFolders::remember(kind, paths.first());
    const bool written = answer && answer(paths);
    if (saves && written && !paths.isEmpty())
        FileChooserFolders::remember(kind, paths.first());
}

void FileChooser::withdraw()
{
    if (m_over)
        return;
    m_over = true;
    m_answer = {};
    if (m_dialog) {
        disconnect(m_dialog, nullptr, this, nullptr);
        m_dialog->reject();
    }
    if (m_question)
        m_question->close();
    deleteLater();
}
