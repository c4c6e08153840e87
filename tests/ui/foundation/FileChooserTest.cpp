// The file chooser opens over its owner and returns at once; the answer arrives when it closes,
// and never after the owner went or the choice was withdrawn. Nothing inside it runs an event
// loop of its own, the system dialog's questions, notices and menus included.
#include "foundation/FileChooser.h"
#include "foundation/FileChooserDialog.h"
#include "support/StoreTesting.h"
#include "ui/RealChooser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

FileChoice choiceIn(const QString &folder, FileChoice::Mode mode, const QString &proposed)
{
    FileChoice choice;
    choice.mode = mode;
    choice.objectName = QStringLiteral("chooser");
    choice.folder = folder;
    choice.proposedName = proposed;
    choice.locale = QStringLiteral("en-US");
    return choice;
}

// Runs `trigger` and tells whether anything ran an event loop of its own under it: a watch that
// turns in any loop finds the trigger still running. It then ends that loop (closes the menu or
// box, cancels the drag) so that the test goes on either way.
bool loopRunsUnder(const std::function<void()> &trigger, QWidget *chooser)
{
    bool running = true;
    bool nested = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!running)
            return;
        nested = true;
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != chooser)
            modal->close();
        QDrag::cancel();
    });
    watch.start(20);
    trigger();
    running = false;
    return nested;
}

// What Qt's own dialog does on a right click or the menu key.
void askForContextMenu(QWidget *area, const QPoint &position)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, area->mapToGlobal(position));
    QApplication::sendEvent(area, &event);
}

// Drags from `from` in an item view and tells whether a drag began; a drag runs a loop of its own
// wherever the platform can drag (the offscreen platform drops it at once, so the test looks for
// the drag itself).
bool startsADrag(QAbstractItemView *view, const QPoint &from)
{
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view->viewport(), from + QPoint(step * 20, step * 10));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(80, 40));
    // A drag that ran is deleted only once the event loop turns.
    return !view->findChildren<QDrag *>().isEmpty();
}

QMessageBox *replaceQuestion(QWidget *owner)
{
    return owner->findChild<QMessageBox *>(QStringLiteral("chooserReplaceQuestion"));
}

// What follows the answer to a save's chooser over `owner`: when `asks`, the question whether the
// file there is replaced, with nothing heard until the member says yes; then the choice of
// `written`.
void expectSavedAs(QWidget *owner, const std::optional<QStringList> &heard, const QString &written,
                   bool asks)
{
    QMessageBox *question = replaceQuestion(owner);
    ASSERT_EQ(question != nullptr, asks);
    if (question) {
        EXPECT_EQ(
            question->text(),
            QStringLiteral("“%1” already exists. Replace it?").arg(QFileInfo(written).fileName()));
        EXPECT_FALSE(heard);
        question->findChild<QAbstractButton *>(QStringLiteral("questionConfirm"))->click();
    }
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, QStringList{ written });
}

TEST(FileChooserTest, AnswersWhenClosedWithTheChoiceOrNothing)
{
    QTemporaryDir folder;
    QWidget owner;
    owner.show();
    struct Case
    {
        const char *name;
        FileChoice::Mode mode;
        bool accept;
        const char *file; // proposed, and chosen when accepted
    };
    const Case cases[] = {
        { "save, chosen", FileChoice::Mode::save, true, "new.csv" },
        { "save, cancelled", FileChoice::Mode::save, false, "new.csv" },
        { "open, chosen", FileChoice::Mode::openOne, true, "there.csv" },
    };
    ASSERT_TRUE(placeFile(folder.filePath(QStringLiteral("there.csv")), "kept"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QStringList> heard;
        FileChooser *chooser
            = chooseFiles(&owner, choiceIn(folder.path(), c.mode, QString::fromLatin1(c.file)),
                          [&](const QStringList &paths) { heard = paths; });
        QPointer<QFileDialog> dialog = chooser->dialog();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->parentWidget(), &owner);
        EXPECT_FALSE(heard);
        if (c.accept)
            static_cast<QDialog *>(dialog.data())->accept();
        else
            dialog->reject();
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard,
                  c.accept ? QStringList{ folder.filePath(QString::fromLatin1(c.file)) }
                           : QStringList{});
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
    }
}

