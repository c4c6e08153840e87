// After an export from the ledger page the written file shows in the app: the receipts' preview
// shows it as a table of its cells. The file is kept only for that preview: closing it, or a
// change of the signed-in member, clears the page's file and removes it. While it is kept, the
// ledger's export menu saves a copy of it where the member says.
#include "LedgerExportPreviewFixture.h"

#include "support/ModelCells.h"
#include "ui/RealChooser.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {

using LedgerExportPreviewTest = LedgerExportPreviewFlow;

TEST_F(LedgerExportPreviewTest, TheWrittenFileShowsAsATableUntilThePreviewCloses)
{
    const QString note = QStringLiteral("Lunch, \"Budi\" and Dewi\nsecond line");
    recordExpense(note);
    auto root = openLedger();
    LedgerListView &list = *root->workspace()->ledgerList();

    QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(list.exportFile());
    const QString path = *list.exportFile();
    EXPECT_EQ(preview->filePath(), path);
    EXPECT_TRUE(preview->isVisible());
    ASSERT_EQ(preview->content(), ReceiptPreviewDialog::Content::table);
    EXPECT_TRUE(fileContents(path).startsWith("\xEF\xBB\xBF"));

    // The header is the file's first record, the mark in none of its cells; the record's row
    // holds its cells as written, the quoted note with its comma, quotes and line break whole.
    const QAbstractItemModel &model = *preview->table()->model();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("transaction_id"));
    const QMap<QString, QString> row = rowWhere(model, QStringLiteral("note"), note);
    ASSERT_FALSE(row.isEmpty()) << "the record's row";
    EXPECT_EQ(row.value("account"), account.name);
    EXPECT_EQ(row.value("currency"), currency);
    EXPECT_EQ(row.value("amount_minor"), QStringLiteral("'-1250"));
    EXPECT_EQ(row.value("date"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(preview->saveButton()->isEnabled());

    // Closing the preview lets the file go: the page forgets it and its private folder goes.
    preview->reject();
    EXPECT_TRUE(waitUntilTrue([&] { return !preview; }));
    EXPECT_FALSE(list.exportFile());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
}

TEST_F(LedgerExportPreviewTest, AChangeOfTheMemberClosesThePreviewAndRemovesTheFile)
{
    recordExpense(QStringLiteral("Courier"));
    auto root = openLedger();
    QPointer<LedgerListView> list = root->workspace()->ledgerList();
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(list->exportFile());
    const QString path = *list->exportFile();

    // Any field of the current member: here the name the member gave themselves.
    LedgerSnapshot renamed = *store->snapshot();
    renamed.currentMember.name += QStringLiteral(" (finance)");
    LedgerStoreTestAccess::setSnapshot(*store, renamed);
    EXPECT_TRUE(waitUntilTrue([&] { return !preview; }));
    ASSERT_TRUE(list) << "the same page stays";
    EXPECT_FALSE(list->exportFile());
    EXPECT_FALSE(QFileInfo::exists(path));

    // A second export shows again; the page going away takes its file along.
    QPointer<ReceiptPreviewDialog> again = exportAndPreview(*root);
    ASSERT_TRUE(again);
    ASSERT_TRUE(list->exportFile());
    const QString second = *list->exportFile();
    EXPECT_TRUE(QFileInfo::exists(second));
    root.reset();
    EXPECT_FALSE(QFileInfo::exists(second));
}

// The export menu's "Save a copy…" over a file that is there, through the system's chooser and
// its question; and under every name a member may type, with the export's extension.
TEST_F(LedgerExportPreviewTest, ACopyOfTheFileIsSavedOverAFileThereOnceTheMemberSaysSo)
{
    recordExpense(QStringLiteral("Stamps"));
    auto root = openLedger();
    LedgerListView &list = *root->workspace()->ledgerList();
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(list.exportFile());
    const QByteArray exported = fileContents(*list.exportFile());
    ASSERT_FALSE(exported.isEmpty());
    const QString target = writeFile(QStringLiteral("ledger.csv"), "kept");

    ASSERT_TRUE(clickDownload(list, store->locale()));
    // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the export.
    ASSERT_TRUE(saveOverExisting(QStringLiteral("ledgerExportSave"), target, false,
                                 Typed::withoutExtension));
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    ASSERT_TRUE(saveOverExisting(QStringLiteral("ledgerExportSave"), target, true));
    EXPECT_EQ(fileContents(target), exported);
    EXPECT_FALSE(store->errorMessage().has_value());

    const auto save = [&](const std::function<void()> &answer) {
        ASSERT_TRUE(clickDownload(list, store->locale()));
        answer();
    };
    saveUnderEveryTypedName(QStringLiteral("ledgerExportSave"), QStringLiteral("csv"), exported,
                            save);
    EXPECT_FALSE(store->errorMessage().has_value());
    saveThatCannotBeWritten(QStringLiteral("ledgerExportSave"), QStringLiteral("csv"), save);
}

// The copy's chooser offers the file on show; when that file is withdrawn (its preview closed)
// the chooser goes unanswered, and nothing is written.
TEST_F(LedgerExportPreviewTest, TheCopysChooserClosesWithThePreviewOfItsFile)
{
    recordExpense(QStringLiteral("Stamps"));
    auto root = openLedger();
    LedgerListView &list = *root->workspace()->ledgerList();
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(clickDownload(list, store->locale()));
    QPointer<QFileDialog> chooser = waitForChooser(QStringLiteral("ledgerExportSave"));
    ASSERT_TRUE(chooser);
    const QString target = folder.filePath(QStringLiteral("copy.csv"));
    typeIntoChooser(chooser, target);

    preview->reject();
    EXPECT_TRUE(chooserWithdrawn(chooser));
    EXPECT_FALSE(list.exportFile());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(store->errorMessage().has_value());
}

} // namespace
