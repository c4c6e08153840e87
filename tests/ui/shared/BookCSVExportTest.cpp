// The export of a book's CSV from a page: its rows are held while the dialog is up, a file
// chosen after the export stopped applying is not written, and the saved file holds exactly the
// bytes the store wrote.
#include "shared/BookCSVExport.h"
#include "ui/OfflineStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Returns the key itself, which keeps the export independent of any real wording or language.
QString bookCSVWords(const QString &key, const QString &)
{
    return key;
}

TEST(BookCSVExportTest, WritesTheChosenFileOnlyWhileTheExportStillApplies)
{
    QTemporaryDir folder;
    OfflineStore store;
    const QString written = folder.filePath(QStringLiteral("written-by-the-store.csv"));
    {
        // The inner block closes the file, and so flushes it, before any export reads it.
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name,Amount\r\nAn,10\r\n");
    }
    struct Case
    {
        const char *name;
        // What stillApplies answers when the rows arrive; the next field is its answer once a file
        // has been chosen.
        bool appliesOnArrival;
        bool appliesAfterChoice;
        // The page lets go of the export while the chooser is open. In that case stillApplies
        // stays true, so with onlyWhilePresented set only the drop can stop the write.
        bool droppedWhileChoosing;
        bool onlyWhilePresented;
        bool saved;
    } cases[] = {
        { "still applying", true, true, false, false, true },
        { "rights gone before the rows came", false, false, false, false, false },
        { "rights gone while choosing", true, false, false, false, false },
        { "dropped by the page while choosing", true, true, true, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        // The page is the parent and deletes the exporter at the end of each pass.
        auto *exporter = new BookCSVExport(*store, &page);
        bool applies = c.appliesOnArrival;
        bool heldWhileChoosing = false;
        QString proposed;
        // Named after the case, so a file saved by an earlier case can't be taken for this one's.
        const QString target = folder.filePath(QLatin1String(c.name) + QStringLiteral(".csv"));
        // Takes the place of the save dialog. It runs in the middle of the export, which makes it
        // the spot where a case can withdraw the rights or drop the export.
        exporter->setExporter(CSVFileExporter([&](QWidget *parent, const QString &,
                                                  const QString &name) -> std::optional<QString> {
            EXPECT_EQ(parent, &page);
            proposed = name;
            // Read before the drop below, so it records the state while the choice is still open.
            heldWhileChoosing = exporter->presented() && !exporter->document().content.isEmpty();
            applies = c.appliesAfterChoice;
            if (c.droppedWhileChoosing)
                exporter->drop();
            // A path is returned even after a drop, so a missing file can't be put down to a
            // cancelled choice.
            return target;
        }));
        int changes = 0;
        QObject::connect(exporter, &BookCSVExport::presentationChanged, [&] { ++changes; });

        BookCSVExport::Request request;
        // The co_return makes this a coroutine; it hands over the path without waiting on
        // anything.
        request.fetch = [written]() -> QCoro::Task<QString> {
            co_return written;
        };
        // Captures the flag by reference, so the change made in the chooser is seen the next time
        // the export asks.
        request.stillApplies = [&] {
            return applies;
        };
        request.words = &bookCSVWords;
        request.fileName = QStringLiteral("book");
        request.onlyWhilePresented = c.onlyWhilePresented;
        exporter->start(std::move(request));

        // A refused export sends no signal to wait for, so pending events are run once and the
        // test then checks that nothing was presented, held or proposed.
        if (!c.appliesOnArrival) {
            QCoreApplication::processEvents();
            EXPECT_EQ(changes, 0);
            EXPECT_TRUE(exporter->document().content.isEmpty());
            EXPECT_TRUE(proposed.isEmpty());
            continue;
        }
        // The presentation changes once when the chooser comes up and once when it goes, also
        // where nothing is written. Waiting for both means the outcome is settled before the file
        // is looked for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
        // The request gives the bare name "book"; the export adds the ending.
        EXPECT_EQ(proposed, QStringLiteral("book.csv"));
        EXPECT_TRUE(heldWhileChoosing);
        EXPECT_FALSE(exporter->presented());
        EXPECT_EQ(QFile::exists(target), c.saved);
    }
}

TEST(BookCSVExportTest, TheSavedFileKeepsEveryByteOfTheStoresFileByteOrderMarkIncluded)
{
    QTemporaryDir folder;
    OfflineStore store;
    // Spreadsheet programs read the names as UTF-8 only with the marker in front.
    const QByteArray bytes
        = QByteArray("\xEF\xBB\xBF") + QStringLiteral("Tên,金额\r\nNguyễn Văn An,10\r\n").toUtf8();
    const QString written = folder.filePath(QStringLiteral("written-by-the-store.csv"));
    {
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written without the Text flag, so the three marker bytes and the CRLF line ends reach
        // the disk as they are on every platform.
        file.write(bytes);
    }
    QWidget page;
    auto *exporter = new BookCSVExport(*store, &page);
    const QString target = folder.filePath(QStringLiteral("dividends.csv"));
    exporter->setExporter(
        CSVFileExporter([&](QWidget *, const QString &, const QString &) -> std::optional<QString> {
            return target;
        }));
    int changes = 0;
    QObject::connect(exporter, &BookCSVExport::presentationChanged, [&] { ++changes; });
    BookCSVExport::Request request;
    request.fetch = [written]() -> QCoro::Task<QString> {
        co_return written;
    };
    // The export applies throughout, so the only thing under test is the content of the file.
    request.stillApplies = [] {
        return true;
    };
    request.words = &bookCSVWords;
    request.fileName = QStringLiteral("dividends");
    exporter->start(std::move(request));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));

    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compares raw bytes, not decoded text, since decoding could drop the marker or change line
    // ends unnoticed.
    EXPECT_EQ(saved.readAll(), bytes);
    // The same round trip through the document alone, which tells a loss in the document from one
    // in reading or writing the files.
    EXPECT_EQ(DividendCSVDocument::fromBytes(bytes).bytes(), bytes);
}

} // namespace
