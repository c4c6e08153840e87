// The receipt section of the record detail pane against the local service: who sees the card and
// the share button, the private image and when it goes away, the fresh checks before the image is
// made and before it is saved or copied.
#include "receipts/TransactionReceiptView.h"
#include "receipts/ReceiptImageFile.h"
#include "receipts/ReceiptShareButton.h"
#include "receipts/ReceiptShareSheet.h"
#include "receipts/TransactionReceiptCard.h"
#include "support/StoreTesting.h"
#include "ui/RealChooser.h"

#include "foundation/L.h"
#include "foundation/LedgerTheme.h"
#include "ledger/TransactionDetailView.h"
#include "rules/LedgerRecordAccess.h"
#include "shared/EntryCopy.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <functional>

namespace {

// Drives the real pane against the local service. A test calls startAs, then openPane, then
// prepareImage, and finally share for saving or copying; each step uses what the one before left
// in store, pane and view. The ASSERT macros in these helpers leave the helper, not the calling
// test.
class ReceiptViewTest : public StoreServiceTest
{
public: // the case tables act on the fixture from outside
    // Replaces the store. A pane still open refers to the old one, so tests that call this
    // repeatedly reset the pane first.
    void startAs(const char *profile)
    {
        store = makeStore();
        ASSERT_EQ(settle(store->startDemo(QStringLiteral("en-US"), QString::fromLatin1(profile))),
                  nullptr);
        ASSERT_TRUE(store->snapshot());
        store->setAppLanguage(QStringLiteral("en-US"));
    }

    // The newest expense the member sees and may reverse (as another member could meanwhile).
    LedgerTransaction expense() const
    {
        const LedgerSnapshot &s = *store->snapshot();
        for (const LedgerTransaction &t : s.transactions) {
            if (t.kind == u"expense" && LedgerRecordAccess::canReverse(t, s))
                return t;
        }
        // Records the failure without stopping, so the caller continues with an empty record.
        ADD_FAILURE() << "no expense in the sample company";
        return {};
    }

    void openPane(const LedgerTransaction &t)
    {
        pane = std::make_unique<TransactionDetailView>(*store, t, QStringList{});
        pane->resize(520, 900);
        pane->show();
        // Borrowed from the pane: after pane.reset() this pointer dangles until openPane runs
        // again.
        view = pane->receiptCard();
        ASSERT_NE(view, nullptr);
        // Must come before an image is prepared, so that its folder lands in this test's own
        // directory, where imageFolders looks.
        view->setTemporaryRoot(temporary.path());
    }

