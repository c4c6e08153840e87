/*
 * Drives the sheet that asks for a reason before a record is reversed. Each test builds a record
 * with reversible(), opens a sheet on the fixture's store and works its field and buttons, while
 * spies listen for confirmed and reasonChanged. Confirming only emits a signal: the sheet neither
 * closes nor reverses anything itself. The store acts on an open sheet in two ways, by its busy
 * state, which locks it, and by a new snapshot, which renames the accounts in its rows. Tests that
 * press the shortcut in a shown sheet first wait for its window to be active.
 */
#include "EntryFormFixture.h"

#include "entry/EntryEditors.h"
#include "entry/EntryReversalSheet.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using ReversalSheetTest = EntryFormTest;

// The id and date are fixed because no test depends on them beyond the summary line. Tests that
// are only about the reason pass no legs.
LedgerTransaction reversible(const char *kind, QList<LedgerLeg> legs)
{
    return SnapshotBuilders::record("t1", kind, "2024-03-05", std::move(legs));
}

// Leg amounts are in hundredths, so -150000 reads as IDR 1,500 with a minus sign; the receiving
// side carries an explicit plus.
TEST_F(ReversalSheetTest, ShowsWhatWillBeReversed)
{
    using SnapshotBuilders::leg;
    const LedgerTransaction transfer
        = reversible("transfer", { leg("A", "IDR", -150000), leg("Z", "IDR", 150000) });
    EntryReversalSheet sheet(*m_store, transfer, QString());
    // Read before the sheet is shown, so the size has to be set on construction.
    EXPECT_EQ(sheet.size(), QSize(520, 380));
    EXPECT_EQ(sheet.summary()->text(), "Transfer \u00B7 Mar 5, 2024");
    ASSERT_EQ(sheet.legRows().size(), 2);
    EXPECT_EQ(sheet.legRows()[0].first->text(), "Account A");
    EXPECT_EQ(sheet.legRows()[0].second->text(), "IDR \u22121,500");
    EXPECT_EQ(sheet.legRows()[1].first->text(), "Accounts"); // not in the snapshot
    EXPECT_EQ(sheet.legRows()[1].second->text(), "IDR +1,500");
    EXPECT_TRUE(sheet.hint()->text().startsWith("The whole transfer is reversed"));

    // The hint follows the kind of the record, and a record without legs gives no rows rather than
    // a blank one.
    EntryReversalSheet exchange(*m_store, reversible("exchange", {}), QString());
    EXPECT_TRUE(exchange.legRows().isEmpty());
    EXPECT_TRUE(exchange.hint()->text().startsWith("Posted amounts are not overwritten"));
}

// Trimming serves only to decide whether there is a reason: blanks and a line break alone leave
// Confirm disabled, while "  wrong account" enables it and is passed on with its leading blanks.
TEST_F(ReversalSheetTest, ConfirmNeedsAReasonAndHandsItOverUntrimmed)
{
    EntryReversalSheet sheet(*m_store, reversible("expense", {}), QStringLiteral(" \n "));
    QSignalSpy confirmed(&sheet, &EntryReversalSheet::confirmed);
    QSignalSpy edited(&sheet, &EntryReversalSheet::reasonChanged);
    EXPECT_FALSE(sheet.confirmButton()->isEnabled());
    sheet.show();
    sheet.activateWindow(); // the shortcut answers in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    // The shortcut must be held back on its own account; a disabled button alone would not prove
    // that.
    QTest::keyClick(&sheet, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(confirmed.count(), 0);

    sheet.reasonField()->setPlainText(QStringLiteral("  wrong account"));
    EXPECT_TRUE(sheet.confirmButton()->isEnabled());
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.last().first().toString(), "  wrong account");
    QTest::keyClick(&sheet, Qt::Key_Return, Qt::ControlModifier);
    QTest::mouseClick(sheet.confirmButton(), Qt::LeftButton);
    // One from the shortcut and one from the click: the sheet does not lock itself after the
    // first, so a caller may be told twice.
    EXPECT_EQ(confirmed.count(), 2);
    EXPECT_TRUE(sheet.isVisible()); // the caller closes it
    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
}

// The limit of 2,000 characters applies to the trimmed reason: two blanks, 2,000 letters and a
// line break make 2,003 and still pass, while 2,001 letters do not. Confirm stays enabled for a
// long reason, because the press is what brings up the message.
TEST_F(ReversalSheetTest, AReasonLongerThanTheBooksKeepIsToldAndNotHandedOver)
{
    struct Case
    {
        const char *name;
        QString reason;
        bool handedOver;
    } cases[] = {
        { "at the limit", QString(2000, QLatin1Char('r')), true },
        { "at the limit once trimmed", QStringLiteral("  %1\n").arg(QString(2000, 'r')), true },
        { "one over the limit", QString(2001, QLatin1Char('r')), false },
        { "as seen: 2,550 characters", QString(2550, QLatin1Char('r')), false },
    };
    for (const Case &c : cases) {
        EntryReversalSheet sheet(*m_store, reversible("expense", {}), c.reason);
        QSignalSpy confirmed(&sheet, &EntryReversalSheet::confirmed);
        sheet.show();
        // A draft that is already too long is not complained about on opening.
        EXPECT_FALSE(sheet.refusal()->isVisible()) << c.name;
        QTest::mouseClick(sheet.confirmButton(), Qt::LeftButton);
        EXPECT_EQ(confirmed.count(), c.handedOver ? 1 : 0) << c.name;
        EXPECT_EQ(sheet.refusal()->isVisible(), !c.handedOver) << c.name;
        // A refused reason is kept in full, not cut to the limit, so the user can shorten it.
        EXPECT_EQ(sheet.reason(), c.reason) << c.name;
        // The refusal is told on the sheet alone and leaves the store without an error.
        EXPECT_FALSE(m_store->errorMessage()) << c.name;
        if (c.handedOver)
            continue;
        EXPECT_EQ(sheet.refusal()->text(), "The reason cannot be longer than 2,000 characters.")
            << c.name;
        // Editing the reason takes the message away until the next Confirm.
        sheet.reasonField()->setPlainText(QStringLiteral("duplicate"));
        EXPECT_FALSE(sheet.refusal()->isVisible()) << c.name;
        QTest::mouseClick(sheet.confirmButton(), Qt::LeftButton);
        // The refused press emitted nothing, so this one signal belongs to the shortened reason.
        EXPECT_EQ(confirmed.count(), 1) << c.name;
    }
}

