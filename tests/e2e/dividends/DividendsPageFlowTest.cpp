// The dividends page and its details against the local service: the routes they prepare are sent
// as the action form sends them, and every page redraws from the answer.
#include "e2e/BookExportFiles.h"
#include "e2e/MemberBooksFixture.h"

#include "dividends/DividendActionForm.h"
#include "dividends/DividendActionFormModel.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendBatchReportList.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/ButtonMenu.h"
#include "model/JsonCodec.h"
#include "shared/CSVFileExporter.h"
#include "shared/DistributionLedger.h"
#include "shared/DividendsCopy.h"
#include "ui/PopupMenuWatch.h"
#include "ui/RealChooser.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// These tests drive a real dividends page in a shown window, backed by a signed-in store. An
// action on the page emits a route and opens a form; the fixture fills in that form, and the test
// then compares the store's snapshot and the redrawn figures with the amounts sent. The page
// reports whether it presents something through a callback, and those reports collect in `heard`,
// whose last entry is the current state.
class DividendsPageFlowTest : public DividendBookTest
{
protected:
    void SetUp() override
    {
        DividendBookTest::SetUp();
        arrangeCompany(kBudiRights, kDividendBookActions);
        // A fatal assertion in a helper returns from that helper alone, so SetUp has to look for
        // the failure itself. Going on would build the page on a book that was not arranged.
        if (HasFatalFailure())
            return;
        // A member who sees the book but not the paying account.
        joinedMember(owner, kCici, QJsonArray{ "viewDividends" });
        openBook();
        if (HasFatalFailure())
            return;

        // The window is shown before the page is built, because a child widget counts as visible
        // only while its parents are, and `submitted` refuses a form that is not visible.
        window.resize(1200, 900);
        window.show();
        // The window owns the page through the parent argument, so nothing here deletes it in the
        // usual case. The callback captures the fixture and may run for as long as the page lives.
        page = new DividendsView(
            *store, std::nullopt, std::nullopt, true, false,
            [this](bool presents) { heard.append(presents); }, &window);
        page->resize(1100, 800);
        page->show();
        // Delivers the pending show and layout events, so that the row rectangles the tests click
        // on are those of the final size.
        QCoreApplication::processEvents();
    }

    // Types into the action form a page opened, as a person would: the amount (Return saves, the
    // save button being the sheet's default) or a reason (the save button). True once it closed.
    static bool submitted(LedgerSheet *sheet, const QString &amount, const QString &reason = {})
    {
        // The cast gives null for a null sheet or one of another kind, which ends in a plain
        // false. The guarded pointer matters at the end, where the form may already have been
        // deleted by its own save.
        QPointer<DividendActionForm> form = qobject_cast<DividendActionForm *>(sheet);
        if (!form || !form->isVisible())
            return false;
        // A non-empty reason decides the branch, and the amount is then ignored. Callers who
        // reverse a movement pass an empty amount.
        if (!reason.isEmpty()) {
            auto *text = form->findChild<QPlainTextEdit *>(QStringLiteral("dividendReason"));
            if (!text)
                return false;
            text->setFocus();
            QTest::keyClicks(text, reason);
            QPushButton *save = form->footer()->saveButton();
            // A disabled button ignores the click, so without this check a refused input would
            // show up as a 30-second wait instead of an immediate false.
            if (!save->isEnabled())
                return false;
            QTest::mouseClick(save, Qt::LeftButton);
        } else {
            auto *field = form->findChild<QLineEdit *>(QStringLiteral("dividendAmount"));
            if (!field)
                return false;
            field->setFocus();
            QTest::keyClicks(field, amount);
            if (!form->footer()->saveButton()->isEnabled())
                return false;
            QTest::keyClick(field, Qt::Key_Return);
        }
        // The wait keeps the event loop running so that the service's answer can arrive. A form
        // that stays open, for instance with an error, gives false after 30 seconds. Closing alone
        // does not prove what was booked, so callers look up the movement afterwards.
        return QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 30'000);
    }

