// While a dialog blocks the application's window, nothing on the window answers the member: not a
// click on it, nor Escape or any other of the window's shortcuts, given to it as the window system
// gives them (to the window a window manager activated on that click, blocked or not) or to the
// window itself. The record's detail stays open under the dialog, and the dialog stays up until
// it is answered; then the window takes its keys again.
#include "e2e/RootWindowFixture.h"

#include "entry/EntryReversalSheet.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerListView.h"
#include "ledger/TransactionDetailView.h"
#include "receipts/ReceiptShareButton.h"
#include "receipts/ReceiptShareSheet.h"
#include "receipts/TransactionReceiptView.h"
#include "rules/LedgerRecordAccess.h"
#include "shell/LedgerScreen.h"
#include "support/TestFonts.h"
#include "ui/RealChooser.h"
#include "ui/WindowInput.h"

#include <QAbstractButton>
#include <QKeyCombination>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

using P = WorkspacePage;

// The window's shortcuts on the ledger page: Escape closes the record, Ctrl+F goes to the
// search, Ctrl+N opens a new entry, Ctrl and a digit chooses a page.
const QKeyCombination kWindowKeys[] = {
    Qt::Key_Escape,       Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_N,
    Qt::CTRL | Qt::Key_1, Qt::CTRL | Qt::Key_3,
};

int visibleWindows()
{
    int count = 0;
    for (const QWidget *window : QApplication::topLevelWidgets())
        count += window->isVisible() ? 1 : 0;
    return count;
}

class BlockedWindowTest : public RootWindowTest
{
public: // the case table acts on the fixture from outside
    void SetUp() override
    {
        RootWindowTest::SetUp();
        useApplicationStartup();
    }

    // The ledger with an expense's detail open and the keys in it, over a fresh sample company
    // of a finance member, who may correct the record.
    void openRecord()
    {
        store = demoStore(QStringLiteral("finance"));
        root = workspaceWindow(*store, { 1300, 850 });
        ASSERT_TRUE(root->workspace());
        QApplication::setActiveWindow(root.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        root->workspace()->choosePage(P::ledger);
        const LedgerSnapshot &snapshot = *store->snapshot();
        for (const LedgerTransaction &record : snapshot.transactions) {
            if (record.kind == u"expense" && LedgerRecordAccess::canReverse(record, snapshot)) {
                recordID = record.id;
                break;
            }
        }
        ASSERT_FALSE(recordID.isEmpty());
        root->workspace()->setSelectedTransaction(recordID);
        QCoreApplication::processEvents();
        panel = root->workspace()->ledgerScreen()->panel();
        ASSERT_TRUE(panel);
        panel->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(panel->hasFocus());
    }

    [[nodiscard]] TransactionDetailView *detail() const
    {
        return root->findChild<TransactionDetailView *>();
    }
    [[nodiscard]] LedgerListView *list() const { return root->workspace()->ledgerList(); }

    // The record's "Digital receipt" sheet, once up.
    QWidget *receiptSheet()
    {
        QPointer<TransactionReceiptView> view = root->findChild<TransactionReceiptView *>();
        EXPECT_TRUE(view);
        if (!view)
            return nullptr;
        view->setTemporaryRoot(folder.path());
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view || !view->isPreparing(); }, 30'000));
        return view ? view->sheet() : nullptr;
    }

