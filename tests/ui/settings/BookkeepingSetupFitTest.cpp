// The bookkeeping start page fits the pane it is given in every language and at every text size:
// its menus keep their arrows, and nothing reaches past the page's edge.
#include "settings/BookkeepingSetupView.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

LedgerSnapshot companyWithAnAccount()
{
    LedgerSnapshot snapshot = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
    snapshot.accounts = { SnapshotBuilders::account("a1", { QStringLiteral("VND") }, {}) };
    snapshot.accounts[0].name = QStringLiteral("Tài khoản thanh toán chính");
    return snapshot;
}

TEST(BookkeepingSetupFitTest, ThePageFitsItsPaneWithItsMenusWhole)
{
    // Set before any widget is built, because every width measured below depends on the font.
    useTestFonts();
    // Three sizes, four languages and three widths make 36 pages, each built afresh so that no
    // layout carries over from the one before.
    for (const int pixels : { 13, 17, 21 }) {
        for (const char *locale : { "vi-VN", "id-ID", "en-US", "zh-CN" }) {
            for (const int width : { 420, 520, 600 }) {
                SCOPED_TRACE(testing::Message() << pixels << " px, " << locale << ", " << width);
                // Declared before the store and the page, so the size is in force while they are
                // built and until they are destroyed.
                const ScopedTextSize size(pixels);
                OfflineStore store(companyWithAnAccount(), QString::fromLatin1(locale));
                BookkeepingSetupView page(*store, true);
                page.resize(width, 900);
                page.show();
                // Runs the pending show and layout events; geometry read earlier could still be
                // the one from before the layout.
                QApplication::processEvents();
                for (QWidget *widget : page.findChildren<QWidget *>()) {
                    // A hidden widget may never have been laid out, so its geometry proves
                    // nothing.
                    if (!widget->isVisible())
                        continue;
                    // A widget's own position is relative to its parent, so nested widgets are
                    // mapped into the page's coordinates first.
                    const QRect frame(widget->mapTo(&page, QPoint(0, 0)), widget->size());
                    // QRect::right() is left plus width minus one: on a 420 pixel page the last
                    // column allowed is 419.
                    EXPECT_LE(frame.right(), page.width() - 1)
                        << widget->metaObject()->className() << " "
                        << widget->objectName().toStdString();
                    if (qobject_cast<QComboBox *>(widget) || qobject_cast<QDateEdit *>(widget)) {
                        EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
                            << widget->objectName().toStdString();
                    }
                }
            }
        }
    }
}

} // namespace