    // Gives the first match in snapshot order, or null. The pointer leads into the store's
    // snapshot and does not keep it alive, so tests copy the ids they need before the next action.
    // The snapshot must hold dividends when this is called.
    const DividendMovement *movementOf(const QString &kind, const QString &participant) const
    {
        for (const DividendMovement &m : store->snapshot()->dividends->movements) {
            if (m.kind == kind && m.participantID == participant)
                return &m;
        }
        return nullptr;
    }

    // Null when no transaction has the id, as with the empty string a test falls back to when a
    // payment carries no transaction. The same limit on the pointer's life applies as for
    // `movementOf`.
    const LedgerTransaction *recordOf(const QString &id) const
    {
        for (const LedgerTransaction &t : store->snapshot()->transactions) {
            if (t.id == id)
                return &t;
        }
        return nullptr;
    }

    // Finds the label by object name, not by its text. A missing label gives an empty string, so
    // the comparison fails with a readable message instead of a crash.
    QString pageFigure(const char *name) const
    {
        const auto labels = page->findChildren<QLabel *>(QLatin1String(name));
        return labels.isEmpty() ? QString() : labels.first()->text();
    }

    // Chooses "Export" in the page's menu, as a member does.
    bool chooseExport() const
    {
        QToolButton *button = page->menuButton();
        QMenu *menu = ButtonMenu::menuOf(button);
        if (!menu)
            return false;
        // The entry is matched by its wording, so the label must come from the store's own locale.
        // If the entry is not in the menu, the loop runs out and the result is false.
        const QString label = DividendsCopy::text(QStringLiteral("export"), store->locale());
        for (QAction *action : menu->actions()) {
            if (action->text() == label) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    // Also the state to return to: the tests that withdraw a right build a shorter list from this
    // one and set the full list again afterwards.
    static inline const QJsonArray kBudiRights{ "viewCompany",    "manageCompany",
                                                "viewDividends",  "settleDividends",
                                                "postDividends",  "correctDividends",
                                                "exportDividends" };
    static inline const QString kCici = QStringLiteral("cici@example.com");
    // Outlives the window: the page tells the holder it presents nothing as it goes.
    QList<bool> heard;
    // Members are destroyed in reverse order of declaration, so the window, and the page with it,
    // goes before `heard`. Swapping the two would let the page's last report append to a dead
    // list.
    QWidget window;
    // Owned by `window`. A test that deletes the page itself must clear this pointer; the deletion
    // also takes the page off its parent, so the window does not delete it again.
    DividendsView *page = nullptr;
};

// Follows one allocation of USD 100.00, 60.00 for An and 40.00 for Binh. An is paid 60, Binh gets
// an advance of 20, of which 10 is applied and 5 returned, and then An's payment is reversed. Each
// step depends on the amounts left by the one before.
TEST_F(DividendsPageFlowTest, PayingApplyingReturningAndReversingRedrawEveryPage)
{
    EXPECT_EQ(page->listedBatchIDs(), QList<QString>{ batchID });
    EXPECT_EQ(pageFigure("currentUnpaid"), QStringLiteral("Currently unpaid USD 100.00"));
    // Reading the last entry of an empty list is not allowed, so the test stops here if the page
    // has reported nothing yet.
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_FALSE(heard.last());

    // The allocation's row in the page's list opens its detail; there, "Record payment" on An's
    // line.
    QSignalSpy routes(page, &DividendsView::actionRequested);
    auto *allocations = page->findChild<DividendBatchReportList *>();
    ASSERT_TRUE(allocations);
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list widget itself.
    const QRect first = allocations->visualRect(allocations->listModel()->index(0));
    QTest::mouseClick(allocations->viewport(), Qt::LeftButton, {}, first.center());
    QPointer<DividendBatchDetail> detail = page->batchDetail();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(heard.last());
    ASSERT_TRUE(detail->payButton(an));
    QTest::mouseClick(detail->payButton(an), Qt::LeftButton);
    ASSERT_EQ(routes.count(), 1);
    // Taking the route out empties the spy, so the next count of 1 means exactly one new request.
    const auto pay = routes.takeFirst().at(0).value<DividendActionRoute>();
    EXPECT_EQ(pay.action, QStringLiteral("pay"));
    EXPECT_EQ(pay.batchID, batchID);
    EXPECT_EQ(pay.participantID, an);
    EXPECT_EQ(pay.currency, QStringLiteral("USD"));
    // The form the button opened sends it.
    EXPECT_TRUE(submitted(detail->openedSheet(), QStringLiteral("60")));
    // Position 3 of the line is what is still unpaid: 60.00 less the 60.00 just sent leaves 0.00.
    // With nothing left to pay, the line has no pay button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->lineFigures(an).value(3) == "USD 0.00"; }));
    EXPECT_EQ(detail->payButton(an), nullptr);
    // The page's total is awaited apart from the detail's line, since nothing here promises that
    // both redraw in the same moment. 100.00 less 60.00 leaves 40.00.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return pageFigure("currentUnpaid") == QStringLiteral("Currently unpaid USD 40.00");
    }));
    const DividendMovement *payment = movementOf(QStringLiteral("payment"), an);
    ASSERT_TRUE(payment);
    // Both ids are copied now because the movement is needed again after several later actions
    // have changed the snapshot.
    const QString paymentID = payment->id;
    const QString paymentRecordID = payment->transactionID.value_or(QString());
    EXPECT_GE(page->movementList()->listModel()->rowOf(paymentID), 0);
    // The cancel button stays, disabled, while a payment stands.
    ASSERT_TRUE(detail->cancelButton());
    EXPECT_FALSE(detail->cancelButton()->isEnabled());
    detail->dismiss();

    // The participant detail's advance button, then "Apply advance" on Binh's line.
    page->openPerson(binh, QStringLiteral("USD"));
    QPointer<DividendPersonDetail> person = page->personDetail();
    ASSERT_TRUE(person && person->advanceButton());
    QTest::mouseClick(person->advanceButton(), Qt::LeftButton);
    ASSERT_EQ(routes.count(), 1);
    const auto advance = routes.takeFirst().at(0).value<DividendActionRoute>();
    EXPECT_EQ(advance.action, QStringLiteral("advance"));
    EXPECT_EQ(advance.participantID, binh);
    EXPECT_TRUE(submitted(person->openedSheet(), QStringLiteral("20")));
    const DividendMovement *advanced = movementOf(QStringLiteral("advance"), binh);
    ASSERT_TRUE(advanced);
    const QString advanceID = advanced->id;
    EXPECT_TRUE(QTest::qWaitFor([&] { return person->figures().value(1) == "USD 20.00"; }));
    person->dismiss();

    page->openBatch(batchID);
    detail = page->batchDetail();
    ASSERT_TRUE(detail && detail->applyButton(binh));
    QTest::mouseClick(detail->applyButton(binh), Qt::LeftButton);
    const auto apply = routes.takeFirst().at(0).value<DividendActionRoute>();
    EXPECT_EQ(apply.action, QStringLiteral("apply"));
    // The route leaves the advance open, so the choice is made in the form. The box carries the
    // advance's id as its item data, which is what the next check compares.
    EXPECT_TRUE(apply.advanceID.isEmpty());
    // The form offers Binh's one open advance and has chosen it.
    ASSERT_TRUE(detail->openedSheet());
    auto *advances = detail->openedSheet()->findChild<QComboBox *>("dividendAdvanceBox");
    ASSERT_TRUE(advances);
    EXPECT_EQ(advances->currentData().toString(), advanceID);
    EXPECT_TRUE(submitted(detail->openedSheet(), QStringLiteral("10")));
    // The part applied counts as paid: 40.00 less 10.00 leaves 30.00 on Binh's line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return detail->lineFigures(binh).value(3) == "USD 30.00"; }));
    const DividendMovement *application = movementOf(QStringLiteral("application"), binh);
    ASSERT_TRUE(application);
    EXPECT_EQ(application->advanceID, advanceID);
    // Amounts are held in minor units, so USD 10.00 is 1,000 and the 5.00 returned further down is
    // 500.
    EXPECT_EQ(application->amountMinor, 1'000);
    detail->dismiss();

    // From the movement rows: "Record return" on the advance, "Reverse record" on the payment.
    DividendMovementList *rows = page->movementList();
    // Of the advance of 20.00, 10.00 is still unapplied, so a return can be offered. The list
    // redraws on its own, hence the wait before triggering.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rows->actions(advanceID).contains(DividendMovementAction::returnAdvance); }));
    rows->trigger(advanceID, DividendMovementAction::returnAdvance);
    const auto returned = routes.takeFirst().at(0).value<DividendActionRoute>();
    EXPECT_EQ(returned.action, QStringLiteral("return"));
    EXPECT_EQ(returned.advanceID, advanceID);
    EXPECT_TRUE(submitted(rows->actionSheet(advanceID), QStringLiteral("5")));
    const DividendMovement *giveBack = movementOf(QStringLiteral("return"), binh);
    ASSERT_TRUE(giveBack);
    EXPECT_EQ(giveBack->amountMinor, 500);
    rows->trigger(paymentID, DividendMovementAction::reverse);
    const auto reverse = routes.takeFirst().at(0).value<DividendActionRoute>();
    EXPECT_EQ(reverse.movementID, paymentID);
    EXPECT_TRUE(submitted(rows->actionSheet(paymentID), {}, QStringLiteral("Wrong person")));
    // A reversal is a movement of its own for the same participant, pointing back at the payment.
    // The payment stays in the list and is marked instead of removed.
    const DividendMovement *reversal = movementOf(QStringLiteral("reversal"), an);
    ASSERT_TRUE(reversal);
    EXPECT_EQ(reversal->reversalOf, paymentID);
    // The reason typed in the form is the note of the reversing ledger entry.
    ASSERT_TRUE(reversal->transactionID);
    const LedgerTransaction *reversing = recordOf(*reversal->transactionID);
    ASSERT_TRUE(reversing);
    EXPECT_EQ(reversing->note, QStringLiteral("Wrong person"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->listModel()->rowOf(paymentID) >= 0; }));
    // The row is looked up afresh, because movements added since may have shifted it.
    const auto &reversed = rows->listModel()->entry(rows->listModel()->rowOf(paymentID));
    EXPECT_EQ(reversed.model->marks("en-US"), QList<QString>{ "Reversed" });
    EXPECT_FALSE(rows->actions(paymentID).contains(DividendMovementAction::reverse));
    // Binh's remaining 30.00 plus An's restored 60.00 make 90.00. The 5.00 returned came out of
    // the unapplied advance and leaves this total alone.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return pageFigure("currentUnpaid") == QStringLiteral("Currently unpaid USD 90.00");
    }));

    // The ledger titles the payment and the row opens it.
    const LedgerTransaction *record = recordOf(paymentRecordID);
    ASSERT_TRUE(record);
    EXPECT_EQ(distributionLedgerTitle(*record, nullptr, "en-US"),
              QStringLiteral("Dividend paid · An"));
    rows->trigger(paymentID, DividendMovementAction::openLedger);
    ASSERT_TRUE(rows->ledgerSheet(paymentID));
    EXPECT_TRUE(page->presentedRows().contains(paymentID));
    EXPECT_TRUE(heard.last());
}