    // The chooser for the receipt's image, from its sheet.
    QWidget *receiptImageChooser()
    {
        auto *sheet = qobject_cast<ReceiptShareSheet *>(receiptSheet());
        if (!sheet)
            return nullptr;
        sheet->shareButton()->saveImage();
        return waitForChooser(QStringLiteral("receiptImageChooser"), 30'000);
    }

    // The ledger's Download chooser for an export file.
    QWidget *downloadChooser()
    {
        const QString exported = folder.filePath(QStringLiteral("ledger.csv"));
        EXPECT_TRUE(placeFile(exported, "date,amount\n"));
        list()->setExportFile(exported);
        emit list()->header()->exportShareRequested();
        return waitForChooser(QStringLiteral("ledgerExportSave"), 30'000);
    }

    // The question whether the file `name` is replaced, once `chooser` was answered with it.
    QWidget *replaceQuestionAfter(QWidget *chooser, const QString &name)
    {
        auto *dialog = qobject_cast<QFileDialog *>(chooser);
        if (!dialog)
            return nullptr;
        const QString target = folder.filePath(name);
        EXPECT_TRUE(placeFile(target, kKeptBytes));
        answerChooser(dialog, target);
        return waitForReplaceQuestion();
    }

    std::unique_ptr<LedgerStore> store;
    std::unique_ptr<RootView> root;
    QString recordID;
    QPointer<TransactionPanel> panel;
    QTemporaryDir folder;
};

struct Blocker
{
    const char *name;
    // Opens the dialog over the window with the record open, and returns it once it is up.
    std::function<QWidget *(BlockedWindowTest &)> open;
};

const Blocker kBlockers[] = {
    { "the record's Digital receipt sheet",
      [](BlockedWindowTest &t) {
          return t.receiptSheet();
      } },
    { "the chooser for the receipt's image",
      [](BlockedWindowTest &t) {
          return t.receiptImageChooser();
      } },
    { "the question before the receipt's image replaces a file",
      [](BlockedWindowTest &t) {
          return t.replaceQuestionAfter(t.receiptImageChooser(), QStringLiteral("receipt.png"));
      } },
    { "the ledger's Download chooser",
      [](BlockedWindowTest &t) {
          return t.downloadChooser();
      } },
    { "the question before a download replaces a file",
      [](BlockedWindowTest &t) {
          return t.replaceQuestionAfter(t.downloadChooser(), QStringLiteral("copy.csv"));
      } },
    { "the record's correction sheet",
      [](BlockedWindowTest &t) -> QWidget * {
          if (!t.detail())
              return nullptr;
          t.detail()->beginReversal();
          return t.detail()->reversalSheet();
      } },
};

TEST_F(BlockedWindowTest, NothingOnTheWindowAnswersWhileADialogBlocksIt)
{
    for (const Blocker &blocker : kBlockers) {
        SCOPED_TRACE(blocker.name);
        root.reset();
        openRecord();
        QPointer<QWidget> dialog = blocker.open(*this);
        ASSERT_TRUE(dialog && dialog->isVisible());
        ASSERT_EQ(QApplication::activeModalWidget(), dialog.data());
        QWidget *focused = root->focusWidget();
        const int windows = visibleWindows();
        // The first thing a key changed under the dialog, if any.
        auto change = [&]() -> std::string {
            if (!dialog || !dialog->isVisible())
                return "the dialog went unanswered";
            if (!panel || !panel->isVisible()
                || root->workspace()->navigation().selectedTransaction != recordID)
                return "the record's detail closed";
            if (root->workspace()->page() != P::ledger)
                return "another page was chosen";
            if (root->focusWidget() != focused)
                return "the keys moved in the window";
            if (visibleWindows() != windows)
                return "another window opened";
            return {};
        };

        // A window manager activates the window a click lands on, blocked or not, and hands it
        // the keys from then on.
        clickThroughWindow(list()->table());
        clickThroughWindow(panel->closeButton());
        EXPECT_EQ(change(), "") << "a click";
        QApplication::setActiveWindow(root.get());
        ASSERT_EQ(QApplication::activeWindow(), root.get());
        for (const QKeyCombination key : kWindowKeys) {
            keyThroughWindow(root.get(), key.key(), key.keyboardModifiers());
            QTest::keyClick(root.get(), key.key(), key.keyboardModifiers());
            // A shortcut that clicks a button does so with a short press animation.
            QTest::qWait(150);
            const std::string changed = change();
            EXPECT_EQ(changed, "") << QKeySequence(key).toString().toStdString();
            if (!changed.empty())
                break;
        }

        // Answered (and whatever it stood over too), the dialog leaves the window its keys.
        while (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            QPointer<QDialog> answered(modal);
            modal->reject();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !answered || !answered->isVisible(); }));
            QCoreApplication::processEvents();
        }
        if (!panel)
            continue;
        QApplication::setActiveWindow(root.get());
        panel->setFocus(Qt::MouseFocusReason);
        keyThroughWindow(root.get(), Qt::Key_Escape);
        EXPECT_EQ(root->workspace()->navigation().selectedTransaction, std::nullopt);
        EXPECT_FALSE(panel) << "Escape no longer closes the record";
    }
    root.reset();
}

} // namespace