TEST(FileChooserTest, AnOwnerThatGoesTakesTheChooserAlongUnanswered)
{
    auto *owner = new QWidget;
    owner->show();
    bool heard = false;
    QPointer<QFileDialog> dialog
        = chooseFiles(owner, FileChoice{}, [&](const QStringList &) { heard = true; })->dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    delete owner;
    EXPECT_TRUE(dialog.isNull());
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
}

// A save over a file that is there asks first, once the chooser has closed: replacing answers
// with the file, keeping it goes back to the chooser where the member was.
TEST(FileChooserTest, ASaveOverAFileThatIsThereAsksBeforeItAnswers)
{
    QTemporaryDir folder;
    const QString there = folder.filePath(QStringLiteral("there.csv"));
    ASSERT_TRUE(placeFile(there, "kept"));
    for (const bool replace : { true, false }) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        QWidget owner;
        owner.show();
        std::optional<QStringList> heard;
        FileChooser *chooser = chooseFiles(
            &owner, choiceIn(folder.path(), FileChoice::Mode::save, QStringLiteral("new.csv")),
            [&](const QStringList &paths) { heard = paths; });
        answerChooser(chooser->dialog(), QStringLiteral("there.csv"));
        QMessageBox *question = replaceQuestion(&owner);
        ASSERT_TRUE(question);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(question->windowModality(), Qt::WindowModal);
        EXPECT_EQ(question->text(), QStringLiteral("“there.csv” already exists. Replace it?"));
        EXPECT_FALSE(chooser->dialog());
        EXPECT_FALSE(heard);
        question
            ->findChild<QAbstractButton *>(replace ? QStringLiteral("questionConfirm")
                                                   : QStringLiteral("questionKeep"))
            ->click();
        if (replace) {
            ASSERT_TRUE(heard);
            EXPECT_EQ(*heard, QStringList{ there });
            continue;
        }
        EXPECT_FALSE(heard);
        QFileDialog *again = chooser->dialog();
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->isVisible());
        EXPECT_EQ(QDir(again->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        EXPECT_EQ(again->selectedFiles(), QStringList{ there });
        again->reject();
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, QStringList{});
    }
    // The chooser only chooses: the file is as it was.
    EXPECT_EQ(fileContents(there), QByteArray("kept"));
}

// The crash this guards against: Qt's own question ran a loop inside the dialog's accept, and a
// store change that deleted the owner then freed the dialog under it.
TEST(FileChooserTest, AnOwnerThatGoesWhileTheReplaceQuestionIsUpTakesItAlongUnanswered)
{
    QTemporaryDir folder;
    const QString there = folder.filePath(QStringLiteral("there.csv"));
    ASSERT_TRUE(placeFile(there, "kept"));
    QPointer<QWidget> owner = new QWidget;
    owner->show();
    bool heard = false;
    FileChooser *chooser = chooseFiles(
        owner, choiceIn(folder.path(), FileChoice::Mode::save, QStringLiteral("there.csv")),
        [&](const QStringList &) { heard = true; });
    QPointer<QFileDialog> dialog = chooser->dialog();
    EXPECT_FALSE(
        loopRunsUnder([&] { answerChooser(dialog, QStringLiteral("there.csv")); }, dialog));
    QPointer<QMessageBox> question = replaceQuestion(owner);
    ASSERT_TRUE(question && question->isVisible());
    delete owner.data();
    EXPECT_TRUE(question.isNull());
    EXPECT_TRUE(dialog.isNull());
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
    EXPECT_EQ(fileContents(there), QByteArray("kept"));
}

