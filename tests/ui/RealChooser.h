#pragma once

// Drives the product's real file chooser (Qt's widget dialog on the offscreen platform) as a
// member does: found by its object name, a name typed into it, Return pressed; then the
// question before a file is replaced, answered by its buttons.

#include "foundation/FileChooserFolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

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

// Types `path` without answering: the member is halfway through the chooser. The name field
// has the keys, as it has for a member who types: only then does Qt let go of a file chosen in
// the list (the proposed name, where a file of that name is there).
inline void typeIntoChooser(QFileDialog *dialog, const QString &path)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return;
    QApplication::setActiveWindow(dialog);
    edit->setFocus();
    edit->setText(path);
}

// Types `path` (a whole path, or a name in the chooser's folder) and presses Return.
inline void answerChooser(QFileDialog *dialog, const QString &path)
{
    typeIntoChooser(dialog, path);
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        QTest::keyClick(edit, Qt::Key_Return);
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

// A name a member types into a save's chooser, the name the file is then written under, and
// whether a file of that name is there already.
struct TypedName
{
    QString typed;
    QString written;
    bool there;
};

// Every kind of name a member may type for a file whose type's extension is `extension`: none, the
// type's own in either case, a dot in the name, a dot at its end, another type's extension, double
// quotes (which Qt's dialog reads as a list of names); each with and without a file of the
// written name there.
inline QList<TypedName> typedNames(const QString &extension)
{
    const QString own = u'.' + extension;
    const std::pair<QString, QString> names[] = {
        { QStringLiteral("name"), QStringLiteral("name") + own },
        { QStringLiteral("name") + own, QStringLiteral("name") + own },
        { QStringLiteral("name") + own.toUpper(), QStringLiteral("name") + own.toUpper() },
        { QStringLiteral("Q1.2026"), QStringLiteral("Q1.2026") + own },
        { QStringLiteral("Acme Inc."), QStringLiteral("Acme Inc.") + own },
        { QStringLiteral("name.txt"), QStringLiteral("name.txt") + own },
        { QStringLiteral("My \"draft\" report"), QStringLiteral("My \"draft\" report") + own },
        { QStringLiteral("\"Q1\" \"Q2\"") + own, QStringLiteral("\"Q1\" \"Q2\"") + own },
    };
    QList<TypedName> all;
    for (const bool there : { false, true }) {
        for (const auto &[typed, written] : names)
            all.append({ typed, written, there });
    }
    return all;
}

// Names that name no file of the type whose extension is `extension`: only the extension, in
// either case, after a space, or blanks alone. A save's chooser takes none of them.
inline QStringList namesOfNoFile(const QString &extension)
{
    const QString own = u'.' + extension;
    return { own, own.toUpper(), u' ' + own, QStringLiteral("   ") };
}

// The chooser's own Save button, where it has one.
inline QPushButton *saveButtonOf(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    return buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
}

// Types `name` into the save's chooser `dialog` showing `folder` and presses Return: the chooser
// stays up with the name as typed and its Save button off, as for no name at all, asks nothing
// and writes nothing.
inline ::testing::AssertionResult refusesName(QFileDialog *dialog, const QString &folder,
                                              const QString &name)
{
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                      | QDir::NoDotAndDotDot);
    const QString typed = QDir(folder).filePath(name);
    const QPointer<QFileDialog> chooser(dialog);
    answerChooser(dialog, typed);
    QCoreApplication::processEvents();
    if (!chooser || !chooser->isVisible())
        return ::testing::AssertionFailure() << "the chooser took \"" << name.toStdString() << '"';
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QPushButton *save = saveButtonOf(dialog);
    if (!edit || edit->text() != typed)
        return ::testing::AssertionFailure()
            << "the name typed is not kept: " << (edit ? edit->text().toStdString() : "no field");
    if (!save || save->isEnabled())
        return ::testing::AssertionFailure() << "Save is on for \"" << name.toStdString() << '"';
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("chooserReplaceQuestion") && widget->isVisible())
            return ::testing::AssertionFailure()
                << "a question about \"" << name.toStdString() << '"';
    }
    const QStringList after = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    if (after != before)
        return ::testing::AssertionFailure() << "written: " << after.join(u", ").toStdString();
    return ::testing::AssertionSuccess();
}

// The kind of file whose folder a save of `extension` files remembers: its media type.
inline QString kindOfExtension(const QString &extension)
{
    return QMimeDatabase()
        .mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension)
        .name();
}