    QStringList imageFolders() const
    {
        // Hidden folders are included so that a leftover cannot escape the count. Files are not,
        // so images the tests save directly into this directory do not disturb it.
        return QDir(temporary.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    void pressShare()
    {
        ASSERT_TRUE(view->shareButton()->isVisibleTo(pane.get()));
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        // Waits for the end of the preparation, whether it succeeded or not. Callers have to check
        // isPresented themselves.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isPreparing(); }, 30'000));
    }

    void prepareImage()
    {
        // For tests that need a finished image; a test that expects refusal calls pressShare
        // directly.
        pressShare();
        ASSERT_TRUE(view->isPresented());
        ASSERT_TRUE(view->shareURL());
    }

    // Runs one choice of the sheet's share button to its end.
    void share(const std::function<void(ReceiptShareButton *)> &choose)
    {
        // This button belongs to the sheet, so the sheet must be open when share is called.
        ReceiptShareButton *button = view->sheetShareButton();
        ASSERT_NE(button, nullptr);
        bool done = false;
        // Context object of the connection: when it goes out of scope the connection is cut, so
        // the lambda cannot write to `done` after this function has returned.
        QObject listening;
        QObject::connect(button, &ReceiptShareButton::finished, &listening, [&] { done = true; });
        choose(button);
        // A stale image closes the sheet and its button with it, so waiting for finished alone
        // could run into the timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done || !view->sheet(); }, 30'000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 30'000));
    }

    QString failedText() const
    {
        return EntryCopy::text(QStringLiteral("receiptShareFailed"), QStringLiteral("en-US"));
    }

    // Members are destroyed in reverse order, so the pane goes before the store it was built on.
    // Keep the store declared first.
    std::unique_ptr<LedgerStore> store;
    std::unique_ptr<TransactionDetailView> pane;
    TransactionReceiptView *view = nullptr;
    QTemporaryDir temporary;
};

TEST_F(ReceiptViewTest, ThePaneOpensWithTheCardAndOffersSharingOnlyToExporters)
{
    struct Case
    {
        const char *profile;
        bool shares;
    };
    const Case cases[] = { { "owner", true }, { "finance", true }, { "employee", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile);
        // The pane of the previous profile must go before startAs replaces its store.
        pane.reset();
        startAs(c.profile);
        const LedgerSnapshot &s = *store->snapshot();
        // The employee sees only the records of the float account.
        std::optional<LedgerTransaction> visible;
        for (const LedgerTransaction &t : s.transactions) {
            // The assignment is intended: the loop stops at the first record this profile may see,
            // and visible stays empty if there is none, which the assertion below catches.
            if ((visible = overviewVisibleTransaction(t.id, s)))
                break;
        }
        ASSERT_TRUE(visible);
        openPane(*visible);
        ASSERT_NE(view->card(), nullptr);
        EXPECT_EQ(view->card()->document().recordID, visible->id);
        // The receipt comes first in the pane.
        EXPECT_EQ(pane->cardSlot()->itemAt(0)->widget(), view);
        // Tested relative to the pane, so the answer is about the button's own state and does not
        // depend on the window being on screen.
        EXPECT_EQ(view->shareButton()->isVisibleTo(pane.get()), c.shares);
    }
}

TEST_F(ReceiptViewTest, TheImageIsPrivateWhiteAndGoesWithTheSheet)
{
    startAs("finance");
    openPane(expense());
    // The window is dark; the image is not.
    pane->setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::dark));
    prepareImage();
    // Proves that the card on screen did turn dark; without this the white pixels below would say
    // nothing about the image having a scheme of its own.
    ASSERT_EQ(view->card()->scheme(), LedgerTheme::ColorScheme::dark);

