#pragma once

#include "e2e/RootWindowFixture.h"

#include "entry/EntryCategoryGrid.h"
#include "entry/EntryCompanyDirectoryView.h"
#include "entry/EntryEditors.h"
#include "entry/EntryMoneyPanels.h"
#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "shell/WorkspaceBars.h"

#include "foundation/LedgerControls.h"

#include <QPointer>
#include <QTest>

#include <memory>

// The entry sheets in a real window over the sample company of the local service, opened the way
// a member opens them.
class EntrySheetFlowTest : public RootWindowTest
{
protected:
    std::unique_ptr<RootView> window(LedgerStore &store)
    {
        return workspaceWindow(store, { 1160, 760 });
    }

    // Presses the new-entry bar and returns the sheet it opened.
    static TransactionForm *openNewEntry(RootView &root)
    {
        WorkspaceView *workspace = root.workspace();
        if (!workspace || !workspace->newEntryBar()) {
            ADD_FAILURE() << "no new-entry bar";
            return nullptr;
        }
        workspace->newEntryBar()->button()->click();
        auto *form = workspace->findChild<TransactionForm *>();
        EXPECT_TRUE(form);
        if (form) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 5000));
        }
        return form;
    }

    static void typeNote(TransactionForm &form, const QString &note)
    {
        form.supplementary()->noteField()->setFocus();
        QTest::keyClicks(form.supplementary()->noteField(), note);
    }

    static void typeAmount(EntryAmountField *field, const QString &amount)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, amount);
    }

    // The first usable account when the form chose none (nothing remembered yet).
    static void ensureAccount(TransactionForm &form)
    {
        if (!form.model().primaryAccount() && !form.model().accounts().isEmpty())
            form.moneyPanel()->accountMenu()->choose(form.model().accounts().first().id);
    }

    // Picks the first category of the grid, an account when none is chosen, and types `amount`
    // and, when given, `note`.
    static void fillFirstCategory(TransactionForm &form, const QString &amount,
                                  const QString &note = {})
    {
        QTest::mouseClick(form.directory()->grid()->tiles().first(), Qt::LeftButton);
        ensureAccount(form);
        typeAmount(form.moneyPanel()->amountField(), amount);
        if (!note.isEmpty())
            typeNote(form, note);
    }

    // Presses save and waits until the sheet closes or the send ends.
    static void saveAndWait(TransactionForm &form)
    {
        QPointer<TransactionForm> alive(&form);
        // The shortcut belongs to the sheet's window, which has to be the active one.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !alive || !alive->isVisible() || !alive->model().submitting(); }, 20000));
    }

    static QList<LedgerTransaction> withNote(const LedgerStore &store, const QString &note)
    {
        QList<LedgerTransaction> found;
        for (const LedgerTransaction &t : store.snapshot()->transactions)
            if (t.note == note)
                found.append(t);
        return found;
    }
};
