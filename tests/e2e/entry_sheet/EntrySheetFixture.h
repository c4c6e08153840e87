#pragma once

#include "support/StoreTesting.h"

#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "shell/RootView.h"
#include "shell/WorkspaceBars.h"
#include "shell/WorkspaceSheets.h"
#include "shell/WorkspaceView.h"

#include "foundation/LedgerControls.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

// The entry sheets in a real window over the sample company of the local service, opened the way
// a member opens them.
class EntrySheetFlowTest : public StoreServiceTest
{
protected:
    static void SetUpTestSuite()
    {
        StoreServiceTest::SetUpTestSuite();
        WorkspaceSheets::registerFactories();
    }

    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    }

    std::unique_ptr<LedgerStore> demoStore(const QString &profile)
    {
        auto store = makeStore();
        EXPECT_EQ(apiErrorOf(settle(store->startDemo(QStringLiteral("en-US"), profile))),
                  std::nullopt);
        return store;
    }

    std::unique_ptr<RootView> window(LedgerStore &store)
    {
        auto root = std::make_unique<RootView>(store, *m_settings);
        QObject::disconnect(qApp, nullptr, root.get(), nullptr);
        root->resize(1160, 760);
        root->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !root->isRestoring(); }, 10000));
        EXPECT_TRUE(root->workspace());
        return root;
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
