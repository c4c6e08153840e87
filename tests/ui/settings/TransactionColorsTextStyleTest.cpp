// The transaction colour page writes its texts in the body style, as a page does where no other
// style is asked for, and shows a save in progress with the small spinner beside its label.
#include "settings/TransactionColorsView.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerTextSize.h"
#include "model/TransactionColorOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// The page is never shown and no save is started, so these labels must exist and carry their font
// from construction on.
TEST(TransactionColorsTextStyleTest, ThePagesTextsAreInTheBodyStyle)
{
    useApplicationStartup();
    OfflineStore store;
    LedgerStoreTestAccess::setSnapshot(
        *store, SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
    TransactionColorsView page(*store, false);
    const QFont body = LedgerTextSize::font(LedgerTextSize::TextStyle::body);

    // Held as plain widgets so that labels and colour buttons go through one loop. A label that
    // isn't found is stored as null and reported under its name by the assertion in the loop.
    QList<std::pair<QString, const QWidget *>> texts;
    for (const char *name :
         { "colorScope", "paletteHeader", "colorSaving", "colorUnknown", "colorError" })
        texts.append(
            { QString::fromLatin1(name), page.findChild<QLabel *>(QString::fromLatin1(name)) });
    for (const TransactionColorOption &option : TransactionColorOptions::options())
        texts.append({ option.id, page.colorButton(option.id) });
    for (const auto &[name, widget] : texts) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(widget, nullptr);
        // QFontInfo gives the pixel size really used. QFont::pixelSize() would be -1 for a font
        // set in points, and the comparison would then say nothing about the size drawn.
        EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), QFontInfo(body).pixelSize());
        EXPECT_EQ(widget->font().weight(), body.weight());
    }
}

TEST(TransactionColorsTextStyleTest, ASaveInProgressTurnsTheSmallSpinner)
{
    useApplicationStartup();
    OfflineStore store;
    LedgerStoreTestAccess::setSnapshot(
        *store, SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
    TransactionColorsView page(*store, false);
    const auto *saving = page.findChild<QLabel *>(QStringLiteral("colorSaving"));
    ASSERT_NE(saving, nullptr);
    // The search starts at the label's own parent, so a spinner elsewhere on the page can't
    // satisfy the check.
    const QWidget *row = saving->parentWidget();
    EXPECT_NE(row->findChild<LedgerActivityIndicator *>(), nullptr);
    // A progress bar beside the label would be a second sign of the same save, so the row must
    // have none.
    EXPECT_EQ(row->findChild<QProgressBar *>(), nullptr);
}

} // namespace