TEST_F(DividendsPageFlowTest, ExportOffersDividendsCsv)
{
    QTemporaryDir folder;
    QString proposed;
    const QString target = folder.filePath(QStringLiteral("out.csv"));
    // Stands in for the save dialog: it notes the proposed name and answers with a path at once.
    // It refers to locals of this test, so no export may start after the test body ends.
    page->setExporter(CSVFileExporter(
        [&](QWidget *, const QString &, const QString &name) -> std::optional<QString> {
            proposed = name;
            return target;
        }));
    page->exportRecords();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !proposed.isEmpty(); }, 30'000));
    EXPECT_EQ(proposed, QStringLiteral("dividends.csv"));
    // The file is awaited separately, as it is written only after the chooser has answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }));
    EXPECT_FALSE(page->exportDocument().content.isEmpty());
}

// The store's private file of each export is kept while its save dialog is up and goes as the
// dialog closes, however it closes: exports saved, cancelled, withdrawn with the export right and
// with the page taken away meanwhile leave nothing in the temporary folder.
TEST_F(DividendsPageFlowTest, EachExportsPrivateFileGoesWhenItsDialogCloses)
{
    QTemporaryDir chosen;
    const TemporaryFolderScope temporary;
    expectEachExportFileGoesWithItsDialog(
        temporary, [&](CSVFileExporter exporter) { page->setExporter(std::move(exporter)); },
        [&] {
            // The previous run may have left the store loading, for example after the rights were
            // given back, so each export starts once it is idle.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 60'000));
            page->exportRecords();
        },
        { chosen.filePath(QStringLiteral("first.csv")), std::nullopt, std::nullopt, std::nullopt },
        [&](qsizetype i) {
            // Runs 0 and 1 leave the page alone, and their dialogs get the first two answers: a
            // path, then none. Runs 2 and 3 disturb the page while the dialog is up.
            if (i < 2)
                return true;
            if (i == 2) {
                QJsonArray kept;
                for (const QJsonValue &right : kBudiRights) {
                    if (right.toString() != QLatin1String("exportDividends"))
                        kept.append(right);
                }
                setBudiRights(*store, kept);
                QCoreApplication::processEvents();
                EXPECT_FALSE(page->exportPresented());
                // The right is given back so that the last run can export again.
                setBudiRights(*store, kBudiRights);
                return false;
            }
            // This must be the last run, since the earlier steps all work through `page`.
            delete page;
            page = nullptr;
            return false;
        });
}

