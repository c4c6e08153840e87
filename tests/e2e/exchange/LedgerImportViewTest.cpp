/*
 * Takes the import page from a chosen file through its checked plan to the run that records the
 * rows. Loading gives a plan or a message, and a file that is too large leaves the earlier plan in
 * place. A run needs a loaded plan, sends the rows one after another, tells its progress through
 * stateChanged and ends in a message. What was really recorded is counted by note with
 * heldWithNote, apart from what the page claims, which matters most where an answer is lost.
 */
#include "ExchangeFixture.h"

#include "csv/LedgerImportFile.h"
#include "exchange/ExchangeSymbolLabel.h"
#include "exchange/LedgerImportCopy.h"
#include "exchange/LedgerImportView.h"
#include "ui/RealChooser.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <sys/stat.h>

namespace {

class LedgerImportViewTest : public ExchangeFlowTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the view is built on the store it prepares.
        ExchangeFlowTest::SetUp();
        view = std::make_unique<LedgerImportView>(*store, false);
        view->resize(620, 360);
        view->show();
    }

    // A refused file is no exception either: load ends normally and the view shows a message, so
    // the tests of bad files use this helper too.
    void load(const QString &path) { EXPECT_EQ(settle(view->load(path)), nullptr); }
    QString words(const char *key, const QStringList &arguments = {}) const
    {
        return LedgerImportCopy::text(QString::fromLatin1(key), store->locale(), arguments);
    }
    // Looked up by object name on each call, so no pointer is kept across a redraw; an unknown
    // name gives null.
    QPushButton *button(const char *name) const
    {
        return view->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Being a member of the derived class, the view is destroyed before the store in the base.
    std::unique_ptr<LedgerImportView> view;
};

TEST_F(LedgerImportViewTest, AcceptsFiveMebibytesAndRefusesOneByteMoreKeepingThePlan)
{
    // Header, one valid row, then blank lines up to the exact limit.
    QByteArray exact = expenseFile({ QStringLiteral("Boundary") });
    // The padding fills whatever the header and row leave: after 300 bytes, 5,242,580 line feeds
    // follow. Blank lines must count neither as rows nor as issues, or the plan would not be
    // valid.
    exact += QByteArray(LedgerImportFile::maximumBytes - exact.size(), '\n');
    // 5 × 1024 × 1024. The file is built from the constant, so only this literal would notice a
    // changed limit.
    ASSERT_EQ(exact.size(), 5'242'880);
    load(writeFile(QStringLiteral("exact.csv"), exact));
    ASSERT_TRUE(view->plan());
    EXPECT_TRUE(view->plan()->isValid());
    EXPECT_EQ(view->filename(), QStringLiteral("exact.csv"));
    EXPECT_EQ(view->message(), std::nullopt);

    load(writeFile(QStringLiteral("over.csv"), exact + '\n'));
    EXPECT_EQ(view->message(), words("tooLarge"));
    EXPECT_EQ(view->filename(), QStringLiteral("exact.csv")); // the earlier plan stays
    ASSERT_TRUE(view->plan());
    // The button still belongs to the plan of exact.csv, which the refusal did not touch.
    EXPECT_TRUE(button("importRun")->isEnabled());
}