TEST(FileChooserTest, AWithdrawnChoiceClosesWhateverIsUpAndNeverAnswers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(placeFile(folder.filePath(QStringLiteral("there.csv")), "kept"));
    for (const bool questionUp : { false, true }) {
        SCOPED_TRACE(questionUp ? "while the question is up" : "while the chooser is up");
        QWidget owner;
        owner.show();
        bool heard = false;
        QPointer<FileChooser> chooser = chooseFiles(
            &owner, choiceIn(folder.path(), FileChoice::Mode::save, QStringLiteral("new.csv")),
            [&](const QStringList &) { heard = true; });
        QPointer<QFileDialog> dialog = chooser->dialog();
        if (questionUp)
            answerChooser(dialog, QStringLiteral("there.csv"));
        QPointer<QMessageBox> question = replaceQuestion(&owner);
        ASSERT_EQ(bool(question), questionUp);
        chooser->withdraw();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return chooser.isNull() && dialog.isNull() && question.isNull(); }, 2000));
        EXPECT_FALSE(heard);
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
}

// Every place where Qt's own dialog would run a loop of its own: the member's action returns
// before anything is asked or chosen, and whatever it opened goes with the owner.
TEST(FileChooserTest, NothingInsideTheChooserRunsALoopOfItsOwn)
{
    struct Case
    {
        const char *name;
        FileChoice::Mode mode;
        std::function<void(QFileDialog *, QTemporaryDir &)> act;
        enum class Opened { menu, notice, nothing } opened; // up once the action returned
    };
    const auto list = [](QFileDialog *dialog) {
        return dialog->findChild<QListView *>(QStringLiteral("listView"));
    };
    const Case cases[] = {
        { "the file list's menu", FileChoice::Mode::save,
          [&](QFileDialog *dialog, QTemporaryDir &) {
              QAbstractItemView *view = list(dialog);
              askForContextMenu(view->viewport(), view->visualRect(view->currentIndex()).center());
          },
          Case::Opened::menu },
        { "the detail list's menu", FileChoice::Mode::openOne,
          [](QFileDialog *dialog, QTemporaryDir &) {
              dialog->setViewMode(QFileDialog::Detail);
              auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
              askForContextMenu(view->viewport(), QPoint(5, 5));
          },
          Case::Opened::menu },
        { "the detail header's menu", FileChoice::Mode::save,
          [](QFileDialog *dialog, QTemporaryDir &) {
              dialog->setViewMode(QFileDialog::Detail);
              QHeaderView *header
                  = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))->header();
              askForContextMenu(header->viewport(), QPoint(5, 5));
          },
          Case::Opened::menu },
        { "the sidebar's menu", FileChoice::Mode::save,
          [](QFileDialog *dialog, QTemporaryDir &) {
              auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
              const QModelIndex entry = sidebar->model()->index(1, 0);
              sidebar->setCurrentIndex(entry);
              askForContextMenu(sidebar->viewport(), sidebar->visualRect(entry).center());
          },
          Case::Opened::menu },
        { "deleting a file with the Delete key", FileChoice::Mode::openOne,
          [&](QFileDialog *dialog, QTemporaryDir &) {
              QAbstractItemView *view = list(dialog);
              view->setFocus();
              QTest::keyClick(view, Qt::Key_Delete);
          },
          Case::Opened::nothing },
        { "dragging a file", FileChoice::Mode::openOne,
          [&](QFileDialog *dialog, QTemporaryDir &) {
              dialog->setViewMode(QFileDialog::Detail);
              auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
              EXPECT_FALSE(startsADrag(view, view->visualRect(view->currentIndex()).center()));
          },
          Case::Opened::nothing },
        { "dragging a sidebar entry", FileChoice::Mode::save,
          [](QFileDialog *dialog, QTemporaryDir &) {
              auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
              const QModelIndex entry = sidebar->model()->index(1, 0);
              sidebar->setCurrentIndex(entry);
              EXPECT_FALSE(startsADrag(sidebar, sidebar->visualRect(entry).center()));
          },
          Case::Opened::nothing },
        { "opening a name that is not there", FileChoice::Mode::openOne,
          [](QFileDialog *dialog, QTemporaryDir &) {
              answerChooser(dialog, QStringLiteral("missing.csv"));
          },
          Case::Opened::notice },
        { "going to a folder that is gone", FileChoice::Mode::save,
          [](QFileDialog *dialog, QTemporaryDir &folder) {
              // The folder the chooser shows goes while it is up; the "look in" list still
              // names it.
              ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("inner"))).removeRecursively());
              auto *lookIn = dialog->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
              emit lookIn->textActivated(lookIn->currentText());
          },
          Case::Opened::notice },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString inner = folder.filePath(QStringLiteral("inner"));
        ASSERT_TRUE(QDir().mkpath(inner));
        const QString file = inner + QStringLiteral("/there.csv");
        ASSERT_TRUE(placeFile(file, "kept"));
        QPointer<QWidget> owner = new QWidget;
        owner->show();
        bool heard = false;
        QPointer<QFileDialog> dialog
            = chooseFiles(owner, choiceIn(inner, c.mode, QStringLiteral("there.csv")),
                          [&](const QStringList &) { heard = true; })
                  ->dialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QApplication::setActiveWindow(dialog);
        // The file list reads the folder in the background.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return list(dialog)->model()->rowCount(list(dialog)->rootIndex()) > 0; }, 5000));
        list(dialog)->setCurrentIndex(
            list(dialog)->model()->index(0, 0, list(dialog)->rootIndex()));

        EXPECT_FALSE(loopRunsUnder([&] { c.act(dialog, folder); }, dialog));
        ASSERT_TRUE(dialog);
        QPointer<QWidget> opened;
        if (c.opened == Case::Opened::menu) {
            opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(opened);
        } else if (c.opened == Case::Opened::notice) {
            opened = dialog->findChild<QMessageBox *>(QStringLiteral("chooserNotFound"));
            ASSERT_TRUE(opened && opened->isVisible());
            EXPECT_EQ(opened->windowModality(), Qt::WindowModal);
        } else {
            EXPECT_FALSE(QApplication::activePopupWidget());
            EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
        }
        EXPECT_TRUE(QFile::exists(file) || c.opened == Case::Opened::notice);
        // A store change deletes the owner while it is up.
        delete owner.data();
        EXPECT_TRUE(opened.isNull());
        EXPECT_TRUE(dialog.isNull());
        QCoreApplication::processEvents();
        EXPECT_FALSE(heard);
    }
}

