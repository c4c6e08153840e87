// The dividend sheets on the offscreen platform: what closes them, what they leave behind and
// what the participant list offers.
#include "DividendFormFixture.h"

#include "dividends/DividendActionForm.h"
#include "dividends/DividendSettingsView.h"
#include "model/CommandTextLimits.h"
#include "shared/DividendSharedViews.h"
#include "support/FormEditing.h"
#include "ui/CommandOutcome.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace DividendFormFixtureData;

TEST_F(DividendFormTest, ActionSheetRefusesEscapeWhileAnythingWouldBeLost)
{
    // Declared before the sheets so that it is destroyed after them. They are stack objects
    // parented to it, and a window destroyed first would try to delete them itself.
    SheetWindow window;
    DividendActionForm pay(*m_store, dividendRoute(DividendAction::kPay, "p1"), false, false,
                           &window);
    pay.open();
    ASSERT_TRUE(pay.isVisible());
    EXPECT_EQ(pay.size(), QSize(520, 520));
    EXPECT_EQ(pay.footer()->saveButton()->text(), QStringLiteral("Save"));
    // Typing into the amount makes the sheet hold work: Escape no longer closes it.
    auto *amount = pay.findChild<QLineEdit *>(QStringLiteral("dividendAmount"));
    ASSERT_TRUE(amount);
    // Key events go through the line edit itself, so the next check proves that typing reaches the
    // model and not only the screen.
    QTest::keyClicks(amount, QStringLiteral("12"));
    EXPECT_EQ(pay.model().state().amount, QStringLiteral("12"));
    QTest::keyClick(&pay, Qt::Key_Escape);
    EXPECT_TRUE(pay.isVisible());
    // Cleared again, an untouched payment closes at once, Escape included.
    pay.model().state().amount.clear();
    // Clearing the state directly bypassed the field, so the sheet has to be told before Escape is
    // tried again.
    pay.model().changed();
    QTest::keyClick(&pay, Qt::Key_Escape);
    EXPECT_FALSE(pay.isVisible());

    // An allocation always counts as changed; its save button reads "Confirm allocation".
    DividendActionForm allocate(*m_store, dividendRoute(DividendAction::kAllocate), false, false,
                                &window);
    allocate.open();
    EXPECT_EQ(allocate.size(), QSize(600, 580));
    EXPECT_EQ(allocate.footer()->saveButton()->text(), QStringLiteral("Confirm allocation"));
    QTest::keyClick(&allocate, Qt::Key_Escape);
    EXPECT_TRUE(allocate.isVisible());
    // The ratio total and warning follow typing.
    auto *ratio = allocate.findChild<QLineEdit *>(QStringLiteral("dividendRatio-p2"));
    auto *sum = allocate.findChild<QLabel *>(QStringLiteral("dividendRatioSum"));
    auto *warning = allocate.findChild<QLabel *>(QStringLiteral("dividendRatioWarning"));
    ASSERT_TRUE(ratio && sum && warning);
    EXPECT_EQ(sum->text(), QStringLiteral("100.00%"));
    EXPECT_TRUE(warning->isHidden());
    // Selecting the old text makes the typed ratio replace it instead of adding to it. The other
    // share is 60.00, so 60.00 + 40.00 gives 100.00% before and 60.00 + 33.33 gives 93.33% after,
    // which brings up the warning.
    ratio->selectAll();
    QTest::keyClicks(ratio, QStringLiteral("33.33"));
    EXPECT_EQ(sum->text(), QStringLiteral("93.33%"));
    EXPECT_FALSE(warning->isHidden());
}

