// The capital sheet on the offscreen platform: what closes it and what it leaves behind.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "foundation/LedgerPageScroll.h"
#include "shared/DividendSharedViews.h"
#include "support/FormEditing.h"
#include "support/TestFonts.h"
#include "ui/CommandOutcome.h"
#include "ui/ScrolledIntoView.h"
#include "ui/SheetWindow.h"

#include <QAccessible>
#include <QApplication>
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

using namespace CapitalFormFixtureData;

TEST_F(CapitalFormTest, SheetIgnoresEscapeAndTheCloseButton)
{
    SheetWindow window;
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.size(), QSize(520, 460));
    // Escape arrives as a key press and close() sends a close event. These are two separate
    // routes, so both are tried before the sheet is checked to be still open.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.close();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.model().state().participantID, QStringLiteral("p1"));
    EXPECT_EQ(sheet.footer()->saveButton()->text(), QStringLiteral("Save"));
    // The gate does not read the amount; saving does, and says what is wrong without sending.
    ASSERT_TRUE(sheet.footer()->saveButton()->isEnabled());
    auto *amount = sheet.findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
    ASSERT_TRUE(amount);
    // Zero is the edge value, since the amount must be greater than zero. It reaches the state as
    // typed and is judged only on saving.
    QTest::keyClicks(amount, QStringLiteral("0"));
    EXPECT_EQ(sheet.model().state().amount, QStringLiteral("0"));
    QTest::mouseClick(sheet.footer()->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.model().state().saving);
    EXPECT_EQ(sheet.model().state().errorMessage,
              QStringLiteral("Enter an actual contribution amount greater than zero."));
}

TEST_F(CapitalFormTest, ARefusedSaveFromTheFootOfTheSheetBringsItsMessageIntoView)
{
    // At a large text size the sheet scrolls; the member saves with its foot in view.
    const ScopedTextSize size(21);
    SheetWindow window;
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    QApplication::processEvents();
    auto *amount = sheet.findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
    ASSERT_TRUE(amount);
    QTest::keyClicks(amount, QStringLiteral("0"));
    QScrollArea *scroll = enclosingScrollArea(amount);
    ASSERT_TRUE(scroll);
    // If there were nothing to scroll, the message would be in view anyway and the test would
    // prove nothing. The range must therefore be above zero before the bar is moved to its end.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());

    QTest::mouseClick(sheet.footer()->saveButton(), Qt::LeftButton);
    // The refusal changes the form's layout, and pending events have to run before the position of
    // the message can be measured.
    QApplication::processEvents();
    const QString message
        = QStringLiteral("Enter an actual contribution amount greater than zero.");
    ASSERT_EQ(sheet.model().state().errorMessage, message);
    QLabel *line = nullptr;
    // The label is found by its text, because the message is the only thing known about it here. A
    // null line after the loop means that the refusal was stored in the state but never shown.
    for (QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->text() == message)
            line = label;
    }
    ASSERT_TRUE(line);
    EXPECT_TRUE(scrolledIntoView(*line));
    // A screen reader must get the same words as the eye, so the accessible name is compared with
    // the message too.
    const QAccessibleInterface *read = QAccessible::queryAccessibleInterface(line);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(QAccessible::Name), message);
}

TEST_F(CapitalFormTest, TheKeyboardMovesThroughTheFieldsAndReturnSaves)
{
    SheetWindow window;
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    // Keyboard focus takes effect only in the active window, so the sheet is activated before
    // focusWidget() is checked.
    QApplication::setActiveWindow(&sheet);
    auto *amount = sheet.findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
    auto *note = sheet.findChild<QPlainTextEdit *>(QStringLiteral("capitalNote"));
    ASSERT_TRUE(amount && note);

    // Tab leaves the amount for the note, and the note for the receipt button.
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), note);
    // A plain text edit takes Tab as text by default. This press shows that the note passes the
    // focus on instead.
    QTest::keyClick(note, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet.receiptButton());

    // Return in the amount saves, also after the focus passed a button: here it is refused,
    // which shows the save ran.
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("0"));
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(sheet.model().state().errorMessage,
              QStringLiteral("Enter an actual contribution amount greater than zero."));
}

