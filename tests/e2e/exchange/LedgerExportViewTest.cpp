/*
 * Runs the export page over the fixture's store and checks what one export leaves behind: a
 * private file, one path handed to the callback and one request to close. The views get a callback
 * that appends to the fixture's list of paths, so the size of that list tells how often an export
 * came through. The later tests change the store's busy flag or snapshot and read the answer from
 * the view's message, its evaluation or its close signal.
 */
#include "ExchangeFixture.h"

#include "exchange/LedgerExportCopy.h"
#include "exchange/LedgerExportView.h"

#include "ui/SheetWindow.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class LedgerExportViewTest : public ExchangeFlowTest
{
protected:
    // The caller owns the view. As a local of the test body it is destroyed before the fixture,
    // whose store and path list it uses.
    std::unique_ptr<LedgerExportView> open(std::optional<LedgerExportSeed> seed = std::nullopt)
    {
        auto view = std::make_unique<LedgerExportView>(
            *store, std::move(seed), false, [this](const QString &path) { exported.append(path); });
        view->resize(720, 680);
        view->show();
        return view;
    }
    QString words(const char *key) const
    {
        return LedgerExportCopy::text(QString::fromLatin1(key), store->locale());
    }

    // Paths in the order the callback received them. More than one after a single action means
    // that the export ran twice.
    QStringList exported;
};

TEST_F(LedgerExportViewTest, ExportsAPrivateFileOnceAndCloses)
{
    // A record of its own, so the seeded month holds at least one.
    ASSERT_EQ(apiErrorOf(settle(store->postTransaction(
                  [&] {
                      TransactionInput input;
                      input.kind = QStringLiteral("expense");
                      input.date = QDate::currentDate().toString(Qt::ISODate);
                      input.note = QStringLiteral("Exported");
                      input.sourceAccountID = account.id;
                      input.currency = currency;
                      input.amountMinor = 250;
                      // A new key makes this a command of its own; a key used before would count
                      // as a repeat of the earlier posting.
                      input.idempotencyKey = freshKey();
                      return input;
                  }(),
                  true))),
              std::nullopt);
    LedgerBrowseState browsing;
    browsing.accountID = account.id;
    // The scope is narrowed to the account the expense was posted to, so the record above is sure
    // to lie inside it.
    auto view = open(LedgerExportSeed::ledger(browsing, QDate::currentDate()));
    ASSERT_TRUE(view->evaluation().canExport())
        << view->evaluation().validationMessage.toStdString();
    auto *exportButton = view->findChild<QPushButton *>(QStringLiteral("exportRun"));
    EXPECT_TRUE(exportButton->isEnabled());
    // The spy has to be in place before the export, as it counts only signals sent after it was
    // made.
    QSignalSpy closed(view.get(), &SettingsNavigationContainer::dismissRequested);

    // settle hands back the exception the task ended in, so null means that it finished without
    // one.
    EXPECT_EQ(settle(view->exportNow()), nullptr);
    ASSERT_EQ(exported.size(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(view->exporting());
    const QFileInfo file(exported.first());
    EXPECT_TRUE(file.isFile());
    // The mask keeps only the rights of group and others, and none may be left: mode 0600 passes,
    // 0644 fails on both read bits.
    EXPECT_EQ(file.permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // The folder is held to the same rule, with the right to enter it included: 0700 passes, 0755
    // does not.
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions()
                  & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup),
              QFile::Permissions());
    EXPECT_TRUE(fileContents(exported.first()).contains("Exported"));
}

TEST_F(LedgerExportViewTest, ReturnInTheSheetExports)
{
    SheetWindow window;
    auto *view = new LedgerExportView(*store, std::nullopt, false,
                                      [this](const QString &path) { exported.append(path); });
    ASSERT_TRUE(view->evaluation().canExport());
    // The sheet is declared after its window and so destroyed before it.
    SettingsPageSheet sheet(view, &window);
    sheet.show();
    QApplication::processEvents();
    // From a date field, where a member who has just typed a day presses Return.
    auto *start = view->findChild<QDateEdit *>(QStringLiteral("exportStart"));
    ASSERT_NE(start, nullptr);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Return);
    // The key press only starts the export. The wait ends at the first path, and the count after
    // it shows that Return did not start a second one.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !exported.isEmpty(); }));
    EXPECT_EQ(exported.size(), 1);
}

TEST_F(LedgerExportViewTest, AnotherStoreOperationEndsInTheBusyMessage)
{
    auto view = open();
    ASSERT_TRUE(view->evaluation().canExport());
    // No operation really runs, so nothing but the test clears this flag again.
    LedgerStoreTestAccess::setBusy(*store, true);
    // Export stays enabled while another operation runs; pressing it says why nothing happened.
    EXPECT_TRUE(view->findChild<QPushButton *>(QStringLiteral("exportRun"))->isEnabled());
    // The refusal is no exception: the task ends normally and the reason stands in the view's
    // message.
    EXPECT_EQ(settle(view->exportNow()), nullptr);
    LedgerStoreTestAccess::setBusy(*store, false);
    EXPECT_EQ(view->errorMessage(), APIError(0, "BUSY").friendlyMessage(store->locale()));
    EXPECT_TRUE(exported.isEmpty());
    // The message stays through a change of choices.
    view->setIncludesReceiptIndex(true);
    EXPECT_TRUE(view->errorMessage());
}

TEST_F(LedgerExportViewTest, ClosesWhenTheExportRightIsLost)
{
    auto view = open();
    QSignalSpy closed(view.get(), &SettingsNavigationContainer::dismissRequested);
    LedgerSnapshot changed = *store->snapshot();
    LedgerStoreTestAccess::setSnapshot(*store, changed); // no change of right: stays open
    EXPECT_EQ(closed.count(), 0);
    changed.currentMember.permissions = QList<QString>{ "viewCompany" };
    changed.currentMember.role = QStringLiteral("member");
    LedgerStoreTestAccess::setSnapshot(*store, changed);
    // Exactly one signal, and from the second change only: the equal snapshot set before it gave
    // none.
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(LedgerExportViewTest, AMemberWithoutTheRightAtOpeningIsNotClosed)
{
    LedgerSnapshot without = *store->snapshot();
    without.currentMember.permissions = QList<QString>{ "viewCompany" };
    without.currentMember.role = QStringLiteral("member");
    LedgerStoreTestAccess::setSnapshot(*store, without);
    auto view = open();
    QSignalSpy closed(view.get(), &SettingsNavigationContainer::dismissRequested);
    // The right was missing before and after this change, so nothing is lost by it. The page
    // closes on the loss of the right, not on its absence.
    LedgerStoreTestAccess::setSnapshot(*store, without);
    EXPECT_EQ(closed.count(), 0);
    // The preview says the right is missing instead of claiming an empty scope.
    EXPECT_FALSE(view->evaluation().preview);
    EXPECT_NE(view->evaluation().validationMessage, words("noRecords"));
}

} // namespace