TEST_F(DividendFormTest, TabWalksTheSheetTopToBottomAndCtrlReturnSavesFromTheNote)
{
    SheetWindow window;
    // A payment: account, amount, note, receipt button, then the footer.
    DividendActionForm pay(*m_store, dividendRoute(DividendAction::kPay, "p1"), false, false,
                           &window);
    pay.open();
    // QApplication::focusWidget only reports a widget in the active window, so without this the
    // stops could not be read.
    QApplication::setActiveWindow(&pay);
    auto *account = pay.findChild<QComboBox *>(QStringLiteral("dividendAccountBox"));
    auto *amount = pay.findChild<QLineEdit *>(QStringLiteral("dividendAmount"));
    auto *note = pay.findChild<QPlainTextEdit *>(QStringLiteral("dividendNote"));
    auto *receipts = pay.findChild<QPushButton *>(QStringLiteral("dividendReceiptButton"));
    ASSERT_TRUE(account && amount && note && receipts);
    // Cancel stands for the footer: reaching it straight from the receipt button shows that no
    // other widget takes focus in between.
    const QList<QWidget *> order{ account, amount, note, receipts, pay.footer()->cancelButton() };
    order.first()->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order.at(i)) << "stop " << i;
    }

    // Ctrl+Return in the note runs the save: an amount of zero is refused with its reason.
    account->setCurrentIndex(account->count() - 1);
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("0"));
    ASSERT_TRUE(pay.footer()->saveButton()->isEnabled());
    EXPECT_FALSE(pay.model().state().errorMessage);
    note->setFocus();
    QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(pay.model().state().errorMessage);
    // The shortcut must not also put a line break into the note.
    EXPECT_TRUE(note->toPlainText().isEmpty());
    pay.model().state().errorMessage.reset();
    pay.model().changed();
    pay.dismiss();

    // A new allocation: the creation tabs lead into the period field, not to the footer.
    DividendActionForm create(*m_store, dividendRoute(DividendAction::kAllocate), false, true,
                              &window);
    create.open();
    QApplication::setActiveWindow(&create);
    auto *advanceTab = create.findChild<QWidget *>(QStringLiteral("dividendTab-advance"));
    auto *period = create.findChild<QLineEdit *>(QStringLiteral("dividendPeriod"));
    ASSERT_TRUE(advanceTab && period);
    advanceTab->setFocus();
    QTest::keyClick(advanceTab, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), period);
}

TEST_F(DividendFormTest, ANoteGrowsItsFieldToFourLinesThenScrollsItsTextInAFieldHeldAtThatHeight)
{
    // Lets every layout follow a field's new height, and the fields of a body built anew replace
    // the ones before them.
    const auto settle = [] {
        // One new height can make a parent lay itself out again, which can post more events, so a
        // single pass might measure a field halfway.
        for (int round = 0; round < 4; ++round) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // processEvents alone can leave deleteLater requests waiting when the test runs
            // outside an event loop, and an old field would then still be found by its name.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    struct Case
    {
        const char *action;
        const char *movement;
        const char *field;
    };
    // The payment needs no movement, so its entry is empty. The reversal names one and is typed
    // into the reason field instead of the note.
    const Case cases[] = { { "pay", "", "dividendNote" }, { "reverse", "v1", "dividendReason" } };
    // A note at the longest the books keep, in words that wrap.
    QString note;
    // The phrase is 18 characters long, so the loop can pass the limit by up to 17, and the text
    // is then cut back to the limit exactly.
    while (note.size() < CommandTextLimits::kNote)
        note += QStringLiteral("Transfer BCA 0412 ");
    note.truncate(CommandTextLimits::kNote);
    SheetWindow window;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        DividendActionRoute route = dividendRoute(QLatin1String(c.action), "p1");
        route.movementID = QLatin1String(c.movement);
        DividendActionForm sheet(*m_store, route, false, false, &window);
        sheet.open();
        settle();
        auto *field = sheet.findChild<QPlainTextEdit *>(QLatin1String(c.field));
        ASSERT_TRUE(field);
        QScrollArea *scroll = nullptr;
        // Climbs from the field to the nearest enclosing scroll area. The loop ends as soon as the
        // cast succeeds, or at the top with null, which the assertion catches.
        for (QWidget *up = field->parentWidget(); up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea *>(up);
        ASSERT_TRUE(scroll);
        const int empty = field->height();

        // Every line wrapped at the field's width counts: four short lines and a note of the
        // longest the books keep both hold the field at four lines, where the note scrolls.
        field->setPlainText(QStringLiteral("BCA\n0412\nTransfer\nMarch"));
        settle();
        const int four = field->height();
        EXPECT_GT(four, empty);
        // A zero maximum means all four lines fit without scrolling, so this height is the cap
        // that the long note must keep.
        EXPECT_EQ(field->verticalScrollBar()->maximum(), 0);
        field->setPlainText(note);
        settle();
        EXPECT_EQ(field->height(), four);
        EXPECT_GT(field->verticalScrollBar()->maximum(), 0) << "the note is not reachable";
        // Held at one height, the field is a window on its text, not a place grown past its room.
        EXPECT_EQ(field->minimumHeight(), field->maximumHeight());

        // Emptied, it is its two lines again, and the sheet has room for it all.
        field->clear();
        settle();
        EXPECT_EQ(field->height(), empty);
        // This is the scroll area around the field, not the field's own bar: it must have nothing
        // to scroll once the field has shrunk.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        sheet.dismiss();
    }
}

TEST_F(DividendFormTest, ForcedCloseWithAHeldCommandLeavesTheUncertainNotice)
{
    const QString notice = kUncertainCloseNotice;
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        // False only for the last case: that sheet closes like the others, yet must leave no
        // message, because no command was in doubt.
        bool held;
    } cases[] = {
        { "company switch", switchCompany, true },
        { "member switch", switchMember, true },
        { "dividend view lost",
          [](LedgerSnapshot &s) {
              s.currentMember.permissions = QList<QString>{ QStringLiteral("viewCompany") };
          },
          true },
        { "nothing held", [](LedgerSnapshot &s) { s.company.id = QStringLiteral("c3"); }, false },
    };
    SheetWindow window;
    for (const Case &c : cases) {
        setSnapshot(dividendSnapshot());
        m_store->setErrorMessage(std::nullopt);
        DividendActionForm sheet(*m_store, dividendRoute(DividendAction::kAdvance, "p1"), false,
                                 false, &window);
        sheet.open();
        if (c.held) {
            DividendCommand held{ "advance", 7, "2026-03-10", "K" };
            held.currency = QStringLiteral("USD");
            sheet.model().state().pending = held;
        }
        changeSnapshot(c.change);
        EXPECT_FALSE(sheet.isVisible()) << c.name;
        EXPECT_FALSE(sheet.model().state().pending) << c.name;
        // Without a held command the expected value is an empty optional, so even an empty message
        // text would fail.
        EXPECT_EQ(m_store->errorMessage(), c.held ? std::optional<QString>(notice) : std::nullopt)
            << c.name;
    }
}

