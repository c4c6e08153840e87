// A CSV file the client wrote, shown as a table: every cell exactly as the file holds it, the
// first record as the header, the byte-order mark in no cell.
#include "ReceiptFiles.h"

#include "csv/LedgerCSV.h"
#include "receipts/CSVTableModel.h"
#include "receipts/ReceiptPreviewDialog.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every cell of a model, header first, absent cells as null strings.
QList<QStringList> cellsOf(const QAbstractItemModel &model)
{
    QList<QStringList> cells;
    QStringList header;
    for (int column = 0; column < model.columnCount(); ++column)
        header.append(model.headerData(column, Qt::Horizontal).toString());
    cells.append(header);
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < model.columnCount(); ++column)
            line.append(model.data(model.index(row, column)).toString());
        cells.append(line);
    }
    return cells;
}

// Cells that a careless reader splits, trims or loses.
const QList<QStringList> kAwkward{
    { QStringLiteral("date"), QStringLiteral("note"), QStringLiteral("amount") },
    { QStringLiteral("2026-03-02"), QStringLiteral("Lunch, with \"Budi\" and Dewi"),
      QStringLiteral("12.50") },
    { QStringLiteral("2026-03-03"), QStringLiteral("first line\nsecond line\r\nthird"),
      QStringLiteral("-4") },
    { QStringLiteral("2026-03-04"), QStringLiteral("  padded  "), QStringLiteral("=1+1") },
    { QStringLiteral("2026-03-05"), QString(), QStringLiteral("会议室租金") },
};

} // namespace

TEST(CSVTableModelTest, ShowsEveryCellOfAWrittenFileExactly)
{
    const QByteArray bytes = LedgerCSV::document(kAwkward).toUtf8();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const std::optional<QList<QStringList>> records = CSVTableModel::read(bytes);
    ASSERT_TRUE(records);
    const CSVTableModel model(*records);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 3);
    // The writer guards what a spreadsheet would evaluate; the table shows the cell as written.
    QList<QStringList> expected = kAwkward;
    expected[2][2] = QStringLiteral("'-4");
    expected[3][2] = QStringLiteral("'=1+1");
    EXPECT_EQ(cellsOf(model), expected);
}

TEST(CSVTableModelTest, ReadsTheMarkOnlyAtTheStartAndPadsShortRecords)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QList<QStringList> cells;
    };
    const Case cases[] = {
        { "no mark, LF line ends", "a,b\n1,2\n", { { "a", "b" }, { "1", "2" } } },
        { "a mark inside a cell stays",
          "\xEF\xBB\xBF"
          "a,b\r\n\xEF\xBB\xBFx,y\r\n",
          { { "a", "b" }, { QString(QChar(0xFEFF)) + "x", "y" } } },
        { "a short record and a long one",
          "a,b\r\n1\r\n1,2,3\r\n",
          { { "a", "b", "" }, { "1", "", "" }, { "1", "2", "3" } } },
        { "a header alone", "\xEF\xBB\xBF\"a\",\"b\"\r\n", { { "a", "b" } } },
        { "a quoted empty cell and a blank line",
          "a,\"\"\r\n\r\nx,y",
          { { "a", "" }, { "", "" }, { "x", "y" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QList<QStringList>> records = CSVTableModel::read(c.bytes);
        ASSERT_TRUE(records);
        const CSVTableModel model(*records);
        EXPECT_EQ(cellsOf(model), c.cells);
    }
    // A cell beyond a short record's end is absent, not an empty text.
    const CSVTableModel padded(*CSVTableModel::read("a,b\r\n1\r\n"));
    EXPECT_FALSE(padded.data(padded.index(0, 1)).isValid());
    EXPECT_FALSE(padded.flags(padded.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

TEST(CSVTableModelTest, AQuotedCellLeftOpenIsNoTable)
{
    EXPECT_FALSE(CSVTableModel::read("a,b\r\n\"never closed,1\r\n"));
}

class CSVPreviewTest : public ::testing::Test, protected ReceiptFiles
{
};

// The receipts' preview shows a written CSV file as its table, with the copy to save; a file
// that is no readable CSV is only offered for saving.
TEST_F(CSVPreviewTest, ThePreviewShowsTheFileAsATable)
{
    const QString path = file(QStringLiteral("ledger.csv"), LedgerCSV::document(kAwkward).toUtf8());
    ReceiptPreviewDialog dialog(path, QStringLiteral("ledger.csv"), QStringLiteral("en-US"),
                                ReceiptPreviewDialog::Reading::csvTable);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialog.content() != ReceiptPreviewDialog::Content::loading; }, 30'000));
    ASSERT_EQ(dialog.content(), ReceiptPreviewDialog::Content::table);
    ASSERT_TRUE(dialog.table());
    EXPECT_EQ(int(dialog.table()->editTriggers()), int(QAbstractItemView::NoEditTriggers));
    EXPECT_EQ(cellsOf(*dialog.table()->model()).value(1), kAwkward[1]);
    EXPECT_TRUE(dialog.saveButton()->isEnabled());

    ReceiptPreviewDialog broken(file(QStringLiteral("open.csv"), "a\r\n\"open"),
                                QStringLiteral("open.csv"), QStringLiteral("en-US"),
                                ReceiptPreviewDialog::Reading::csvTable);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return broken.content() != ReceiptPreviewDialog::Content::loading; }, 30'000));
    EXPECT_EQ(broken.content(), ReceiptPreviewDialog::Content::saveOnly);
    EXPECT_FALSE(broken.table());
    EXPECT_TRUE(broken.saveButton()->isEnabled());
}