TEST_F(CapitalFormTest, ForcedCloseWithAHeldCommandLeavesTheUncertainNotice)
{
    const QString notice = kUncertainCloseNotice;
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        // The error already in the store before the sheet closes. When there is one, it must stay,
        // and the uncertain notice goes to noticeMessage; when there is none, the notice is
        // expected in errorMessage.
        std::optional<QString> shownBefore;
    } cases[] = {
        { "company switch", switchCompany, std::nullopt },
        { "member switch", switchMember, std::nullopt },
        { "capital view lost",
          [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("viewCapital"); },
          QStringLiteral("An earlier message") },
    };
    SheetWindow window;
    for (const Case &c : cases) {
        // The rows share one store, so the snapshot and both messages are set afresh. Otherwise a
        // notice left by an earlier row could satisfy this row's check.
        setSnapshot(capitalSnapshot());
        m_store->setErrorMessage(c.shownBefore);
        m_store->setNoticeMessage(std::nullopt);
        CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
        sheet.open();
        sheet.model().state().amount = QStringLiteral("5");
        // makeCommand() builds from the state, so the amount is set first. Storing its result in
        // pending puts the form in the position of having sent a command without a known answer,
        // and changed() makes the footer offer the retry.
        sheet.model().state().pending = sheet.model().makeCommand();
        sheet.model().changed();
        EXPECT_EQ(sheet.footer()->saveButton()->text(), QStringLiteral("Retry original request"))
            << c.name;
        LedgerSnapshot s = capitalSnapshot();
        c.change(s);
        // The new snapshot alone must close the sheet, as the test calls neither close() nor
        // dismiss(). The held command has to be dropped with it.
        setSnapshot(s);
        EXPECT_FALSE(sheet.isVisible()) << c.name;
        EXPECT_FALSE(sheet.model().state().pending) << c.name;
        if (c.shownBefore) {
            EXPECT_EQ(m_store->errorMessage(), c.shownBefore) << c.name;
            EXPECT_EQ(m_store->noticeMessage(), notice) << c.name;
        } else {
            EXPECT_EQ(m_store->errorMessage(), notice) << c.name;
        }
    }

    // Without a held command the sheet closes without a word.
    setSnapshot(capitalSnapshot());
    m_store->setErrorMessage(std::nullopt);
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    LedgerSnapshot other = capitalSnapshot();
    other.company.id = QStringLiteral("c3");
    setSnapshot(other);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(m_store->errorMessage());
}

namespace {

// The line edit of a participant's row, found by the accessible name the row gives it.
QLineEdit *participantField(QWidget &sheet, const QString &accessibleName)
{
    // Hidden edits are skipped, so the result is a field the member can see. Without a match the
    // result is null, which callers assert before they use the field.
    for (auto *field : sheet.findChildren<QLineEdit *>()) {
        if (field->isVisible() && field->accessibleName() == accessibleName)
            return field;
    }
    return nullptr;
}

// The sheet made as the pages make it: deleted once closed.
QPointer<CapitalActionForm> openedSheet(LedgerStore &store, const QString &action, QWidget &window,
                                        const char *participant = "")
{
    // Calls the template of the same name with the form's type and route. The returned QPointer
    // turns null once the sheet is deleted, which lets a test wait for that moment.
    return openedSheet<CapitalActionForm>(window, store, formRoute(action, participant), false);
}

} // namespace

