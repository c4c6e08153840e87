// The transaction colour page against the local service: a saved colour reaches every page that
// colours records by kind, and a change whose answer was lost is sent again unchanged.
#include "SettingsPagesFixture.h"

#include "foundation/TransactionColors.h"
#include "ledger/LedgerListView.h"
#include "ledger/LedgerTableModel.h"
#include "settings/TransactionColorsView.h"
#include "shell/RootView.h"
#include "shell/WorkspaceView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace {

using ColorPageFlowTest = SettingsPagesTest;

// Reads the symbol colour of each ledger row through the model's own role, so a check compares
// what the list is given to paint, not pixels. The result is empty when the workspace has no
// ledger list or the list no model, so a check that a colour is absent also passes on an empty
// list and needs a check for a present colour beside it.
QList<QColor> ledgerSymbolColors(WorkspaceView &workspace)
{
    QList<QColor> colors;
    auto *model = workspace.ledgerList() ? workspace.ledgerList()->findChild<LedgerTableModel *>()
                                         : nullptr;
    if (!model)
        return colors;
    for (int row = 0; row < model->rowCount(); ++row)
        colors.append(
            model->data(model->index(row, 0), LedgerTableModel::SymbolColorRole).value<QColor>());
    return colors;
}

TEST_F(ColorPageFlowTest, ASavedColourShowsOnEveryPage)
{
    auto store = demoStore();
    RootView root(*store, *m_settings);
    // Cuts the connections from the application object to this root view, so application-wide
    // signals don't reach it during the test. It has to follow the constructor, since it removes
    // only connections that already exist.
    QObject::disconnect(qApp, nullptr, &root, nullptr);
    root.resize(1300, 820);
    root.show();
    ASSERT_TRUE(waitUntil([&] { return !root.isRestoring() && root.workspace(); }));
    WorkspaceView &workspace = *root.workspace();
    const auto scheme = LedgerTheme::scheme(workspace.palette());
    // The expected colours come from the theme function itself: an empty map of choices gives the
    // kind's default, and a map with expense set to teal gives the chosen one. Both use the
    // workspace's own scheme, so the comparison holds in light and dark.
    const QColor red = LedgerTheme::transaction(QStringLiteral("expense"), scheme, {});
    const QColor teal = LedgerTheme::transaction(QStringLiteral("expense"), scheme,
                                                 { { QStringLiteral("expense"), "teal" } });
    workspace.choosePage(WorkspacePage::ledger);
    // Without an expense row here, finding no red after the save would prove nothing.
    ASSERT_TRUE(ledgerSymbolColors(workspace).contains(red)) << "the sample has expenses";

    workspace.choosePage(WorkspacePage::company);
    auto *directory = workspace.findChild<WorkspaceSettingsView *>();
    ASSERT_TRUE(directory);
    directory->rowButton(QStringLiteral("colors"))->click();
    auto *page = qobject_cast<TransactionColorsView *>(directory->page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kindColorName(QStringLiteral("expense")), QStringLiteral("Red"));
    EXPECT_FALSE(page->restoreButton()->isEnabled()) << "the expense kind is at its default";
    EXPECT_TRUE(page->colorButton(QStringLiteral("red"))->isChecked());

    // No kind row is clicked first: the page opens with expense being edited, so the colour
    // applies to it. The wait relies on saving() being true by the time click() returns; otherwise
    // it would end at once.
    page->colorButton(QStringLiteral("teal"))->click();
    ASSERT_TRUE(waitUntil([&] { return !page->state().saving(); }));
    EXPECT_FALSE(page->state().error());
    EXPECT_EQ(page->kindColorName(QStringLiteral("expense")), QStringLiteral("Teal"));
    EXPECT_TRUE(page->colorButton(QStringLiteral("teal"))->isChecked());
    EXPECT_TRUE(page->restoreButton()->isEnabled());
    EXPECT_EQ(serviceSnapshot(*store).company.transactionColors,
              (QMap<QString, QString>{ { QStringLiteral("expense"), QStringLiteral("teal") } }));

    // Elsewhere: the entry form's kind colour and the ledger's rows.
    EXPECT_EQ(entryKindColor(*store, QStringLiteral("expense"), scheme), teal);
    // The finished save must have released the directory, and the page check below confirms that
    // the workspace really moved before the rows are read.
    EXPECT_FALSE(directory->navigationLocked());
    workspace.choosePage(WorkspacePage::ledger);
    ASSERT_EQ(workspace.page(), WorkspacePage::ledger);
    const QList<QColor> colors = ledgerSymbolColors(workspace);
    EXPECT_TRUE(colors.contains(teal));
    EXPECT_FALSE(colors.contains(red));
}

TEST_F(ColorPageFlowTest, AfterADroppedReplyRetrySendsTheSameChangeAgain)
{
    auto store = demoStore();
    auto directory = directoryWith(*store, SettingsSheet::colors);
    auto *page = qobject_cast<TransactionColorsView *>(directory->page());
    ASSERT_TRUE(page);
    // The page edits one kind at a time, so income has to be picked before a colour is clicked.
    page->kindRow(QStringLiteral("income"))->click();
    EXPECT_EQ(page->state().editingKind(), QStringLiteral("income"));
    EXPECT_TRUE(page->colorButton(QStringLiteral("green"))->isChecked());

    // Armed before the click, because the click is what sends the request. The fault spends itself
    // on that one request, so the retry below gets its answer without any disarming.
    service().armFault("PATCH", QStringLiteral("v1/company/transaction-colors"),
                       QStringLiteral("drop"));
    page->colorButton(QStringLiteral("orange"))->click();
    ASSERT_TRUE(waitUntil([&] { return !page->state().saving(); }));
    // The unanswered change stays held as kind and colour, which is what the retry sends; it is
    // empty again once a reply confirms it.
    EXPECT_EQ(page->state().request(), (ColorRequest{ "income", "orange" }));
    EXPECT_TRUE(page->retryButton()->isVisibleTo(page));
    EXPECT_TRUE(page->retryButton()->isEnabled());
    EXPECT_TRUE(page->visibleTexts().contains(
        QStringLiteral("The color save result is unconfirmed. You can retry the same selection.")));
    EXPECT_TRUE(page->state().error());
    // While the outcome is unknown, other colours, other kinds and restoring are blocked, so
    // nothing can replace the held change. Closing the page stays possible even though the
    // directory is locked.
    EXPECT_FALSE(page->colorButton(QStringLiteral("purple"))->isEnabled());
    EXPECT_FALSE(page->kindRow(QStringLiteral("expense"))->isEnabled());
    EXPECT_FALSE(page->restoreButton()->isEnabled());
    EXPECT_TRUE(directory->navigationLocked()) << "the pending change holds the directory";
    EXPECT_TRUE(page->closeButton()->isEnabled());

    page->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->state().saving(); }));
    EXPECT_FALSE(page->state().request());
    EXPECT_FALSE(page->state().error());
    EXPECT_FALSE(page->retryButton()->isVisibleTo(page));
    EXPECT_FALSE(directory->navigationLocked());
    // Two requests: the one whose reply was dropped and the retry. The service ends with the
    // single entry income to orange, so sending the change twice leaves the same result as sending
    // it once.
    EXPECT_EQ(service().requestCount("PATCH", QStringLiteral("v1/company/transaction-colors")), 2);
    EXPECT_EQ(serviceSnapshot(*store).company.transactionColors,
              (QMap<QString, QString>{ { QStringLiteral("income"), QStringLiteral("orange") } }));
    EXPECT_EQ(page->kindColorName(QStringLiteral("income")), QStringLiteral("Orange"));
}

} // namespace
