// Recording, reversing and exporting a contribution through the contributions page, against
// the local service.
#include "e2e/BookExportFiles.h"
#include "e2e/ServiceSessionFixture.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalContributionsList.h"
#include "capital/CapitalContributionsView.h"
#include "ledger/TransactionDetailView.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"
#include "ui/RealChooser.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the capital contributions page with simulated clicks against a running local service. One
// test records a contribution with a receipt, follows it to its currency card and ledger record
// and then reverses it; the others export the book as CSV through a replaced exporter or the
// system's chooser. SetUp gives each test its own store and a visible page, and results are read
// from the store, the widgets or the written file. Saves and exports finish later than the click,
// so the tests wait on a condition before they check.
const QByteArray kCapitalReceiptPdf("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF\n");

class CapitalContributionsFlowTest : public ServiceSessionTest
{
protected:
    void SetUp() override
    {
        ServiceSessionTest::SetUp();
        store = demoStore(QStringLiteral("finance"));
        // A fatal failure in SetUp keeps the test body from running, so the tests and
        // contribution() can dereference the snapshot and its capital book without asking again.
        ASSERT_TRUE(store->snapshot() && store->snapshot()->capital);
        window.resize(1200, 900);
        window.show();
        // The window is the page's parent and deletes it, so the fixture keeps only a plain
        // pointer.
        page = new CapitalContributionsView(
            *store, QString(), LedgerPeriod(LedgerPeriodKind::month, LedgerClock::now()), false,
            &window);
        page->resize(1100, 800);
        page->show();
        QCoreApplication::processEvents();
    }