// Each block types a draft, runs a reload and compares the field on screen with the state that
// saving reads. Ownership, name and baseline drafts give way to the book, while a contribution's
// drafts survive. A reload starts with beginReload() and ends with finishReload(), and a changed
// snapshot goes in between.
TEST_F(CapitalFormTest, AfterAReloadTheFieldsShowWhatSaveWillSend)
{
    SheetWindow window;

    // Ownership: 60/40 typed over the book's split, another member records 70/30 and adds a
    // participant; the reload shows the book's split and a field for the newcomer.
    {
        const QPointer<CapitalActionForm> sheet
            = openedSheet(*m_store, CapitalAction::kSetOwnership, window);
        QLineEdit *ana = participantField(*sheet, QStringLiteral("Ana Ownership percentage"));
        ASSERT_TRUE(ana);
        // Selecting first makes the typed 55 replace the prefilled percentage instead of being
        // added to it.
        ana->selectAll();
        QTest::keyClicks(ana, QStringLiteral("55"));
        EXPECT_EQ(sheet->model().state().ratios.value(QStringLiteral("p1")), QStringLiteral("55"));

        LedgerSnapshot s = capitalSnapshot();
        s.capital->revision = 8;
        s.capital->participants.append(participant("p4", "Dewi"));
        s.capital->ownershipVersions.append(
            version("v2", "2026-02-01",
                    { { "p1", "Ana", 5000 }, { "p2", "Budi", 3000 }, { "p4", "Dewi", 2000 } }));
        // The start is asserted because the later checks would say nothing about a reload that the
        // model had refused to begin.
        ASSERT_TRUE(sheet->model().beginReload());
        setSnapshot(s);
        sheet->model().finishReload(nullptr);
        QApplication::processEvents();

        const CapitalFormState &state = sheet->model().state();
        EXPECT_EQ(state.revision, 8);
        for (const auto &[name, id] :
             { std::pair{ "Ana", "p1" }, std::pair{ "Budi", "p2" }, std::pair{ "Dewi", "p4" } }) {
            // Each field is looked up afresh instead of reusing ana: Dewi joins only with this
            // snapshot, and the other rows need not be the same widgets as before. The check for
            // empty text matters because a missing ratio also reads as an empty string and would
            // pass the comparison.
            QLineEdit *field = participantField(
                *sheet, QString::fromLatin1(name) + QStringLiteral(" Ownership percentage"));
            ASSERT_TRUE(field) << name;
            EXPECT_EQ(field->text(), state.ratios.value(QLatin1String(id))) << name;
            EXPECT_FALSE(field->text().isEmpty()) << name;
        }
        sheet->dismiss();
    }

    // A participant's name is taken from the book again, and the field says so.
    {
        setSnapshot(capitalSnapshot());
        const QPointer<CapitalActionForm> sheet
            = openedSheet(*m_store, CapitalAction::kSetParticipant, window, "p1");
        auto *name = sheet->findChild<QLineEdit *>(QStringLiteral("capitalName"));
        ASSERT_TRUE(name);
        // The keys are added to the prefilled Ana, which gives Ana Maria. After the reload that
        // draft must be gone from both the field and the state, replaced by Ana Lima.
        QTest::keyClicks(name, QStringLiteral(" Maria"));
        EXPECT_EQ(sheet->model().state().name, QStringLiteral("Ana Maria"));
        LedgerSnapshot s = capitalSnapshot();
        s.capital->participants[0].name = QStringLiteral("Ana Lima");
        ASSERT_TRUE(sheet->model().beginReload());
        setSnapshot(s);
        sheet->model().finishReload(nullptr);
        QApplication::processEvents();
        EXPECT_EQ(editorText(sheet, QStringLiteral("capitalName")), QStringLiteral("Ana Lima"));
        EXPECT_EQ(sheet->model().state().name, QStringLiteral("Ana Lima"));
        sheet->dismiss();
    }

    // A baseline's amounts come from the book's latest baseline again.
    {
        LedgerSnapshot s = capitalSnapshot();
        setSnapshot(s);
        const QPointer<CapitalActionForm> sheet
            = openedSheet(*m_store, CapitalAction::kSetBaseline, window);
        QLineEdit *budi = participantField(*sheet, QStringLiteral("Budi Amount"));
        ASSERT_TRUE(budi);
        budi->selectAll();
        QTest::keyClicks(budi, QStringLiteral("999"));
        CapitalBaseline baseline;
        baseline.id = QStringLiteral("b1");
        // Takes the currency the form has chosen, so the new baseline applies to the amounts on
        // screen.
        baseline.currency = sheet->model().state().currency;
        baseline.throughDate = QStringLiteral("2025-12-31");
        baseline.createdAt = QStringLiteral("2026-03-02T08:00:00Z");
        // The amount is in minor units: 12345 must show as 123.45, in place of the 999 typed
        // before.
        baseline.entries = { { QStringLiteral("p2"), QStringLiteral("Budi"), 12345 } };
        s.capital->baselines = { baseline };
        ASSERT_TRUE(sheet->model().beginReload());
        setSnapshot(s);
        sheet->model().finishReload(nullptr);
        QApplication::processEvents();
        // The reload may have replaced the row's widgets, so the earlier pointer is not used
        // again.
        budi = participantField(*sheet, QStringLiteral("Budi Amount"));
        ASSERT_TRUE(budi);
        EXPECT_EQ(budi->text(), sheet->model().state().amounts.value(QStringLiteral("p2")));
        EXPECT_EQ(budi->text(), QStringLiteral("123.45"));
        sheet->dismiss();
    }

    // A contribution keeps its drafts across the reload, on screen too.
    {
        setSnapshot(capitalSnapshot());
        const QPointer<CapitalActionForm> sheet
            = openedSheet(*m_store, CapitalAction::kContribute, window);
        auto *amount = sheet->findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
        ASSERT_TRUE(amount);
        QTest::keyClicks(amount, QStringLiteral("42"));
        QTest::keyClicks(sheet->findChild<QPlainTextEdit *>(QStringLiteral("capitalNote")),
                         QStringLiteral("March"));
        // No new snapshot is set between the two calls, so the book stays the same and only the
        // reload itself could wipe the drafts.
        ASSERT_TRUE(sheet->model().beginReload());
        sheet->model().finishReload(nullptr);
        QApplication::processEvents();
        EXPECT_EQ(editorText(sheet, QStringLiteral("capitalAmount")), QStringLiteral("42"));
        EXPECT_EQ(editorText(sheet, QStringLiteral("capitalNote")), QStringLiteral("March"));
        EXPECT_EQ(sheet->model().state().amount, QStringLiteral("42"));
        sheet->dismiss();
    }
}

