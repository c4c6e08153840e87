#include "foundation/FileChooser.h"

#include <QDir>
#include <QFileDialog>

QFileDialog *chooseFiles(QWidget *owner, const FileChoice &choice,
                         std::function<void(const QStringList &paths)> closed)
{
    auto *dialog = new QFileDialog(owner, choice.title);
    dialog->setObjectName(choice.objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    switch (choice.mode) {
    case FileChoice::Mode::save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case FileChoice::Mode::openOne:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Mode::openMany:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    }
    if (!choice.nameFilters.isEmpty())
        dialog->setNameFilters(choice.nameFilters);
    if (!choice.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(choice.defaultSuffix);
    if (!choice.folder.isEmpty())
        dialog->setDirectory(choice.folder);
    if (!choice.proposedName.isEmpty())
        dialog->selectFile(choice.proposedName);
    // The owner is the context: an owner already gone hears nothing. The dialog is deleted only
    // later, so its choice can still be read.
    QObject::connect(
        dialog, &QDialog::finished, owner, [dialog, closed = std::move(closed)](int result) {
            if (closed)
                closed(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
        });
    dialog->open();
    return dialog;
}