    const QStringList folders = imageFolders();
    ASSERT_EQ(folders.size(), 1);
    const QString folder = folders.first();
    EXPECT_TRUE(folder.startsWith(QLatin1String(ReceiptImageFile::kFolderPrefix)));
    // 36 is the length of a UUID written without braces: 32 hex digits and 4 hyphens. The next
    // check makes sure the rest of the name really parses as one.
    EXPECT_EQ(folder.size(), int(qstrlen(ReceiptImageFile::kFolderPrefix)) + 36);
    EXPECT_FALSE(QUuid::fromString(folder.mid(qstrlen(ReceiptImageFile::kFolderPrefix))).isNull());
    const QString folderPath = QDir(temporary.path()).filePath(folder);
    // Qt also reports flags for the current user, so the results are masked down to owner, group
    // and other before comparing. What remains must be rwx for the owner on the folder and rw on
    // the file, with nothing for anyone else.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    EXPECT_EQ(QFile::permissions(folderPath) & (owner | others), owner);
    // Exactly one entry, hidden ones included: no temporary or second file may lie beside the
    // image.
    EXPECT_EQ(QDir(folderPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{ QStringLiteral("Brinvale.png") });
    EXPECT_EQ(QFile::permissions(*view->shareURL()) & (owner | others),
              QFile::ReadOwner | QFile::WriteOwner);

    const QImage image(*view->shareURL());
    ASSERT_EQ(image.width(), 1024);
    EXPECT_GT(image.height(), 200);
    // The margin around the card is white, above and below.
    for (const QPoint corner : { QPoint(4, 4), QPoint(1019, image.height() - 5) })
        EXPECT_EQ(image.pixelColor(corner), QColor(Qt::white));
    // So is the card's own surface in the light scheme.
    EXPECT_EQ(image.pixelColor(40, image.height() / 2).lightness(),
              LedgerTheme::surface(LedgerTheme::ColorScheme::light).lightness());

    EXPECT_TRUE(view->sheet()->isVisible());
    // Closing must clear three things together: the presented state, the prepared image and the
    // folder on disk.
    QTest::mouseClick(view->sheet()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(view->isPresented());
    EXPECT_FALSE(view->prepared());
    EXPECT_TRUE(imageFolders().isEmpty());

    // A second preparation makes a folder of its own.
    prepareImage();
    ASSERT_EQ(imageFolders().size(), 1);
    // The record is the same, so the folder name cannot be derived from it; a path kept from the
    // first sheet does not lead to the second image.
    EXPECT_NE(imageFolders().first(), folder);
}

TEST_F(ReceiptViewTest, TheImageIsRemovedWheneverItMayBeStale)
{
    // The actions receive the fixture as an argument because the table's lambdas capture nothing;
    // for this its members are public.
    struct Case
    {
        const char *name;
        std::function<void(ReceiptViewTest &)> act;
    };
    const Case cases[] = {
        { "sheet dismissed",
          [](ReceiptViewTest &t) {
              t.view->sheet()->reject();
          } },
        { "interface language changed",
          [](ReceiptViewTest &t) {
              t.store->setAppLanguage(QStringLiteral("id-ID"));
          } },
        { "service address changed",
          [](ReceiptViewTest &t) {
              LedgerStoreTestAccess::setSnapshot(*t.store, std::nullopt);
              t.store->setServerURL(QStringLiteral("http://127.0.0.1:9"));
          } },
        { "pane closed",
          [](ReceiptViewTest &t) {
              t.pane.reset();
          } },
        { "page left",
          [](ReceiptViewTest &t) {
              t.pane->hide();
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pane.reset();
        startAs("finance");
        openPane(expense());
        prepareImage();
        ASSERT_EQ(imageFolders().size(), 1);
        c.act(*this);
        // Checked right after the action without running the event loop, so removal has to happen
        // within the action itself and not in a later event.
        EXPECT_TRUE(imageFolders().isEmpty());
        // In the "pane closed" row view is dangling, so it may be touched only while the pane
        // exists.
        if (pane) {
            EXPECT_FALSE(view->isPresented());
            EXPECT_EQ(view->sheet(), nullptr);
        }
        // Dropping a stale image is ordinary housekeeping and must not be shown to the member as
        // an error.
        EXPECT_FALSE(store->errorMessage().has_value());
    }
}

TEST_F(ReceiptViewTest, ARecordChangedOnTheServiceBeforeTheRefreshMakesNoImage)
{
    startAs("finance");
    const LedgerTransaction t = expense();
    openPane(t);
    // Another member reverses the record; this client has not heard of it yet.
    const RawReply reversed = call(
        "POST", QStringLiteral("v1/transactions/%1/reverse").arg(t.id),
        QJsonObject{ { "reason", "wrong amount" },
                     { "idempotencyKey", QUuid::createUuid().toString(QUuid::WithoutBraces) },
                     { "date", QDate::currentDate().toString(Qt::ISODate) } },
        *LedgerStoreTestAccess::token(*store));
    // The request went straight to the service with the store's token, past the store itself. Its
    // snapshot therefore still holds the record as not reversed when share is pressed.
    ASSERT_EQ(reversed.status, 200) << reversed.body.toStdString();
    pressShare();
    EXPECT_FALSE(view->isPresented());
    // The press first fetches the current state, finds that the record no longer matches what the
    // card showed, and ends with a message instead of a sheet.
    EXPECT_EQ(store->errorMessage(), failedText());
    EXPECT_TRUE(imageFolders().isEmpty());
    // The card now shows the reversal.
    EXPECT_EQ(view->card()->document().status,
              L{ QStringLiteral("en-US") }(QStringLiteral("reversed")));
}

TEST_F(ReceiptViewTest, ClosingThePaneWhileTheServiceAnswersLeavesNothing)
{
    startAs("finance");
    openPane(expense());
    QTest::mouseClick(view->shareButton(), Qt::LeftButton);
    // No event has been processed since the click, so the preparing state, and with it the
    // disabled button, must be set during the click itself.
    ASSERT_TRUE(view->isPreparing());
    // A second press while preparing starts nothing.
    EXPECT_FALSE(view->shareButton()->isEnabled());
    pane.reset();
    // The view is gone, so the wait is on the store, which outlives it and still has the request
    // to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 30'000));
    // Lets events still queued after the answer run, so that a late step creating a folder would
    // be caught by the checks below.
    QTest::qWait(0);
    EXPECT_TRUE(imageFolders().isEmpty());
    EXPECT_FALSE(store->errorMessage().has_value());
}

TEST_F(ReceiptViewTest, SavingAndCopyingHandOverTheCheckedImage)
{
    startAs("finance");
    openPane(expense());
    prepareImage();
    // Read before sharing, so the saved file is compared with the image as it was prepared.
    const QByteArray png = fileContents(*view->shareURL());
    const QString target = QDir(temporary.path()).filePath(QStringLiteral("mine.png"));
    int asked = 0;
    share([&](ReceiptShareButton *button) {
        // Replaces the file dialog by a function that answers at once. The counter proves that the
        // member is asked exactly once for a single save.
        button->setChooseTarget([&](QWidget *, const QString &suggested, const auto &chosen) {
            ++asked;
            EXPECT_EQ(suggested, QStringLiteral("Brinvale-receipt.png"));
            chosen(target);
        });
        button->saveImage();
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fileContents(target), png);
    // Sharing leaves the sheet and its image as they were.
    EXPECT_TRUE(view->isPresented());
    EXPECT_TRUE(QFile::exists(*view->shareURL()));

    // Emptied first, so that the width check below cannot be met by an image left there earlier.
    QApplication::clipboard()->clear();
    share([](ReceiptShareButton *button) { button->copyImage(); });
    EXPECT_EQ(QApplication::clipboard()->image().width(), 1024);
    EXPECT_FALSE(store->errorMessage().has_value());

    // A place that cannot be written is said so, and the receipt stays ready for another try.
    const QString nowhere = QDir(temporary.path()).filePath(QStringLiteral("missing/mine.png"));
    share([&](ReceiptShareButton *button) {
        button->setChooseTarget(
            [&](QWidget *, const QString &, const auto &chosen) { chosen(nowhere); });
        button->saveImage();
    });
    EXPECT_FALSE(QFile::exists(nowhere));
    // A failed write has its own message and keeps the sheet open, since the image is still good.
    // A stale image, by contrast, closes the sheet.
    EXPECT_EQ(store->errorMessage(), L{ QStringLiteral("en-US") }(QStringLiteral("saveFailed")));
    EXPECT_TRUE(view->isPresented());
}

// "Save image as…" over a file that is there, through the system's chooser and its question; and
// under every name a member may type, with its extension.
TEST_F(ReceiptViewTest, SavingTheImageOverAFileThereReplacesItOnceTheMemberSaysSo)
{
    startAs("finance");
    openPane(expense());
    prepareImage();
    const QByteArray png = fileContents(*view->shareURL());
    ASSERT_FALSE(png.isEmpty());
    const QString target = QDir(temporary.path()).filePath(QStringLiteral("mine.png"));
    // The recognisable content shows later whether the file was left alone or overwritten.
    ASSERT_TRUE(placeFile(target, "kept"));
    // No setChooseTarget here: the choice goes through the menu action to the real chooser, which
    // this test needs for the question about replacing.
    share([&](ReceiptShareButton *button) {
        auto *save = button->choices()->findChild<QAction *>(QStringLiteral("saveReceiptImage"));
        ASSERT_TRUE(save);
        save->trigger();
        // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the image.
        ASSERT_TRUE(saveOverExisting(QStringLiteral("receiptImageChooser"), target, false,
                                     Typed::withoutExtension));
        // Checked while the chooser is still open: after the refusal the old bytes must be intact,
        // and the next line answers the same chooser again.
        EXPECT_EQ(fileContents(target), QByteArray("kept"));
        ASSERT_TRUE(saveOverExisting(QStringLiteral("receiptImageChooser"), target, true));
    });
    EXPECT_EQ(fileContents(target), png);
    EXPECT_FALSE(store->errorMessage().has_value());
    EXPECT_TRUE(view->isPresented());

    // Handed to the shared helpers, which supply the answer to the chooser. Going through share
    // makes each round wait until the button has finished and the store is idle before the next
    // one opens a chooser.
    const auto save = [&](const std::function<void()> &answer) {
        share([&](ReceiptShareButton *button) {
            button->choices()->findChild<QAction *>(QStringLiteral("saveReceiptImage"))->trigger();
            answer();
        });
    };
    saveUnderEveryTypedName(QStringLiteral("receiptImageChooser"), QStringLiteral("png"), png,
                            save);
    // Has to stand before the last call, which is about a save that fails.
    EXPECT_FALSE(store->errorMessage().has_value());
    saveThatCannotBeWritten(QStringLiteral("receiptImageChooser"), QStringLiteral("png"), save);
}

TEST_F(ReceiptViewTest, AGoneOrStaleImageIsNeverHandedOver)
{
    // An empty function means nothing happens at that point. The rows that set before are to fail
    // before the chooser opens; the row that sets whileChoosing is to fail after it.
    struct Case
    {
        const char *name;
        // Before the choice runs, and inside the file chooser.
        std::function<void(ReceiptViewTest &)> before;
        std::function<void(ReceiptViewTest &)> whileChoosing;
        bool failureShown;
    };
    const Case cases[] = {
        { "file deleted from disk",
          [](ReceiptViewTest &t) { QFile::remove(*t.view->shareURL()); },
          {},
          true },
        { "record reversed on the service",
          [](ReceiptViewTest &t) {
              // Sent directly to the service, so the sheet still holds an image of the record as
              // it was before the reversal.
              const RawReply r = call(
                  "POST",
                  QStringLiteral("v1/transactions/%1/reverse").arg(t.view->prepared()->recordID),
                  QJsonObject{
                      { "reason", "twice" },
                      { "idempotencyKey", QUuid::createUuid().toString(QUuid::WithoutBraces) },
                      { "date", QDate::currentDate().toString(Qt::ISODate) } },
                  *LedgerStoreTestAccess::token(*t.store));
              ASSERT_EQ(r.status, 200);
          },
          {},
          true },
        // Stale while the user picks a place: checked again after the chooser closes.
        { "language changed in the chooser",
          {},
          [](ReceiptViewTest &t) { t.store->setAppLanguage(QStringLiteral("vi-VN")); },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pane is destroyed before the store it refers to, and both before startAs builds new
        // ones.
        pane.reset();
        store.reset();
        startAs("finance");
        openPane(expense());
        prepareImage();
        if (c.before)
            c.before(*this);
        const QString target = QDir(temporary.path()).filePath(QStringLiteral("out.png"));
        bool asked = false;
        share([&](ReceiptShareButton *button) {
            button->setChooseTarget([&](QWidget *, const QString &, const auto &chosen) {
                // The change happens first and the target is handed over after it, so the button
                // receives a valid place for an image that has meanwhile become stale and must not
                // write it.
                asked = true;
                if (c.whileChoosing)
                    c.whileChoosing(*this);
                chosen(target);
            });
            button->saveImage();
        });
        // One flag covers both outcomes: a deleted file or reversed record shows the failure and
        // does not reach the chooser, while the language change reaches it and ends silently.
        EXPECT_EQ(asked, !c.failureShown);
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(view->isPresented());
        // Whatever the cause, a refused image is also removed, so a retry has to prepare a new
        // one.
        EXPECT_TRUE(imageFolders().isEmpty());
        EXPECT_EQ(store->errorMessage(),
                  c.failureShown ? std::optional<QString>(failedText()) : std::nullopt);
    }
}

} // namespace
