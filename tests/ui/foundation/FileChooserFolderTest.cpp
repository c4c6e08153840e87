// A chooser starts where the member last chose a file of its kind, else in the user's documents
// folder (or the usual one of its kind), never in the process's working directory: under the run
// script that is the project's checkout.
#include "foundation/FileChooser.h"
#include "foundation/FileChooserFolders.h"
#include "ui/RealChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileChooserFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing remembered from an earlier test of this process.
        forget();
        m_workingDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work.path()));
        ASSERT_TRUE(QDir().mkpath(documents));
        owner.show();
    }
    void TearDown() override
    {
        QDir::setCurrent(m_workingDirectory);
        forget();
    }

    static QStringList rememberedKeys()
    {
        return QSettings().allKeys().filter(QRegularExpression(QStringLiteral("^fileChooser\\.")));
    }
    static void forget()
    {
        QSettings settings;
        for (const QString &key : rememberedKeys())
            settings.remove(key);
    }

    static FileChoice choiceOf(const QString &contentType, FileChoice::Mode mode,
                               const QString &objectName = QStringLiteral("chooser"))
    {
        FileChoice choice;
        choice.mode = mode;
        choice.objectName = objectName;
        choice.contentType = contentType;
        choice.locale = QStringLiteral("en-US");
        return choice;
    }

    // The folder the chooser starts in; the chooser is withdrawn.
    QString startOf(const FileChoice &choice)
    {
        FileChooser *chooser = chooseFiles(&owner, choice, {});
        const QString folder = QDir(chooser->dialog()->directory()).canonicalPath();
        chooser->withdraw();
        return folder;
    }

    // Chooses `file`, as a member types it, and tells whether the choice answered; a save writes
    // the file.
    bool choose(const FileChoice &choice, const QString &file)
    {
        bool heard = false;
        FileChooser *chooser = choice.mode == FileChoice::Mode::save
            ? chooseAndSave(&owner, choice,
                            [&](const QString &path) {
                                heard = !path.isEmpty();
                                return heard && placeFile(path, "Date\n");
                            })
            : chooseFiles(&owner, choice, [&](const QStringList &paths) { heard = paths.size(); });
        answerChooser(chooser->dialog(), file);
        return heard;
    }

    static QString canonical(const QString &path) { return QDir(path).canonicalPath(); }

    QTemporaryDir work; // the process's working directory
    QTemporaryDir places;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QWidget owner;

private:
    QString m_workingDirectory;
};

TEST_F(FileChooserFolderTest, AChooserStartsWhereTheMemberLastChoseAFileOfItsKind)
{
    const FileChoice csvSave = choiceOf(QStringLiteral("text/csv"), FileChoice::Mode::save);
    const FileChoice csvOpen = choiceOf(QStringLiteral("text/csv"), FileChoice::Mode::openOne);
    const FileChoice pngSave = choiceOf(QStringLiteral("image/png"), FileChoice::Mode::save);

    // Nothing chosen yet: the documents folder.
    EXPECT_EQ(startOf(csvSave), canonical(documents));
    EXPECT_NE(startOf(csvSave), canonical(work.path()));

    // A save, and an open of the same kind, start where the last file of that kind was chosen;
    // another kind does not.
    const QString exports = places.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(exports));
    ASSERT_TRUE(choose(csvSave, exports + QStringLiteral("/ledger")));
    EXPECT_EQ(startOf(csvSave), canonical(exports));
    EXPECT_EQ(startOf(csvOpen), canonical(exports));
    EXPECT_EQ(startOf(pngSave), canonical(documents));

    // An open remembers too.
    const QString imports = places.filePath(QStringLiteral("imports"));
    ASSERT_TRUE(QDir().mkpath(imports));
    ASSERT_TRUE(placeFile(imports + QStringLiteral("/bank.csv"), "Date\n"));
    ASSERT_TRUE(choose(csvOpen, imports + QStringLiteral("/bank.csv")));
    EXPECT_EQ(startOf(csvSave), canonical(imports));

    // A cancelled chooser remembers nothing; a folder given to the chooser is where it starts.
    FileChooser *cancelled = chooseFiles(&owner, csvSave, {});
    cancelled->dialog()->setDirectory(exports);
    cancelled->dialog()->reject();
    EXPECT_EQ(startOf(csvSave), canonical(imports));
    FileChoice given = csvSave;
    given.folder = exports;
    EXPECT_EQ(startOf(given), canonical(exports));

    // A choice of no type is a kind of its own, by its name.
    const FileChoice receipts
        = choiceOf(QString(), FileChoice::Mode::openMany, QStringLiteral("receiptFileChooser"));
    ASSERT_TRUE(placeFile(exports + QStringLiteral("/fuel.pdf"), "%PDF-1.4\n"));
    ASSERT_TRUE(choose(receipts, exports + QStringLiteral("/fuel.pdf")));
    EXPECT_EQ(startOf(receipts), canonical(exports));
    EXPECT_EQ(startOf(choiceOf(QString(), FileChoice::Mode::openMany, QStringLiteral("other"))),
              canonical(documents));

    // A kind's usual folder stands in for the documents folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(pictures));
    FileChoice image = pngSave;
    image.usualFolder = QStandardPaths::PicturesLocation;
    EXPECT_EQ(startOf(image), canonical(pictures));

    // A folder that went is no place to start; without a documents folder, the home folder is.
    ASSERT_TRUE(QDir(imports).removeRecursively());
    EXPECT_EQ(startOf(csvSave), canonical(documents));
    ASSERT_TRUE(QDir(documents).removeRecursively());
    EXPECT_EQ(startOf(csvSave), canonical(QDir::homePath()));
    EXPECT_EQ(startOf(choiceOf(QString(), FileChoice::Mode::openOne, QString())),
              canonical(QDir::homePath()));
}