// A save's file ends in one of its content type's extensions: a name whose last suffix is none of
// them gets the type's own, and the chooser asks about, and answers with, the file that will
// really be written.
TEST(FileChooserTest, ASavedNameEndsInItsContentTypesExtension)
{
    struct Case
    {
        const char *contentType;
        const char *typed;
        const char *there; // a file already in the folder, or none
        const char *written;
        bool asks; // whether the member is asked before it is replaced
    };
    const Case cases[] = {
        { "text/csv", "report", nullptr, "report.csv", false },
        { "text/csv", "report", "report.csv", "report.csv", true },
        { "text/csv", "report.CSV", nullptr, "report.CSV", false },
        { "text/csv", "Q1.2026", nullptr, "Q1.2026.csv", false },
        { "text/csv", "Acme Inc.", "Acme Inc..csv", "Acme Inc..csv", true },
        { "text/csv", "ledger.v2", nullptr, "ledger.v2.csv", false },
        { "text/csv", "report.txt", nullptr, "report.txt.csv", false },
        // A file of the typed name is not the one written, so nothing is asked about it.
        { "text/csv", "Q1.2026", "Q1.2026", "Q1.2026.csv", false },
        { "image/png", "noext", nullptr, "noext.png", false },
        { "image/png", "scan.jpg", nullptr, "scan.jpg.png", false },
        { "application/pdf", "scan", "scan.pdf", "scan.pdf", true },
        // Any of the type's extensions will do.
        { "image/jpeg", "photo", nullptr, "photo.jpg", false },
        { "image/jpeg", "photo.JPEG", "photo.JPEG", "photo.JPEG", true },
        // A choice of no type, or of one without extensions, adds none.
        { "", "noext", nullptr, "noext", false },
        { "application/octet-stream", "Q1.2026", nullptr, "Q1.2026", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.contentType) + " " + c.typed);
        QTemporaryDir folder;
        if (c.there) {
            ASSERT_TRUE(placeFile(folder.filePath(QString::fromLatin1(c.there)), "kept"));
        }
        QWidget owner;
        owner.show();
        FileChoice choice
            = choiceIn(folder.path(), FileChoice::Mode::save, QStringLiteral("proposed"));
        choice.contentType = QString::fromLatin1(c.contentType);
        std::optional<QStringList> heard;
        FileChooser *chooser
            = chooseFiles(&owner, choice, [&](const QStringList &paths) { heard = paths; });
        answerChooser(chooser->dialog(), QString::fromUtf8(c.typed));
        ASSERT_NO_FATAL_FAILURE(
            expectSavedAs(&owner, heard, folder.filePath(QString::fromLatin1(c.written)), c.asks));
    }
}