// Looks at the participant list from three sides, each time with a new view: a member who manages
// the company, one who lost that permission, and a snapshot without dividends.
TEST_F(DividendFormTest, ParticipantListOffersEditingToManagersOnly)
{
    SheetWindow window;
    {
        DividendSettingsView list(*m_store, &window);
        list.open();
        EXPECT_EQ(list.size(), QSize(560, 520));
        EXPECT_TRUE(list.findChild<QPushButton *>(QStringLiteral("dividendAddPerson")));
        // Archived participants stay listed; ratios always show two decimals.
        auto *chi = list.findChild<QLabel *>(QStringLiteral("dividendRatio-p3"));
        ASSERT_TRUE(chi);
        EXPECT_EQ(chi->text(), QStringLiteral("0.00%"));
        EXPECT_EQ(list.findChild<QLabel *>(QStringLiteral("dividendRatio-p1"))->text(),
                  QStringLiteral("60.00%"));
        // Two taps open two editors with distinct identities; a company switch closes both.
        list.openEditor(QStringLiteral("p1"));
        // Copied before the editor goes, because dismissing it also clears editing().
        const QUuid first = list.editing()->id;
        list.editor()->dismiss();
        EXPECT_FALSE(list.editing());
        list.openEditor(QStringLiteral("p1"));
        EXPECT_NE(list.editing()->id, first);
        // Closing may delete the editor, so it is watched through a guarded pointer. The check at
        // the end accepts both a deleted and a hidden editor.
        QPointer<DividendParticipantEditor> editor = list.editor();
        ASSERT_TRUE(editor && editor->isVisible());
        changeSnapshot([](LedgerSnapshot &s) { s.company.id = QStringLiteral("c2"); });
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(!editor || !editor->isVisible());
    }
    setSnapshot(dividendSnapshot());
    // Only this permission is taken away, so the missing buttons can be put down to it while the
    // ratios stay readable.
    changeSnapshot(
        [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("manageCompany"); });
    // Not opened here: the widgets are created with the view, so they can be looked up without
    // showing it.
    DividendSettingsView reader(*m_store, &window);
    EXPECT_FALSE(reader.findChild<QPushButton *>(QStringLiteral("dividendAddPerson")));
    EXPECT_FALSE(reader.findChild<QWidget *>(QStringLiteral("dividendEdit-p1")));
    EXPECT_TRUE(reader.findChild<QLabel *>(QStringLiteral("dividendRatio-p1")));
    // Without a dividend book the page shows only its restriction.
    changeSnapshot([](LedgerSnapshot &s) { s.dividends.reset(); });
    // Built anew on the changed snapshot, still without the manage permission. The ratio label
    // found just above must now be absent.
    DividendSettingsView bare(*m_store, &window);
    EXPECT_FALSE(bare.findChild<QLabel *>(QStringLiteral("dividendRatio-p1")));
}