// An open's folder is remembered before its answer runs: a chooser of its kind that the answer
// opens, for the next file, starts there.
TEST_F(FileChooserFolderTest, AnOpensAnswerOpensTheNextChooserWhereTheFileWasChosen)
{
    const FileChoice csvOpen = choiceOf(QStringLiteral("text/csv"), FileChoice::Mode::openOne);
    ASSERT_TRUE(placeFile(places.filePath(QStringLiteral("bank.csv")), "Date\n"));
    QString next;
    FileChooser *chooser = chooseFiles(&owner, csvOpen, [&](const QStringList &) {
        next = startOf(csvOpen);
    });
    answerChooser(chooser->dialog(), places.filePath(QStringLiteral("bank.csv")));
    EXPECT_EQ(next, canonical(places.path()));
}

// A save's folder is where the next chooser of its kind starts only once its file is written
// there: not when the write fails, the member keeps the file there or cancels, nor when the
// chooser only named a file that its caller writes, or not, on its own.
TEST_F(FileChooserFolderTest, ASavesFolderIsRememberedOnceItsFileIsWritten)
{
    enum class Ends {
        written,
        writeFails,
        replacedAndWritten,
        keptThenCancelled,
        cancelled,
        namedOnly
    };
    struct Case
    {
        const char *name;
        Ends ends;
        bool remembered;
    };
    const Case cases[] = {
        { "written", Ends::written, true },
        { "the write fails", Ends::writeFails, false },
        { "replaced and written", Ends::replacedAndWritten, true },
        { "kept, then cancelled", Ends::keptThenCancelled, false },
        { "cancelled", Ends::cancelled, false },
        { "named only", Ends::namedOnly, false },
    };
    const FileChoice csvSave = choiceOf(QStringLiteral("text/csv"), FileChoice::Mode::save);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        QTemporaryDir folder;
        const QString there = folder.filePath(QStringLiteral("there.csv"));
        ASSERT_TRUE(placeFile(there, "kept"));
        bool asked = false;
        const auto write = [&](const QString &path) {
            asked = true;
            return !path.isEmpty() && c.ends != Ends::writeFails && placeFile(path, "Date\n");
        };
        FileChooser *chooser = c.ends == Ends::namedOnly
            ? chooseFiles(&owner, csvSave, [&](const QStringList &) { asked = true; })
            : chooseAndSave(&owner, csvSave, write);
        QFileDialog *dialog = chooser->dialog();
        switch (c.ends) {
        case Ends::written:
        case Ends::writeFails:
        case Ends::namedOnly:
            answerChooser(dialog, folder.filePath(QStringLiteral("ledger")));
            break;
        case Ends::replacedAndWritten:
        case Ends::keptThenCancelled: {
            answerChooser(dialog, there);
            QMessageBox *question = waitForReplaceQuestion();
            ASSERT_NE(question, nullptr);
            answerReplaceQuestion(question, c.ends == Ends::replacedAndWritten);
            if (c.ends == Ends::keptThenCancelled) {
                ASSERT_NE(chooser->dialog(), nullptr);
                chooser->dialog()->reject();
            }
            break;
        }
        case Ends::cancelled:
            dialog->reject();
            break;
        }
        EXPECT_TRUE(asked);
        EXPECT_EQ(startOf(csvSave), canonical(c.remembered ? folder.path() : documents));
    }
}

// What the chooser remembers is kept under a key of its own per kind, which no kind's name can
// shift into another's.
TEST_F(FileChooserFolderTest, EachKindIsRememberedUnderAKeyOfItsOwn)
{
    EXPECT_EQ(FileChooserFolders::key(QStringLiteral("text/csv")),
              QStringLiteral("fileChooser.folder.text%2Fcsv"));
    EXPECT_NE(FileChooserFolders::key(QStringLiteral("a.b")),
              FileChooserFolders::key(QStringLiteral("a%2Eb")));
    // A choice of no kind is remembered nowhere.
    FileChooserFolders::remember(QString(), places.filePath(QStringLiteral("x.csv")));
    EXPECT_EQ(rememberedKeys(), QStringList{});
    FileChooserFolders::remember(QStringLiteral("text/csv"),
                                 places.filePath(QStringLiteral("x.csv")));
    EXPECT_EQ(rememberedKeys(), QStringList{ FileChooserFolders::key(QStringLiteral("text/csv")) });
}

} // namespace
