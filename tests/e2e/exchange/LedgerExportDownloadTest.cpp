// The ledger's download entry for an export is used while the preview shows the file, as a member
// reaches it: with clicks and keys through the windows, which a modal window would block. The
// preview stands beside the page without blocking it, so the page can change or go while the
// preview, its chooser or its question is up: each goes unanswered, and the file with them.
#include "LedgerExportPreviewFixture.h"

#include "foundation/LedgerV3Copy.h"
#include "shell/WorkspaceSidebar.h"
#include "ui/RealChooser.h"
#include "ui/WindowInput.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace {

using LedgerExportDownloadTest = LedgerExportPreviewFlow;

// Whether anything the export showed is still up: the preview, a chooser or a question.
bool anythingOfTheExportUp()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()
            && (qobject_cast<ReceiptPreviewDialog *>(window) || qobject_cast<QFileDialog *>(window)
                || qobject_cast<QMessageBox *>(window)))
            return true;
    }
    return false;
}

TEST_F(LedgerExportDownloadTest, AMemberSavesTheFileFromTheMenuWhileThePreviewShowsIt)
{
    recordExpense(QStringLiteral("Stamps"));
    auto root = openLedger();
    LedgerListView &list = *root->workspace()->ledgerList();
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(list.exportFile());
    const QString path = *list.exportFile();
    const QByteArray exported = fileContents(path);

    // The preview takes the keys when it opens (on X once the window manager has activated it),
    // stays over the page's window, and blocks it not.
    EXPECT_TRUE(
        waitUntilTrue([&] { return QGuiApplication::focusWindow() == preview->windowHandle(); }));
    EXPECT_EQ(preview->windowHandle()->transientParent(), root->window()->windowHandle());
    // It opens below the page's controls, the filter menu among them, rather than over them.
    QWidget *filters = list.header()->filterMenu();
    const QRect filterButton(filters->mapToGlobal(QPoint(0, 0)), filters->size());
    EXPECT_GT(preview->frameGeometry().top(), filterButton.bottom())
        << "the preview covers the filter menu's button";
    // Whole on the screen, frame and all, also on a laptop's (run on one in tests/CMakeLists.txt).
    const QRect area = preview->screen()->availableGeometry();
    EXPECT_TRUE(waitUntilTrue([&] { return area.contains(preview->frameGeometry()); }))
        << "the preview's frame ends at " << preview->frameGeometry().bottom() << " of "
        << area.bottom();

    // A member clicks the filter menu, then "download", and saves a copy where they say.
    const QString target = folder.filePath(QStringLiteral("copy.csv"));
    ASSERT_TRUE(clickDownload(list, store->locale())) << "the entry is reached by clicks";
    QFileDialog *chooser = waitForChooser(QStringLiteral("ledgerExportSave"));
    ASSERT_TRUE(chooser);
    answerChooser(chooser, target);
    EXPECT_TRUE(waitUntilTrue([&] { return fileContents(target) == exported; }));
    EXPECT_FALSE(store->errorMessage().has_value());

    // The preview still shows the file, which stays on offer.
    ASSERT_TRUE(preview && preview->isVisible());
    EXPECT_EQ(list.exportFile(), path);

    // Another export from the same menu replaces it: the first preview goes with its file, the
    // second shows and takes the keys.
    ASSERT_TRUE(clickExportEntry(
        list, LedgerV3Copy::text(QStringLiteral("exportVisibleRecords"), store->locale())));
    QPushButton *run = nullptr;
    ASSERT_TRUE(waitUntilTrue([&] {
        auto *sheet = root->findChild<QWidget *>(QStringLiteral("ledgerExportSheet"));
        run = sheet && sheet->isVisible() ? sheet->findChild<QPushButton *>("exportRun") : nullptr;
        return run && run->isEnabled();
    }));
    clickThroughWindow(run);
    ASSERT_TRUE(waitUntilTrue([&] {
        return !preview && list.exportPreview()
            && list.exportPreview()->content() != ReceiptPreviewDialog::Content::loading;
    }));
    QPointer<ReceiptPreviewDialog> second = list.exportPreview();
    ASSERT_TRUE(list.exportFile() && list.exportFile() != path);
    const QString secondPath = *list.exportFile();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(secondPath));
    EXPECT_TRUE(
        waitUntilTrue([&] { return QGuiApplication::focusWindow() == second->windowHandle(); }));

    // Escape closes it; the file goes, and the keys go back to the page's window.
    keyThroughWindow(second, Qt::Key_Escape);
    EXPECT_TRUE(waitUntilTrue([&] { return !second; }));
    EXPECT_FALSE(list.exportFile());
    EXPECT_FALSE(QFileInfo::exists(secondPath));
    EXPECT_TRUE(waitUntilTrue(
        [&] { return QGuiApplication::focusWindow() == root->window()->windowHandle(); }));
    EXPECT_EQ(fileContents(target), exported) << "the copy is the member's";
}