TEST_F(CapitalFormTest, NothingCanBeTypedWhileSavingOrHoldingACommand)
{
    SheetWindow window;
    const QString actions[]
        = { CapitalAction::kContribute, CapitalAction::kReverse, CapitalAction::kSetParticipant,
            CapitalAction::kSetBaseline, CapitalAction::kSetOwnership };
    for (const QString &action : actions) {
        setSnapshot(capitalSnapshot());
        const QPointer<CapitalActionForm> sheet = openedSheet(*m_store, action, window, "p1");
        CapitalFormState &state = sheet->model().state();
        // Fills in one go what the different actions may ask for, so that makeCommand() below can
        // build a command whichever form is open.
        state.amount = QStringLiteral("5");
        state.note = QStringLiteral("reason");
        state.zeroConfirmed = true;

        // Saving: the store is busy with the command.
        LedgerStoreTestAccess::setBusy(*m_store, true);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(sheet), QStringList()) << action.toStdString() << " saving";
        // Busy is lifted before the second check, so that only the held command can be what locks
        // the editors there.
        LedgerStoreTestAccess::setBusy(*m_store, false);

        // Holding the command after an unconfirmed answer: only the retry is left.
        try {
            // makeCommand() may throw when the state does not make a command. Catching that here
            // names the action in the failure and lets the remaining actions still run.
            state.pending = sheet->model().makeCommand();
        } catch (...) {
            ADD_FAILURE() << action.toStdString() << " builds no command";
            continue;
        }
        sheet->model().changed();
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(sheet), QStringList()) << action.toStdString() << " held";
        sheet->dismiss();
    }
}

TEST_F(CapitalFormTest, TheDiscardQuestionGoesWithTheSheetWhenTheCompanyChanges)
{
    SheetWindow window;
    // The first round asks over a fresh sheet, the second over one that holds a command. The
    // question must vanish in both.
    for (const bool held : { false, true }) {
        setSnapshot(capitalSnapshot());
        const QPointer<CapitalActionForm> sheet
            = openedSheet(*m_store, CapitalAction::kContribute, window);
        if (held) {
            sheet->model().state().amount = QStringLiteral("5");
            sheet->model().state().pending = sheet->model().makeCommand();
            sheet->model().changed();
        }
        // The company changes while the member reads the question: the sheet closes and is
        // deleted, the question with it.
        QTimer::singleShot(0, &window, [this] {
            LedgerSnapshot other = capitalSnapshot();
            other.company.id = QStringLiteral("c2");
            setSnapshot(other);
        });
        sheet->askToDiscard();
        // Deletion can come later than closing, so the test waits up to five seconds for the
        // pointer to turn null. The sheet must not be touched after this point.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000)) << held;
        // A modal box left behind would keep blocking input to the window, so no modal widget may
        // remain.
        EXPECT_FALSE(QApplication::activeModalWidget()) << held;
        EXPECT_FALSE(messageBoxShown()) << held;
    }
}

TEST_F(CapitalFormTest, TheDiscardQuestionClosesTheSheetOnlyWhenConfirmed)
{
    SheetWindow window;
    const QPointer<CapitalActionForm> sheet
        = openedSheet(*m_store, CapitalAction::kContribute, window);
    // Cancel comes first because it must leave the sheet in place: the second round asks again on
    // the same sheet and then confirms.
    for (const bool confirm : { false, true }) {
        sheet->askToDiscard();
        EXPECT_TRUE(sheet->model().state().discard);
        // The box is looked up straight after the call, so askToDiscard() has to return while the
        // question is still open. The visibility check also keeps a box already answered in the
        // first round from passing as the new one.
        auto *box = sheet->findChild<QMessageBox *>();
        ASSERT_TRUE(box && box->isVisible());
        EXPECT_EQ(box->text(), QStringLiteral("Discard this draft?"));
        QPushButton *answer = nullptr;
        // The button is picked by the words the member reads, Close to confirm and Cancel to stay.
        // If neither is found, answer stays null and the test stops before clicking.
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == (confirm ? QStringLiteral("Close") : QStringLiteral("Cancel")))
                answer = qobject_cast<QPushButton *>(button);
        }
        ASSERT_TRUE(answer);
        QTest::mouseClick(answer, Qt::LeftButton);
        QApplication::processEvents();
        // Only the cancelled round looks at the sheet here. After Close it may already be deleted,
        // so its end is awaited below through the QPointer. Cancel must also reset the discard
        // flag that asking had set.
        if (!confirm) {
            EXPECT_TRUE(sheet && sheet->isVisible());
            EXPECT_FALSE(sheet->model().state().discard);
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
}