// A save's file is named as the member typed it, double quotes and all: Qt's dialog reads quotes
// as a list of names and would answer with the quoted part, a file of that name that is there, or
// the folder it names; its Save button follows that reading too.
TEST(FileChooserTest, ASavedNameIsTakenAsTypedQuotesAndAll)
{
    struct Case
    {
        const char *typed;
        const char *there; // a file, or a folder ending in '/', already in the folder; or none
        const char *written;
        bool asks; // whether the member is asked before it is replaced
    };
    const Case cases[] = {
        { "My \"draft\" report", nullptr, "My \"draft\" report.csv", false },
        // What Qt would take instead: a file it selects, a folder it goes into.
        { "My \"draft\" report", "draft", "My \"draft\" report.csv", false },
        { "My \"draft\" report", "draft.csv", "My \"draft\" report.csv", false },
        { "My \"draft\" report", "draft/", "My \"draft\" report.csv", false },
        { "\"Q1\" \"Q2\"", nullptr, "\"Q1\" \"Q2\".csv", false },
        // Names Qt reads as no name at all, and keeps Save off for.
        { "report \"\"", nullptr, "report \"\".csv", false },
        { "\"", nullptr, "\".csv", false },
        { "My \"draft\" report.CSV", "My \"draft\" report.CSV", "My \"draft\" report.CSV", true },
        { "sub/\"quoted\"", "sub/", "sub/\"quoted\".csv", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.there ? std::string(" over ") + c.there : ""));
        QTemporaryDir folder;
        if (c.there) {
            const QString there = folder.filePath(QString::fromUtf8(c.there));
            ASSERT_TRUE(there.endsWith(u'/') ? QDir().mkpath(there) : placeFile(there, "kept"));
        }
        QWidget owner;
        owner.show();
        FileChoice choice = choiceIn(folder.path(), FileChoice::Mode::save, QString());
        choice.contentType = QStringLiteral("text/csv");
        std::optional<QStringList> heard;
        FileChooser *chooser
            = chooseFiles(&owner, choice, [&](const QStringList &paths) { heard = paths; });
        QFileDialog *dialog = chooser->dialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        typeIntoChooser(dialog, QString::fromUtf8(c.typed));
        ASSERT_NE(saveButtonOf(dialog), nullptr);
        EXPECT_TRUE(saveButtonOf(dialog)->isEnabled());
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")),
                        Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(
            expectSavedAs(&owner, heard, folder.filePath(QString::fromUtf8(c.written)), c.asks));
    }
}