namespace {

// Fills in both a movement and a batch, so one helper serves the reversal and the batch
// cancellation.
DividendActionRoute correctionRoute(const QString &action)
{
    DividendActionRoute route = dividendRoute(action, "p1");
    route.movementID = QStringLiteral("v1");
    route.batchID = QStringLiteral("b1");
    return route;
}

} // namespace

// Locks each kind of sheet once by a busy store and once by a held command, and expects no editor
// that accepts typing in either state.
TEST_F(DividendFormTest, NothingCanBeTypedWhileSavingOrHoldingACommand)
{
    SheetWindow window;
    const DividendActionRoute routes[] = {
        dividendRoute(DividendAction::kAllocate),
        dividendRoute(DividendAction::kAdvance, "p1"),
        dividendRoute(DividendAction::kPay, "p1"),
        dividendRoute(DividendAction::kApply, "p1"),
        dividendRoute(DividendAction::kReturn, "p1"),
        correctionRoute(DividendAction::kReverse),
        correctionRoute(DividendAction::kCancelBatch),
    };
    for (const DividendActionRoute &route : routes) {
        SCOPED_TRACE(route.action.toStdString());
        setSnapshot(dividendSnapshot());
        const QPointer<DividendActionForm> sheet
            = openedSheet<DividendActionForm>(window, *m_store, route, false, false);
        // A reference into the live model, so edits made here are what the sheet reads once
        // changed() is called. It must not be used after the sheet is gone.
        DividendFormState &state = sheet->model().state();
        state.amount = QStringLiteral("12");
        // Filled in beforehand so that the later checks can tell whether locking the fields also
        // wiped what was typed.
        state.note = QStringLiteral("a reason");
        sheet->model().changed();

        LedgerStoreTestAccess::setBusy(*m_store, true);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(sheet), QStringList()) << "saving";
        // Released before the command is held, so the second check depends on the held command
        // alone.
        LedgerStoreTestAccess::setBusy(*m_store, false);

        // Held after an unconfirmed answer: the retry sends this command, so the screen keeps
        // showing it, reason included.
        state.pending
            = DividendCommand{ route.action, 7, QStringLiteral("2026-03-10"), QStringLiteral("K") };
        sheet->model().changed();
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(sheet), QStringList()) << "held";
        EXPECT_EQ(state.note, QStringLiteral("a reason"));
        // A sheet may have no reason field, so the check on its text runs only where one is found.
        if (auto *reason = sheet->findChild<QPlainTextEdit *>(QStringLiteral("dividendReason"))) {
            EXPECT_EQ(reason->toPlainText(), QStringLiteral("a reason"));
        }
        state.pending.reset();
        sheet->dismiss();
    }

    // The participant editor, new and existing.
    for (const std::optional<QString> &participant :
         { std::optional<QString>(), std::optional<QString>(QStringLiteral("p1")) }) {
        setSnapshot(dividendSnapshot());
        const QPointer<DividendParticipantEditor> editor
            = openedSheet<DividendParticipantEditor>(window, *m_store, participant);
        LedgerStoreTestAccess::setBusy(*m_store, true);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(editor), QStringList()) << "saving";
        LedgerStoreTestAccess::setBusy(*m_store, false);
        editor->model().state().pending
            = DividendCommand{ "setParticipant", 7, QStringLiteral("2026-03-10"),
                               QStringLiteral("K") };
        editor->model().changed();
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(editor), QStringList()) << "held";
        editor->model().state().pending.reset();
        editor->dismiss();
    }
}

