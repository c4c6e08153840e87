// The directory draws its widgets again only when what it shows takes another shape: a store
// operation or an opened page leaves the focused row where it is, and a row is never deleted
// inside its own click.
#include "settings/WorkspaceSettingsView.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SettingsDirectoryRedrawTest : public OfflineStoreTest
{
protected:
    void SetUp() override { setSnapshot(owner(QStringLiteral("Lotus Trading"))); }

    static LedgerSnapshot owner(const QString &companyName)
    {
        LedgerSnapshot s = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
        s.company.id = QStringLiteral("c1");
        s.company.name = companyName;
        return s;
    }
};

TEST_F(SettingsDirectoryRedrawTest, AStoreOperationKeepsTheFocusedRow)
{
    WorkspaceSettingsView view(store());
    view.resize(1200, 700);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QPointer<QAbstractButton> language = view.rowButton(QStringLiteral("language"));
    ASSERT_TRUE(language);
    language->setFocus();
    ASSERT_TRUE(language->hasFocus());

    // A background refresh: busy, the same company read again.
    LedgerStoreTestAccess::setBusy(store(), true);
    EXPECT_FALSE(view.rowButton(QStringLiteral("template"))->isEnabled());
    setSnapshot(snapshot());
    LedgerStoreTestAccess::setBusy(store(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(language);
    EXPECT_EQ(view.rowButton(QStringLiteral("language")), language.data());
    EXPECT_TRUE(language->hasFocus());
    EXPECT_TRUE(view.rowButton(QStringLiteral("template"))->isEnabled());

    // A new detail line draws the rows again; the focus stays on the same row.
    LedgerStoreTestAccess::setAttachmentCacheBytes(store(), 2048);
    QAbstractButton *drawnAgain = view.rowButton(QStringLiteral("language"));
    ASSERT_TRUE(drawnAgain);
    EXPECT_TRUE(drawnAgain->hasFocus());
}

TEST_F(SettingsDirectoryRedrawTest, ARowOutlivesItsOwnClickWhateverTheClickChanges)
{
    struct Case
    {
        const char *name;
        bool renamesCompany; // the store changes what the directory shows during the click
        bool sameButtonAfter;
    } cases[] = {
        { "the page opens beside the directory", false, true },
        { "the company is renamed meanwhile", true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSnapshot(owner(QStringLiteral("Lotus Trading")));
        WorkspaceSettingsView view(store());
        view.resize(1200, 700);
        view.show();
        const QPointer<QAbstractButton> row = view.rowButton(QStringLiteral("storage"));
        ASSERT_TRUE(row);
        if (c.renamesCompany)
            QObject::connect(row, &QAbstractButton::clicked, &view,
                             [this] { setSnapshot(owner(QStringLiteral("Lotus Export"))); });
        // Connected after the directory's own handlers, so it runs once they have returned.
        bool aliveAfterHandlers = false;
        QObject::connect(row, &QAbstractButton::clicked, &view,
                         [&] { aliveAfterHandlers = !row.isNull(); });
        row->click();
        EXPECT_TRUE(aliveAfterHandlers);
        EXPECT_EQ(view.sheet(), SettingsSheet::storage);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(view.rowButton(QStringLiteral("storage")) == row.data(), c.sameButtonAfter);
        ASSERT_TRUE(view.rowButton(QStringLiteral("storage")));
    }
}

} // namespace