// A name that is only the file type's extension, or blanks, names no file: the save's chooser
// takes it no more than no name at all, and stays up with it as typed; a name around the
// extension, a hidden file's for a type that has none, and Qt's ".." for the folder above still go.
TEST(FileChooserTest, ANameThatIsOnlyTheExtensionIsNotTaken)
{
    struct Case
    {
        const char *contentType;
        const char *typed;
        const char *written; // none: refused
    };
    const Case cases[] = {
        { "text/csv", ".csv", nullptr },
        { "text/csv", ".CSV", nullptr },
        { "text/csv", " .csv", nullptr },
        { "text/csv", "..csv", nullptr },
        { "text/csv", "   ", nullptr },
        { "image/jpeg", ".jpeg", nullptr },
        { "image/jpeg", ".JPG", nullptr },
        { "text/csv", "a.csv", "a.csv" },
        { "text/csv", ".txt", ".txt.csv" },
        { "text/csv", "csv", "csv.csv" },
        { "text/csv", ".csv.csv", ".csv.csv" },
        { "", ".profile", ".profile" },
        { "", "  ", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.contentType) + " \"" + c.typed + '"');
        QTemporaryDir folder;
        QWidget owner;
        owner.show();
        FileChoice choice = choiceIn(folder.path(), FileChoice::Mode::save, QString());
        choice.contentType = QString::fromLatin1(c.contentType);
        std::optional<QStringList> heard;
        const QPointer<FileChooser> chooser
            = chooseFiles(&owner, choice, [&](const QStringList &paths) { heard = paths; });
        QFileDialog *dialog = chooser->dialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        if (!c.written) {
            ASSERT_TRUE(refusesName(dialog, folder.path(), QString::fromUtf8(c.typed)));
            EXPECT_FALSE(heard);
            ASSERT_TRUE(chooser);
            EXPECT_EQ(chooser->dialog(), dialog);
            // The member goes on to a name.
            answerChooser(dialog, QStringLiteral("named"));
            ASSERT_TRUE(heard);
            EXPECT_EQ(QFileInfo(heard->value(0)).completeBaseName(), QStringLiteral("named"));
            continue;
        }
        answerChooser(dialog, QString::fromUtf8(c.typed));
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, QStringList{ folder.filePath(QString::fromUtf8(c.written)) });
    }
    // Qt's ".." still goes up a folder.
    QTemporaryDir folder;
    const QString inner = folder.filePath(QStringLiteral("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    QWidget owner;
    owner.show();
    FileChoice choice = choiceIn(inner, FileChoice::Mode::save, QString());
    choice.contentType = QStringLiteral("text/csv");
    FileChooser *chooser = chooseFiles(&owner, choice, {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser->dialog()));
    answerChooser(chooser->dialog(), QStringLiteral(".."));
    EXPECT_EQ(QDir(chooser->dialog()->directory()).canonicalPath(),
              QDir(folder.path()).canonicalPath());
    chooser->withdraw();
}

// A name that the extension makes a folder's is no file to write: the chooser goes into the
// folder, as it does for a folder's name typed as it is.
TEST(FileChooserTest, ANameTheExtensionMakesAFoldersOpensTheFolder)
{
    QTemporaryDir folder;
    const QString inner = folder.filePath(QStringLiteral("reports.csv"));
    ASSERT_TRUE(QDir().mkpath(inner));
    QWidget owner;
    owner.show();
    FileChoice choice = choiceIn(folder.path(), FileChoice::Mode::save, QString());
    choice.contentType = QStringLiteral("text/csv");
    std::optional<QStringList> heard;
    FileChooser *chooser
        = chooseFiles(&owner, choice, [&](const QStringList &paths) { heard = paths; });
    answerChooser(chooser->dialog(), QStringLiteral("reports"));
    EXPECT_FALSE(heard);
    EXPECT_FALSE(replaceQuestion(&owner));
    QFileDialog *again = chooser->dialog();
    ASSERT_TRUE(again);
    EXPECT_EQ(QDir(again->directory()).canonicalPath(), QDir(inner).canonicalPath());
    again->reject();
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, QStringList{});
}