// The export saved over a file that is there, through the system's chooser and its question.
TEST_F(DividendsPageFlowTest, ExportOverAFileThereReplacesItOnceTheMemberSaysSo)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("dividends.csv"));
    ASSERT_TRUE(placeFile(target, "kept"));
    page->exportRecords();
    // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the export.
    ASSERT_TRUE(
        saveOverExisting(QStringLiteral("csvSaveChooser"), target, false, Typed::withoutExtension));
    // Checked between the two answers, so that a file overwritten before consent is not hidden by
    // the later replacement.
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    EXPECT_TRUE(page->exportPresented());
    ASSERT_TRUE(saveOverExisting(QStringLiteral("csvSaveChooser"), target, true));
    EXPECT_FALSE(page->exportDocument().content.isEmpty());
    EXPECT_EQ(fileContents(target), page->exportDocument().bytes());
    EXPECT_FALSE(page->exportPresented());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
}

// The export withdrawn while its save dialog is up: the real dialog closes unanswered, the page
// and its holder no longer count it, the document is gone and the name typed is never written.
TEST_F(DividendsPageFlowTest, TheSaveDialogClosesUnansweredWhenTheExportIsWithdrawn)
{
    const QString company = store->snapshot()->company.id;
    const QString other = budisOtherCompany(*store, QStringLiteral("dividends-2"));
    ASSERT_FALSE(other.isEmpty());
    // The helper must leave the store on the first company; otherwise the switch in the third case
    // would change nothing.
    ASSERT_EQ(store->snapshot()->company.id, company);

    // A fatal assertion inside one of these functions leaves just that function, so the loop
    // checks the company again at the start of each round to catch a failed restore.
    struct Case
    {
        const char *name;
        std::function<void()> withdraw;
        std::function<void()> restore;
    };
    const Case cases[] = {
        { "the export right goes",
          [&] {
              QJsonArray kept;
              for (const QJsonValue &right : kBudiRights) {
                  if (right.toString() != QLatin1String("exportDividends"))
                      kept.append(right);
              }
              setBudiRights(*store, kept);
          },
          [&] {
              setBudiRights(*store, kBudiRights);
          } },
        // The book is open to whoever manages the company, so both words go.
        { "the view right goes",
          [&] {
              setBudiRights(*store, { "viewCompany", "exportDividends" });
          },
          [&] {
              setBudiRights(*store, kBudiRights);
          } },
        { "another company",
          [&] { ASSERT_EQ(apiErrorOf(settle(store->switchCompany(other))), std::nullopt); },
          [&] {
              ASSERT_EQ(apiErrorOf(settle(store->switchCompany(company))), std::nullopt);
          } },
        { "the member signs out",
          [&] { ASSERT_EQ(apiErrorOf(settle(store->logout())), std::nullopt); },
          [&] {
              ASSERT_EQ(apiErrorOf(settle(store->login(kBudi, kPassword))), std::nullopt);
          } },
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(store->snapshot()->company.id, company);
        // After a restore the book has to load again before the menu button is there to use.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->menuButton() && !store->isBusy(); }));
        ASSERT_TRUE(chooseExport());
        QPointer<QFileDialog> dialog = waitForChooser(QStringLiteral("csvSaveChooser"), 30'000);
        ASSERT_TRUE(dialog);
        // These checks hold the opposite of what is expected after the withdrawal, so the later
        // ones prove a change and not a state that was there all along.
        ASSERT_TRUE(page->exportPresented());
        ASSERT_FALSE(page->exportDocument().content.isEmpty());
        ASSERT_TRUE(heard.last());
        // Each case has its own file name, so a file left by one round cannot be mistaken for the
        // next one's.
        const QString target = folder.filePath(QString::fromLatin1(c.name) + ".csv");
        typeIntoChooser(dialog, target);

        c.withdraw();
        // One pass of the event loop has to be enough: the page's state is checked straight
        // afterwards, without a wait.
        QCoreApplication::processEvents();
        EXPECT_FALSE(page->exportPresented());
        EXPECT_FALSE(page->presentationActive());
        EXPECT_TRUE(page->exportDocument().content.isEmpty());
        EXPECT_FALSE(heard.last());
        EXPECT_TRUE(chooserWithdrawn(dialog));
        EXPECT_FALSE(QFile::exists(target));
        c.restore();
    }
}

TEST_F(DividendsPageFlowTest, SigningOutClosesEverySheetAndTheHolderHearsFalse)
{
    page->openBatch(batchID);
    page->openPerson(an, QStringLiteral("USD"));
    QPointer<DividendBatchDetail> batch = page->batchDetail();
    QPointer<DividendPersonDetail> person = page->personDetail();
    ASSERT_TRUE(batch && person);
    EXPECT_TRUE(heard.last());
    ASSERT_EQ(apiErrorOf(settle(store->logout())), std::nullopt);
    // Null means destroyed, not merely hidden. The wait lets deletions that are deferred to the
    // event loop happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return batch.isNull() && person.isNull(); }));
    EXPECT_FALSE(page->presentationActive());
    EXPECT_FALSE(heard.last());
    EXPECT_FALSE(page->showsBook());
}

TEST_F(DividendsPageFlowTest, ACompanySwitchClosesEverySheetAndTheHolderHearsFalse)
{
    const QString other = budisOtherCompany(*store, QStringLiteral("dividends-2"));
    ASSERT_FALSE(other.isEmpty());

    // An allocation's detail with a payment form over it, and a participant's detail.
    page->openBatch(batchID);
    QPointer<DividendBatchDetail> batch = page->batchDetail();
    ASSERT_TRUE(batch && batch->payButton(an));
    QTest::mouseClick(batch->payButton(an), Qt::LeftButton);
    QPointer<LedgerSheet> form = batch->openedSheet();
    ASSERT_TRUE(form);
    page->openPerson(an, QStringLiteral("USD"));
    QPointer<DividendPersonDetail> person = page->personDetail();
    ASSERT_TRUE(person);
    EXPECT_TRUE(heard.last());

    ASSERT_EQ(apiErrorOf(settle(store->switchCompany(other))), std::nullopt);
    ASSERT_EQ(store->snapshot()->company.id, other);
    // The details must be destroyed, while for the form on top it is enough to be hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return batch.isNull() && person.isNull() && (form.isNull() || !form->isVisible());
    }));
    EXPECT_FALSE(page->presentationActive());
    EXPECT_FALSE(heard.last());
}