    // Waits for a sheet to close after its save, as a person would.
    static bool closes(const QPointer<LedgerSheet> &sheet)
    {
        // A sheet may be hidden or deleted when it closes. The QPointer turns null on deletion, so
        // both count as closed; after a minute without either the result is false.
        return QTest::qWaitFor([&] { return sheet.isNull() || !sheet->isVisible(); }, 60'000);
    }

    // Returns null for an unknown id. The pointer leads into the snapshot's own list, so use it at
    // once and look the record up again after any change to the book.
    const CapitalContribution *contribution(const QString &id) const
    {
        for (const CapitalContribution &c : store->snapshot()->capital->contributions) {
            if (c.id == id)
                return &c;
        }
        return nullptr;
    }

    // Declared before the window so that it is destroyed after it: the page, a child of the
    // window, works on this store until it is deleted.
    std::unique_ptr<LedgerStore> store;
    QWidget window;
    CapitalContributionsView *page = nullptr;
};

TEST_F(CapitalContributionsFlowTest,
       ContributionWithAReceiptShowsEverywhereAndReversesFromItsDetail)
{
    const CapitalContributionModel *rows = page->recordList()->contributionModel();
    ASSERT_EQ(rows->rowCount(), 0);

    // Record 1,250 with one receipt through the form the page opens.
    QTest::mouseClick(page->recordButton(), Qt::LeftButton);
    // Two handles to one sheet: this one notices when the sheet is deleted, while the typed
    // pointer below reaches the model and must not be used once the sheet has closed.
    QPointer<LedgerSheet> form = page->form();
    ASSERT_TRUE(form);
    CapitalActionForm *sheet = page->form();
    // The currency and account are read from the form's state, so they are checked only after it
    // has initialized.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->model().state().initialized; }, 10'000));
    const QString currency = sheet->model().state().currency;
    ASSERT_FALSE(currency.isEmpty());
    ASSERT_FALSE(sheet->model().state().accountID.isEmpty());
    sheet->model().state().amount = QStringLiteral("1250");
    QTest::mouseClick(sheet->receiptButton(), Qt::LeftButton);
    ASSERT_TRUE(sheet->receiptPicker()->isVisible());
    ASSERT_TRUE(sheet->receiptPicker()->isEnabled());
    sheet->receiptPicker()->upload(kCapitalReceiptPdf, QStringLiteral("deposit.pdf"),
                                   QStringLiteral("application/pdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->receiptPicker()->uploading(); }, 60'000));
    ASSERT_EQ(sheet->model().state().receiptIDs.size(), 1);
    // Copied now because the sheet may be gone after the save; the booked ledger record is
    // compared with this id further down.
    const QString receiptID = sheet->model().state().receiptIDs.first();
    EXPECT_EQ(sheet->receiptButton()->text(), QStringLiteral("Document · 1"));
    sheet->save();
    ASSERT_TRUE(closes(form));
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    // The list shows one row, the card of the currency its figure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->rowCount() == 1; }, 10'000));
    // Held by value, since the reversal later puts a new row at index 0 and moves this record to
    // index 1.
    const CapitalContribution recorded = rows->record(0);
    // The expected figure is parsed in the form's own currency, as the number of minor units
    // depends on it: with two decimals, 1250 is 125000.
    EXPECT_EQ(recorded.amountMinor,
              Money::parse(QStringLiteral("1250"), currency, QStringLiteral("en-US")));
    EXPECT_TRUE(rows->row(0).amount.contains(QStringLiteral(" +")));
    bool cardShowsIt = false;
    // The page can hold cards for several currencies. Only the matching one is searched, and one
    // metric equal to the formatted amount is enough.
    for (const CapitalCurrencyCard *card : page->findChildren<CapitalCurrencyCard *>()) {
        if (card->currency() != currency)
            continue;
        for (const DividendMetric *metric : card->findChildren<DividendMetric *>())
            cardShowsIt |= metric->value()
                == Money::format(recorded.amountMinor, currency, QStringLiteral("en-US"));
    }
    EXPECT_TRUE(cardShowsIt);

    // The ledger record that booked it carries the receipt, and the detail opens it.
    ASSERT_TRUE(recorded.transactionID);
    const auto booked = CapitalContributions::transaction(*store, recorded);
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->attachmentIDs, QList<QString>{ receiptID });
    page->openDetail(recorded.id);
    CapitalContributionDetail *detail = page->detail();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->ledgerButton());
    detail->openLedger();
    ASSERT_TRUE(detail->ledgerSheet());
    auto *ledgerView = detail->ledgerSheet()->findChild<TransactionDetailView *>();
    ASSERT_TRUE(ledgerView);
    ASSERT_EQ(ledgerView->attachments().size(), 1);
    EXPECT_EQ(ledgerView->attachments().first().id, receiptID);
    detail->ledgerSheet()->dismiss();

    // Reverse it from the detail: both rows are marked, the detail no longer offers it.
    ASSERT_TRUE(detail->reverseButton());
    QTest::mouseClick(detail->reverseButton(), Qt::LeftButton);
    QPointer<LedgerSheet> reverseForm = detail->form();
    ASSERT_TRUE(reverseForm);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail->form()->model().state().initialized; }, 10'000));
    detail->form()->model().state().note = QStringLiteral("Paid into the wrong account");
    detail->form()->save();
    ASSERT_TRUE(closes(reverseForm));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    // Lets the detail take in the new book before its reversed state and missing button are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(detail->showsReversed());
    EXPECT_FALSE(detail->reverseButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->rowCount() == 2; }, 10'000));
    // The newest record comes first, so the reversal is row 0 and the contribution it cancels is
    // row 1.
    EXPECT_EQ(rows->row(0).marks, QStringList{ QStringLiteral("Reversal") });
    EXPECT_EQ(rows->row(1).marks, QStringList{ QStringLiteral("Reversed") });
    // Reversing deletes nothing: the original stays in the book under its id and gains a
    // reversedBy link.
    ASSERT_TRUE(contribution(recorded.id));
    EXPECT_TRUE(contribution(recorded.id)->reversedBy);
    detail->dismiss();
}

TEST_F(CapitalContributionsFlowTest, ExportOffersTheCapitalRecordsAsCapitalCsv)
{
    QTemporaryDir folder;
    QString proposed;
    const QString target = folder.filePath(QStringLiteral("chosen.csv"));
    // Takes the place of the save dialog: it notes the proposed name and answers with a path. It
    // captures locals by reference, so the export has to finish before the test returns.
    page->setExporter(CSVFileExporter(
        [&](QWidget *, const QString &, const QString &name) -> std::optional<QString> {
            proposed = name;
            return target;
        }));
    ASSERT_TRUE(page->exportButton());
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }, 60'000));
    EXPECT_EQ(proposed, QStringLiteral("capital.csv"));
    EXPECT_FALSE(page->document().content.isEmpty());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), page->document().bytes());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->presentationActive());
}