// Every chooser offers its file's own type first, in the chooser's language, then all files; a
// chooser given its filters keeps them.
TEST(FileChooserTest, AChooserOffersItsFilesOwnTypeFirst)
{
    struct Case
    {
        const char *contentType;
        const char *locale;
        QStringList filters; // given, or none
        QStringList offered;
    };
    const Case cases[] = {
        { "text/csv", "en-US", {}, { "CSV files (*.csv)", "All Files (*)" } },
        { "text/csv", "zh-CN", {}, { "CSV 文件 (*.csv)", "所有文件 (*)" } },
        { "image/png", "id-ID", {}, { "Berkas PNG (*.png)", "Semua berkas (*)" } },
        { "image/jpeg", "vi-VN", {}, { "Tệp JPG (*.jpg *.jpeg *.jpe)", "Tất cả tệp (*)" } },
        { "application/pdf", "en-US", {}, { "PDF files (*.pdf)", "All Files (*)" } },
        { "application/octet-stream", "en-US", {}, { "All Files (*)" } },
        { "", "en-US", {}, { "All Files (*)" } },
        { "text/csv", "en-US", { "Receipts (*.png *.pdf)" }, { "Receipts (*.png *.pdf)" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.contentType) + " " + c.locale);
        QTemporaryDir folder;
        QWidget owner;
        owner.show();
        for (const FileChoice::Mode mode : { FileChoice::Mode::save, FileChoice::Mode::openOne }) {
            FileChoice choice = choiceIn(folder.path(), mode, QString());
            choice.contentType = QString::fromLatin1(c.contentType);
            choice.locale = QString::fromLatin1(c.locale);
            choice.nameFilters = c.filters;
            FileChooser *chooser = chooseFiles(&owner, choice, {});
            EXPECT_EQ(chooser->dialog()->nameFilters(), c.offered);
            EXPECT_EQ(chooser->dialog()->selectedNameFilter(), c.offered.first());
            chooser->withdraw();
        }
    }
}

