#pragma once

// Drives the product's real file chooser (Qt's widget dialog on the offscreen platform) as a
// member does: found by its object name, a name typed into it, Return pressed; then the
// question before a file is replaced, answered by its buttons.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

// The chooser named `objectName` once it is up, or none after `timeoutMs`.
inline QFileDialog *waitForChooser(const QString &objectName, int timeoutMs = 5000)
{
    QFileDialog *found = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *dialog = qobject_cast<QFileDialog *>(widget);
                if (dialog && dialog->objectName() == objectName && dialog->isVisible()) {
                    found = dialog;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return up ? found : nullptr;
}

// Types `path` (a whole path, or a name in the chooser's folder) and presses Return.
inline void answerChooser(QFileDialog *dialog, const QString &path)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return;
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Types `path` without answering: the member is halfway through the chooser.
inline void typeIntoChooser(QFileDialog *dialog, const QString &path)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->setText(path);
}

// Whether the chooser went unanswered, gone or hidden once the event loop has turned. One still
// up gets the Return its member would press, so that the caller sees whether that answer writes
// what was typed; it is closed either way.
inline bool chooserWithdrawn(const QPointer<QFileDialog> &dialog, int timeoutMs = 2000)
{
    QCoreApplication::processEvents();
    if (QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }, timeoutMs))
        return true;
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        QTest::keyClick(edit, Qt::Key_Return);
    if (dialog && dialog->isVisible())
        dialog->reject();
    QCoreApplication::processEvents();
    return false;
}

// The question whether a saved file replaces the one there, once it is up.
inline QMessageBox *waitForReplaceQuestion(int timeoutMs = 5000)
{
    QMessageBox *found = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (box && box->objectName() == QLatin1String("chooserReplaceQuestion")
                    && box->isVisible()) {
                    found = box;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return up ? found : nullptr;
}

// Answers the replace question: replace, or keep the file there.
inline void answerReplaceQuestion(QMessageBox *question, bool replace)
{
    if (auto *button = question->findChild<QAbstractButton *>(
            replace ? QStringLiteral("questionConfirm") : QStringLiteral("questionKeep")))
        button->click();
}

// Puts a file holding `bytes` at `path`: one a save meets there, or one to pick; false when it
// cannot.
inline bool placeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// How a member types the name of a file that is there: whole, or without its extension, which
// the chooser must then add back from what it saves.
enum class Typed { whole, withoutExtension };

// Saves over `path`, a file that is there, through the chooser named `objectName`: types it,
// presses Return and answers the question whether to replace it. False when the chooser did not
// come up, or the question did not come up about `path`'s file, within `timeoutMs` each.
inline bool saveOverExisting(const QString &objectName, const QString &path, bool replace,
                             Typed typed = Typed::whole, int timeoutMs = 30000)
{
    QFileDialog *dialog = waitForChooser(objectName, timeoutMs);
    if (!dialog)
        return false;
    const QFileInfo file(path);
    answerChooser(dialog,
                  typed == Typed::whole ? path : file.dir().filePath(file.completeBaseName()));
    QMessageBox *question = waitForReplaceQuestion(timeoutMs);
    if (!question || !question->text().contains(file.fileName()))
        return false;
    answerReplaceQuestion(question, replace);
    return true;
}