// While the store is busy every way out is shut as well, including Escape and close(), so the
// sheet is still there when the answer arrives.
TEST_F(ReversalSheetTest, ABusyStoreLocksTheSheetUntilItIsIdle)
{
    EntryReversalSheet sheet(*m_store, reversible("expense", {}), QStringLiteral("duplicate"));
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QSignalSpy confirmed(&sheet, &EntryReversalSheet::confirmed);

    LedgerStoreTestAccess::setBusy(*m_store, true);
    EXPECT_FALSE(sheet.reasonField()->isEnabled());
    EXPECT_FALSE(sheet.confirmButton()->isEnabled());
    EXPECT_FALSE(sheet.cancelButton()->isEnabled());
    QTest::keyClick(&sheet, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.close());
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(confirmed.count(), 0);

    LedgerStoreTestAccess::setBusy(*m_store, false);
    EXPECT_TRUE(sheet.reasonField()->isEnabled());
    EXPECT_TRUE(sheet.confirmButton()->isEnabled());
    EXPECT_TRUE(sheet.cancelButton()->isEnabled());
    // The same key that did nothing above now closes the sheet, which shows that the lock stopped
    // it and not a missing focus.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(ReversalSheetTest, NothingCanBeTypedWhileTheReversalRuns)
{
    // The sheet holds no command of its own after an unconfirmed answer: the store keeps a
    // reversal for its reason, and a record is reversed once, so only the running send locks it.
    SheetWindow window;
    // The window is declared before the sheet so that it outlives it; the other way round it would
    // go first and take the sheet with it.
    EntryReversalSheet sheet(*m_store,
                             reversible("expense", { SnapshotBuilders::leg("A", "USD", -5) }),
                             QString(), &window);
    sheet.open();
    QTest::keyClicks(sheet.reasonField(), "duplicate");

    LedgerStoreTestAccess::setBusy(*m_store, true);
    QApplication::processEvents();
    // An empty list means that no editor on the sheet accepts typing, not just that the reason
    // field is disabled.
    EXPECT_EQ(typableEditors(&sheet), QStringList());
    EXPECT_EQ(sheet.reason(), "duplicate");

    // Idle again, the reason is the one editor and takes typing.
    LedgerStoreTestAccess::setBusy(*m_store, false);
    EXPECT_EQ(typableEditors(&sheet), QStringList{ sheet.reasonField()->accessibleName() });
}

// Names are looked up again with each snapshot, while the amounts come from the record and stay as
// they were.
TEST_F(ReversalSheetTest, AfterARefreshTheRowsNameTheAccountsAsTheyAreNow)
{
    using SnapshotBuilders::leg;
    EntryReversalSheet sheet(
        *m_store, reversible("transfer", { leg("A", "IDR", -150000), leg("Z", "IDR", 150000) }),
        QString());
    QSignalSpy edited(&sheet, &EntryReversalSheet::reasonChanged);
    QTest::keyClicks(sheet.reasonField(), "wrong account");
    // Asks the sheet for its labels on each call instead of keeping them, since a refresh is free
    // to replace them.
    const auto rows = [&] {
        QStringList shown;
        for (const auto &[account, amount] : sheet.legRows())
            shown.append(account->text() + QStringLiteral(" ") + amount->text());
        return shown;
    };
    ASSERT_EQ(rows(), (QStringList{ "Account A IDR \u22121,500", "Accounts IDR +1,500" }));

    // A renamed account and one that came into view.
    LedgerSnapshot s = snapshot();
    s.accounts[0].name = "Main till";
    s.accounts.append(SnapshotBuilders::account("Z", { "IDR" }, {}));
    s.accounts.last().name = "Reserve";
    setSnapshot(s);
    EXPECT_EQ(rows(), (QStringList{ "Main till IDR \u22121,500", "Reserve IDR +1,500" }));

    // An account gone from view.
    s.accounts.removeFirst();
    // The row falls back to the general word and does not keep the last known name, Main till.
    setSnapshot(s);
    EXPECT_EQ(rows(), (QStringList{ "Accounts IDR \u22121,500", "Reserve IDR +1,500" }));

    // The reason is the typed one throughout, on screen and with the caller.
    EXPECT_EQ(sheet.reasonField()->toPlainText(), "wrong account");
    // The spy has listened since before the typing, so its last text is what the caller holds
    // after both refreshes.
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.last().first().toString(), sheet.reason());
}

} // namespace