// The export saved over a file that is there, through the system's chooser and its question.
TEST_F(CapitalContributionsFlowTest, ExportOverAFileThereReplacesItOnceTheMemberSaysSo)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("capital.csv"));
    ASSERT_TRUE(placeFile(target, "kept"));
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the export.
    ASSERT_TRUE(
        saveOverExisting(QStringLiteral("csvSaveChooser"), target, false, Typed::withoutExtension));
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    // No second click on the export button is needed, because refusing to replace the file left
    // the same chooser open.
    ASSERT_TRUE(saveOverExisting(QStringLiteral("csvSaveChooser"), target, true));
    EXPECT_FALSE(page->document().content.isEmpty());
    EXPECT_EQ(fileContents(target), page->document().bytes());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->presentationActive());
}

// The books' exports (capital, and dividends through the same export) are saved through the
// system's chooser under the name the member types, and only a written file's folder is where the
// next chooser starts.
TEST_F(CapitalContributionsFlowTest, TheExportIsSavedUnderTheNameTheMemberTypes)
{
    // One complete export: click, answer the chooser, then wait until the page no longer counts a
    // dialog, so that the next export starts from rest. A failed ASSERT in here leaves only the
    // lambda, not the test.
    const auto save = [&](const std::function<void()> &answer) {
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        answer();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->presentationActive(); }, 60'000));
    };
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("capital.csv"));
    save([&] {
        // The name is typed without an extension, and the file is expected as capital.csv.
        ASSERT_TRUE(
            saveAsTyped(QStringLiteral("csvSaveChooser"), folder.path(),
                        { QStringLiteral("capital"), QStringLiteral("capital.csv"), false }));
    });
    ASSERT_FALSE(fileContents(first).isEmpty());
    // The first file's bytes serve as the expected content for the later names, which holds
    // because nothing changes the book between these exports.
    saveUnderEveryTypedName(QStringLiteral("csvSaveChooser"), QStringLiteral("csv"),
                            fileContents(first), save);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    // Comes after the error check above, because a failed write leaves a message in the store, as
    // the last test expects.
    saveThatCannotBeWritten(QStringLiteral("csvSaveChooser"), QStringLiteral("csv"), save);
}

// The store's private file of each export is kept while its save dialog is up and goes as the
// dialog closes, however it closes: three exports, saved, cancelled and with the page taken away
// meanwhile, leave nothing in the temporary folder.
TEST_F(CapitalContributionsFlowTest, EachExportsPrivateFileGoesWhenItsDialogCloses)
{
    QTemporaryDir chosen;
    const TemporaryFolderScope temporary;
    expectEachExportFileGoesWithItsDialog(
        temporary, [&](CSVFileExporter exporter) { page->setExporter(std::move(exporter)); },
        [&] {
            // The previous export may still occupy the store; the next click waits until it is
            // idle and the button is enabled.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 60'000));
            ASSERT_TRUE(page->exportButton() && page->exportButton()->isEnabled());
            QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        },
        { chosen.filePath(QStringLiteral("first.csv")), std::nullopt, std::nullopt },
        [&](qsizetype i) {
            // Runs 0 and 1 leave the page alone; run 2 deletes it while its dialog is up.
            if (i < 2)
                return true;
            // Deleting the page also takes it off the window's list of children, so it is not
            // deleted twice. The pointer is cleared because it belongs to the fixture.
            delete page;
            page = nullptr;
            return false;
        });
}

TEST_F(CapitalContributionsFlowTest, AFailedSaveOfTheExportIsReported)
{
    // A path is returned, so this is not a cancelled dialog (that would be nullopt); the write
    // itself fails because the folder does not exist.
    page->setExporter(CSVFileExporter([](QWidget *, const QString &, const QString &) {
        return std::optional<QString>(QStringLiteral("/nonexistent-folder/x/capital.csv"));
    }));
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->errorMessage().has_value(); }, 60'000));
    EXPECT_FALSE(page->presentationActive());
}

} // namespace
