// The file the directory's export page writes shows in the in-app preview as a table of its
// cells, and is kept only for that preview: closing it, or the member losing the export right
// with the export page long closed, clears the directory's file and removes it. A copy saved from
// the preview over a file that is there replaces it only once the member says so, and the right
// going while that is asked takes the preview and the question down without writing anything.
#include "e2e/MemberBooksFixture.h"

#include "exchange/LedgerExportView.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "settings/WorkspaceSettingsView.h"
#include "support/ModelCells.h"
#include "ui/RealChooser.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

const QString kNote = QStringLiteral("Opening, \"cash\" box");

// Budi keeps the books of Mai's company with the right to export; Mai has opened Main with
// 4,250.00 today. The directory shows Budi's settings.
class ExportPreviewFlowTest : public MemberBooksTest
{
protected:
    void SetUp() override
    {
        MemberBooksTest::SetUp();
        arrangeCompany({ "viewCompany", "exportData" }, { "view" });
        TransactionInput opening;
        opening.kind = QStringLiteral("opening");
        opening.date = today();
        opening.note = kNote;
        opening.currency = QStringLiteral("USD");
        opening.amountMinor = 425'000;
        opening.targetAccountID = mainID;
        opening.idempotencyKey = newKey();
        ASSERT_EQ(rawRequest(service().baseUrl(), "POST", QStringLiteral("v1/transactions"),
                             Json::encode(opening), owner)
                      .status,
                  200);
        store = signedInStore();
        ASSERT_TRUE(store->snapshot());
        ASSERT_TRUE(store->canExport());
        directory = std::make_unique<WorkspaceSettingsView>(*store);
        directory->resize(1200, 760);
        directory->show();
    }

    // Exports from the directory's export page and waits for the preview to show its content.
    ReceiptPreviewDialog *exportAndPreview()
    {
        QAbstractButton *row = directory->rowButton(QStringLiteral("export"));
        if (!row || !row->isEnabled()) {
            ADD_FAILURE() << "no export row";
            return nullptr;
        }
        row->click();
        auto *page = qobject_cast<LedgerExportView *>(directory->page());
        if (!page || !page->evaluation().canExport()) {
            ADD_FAILURE() << "nothing to export";
            return nullptr;
        }
        EXPECT_EQ(settle(page->exportNow()), nullptr);
        EXPECT_TRUE(waitUntil([&] {
            return directory->exportPreview()
                && directory->exportPreview()->content() != ReceiptPreviewDialog::Content::loading;
        }));
        // The export page has closed itself; the preview stands over the directory alone.
        EXPECT_TRUE(waitUntil([&] { return !directory->sheet(); }));
        return directory->exportPreview();
    }

    // Mai takes the export right away and Budi's app reads the books again.
    void takeTheExportRight()
    {
        ASSERT_NO_FATAL_FAILURE(setBudiRights(*store, QJsonArray{ "viewCompany" }));
        ASSERT_FALSE(store->canExport());
    }

    std::unique_ptr<LedgerStore> store;
    std::unique_ptr<WorkspaceSettingsView> directory;
};