// A row's menu is up in an allocation's detail when the company changes: the detail goes, and
// its list and the menu with it, while nothing of the list (its mouse handler that opened the
// menu) is still running.
TEST_F(DividendsPageFlowTest, ARowMenuOpenWhenTheCompanyChangesGoesWithItsList)
{
    const QString other = budisOtherCompany(*store, QStringLiteral("dividends-2"));
    ASSERT_FALSE(other.isEmpty());
    page->openBatch(batchID);
    QPointer<DividendBatchDetail> detail = page->batchDetail();
    ASSERT_TRUE(detail && detail->payButton(an));
    QTest::mouseClick(detail->payButton(an), Qt::LeftButton);
    ASSERT_TRUE(submitted(detail->openedSheet(), QStringLiteral("10")));
    const DividendMovement *payment = movementOf(QStringLiteral("payment"), an);
    ASSERT_TRUE(payment);
    const QString paymentID = payment->id;
    QPointer<DividendMovementList> rows = detail->movementList();
    ASSERT_TRUE(rows);
    // The row must both exist and offer the reversal, so that its button has a menu to open.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return rows->listModel()->rowOf(paymentID) >= 0
            && rows->actions(paymentID).contains(DividendMovementAction::reverse);
    }));
    const QRect row
        = rows->visualRect(rows->listModel()->index(rows->listModel()->rowOf(paymentID)));
    // The delegate paints the button, so there is no widget to click; its place is worked out from
    // the row's rectangle.
    const QPoint button = DividendMovementDelegate::buttonRect(row).center();

    // Once the menu is up, the member switches company (as from another window).
    QPointer<QMenu> menu;
    bool switched = false;
    QObject watch;
    whenAMenuPopsUp(&watch, [&](QMenu *up) {
        menu = up;
        // Stays false when the switch fails as well, so the wait further down covers both a menu
        // that did not appear and a refused switch.
        switched = !apiErrorOf(settle(store->switchCompany(other))).has_value();
    });
    // The list must not go while its own mouse handler, which opened the menu, is still running.
    bool clicking = true;
    bool goneWhileClicking = false;
    // Copies `clicking` at the moment the list is destroyed. Destruction inside the click records
    // true; destruction after the flag is cleared records false.
    QObject::connect(rows, &QObject::destroyed, [&] { goneWhileClicking = clicking; });
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, button);
    clicking = false;
    EXPECT_FALSE(goneWhileClicking);
    ASSERT_TRUE(QTest::qWaitFor([&] { return switched; }));
    EXPECT_EQ(store->snapshot()->company.id, other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return detail.isNull() && rows.isNull(); }));
    EXPECT_TRUE(menu.isNull());
    // A popup left open would keep grabbing the input meant for later widgets.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(DividendsPageFlowTest, AMemberWhoCannotSeeThePayingAccountGetsNoLedgerRecord)
{
    page->openBatch(batchID);
    ASSERT_TRUE(page->batchDetail() && page->batchDetail()->payButton(an));
    QTest::mouseClick(page->batchDetail()->payButton(an), Qt::LeftButton);
    ASSERT_TRUE(submitted(page->batchDetail()->openedSheet(), QStringLiteral("10")));
    const QString paymentID = movementOf(QStringLiteral("payment"), an)->id;
    // Shows that the payment does have a ledger record to open, so its absence for the second
    // member comes from their rights.
    EXPECT_TRUE(
        page->movementList()->actions(paymentID).contains(DividendMovementAction::openLedger));

    auto other = makeStore();
    ASSERT_EQ(apiErrorOf(settle(other->login(kCici, kPassword))), std::nullopt);
    ASSERT_TRUE(other->canViewDividends());
    // Declared after the store it refers to, and so destroyed before it.
    DividendsView view(*other, std::nullopt, std::nullopt, true, false);
    view.resize(900, 700);
    view.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.movementList());
    // The row itself must be there; without this check, a movement missing altogether would also
    // pass as one without the action.
    ASSERT_GE(view.movementList()->listModel()->rowOf(paymentID), 0);
    EXPECT_FALSE(
        view.movementList()->actions(paymentID).contains(DividendMovementAction::openLedger));
}

} // namespace