// The chooser's file types are named in the interface language, as the rest of the chooser is.
TEST_F(LedgerImportViewTest, TheChooserNamesItsFileTypesInTheInterfaceLanguage)
{
    struct Case
    {
        const char *locale;
        const char *csv;
        const char *text;
    };
    const Case cases[] = {
        { "zh-CN", "CSV 文件 (*.csv)", "文本 (*.txt)" },
        { "id-ID", "Berkas CSV (*.csv)", "Teks (*.txt)" },
        { "vi-VN", "Tệp CSV (*.csv)", "Văn bản (*.txt)" },
        { "en-US", "CSV files (*.csv)", "Text (*.txt)" },
    };
    for (const auto &[locale, csv, text] : cases) {
        SCOPED_TRACE(locale);
        // The language changes while the page is open, so the names must be looked up when the
        // chooser is made, not when the page is.
        store->setAppLanguage(QString::fromLatin1(locale));
        button("importChoose")->click();
        QPointer<QFileDialog> chooser = waitForChooser(QStringLiteral("importChooser"));
        ASSERT_TRUE(chooser);
        // This is the object name Qt gives the combo box in its own file dialog; a native system
        // dialog would have no such child.
        auto *types = chooser->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_TRUE(types);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown.append(types->itemText(i));
        // The whole list is compared, so an extra type or another order fails as well.
        EXPECT_EQ(shown, QStringList({ QString::fromUtf8(csv), QString::fromUtf8(text) }));
        chooser->reject();
        // The old chooser must be gone before the next round, or the wait there could find it
        // again with the names of the previous language.
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooser.isNull(); }, 2000));
    }
}

TEST_F(LedgerImportViewTest, RefusesAFifoAndAFolderWithoutBlocking)
{
    const QString fifo = folder.filePath(QStringLiteral("pipe.csv"));
    // Only the pipe is made here; nobody ever opens its writing end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : { fifo, folder.path() }) {
        load(path); // a FIFO without a writer would block a plain open
        ASSERT_TRUE(view->message()) << path.toStdString();
        EXPECT_FALSE(view->plan());
        EXPECT_FALSE(view->loading());
    }
    // The reader itself throws for the pipe, whereas the view turns the refusal into a message.
    EXPECT_THROW((void)LedgerImportFile::read(fifo), std::exception);
}

TEST_F(LedgerImportViewTest, ShowsTwelveIssuesAndCountsTheRest)
{
    // The last count that fits, the first that does not, and one far beyond.
    for (int issues : { 12, 13, 250 }) {
        QStringList rows;
        // The unknown kind gives each row exactly one issue, so the number of rows is the number
        // of issues.
        for (int i = 0; i < issues; ++i)
            rows.append(QStringLiteral("2024-01-01,refund,x,y,1,,,,,"));
        QString text = LedgerImportCSV::templateText() + rows.join(QStringLiteral("\r\n"));
        load(writeFile(QStringLiteral("bad%1.csv").arg(issues), text.toUtf8()));
        ASSERT_TRUE(view->plan());
        QStringList shown;
        for (QLabel *label : view->findChildren<QLabel *>(QStringLiteral("importIssue")))
            shown.append(label->text());
        // Twelve issues and one line for the rest: 13 labels for 13 issues and for 250 alike. The
        // same view takes all three files, so this also shows that old labels are replaced.
        ASSERT_EQ(shown.size(), issues == 12 ? 12 : 13);
        EXPECT_EQ(shown.first(), words("line", { "2" }) + words("type"));
        EXPECT_EQ(shown.at(11), words("line", { "13" }) + words("type"));
        if (issues > 12) {
            // With 13 issues the last label counts 1 more, with 250 it counts 238.
            EXPECT_EQ(shown.last(), words("more", { QString::number(issues - 12) }));
        }
        EXPECT_EQ(view->plan()->issues.size(), issues);
        EXPECT_FALSE(button("importRun")->isVisible());
        EXPECT_EQ(view->findChild<ExchangeSymbolLabel *>(QStringLiteral("importVerdict"))->text(),
                  words("invalid", { QString::number(issues) }));
    }
}