TEST_F(ExportPreviewFlowTest, TheWrittenFileShowsAsATableUntilThePreviewCloses)
{
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(directory->exportURL());
    const QString path = *directory->exportURL();
    EXPECT_EQ(preview->filePath(), path);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->parentWidget(), directory.get());
    ASSERT_EQ(preview->content(), ReceiptPreviewDialog::Content::table);
    const QMap<QString, QString> row
        = rowWhere(*preview->table()->model(), QStringLiteral("note"), kNote);
    ASSERT_FALSE(row.isEmpty()) << "the opening's row";
    EXPECT_EQ(row.value("account"), QStringLiteral("Main"));
    EXPECT_EQ(row.value("currency"), QStringLiteral("USD"));
    EXPECT_EQ(row.value("amount_minor"), QStringLiteral("425000"));
    EXPECT_TRUE(preview->saveButton()->isEnabled());

    // Closing the preview lets the file go: the directory forgets it and its private folder goes.
    preview->reject();
    EXPECT_TRUE(waitUntil([&] { return !preview; }));
    EXPECT_FALSE(directory->exportURL());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));

    // A second export shows again; the directory going away takes its file along.
    QPointer<ReceiptPreviewDialog> again = exportAndPreview();
    ASSERT_TRUE(again);
    ASSERT_TRUE(directory->exportURL());
    const QString second = *directory->exportURL();
    EXPECT_NE(second, path);
    EXPECT_TRUE(QFileInfo::exists(second));
    directory.reset();
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(ExportPreviewFlowTest, LosingTheExportRightClosesThePreviewWithTheExportPageClosed)
{
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(directory->exportURL());
    const QString path = *directory->exportURL();
    ASSERT_FALSE(directory->sheet());

    ASSERT_NO_FATAL_FAILURE(takeTheExportRight());

    EXPECT_TRUE(waitUntil([&] { return !preview; }));
    EXPECT_FALSE(directory->exportURL());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(directory->rowButton(QStringLiteral("export"))) << "the row went with the right";
}

// "Save a copy…" over a file that is there, through the system's chooser and its question; and
// under every name a member may type, with the export's extension.
TEST_F(ExportPreviewFlowTest, SavingACopyOverAFileThereReplacesItOnceTheMemberSaysSo)
{
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(directory->exportURL());
    const QByteArray exported = fileContents(*directory->exportURL());
    ASSERT_FALSE(exported.isEmpty());
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("ledger.csv"));
    ASSERT_TRUE(placeFile(target, "kept"));

    QTest::mouseClick(preview->saveButton(), Qt::LeftButton);
    // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the export over it.
    ASSERT_TRUE(saveOverExisting(QStringLiteral("receiptSaveChooser"), target, false,
                                 Typed::withoutExtension));
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    ASSERT_TRUE(saveOverExisting(QStringLiteral("receiptSaveChooser"), target, true));
    EXPECT_EQ(fileContents(target), exported);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{ QStringLiteral("ledger.csv") });
    // The preview stays, its file with it, for another copy.
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(QFileInfo::exists(*directory->exportURL()));

    const auto save = [&](const std::function<void()> &answer) {
        ASSERT_TRUE(preview);
        QTest::mouseClick(preview->saveButton(), Qt::LeftButton);
        answer();
    };
    saveUnderEveryTypedName(QStringLiteral("receiptSaveChooser"), QStringLiteral("csv"), exported,
                            save);
    saveThatCannotBeWritten(QStringLiteral("receiptSaveChooser"), QStringLiteral("csv"), save);
}

// Another session of the service takes the member's export right while the question whether to
// replace a file is up; the member's app reads the books again, which closes the preview under
// the question: the question goes with it, unanswered, the app carries on and nothing is written.
TEST_F(ExportPreviewFlowTest, LosingTheExportRightWhileTheReplaceQuestionIsUpWritesNothing)
{
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(directory->exportURL());
    const QString path = *directory->exportURL();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("ledger.csv"));
    ASSERT_TRUE(placeFile(target, "kept"));

    QTest::mouseClick(preview->saveButton(), Qt::LeftButton);
    QPointer<QFileDialog> chooser = waitForChooser(QStringLiteral("receiptSaveChooser"));
    ASSERT_TRUE(chooser);
    answerChooser(chooser, target);
    QPointer<QMessageBox> question = waitForReplaceQuestion();
    ASSERT_TRUE(question);

    ASSERT_NO_FATAL_FAILURE(takeTheExportRight());

    EXPECT_TRUE(waitUntil([&] { return !preview && !question && !chooser; }));
    // Whatever was left to run of the choice has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{ QStringLiteral("ledger.csv") });
    EXPECT_FALSE(directory->exportURL());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(directory->isVisible());
}

} // namespace