// The preview stands beside the page without blocking it; a chooser or question for its file
// belongs to the preview while it is up, so that the window system keeps them above it: a click on
// the preview raises it over the page's windows, not over what is up for its file.
TEST_F(LedgerExportDownloadTest, WhatIsUpForTheFileStaysAboveThePreview)
{
    recordExpense(QStringLiteral("Stamps"));
    auto root = openLedger();
    LedgerListView &list = *root->workspace()->ledgerList();
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
    ASSERT_TRUE(preview);
    const QString target = writeFile(QStringLiteral("there.csv"), "kept");
    const auto standsOverThePreview = [&](QWidget *window) {
        return window && window->windowHandle()
            && window->windowHandle()->transientParent() == preview->windowHandle();
    };
    struct Case
    {
        const char *name;
        std::function<void()> open;
        const char *chooser;
    };
    const Case cases[] = {
        { "the page's download", [&] { ASSERT_TRUE(clickDownload(list, store->locale())); },
          "ledgerExportSave" },
        { "the preview's own copy", [&] { clickThroughWindow(preview->saveButton()); },
          "receiptSaveChooser" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QPointer<QFileDialog> chooser = waitForChooser(QString::fromLatin1(c.chooser));
        ASSERT_TRUE(chooser);
        EXPECT_TRUE(standsOverThePreview(chooser));
        answerChooser(chooser, target);
        QPointer<QMessageBox> question = waitForReplaceQuestion();
        ASSERT_TRUE(question);
        EXPECT_TRUE(standsOverThePreview(question));
        answerReplaceQuestion(question, false);
        chooser = waitForChooser(QString::fromLatin1(c.chooser));
        ASSERT_TRUE(chooser) << "back to the chooser";
        EXPECT_TRUE(standsOverThePreview(chooser));
        chooser->reject();
        EXPECT_TRUE(waitUntilTrue([&] { return !chooser || !chooser->isVisible(); }));
    }
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    ASSERT_TRUE(preview && preview->isVisible()) << "the preview stays for its file";
}

TEST_F(LedgerExportDownloadTest, WhatIsUpForTheFileGoesUnansweredWhenThePageChangesOrGoes)
{
    enum class Up { preview, downloadChooser, downloadQuestion, copyChooser, copyQuestion };
    enum class Change { memberRenamed, otherPageClicked, companyChanged, signedOut };
    struct Case
    {
        const char *name;
        Up up;
        Change change;
    };
    const Case cases[] = {
        { "a click on another page", Up::preview, Change::otherPageClicked },
        { "download chooser, member renamed", Up::downloadChooser, Change::memberRenamed },
        { "download chooser, company changed", Up::downloadChooser, Change::companyChanged },
        { "download question, signed out", Up::downloadQuestion, Change::signedOut },
        { "preview's chooser, member renamed", Up::copyChooser, Change::memberRenamed },
        { "preview's chooser, signed out", Up::copyChooser, Change::signedOut },
        { "preview's question, company changed", Up::copyQuestion, Change::companyChanged },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a sample company of its own: some end it for their store.
        if (&c != cases) {
            store = demoStore(QStringLiteral("finance"));
            ASSERT_TRUE(store && store->snapshot());
            for (const Account &each : store->snapshot()->accounts) {
                if (each.name == account.name)
                    account = each;
            }
        }
        recordExpense(QStringLiteral("Courier"));
        auto root = openLedger();
        QPointer<LedgerListView> list = root->workspace()->ledgerList();
        QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
        ASSERT_TRUE(preview && list->exportFile());
        const QString path = *list->exportFile();
        const QString target = writeFile(QStringLiteral("there.csv"), "kept");

        // The member gets as far as the case says, each step a click or a key.
        QPointer<QFileDialog> chooser;
        QPointer<QMessageBox> question;
        switch (c.up) {
        case Up::preview:
            break;
        case Up::downloadChooser:
        case Up::downloadQuestion:
            ASSERT_TRUE(clickDownload(*list, store->locale()));
            chooser = waitForChooser(QStringLiteral("ledgerExportSave"));
            break;
        case Up::copyChooser:
        case Up::copyQuestion:
            clickThroughWindow(preview->saveButton());
            chooser = waitForChooser(QStringLiteral("receiptSaveChooser"));
            break;
        }
        if (c.up != Up::preview) {
            ASSERT_TRUE(chooser);
        }
        if (c.up == Up::downloadChooser || c.up == Up::copyChooser)
            typeIntoChooser(chooser, target);
        if (c.up == Up::downloadQuestion || c.up == Up::copyQuestion) {
            answerChooser(chooser, target);
            question = waitForReplaceQuestion();
            ASSERT_TRUE(question);
        }

        switch (c.change) {
        case Change::memberRenamed: {
            LedgerSnapshot renamed = *store->snapshot();
            renamed.currentMember.name += QStringLiteral(" (finance)");
            LedgerStoreTestAccess::setSnapshot(*store, renamed);
            break;
        }
        case Change::otherPageClicked:
            clickThroughWindow(root->workspace()->sidebar()->button(WorkspacePage::summary));
            break;
        case Change::companyChanged: {
            LedgerSnapshot other = *store->snapshot();
            other.company.id += QStringLiteral("-other");
            LedgerStoreTestAccess::setSnapshot(*store, other);
            break;
        }
        case Change::signedOut:
            EXPECT_EQ(apiErrorOf(settle(store->logout())), std::nullopt);
            break;
        }

        // A change the page stays through closes what it closes at once, before any click or key
        // could still reach it.
        if (c.change == Change::memberRenamed) {
            EXPECT_FALSE(preview && preview->isVisible());
            EXPECT_FALSE(chooser && chooser->isVisible());
        }
        // Nothing was answered: no copy written, no file replaced; the exported file went.
        EXPECT_TRUE(waitUntilTrue([&] { return !preview && !anythingOfTheExportUp(); }));
        EXPECT_TRUE(chooser.isNull() || !chooser->isVisible());
        EXPECT_TRUE(question.isNull() || !question->isVisible());
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(fileContents(target), QByteArray("kept"));
        EXPECT_FALSE(store->errorMessage().has_value());
        if (c.change == Change::memberRenamed) {
            ASSERT_TRUE(list) << "the same page stays";
            EXPECT_FALSE(list->exportFile());
        } else {
            EXPECT_TRUE(waitUntilTrue([&] { return !list; })) << "the page went";
        }
    }
}

} // namespace