// Where the next chooser of `extension` files starts.
inline QString nextStartOf(const QString &extension)
{
    return QDir(FileChooserFolders::start(kindOfExtension(extension),
                                          QStandardPaths::DocumentsLocation))
        .canonicalPath();
}

// What the file at `path` holds; nothing when it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a file of the written name holds when it is there before the save.
inline const QByteArray kKeptBytes("kept");

// Saves through the chooser named `objectName`, once it is up, under the name `name.typed` in
// `folder`: its own type comes first among its filters; and where a file of the written name is
// there, the question asks about that file before anything is written, and replaces it.
inline ::testing::AssertionResult saveAsTyped(const QString &objectName, const QString &folder,
                                              const TypedName &name, int timeoutMs = 30000)
{
    QFileDialog *dialog = waitForChooser(objectName, timeoutMs);
    if (!dialog)
        return ::testing::AssertionFailure() << "no chooser came up";
    const QString extension = QFileInfo(name.written).suffix().toLower();
    if (!dialog->nameFilters().value(0).contains(QStringLiteral("*.") + extension))
        return ::testing::AssertionFailure()
            << "the chooser's first filter is not its file's own type: "
            << dialog->nameFilters().join(QStringLiteral(", ")).toStdString();
    const QString written = QDir(folder).filePath(name.written);
    for (const QString &none : namesOfNoFile(extension)) {
        if (auto refused = refusesName(dialog, folder, none); !refused)
            return refused;
    }
    answerChooser(dialog, QDir(folder).filePath(name.typed));
    if (!name.there)
        return ::testing::AssertionSuccess();
    // The question follows the chooser at once.
    QMessageBox *question = waitForReplaceQuestion(5000);
    if (!question)
        return ::testing::AssertionFailure() << "no question before replacing";
    if (!question->text().contains(QFileInfo(written).fileName()))
        return ::testing::AssertionFailure()
            << "the question asks about another file: " << question->text().toStdString();
    if (bytesOf(written) != kKeptBytes)
        return ::testing::AssertionFailure() << "written before the question was answered";
    answerReplaceQuestion(question, true);
    return ::testing::AssertionSuccess();
}

// Saves `bytes` under every typed name for a file whose type's extension is `extension`, each in
// a folder of its own, through the chooser named `objectName`: `save` opens the chooser, runs
// the answer it is given, and returns once the save is over. The file is written under the
// written name and no other, names of no file are refused first, and the next chooser of its
// kind starts in the file's folder.
inline void saveUnderEveryTypedName(const QString &objectName, const QString &extension,
                                    const QByteArray &bytes,
                                    const std::function<void(const std::function<void()> &)> &save)
{
    for (const TypedName &name : typedNames(extension)) {
        SCOPED_TRACE((name.typed
                      + (name.there ? QStringLiteral(", with the file there")
                                    : QStringLiteral(", in an empty folder")))
                         .toStdString());
        QTemporaryDir folder;
        const QString written = QDir(folder.path()).filePath(name.written);
        if (name.there) {
            ASSERT_TRUE(placeFile(written, kKeptBytes));
        }
        save([&] { ASSERT_TRUE(saveAsTyped(objectName, folder.path(), name)); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return bytesOf(written) == bytes; }, 5000))
            << "not written under " << name.written.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{ name.written });
        EXPECT_EQ(nextStartOf(extension), QDir(folder.path()).canonicalPath());
    }
}

// A save through the chooser named `objectName` whose file cannot be written (its name is a link
// into a folder that is not there): nothing is written, and the next chooser of its kind does not
// start in that folder. `save` is as for saveUnderEveryTypedName.
inline void saveThatCannotBeWritten(const QString &objectName, const QString &extension,
                                    const std::function<void(const std::function<void()> &)> &save)
{
    QTemporaryDir folder;
    QTemporaryDir gone;
    const QString written = QDir(folder.path()).filePath(QStringLiteral("name.") + extension);
    const QString nowhere = gone.filePath(QStringLiteral("missing/name.") + extension);
    ASSERT_TRUE(QFile::link(nowhere, written));
    const TypedName name{ QStringLiteral("name"), QFileInfo(written).fileName(), false };
    save([&] { ASSERT_TRUE(saveAsTyped(objectName, folder.path(), name)); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_NE(nextStartOf(extension), QDir(folder.path()).canonicalPath());
}