TEST_F(LedgerImportViewTest, ImportsRowByRowAndEndsWithTheDoneText)
{
    const QStringList notes{ "Import A", "Import B", "Import C" };
    load(writeFile(QStringLiteral("three.csv"), expenseFile(notes)));
    ASSERT_TRUE(view->plan() && view->plan()->isValid());
    QList<qint64> seen;
    bool lockedWhileRunning = true;
    QObject::connect(view.get(), &LedgerImportView::stateChanged, [&] {
        if (view->importing()) {
            seen.append(view->completed());
            // One moment with an enabled button turns this false for the rest of the run.
            lockedWhileRunning = lockedWhileRunning && !button("importChoose")->isEnabled()
                && !button("importRun")->isEnabled() && !button("importClose")->isEnabled();
        }
    });
    EXPECT_EQ(settle(view->runImport()), nullptr);
    // Looking for each count, rather than comparing the list, leaves open how often the signal
    // comes at the same count.
    EXPECT_TRUE(seen.contains(1) && seen.contains(2) && seen.contains(3));
    EXPECT_TRUE(lockedWhileRunning);
    EXPECT_EQ(view->message(), words("done", { "3" }));
    EXPECT_FALSE(view->importing());
    EXPECT_TRUE(button("importRun")->isEnabled()); // the plan stays and may run again
    for (const QString &note : notes)
        EXPECT_EQ(heldWithNote(note), 1) << note.toStdString();
}

TEST_F(LedgerImportViewTest, ADroppedAnswerInterruptsAndTheRerunRecordsNothingTwice)
{
    const QStringList notes{ "Resume A", "Resume B", "Resume C" };
    const QString path = writeFile(QStringLiteral("resume.csv"), expenseFile(notes));
    load(path);
    // The second row is carried out by the service but its answer never arrives.
    bool armed = false;
    QObject::connect(view.get(), &LedgerImportView::stateChanged, [&] {
        // One completed row means that the next request is the second row's. The flag keeps the
        // fault to one, however often the signal repeats.
        if (view->importing() && view->completed() == 1 && !armed) {
            armed = true;
            service().armFault("POST", QStringLiteral("v1/transactions"), QStringLiteral("drop"));
        }
    });
    EXPECT_EQ(settle(view->runImport()), nullptr);
    ASSERT_TRUE(view->message());
    EXPECT_TRUE(view->message()->startsWith(words("interrupted", { "1" })))
        << view->message()->toStdString();
    // The page counted one row, yet the second is held too: only its answer was lost.
    EXPECT_EQ(heldWithNote(notes[1]), 1);

    // Choosing the same file again sends the same keys: the service holds each row once, and
    // the page names the lines it already held instead of counting them.
    armed = true;
    load(path);
    EXPECT_EQ(settle(view->runImport()), nullptr);
    for (const QString &note : notes)
        EXPECT_EQ(heldWithNote(note), 1) << note.toStdString();
    EXPECT_EQ(view->message(),
              words("done", { "1" }) + u' ' + words("replayed", { QStringLiteral("2, 3") }));
}

TEST_F(LedgerImportViewTest, IdenticalRowsAreBothRecorded)
{
    load(writeFile(QStringLiteral("twins.csv"),
                   expenseFile({ QStringLiteral("Twin"), QStringLiteral("Twin") })));
    ASSERT_TRUE(view->plan() && view->plan()->isValid());
    EXPECT_EQ(settle(view->runImport()), nullptr);
    // Keys made from the cells alone would be equal here and leave one record. The key has to tell
    // the two rows apart and still be the same when the file is chosen again.
    EXPECT_EQ(heldWithNote(QStringLiteral("Twin")), 2);
    EXPECT_EQ(view->message(), words("done", { "2" }));
}

TEST_F(LedgerImportViewTest, ARunThatCannotStartEndsInterruptedWithNothingSent)
{
    load(writeFile(QStringLiteral("busy.csv"), expenseFile({ QStringLiteral("Busy row") })));
    LedgerStoreTestAccess::setBusy(*store, true);
    EXPECT_FALSE(button("importRun")->isEnabled());
    EXPECT_FALSE(button("importChoose")->isEnabled());
    // Called directly, since the disabled button would not start it. The run must refuse by itself
    // and report zero rows.
    EXPECT_EQ(settle(view->runImport()), nullptr);
    LedgerStoreTestAccess::setBusy(*store, false);
    ASSERT_TRUE(view->message());
    EXPECT_TRUE(view->message()->startsWith(words("interrupted", { "0" })));
    EXPECT_EQ(heldWithNote(QStringLiteral("Busy row")), 0);
}

} // namespace