// Each block follows the order beginReload, snapshot change, finishReload, so the book changes
// while the sheet waits. The fields are then compared with the model's state, not with fixed
// texts, because the two must agree whatever the reload picked.
TEST_F(DividendFormTest, AfterAReloadTheFieldsShowWhatSaveWillSend)
{
    SheetWindow window;

    // An allocation: another member adds a participant meanwhile; the reload gives the newcomer
    // a row, and every ratio and check shows the model's.
    {
        const QPointer<DividendActionForm> sheet = openedSheet<DividendActionForm>(
            window, *m_store, dividendRoute(DividendAction::kAllocate), false, false);
        ASSERT_TRUE(sheet->findChild<QLineEdit *>(QStringLiteral("dividendRatio-p2")));
        // The newcomer must be missing at first, or finding its row later would prove nothing.
        EXPECT_FALSE(sheet->findChild<QLineEdit *>(QStringLiteral("dividendRatio-p4")));
        ASSERT_TRUE(sheet->model().beginReload());
        changeSnapshot([](LedgerSnapshot &s) {
            s.dividends->revision = 8;
            s.dividends->participants.append({ "p4", "Dewi", std::nullopt, 2000, false });
            // The new ratios still add up: 5000 + 3000 + 2000 basis points make 10000, which is
            // 100%.
            s.dividends->participants[0].ratioBps = 5000;
            s.dividends->participants[1].ratioBps = 3000;
        });
        sheet->model().finishReload(nullptr);
        QApplication::processEvents();
        const DividendFormState &state = sheet->model().state();
        for (const char *id : { "p1", "p2", "p4" }) {
            const QString key = QLatin1String(id);
            auto *field = sheet->findChild<QLineEdit *>(QStringLiteral("dividendRatio-") + key);
            auto *check = sheet->findChild<QCheckBox *>(QStringLiteral("dividendCheck-") + key);
            ASSERT_TRUE(field && check) << id;
            EXPECT_EQ(field->text(), state.ratios.value(key)) << id;
            EXPECT_EQ(check->isChecked(), state.selectedPeople.contains(key)) << id;
        }
        sheet->dismiss();
    }

    // A payment: the chosen account is withdrawn meanwhile; the reload picks another, and the
    // picker shows that one.
    {
        setSnapshot(dividendSnapshot());
        const QPointer<DividendActionForm> sheet = openedSheet<DividendActionForm>(
            window, *m_store, dividendRoute(DividendAction::kPay, "p1"), false, false);
        sheet->model().state().accountID = QStringLiteral("a2");
        sheet->model().changed();
        ASSERT_TRUE(sheet->model().beginReload());
        // Index 1 has to be the place of "a2" in the fixture's accounts, otherwise the chosen
        // account would survive and the reload would have no reason to pick another.
        changeSnapshot([](LedgerSnapshot &s) { s.accounts.removeAt(1); });
        sheet->model().finishReload(nullptr);
        QApplication::processEvents();
        auto *accounts = sheet->findChild<QComboBox *>(QStringLiteral("dividendAccountBox"));
        ASSERT_TRUE(accounts);
        EXPECT_NE(sheet->model().state().accountID, QStringLiteral("a2"));
        EXPECT_EQ(accounts->currentData().toString(), sheet->model().state().accountID);
        sheet->dismiss();
    }

    // The participant editor takes the name and ratio from the book again.
    {
        setSnapshot(dividendSnapshot());
        const QPointer<DividendParticipantEditor> editor = openedSheet<DividendParticipantEditor>(
            window, *m_store, std::optional<QString>(QStringLiteral("p1")));
        // The typed text puts the field out of step with the book, so the later match shows that
        // the reload replaced it.
        QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("dividendEditorName")),
                         QStringLiteral(" Maria"));
        ASSERT_TRUE(editor->model().beginReload());
        changeSnapshot([](LedgerSnapshot &s) {
            s.dividends->participants[0].name = QStringLiteral("Ana Lima");
            s.dividends->participants[0].ratioBps = 5500;
        });
        editor->model().finishReload(nullptr);
        QApplication::processEvents();
        const DividendEditorState &state = editor->model().state();
        EXPECT_EQ(state.name, QStringLiteral("Ana Lima"));
        EXPECT_EQ(editorText(editor, QStringLiteral("dividendEditorName")), state.name);
        EXPECT_EQ(editorText(editor, QStringLiteral("dividendEditorRatio")), state.ratio);
        editor->dismiss();
    }
}

// Changes the company while the question is up and expects both to go: the sheet deleted and no
// message box left on screen.
TEST_F(DividendFormTest, TheDiscardQuestionGoesWithTheSheetWhenTheCompanyChanges)
{
    SheetWindow window;
    for (const bool editor : { false, true }) {
        SCOPED_TRACE(editor ? "participant editor" : "allocation");
        setSnapshot(dividendSnapshot());
        // Declared as the common base so that one variable fits both sheets, and guarded so that
        // it turns null when the sheet is deleted.
        QPointer<LedgerSheet> sheet;
        if (editor) {
            sheet = openedSheet<DividendParticipantEditor>(window, *m_store,
                                                           std::optional<QString>());
        } else {
            sheet = openedSheet<DividendActionForm>(
                window, *m_store, dividendRoute(DividendAction::kAllocate), false, false);
        }
        // Queued before the question is asked, because askToClose may run its own event loop and
        // not return until the question is gone. A zero timer fires as soon as events are handled.
        QTimer::singleShot(0, &window, [this] {
            changeSnapshot([](LedgerSnapshot &s) { s.company.id = QStringLiteral("c2"); });
        });
        sheet->askToClose();
        // Waits for the sheet to be destroyed, not just hidden, and gives up after five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
        EXPECT_FALSE(messageBoxShown());
    }
}