TEST(FileChooserTest, ACopyIsOfItsFilesOwnType)
{
    QTemporaryDir folder;
    // By the name, and by the bytes where the name says nothing.
    const QString csv = folder.filePath(QStringLiteral("export.csv"));
    const QString bare = folder.filePath(QStringLiteral("receipt"));
    ASSERT_TRUE(placeFile(csv, "a,b\r\n"));
    ASSERT_TRUE(placeFile(bare, QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n")));
    EXPECT_EQ(contentTypeOf(csv), QStringLiteral("text/csv"));
    EXPECT_EQ(contentTypeOf(bare), QStringLiteral("application/pdf"));
}

// Every part of Qt's dialog the chooser takes over is where the chooser expects it, in every
// mode: a later Qt that moves one is named here, rather than found out by a blocking menu that
// comes back.
TEST(FileChooserTest, EveryPartOfQtsDialogTheChooserTakesOverIsThere)
{
    for (const FileChoice::Mode mode :
         { FileChoice::Mode::save, FileChoice::Mode::openOne, FileChoice::Mode::openMany }) {
        SCOPED_TRACE(int(mode));
        QTemporaryDir folder;
        QWidget owner;
        owner.show();
        FileChooser *chooser = chooseFiles(&owner, choiceIn(folder.path(), mode, QString()), {});
        auto *dialog = qobject_cast<FileChooserDialog *>(chooser->dialog());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(dialog->missedParts().isEmpty())
            << dialog->missedParts().join(u", ").toStdString();
        chooser->withdraw();
    }
}

// A part whose wiring is not what the chooser expects is named and switched off: the "look in"
// list that Qt no longer wires to the dialog is disabled rather than left to Qt's blocking box.
TEST(FileChooserTest, APartNotWiredAsExpectedIsNamedAndSwitchedOff)
{
    QWidget owner;
    owner.show();
    FileChooserDialog dialog(&owner, QStringLiteral("Save"), QStringLiteral("en-US"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *lookIn = dialog.findChild<QComboBox *>(QStringLiteral("lookInCombo"));
    ASSERT_NE(lookIn, nullptr);
    QObject::disconnect(lookIn, &QComboBox::textActivated, &dialog, nullptr);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.missedParts(), QStringList{ QStringLiteral("lookInCombo wiring") });
    EXPECT_FALSE(lookIn->isEnabled());
    dialog.reject();
}

// The sidebar's own "Remove" takes the entry out; the computer's entry cannot be removed.
TEST(FileChooserTest, TheSidebarsRemoveTakesTheEntryOut)
{
    QTemporaryDir folder;
    const QUrl kept = QUrl::fromLocalFile(folder.path());
    const QUrl removed = QUrl::fromLocalFile(QDir::homePath());
    QWidget owner;
    owner.show();
    FileChooser *chooser
        = chooseFiles(&owner, choiceIn(folder.path(), FileChoice::Mode::save, QString()), {});
    QFileDialog *dialog = chooser->dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->setSidebarUrls({ QUrl(QStringLiteral("file:")), removed, kept });
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    ASSERT_NE(sidebar, nullptr);
    const auto removeAt = [&](int row) -> QAction * {
        const QModelIndex entry = sidebar->model()->index(row, 0);
        askForContextMenu(sidebar->viewport(), sidebar->visualRect(entry).center());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu ? menu->findChild<QAction *>(QStringLiteral("sidebarRemove")) : nullptr;
    };
    QAction *computer = removeAt(0);
    ASSERT_NE(computer, nullptr);
    EXPECT_FALSE(computer->isEnabled());
    QApplication::activePopupWidget()->close();
    QAction *remove = removeAt(1);
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(dialog->sidebarUrls(), (QList<QUrl>{ QUrl(QStringLiteral("file:")), kept }));
    chooser->withdraw();
}

// Choosing a folder that is there in the "look in" list goes there, as Qt's own list does; the
// computer's entry goes to the top.
TEST(FileChooserTest, LookInGoesToAFolderThatIsThere)
{
    QTemporaryDir folder;
    const QString inner = folder.filePath(QStringLiteral("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    QWidget owner;
    owner.show();
    FileChooser *chooser
        = chooseFiles(&owner, choiceIn(inner, FileChoice::Mode::save, QString()), {});
    QFileDialog *dialog = chooser->dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto *lookIn = dialog->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
    ASSERT_NE(lookIn, nullptr);
    QStringList entered;
    QObject::connect(dialog, &QFileDialog::directoryEntered,
                     [&](const QString &path) { entered.append(path); });
    const auto choose = [&](const QString &path) {
        const QUrl url = path.isEmpty() ? QUrl(QStringLiteral("file:")) : QUrl::fromLocalFile(path);
        // The list names the folders above the one shown, and the computer, once it pops up.
        lookIn->showPopup();
        lookIn->hidePopup();
        for (int row = 0; row < lookIn->count(); ++row) {
            if (lookIn->itemData(row, Qt::UserRole + 1).toUrl() == url) {
                lookIn->setCurrentIndex(row);
                emit lookIn->textActivated(lookIn->itemText(row));
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(choose(folder.path()));
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_FALSE(dialog->findChild<QMessageBox *>(QStringLiteral("chooserNotFound")));
    ASSERT_TRUE(choose(QString()));
    EXPECT_TRUE(dialog->directory().path() == QStringLiteral(".") || dialog->directory().isRoot())
        << dialog->directory().path().toStdString();
    EXPECT_EQ(entered, (QStringList{ folder.path(), QString() }));
    EXPECT_FALSE(dialog->findChild<QMessageBox *>(QStringLiteral("chooserNotFound")));
    chooser->withdraw();
}

} // namespace
