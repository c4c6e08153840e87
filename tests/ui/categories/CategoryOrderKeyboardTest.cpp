/*
 * Sends key and tooltip events to the category reorder sheet and checks that its list, order
 * state, actions and labels agree. Each test puts a snapshot in an OfflineStore, opens a
 * CategoryReorderView on the expense kind over it and reads the outcome back through the view.
 * Order is compared by category id, wording by the names in two languages that the shared company
 * carries. The tests that send events show the sheet first, because they depend on focus or on
 * painted row geometry; the label test needs only state and fonts.
 */
#include "CategoryFixtures.h"

#include "categories/CategoryOrderState.h"
#include "categories/CategoryReorderView.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace CategoryFixtures;

namespace {

// The ids a, b and c stand in list order, so an expected order such as a, c, b shows directly
// which row moved.
LedgerSnapshot threeCategories()
{
    const auto named = [](const char *english, const char *chinese) {
        return QMap<QString, QString>{ { QStringLiteral("en-US"), QString::fromUtf8(english) },
                                       { QStringLiteral("zh-CN"), QString::fromUtf8(chinese) } };
    };
    return ownerCompany({ category("a", "expense", named("Rent", "房租")),
                          category("b", "expense", named("Fuel", "油费")),
                          category("c", "expense", named("Meals", "餐费")) });
}

// Without a current row the index is invalid and this gives an empty string, so a lost current row
// fails the comparison with an id.
QString currentID(const CategoryReorderView &sheet)
{
    return sheet.list()->currentIndex().data(Qt::UserRole).toString();
}

} // namespace

TEST(CategoryOrderKeyboardTest, AltArrowsMoveTheFocusedRowAndItStaysFocused)
{
    OfflineStore store(threeCategories());
    CategoryReorderView sheet(*store, QStringLiteral("expense"), nullptr);
    sheet.show();
    sheet.activateWindow();
    // Keyboard focus belongs to the active window, so the test waits for activation before it
    // focuses the list, and stops here if that never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QListView *list = sheet.list();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));

    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(sheet.state().orderedIDs(), (QStringList{ "a", "c", "b" }));
    // Row 1 now holds c, so this passes only if the current index followed the moved category
    // instead of staying on its row number.
    EXPECT_EQ(currentID(sheet), "b");
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    EXPECT_TRUE(sheet.state().canSave());
    EXPECT_TRUE(sheet.saveButton()->isEnabled());

    // Two steps from a, c, b: the first gives a, b, c and the second b, a, c.
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(sheet.state().orderedIDs(), (QStringList{ "b", "a", "c" }));
    EXPECT_EQ(currentID(sheet), "b");
    EXPECT_EQ(list->currentIndex().row(), 0);

    // The first row goes no higher; the plain arrows still only walk the rows.
    EXPECT_FALSE(sheet.stepAction(true)->isEnabled());
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(sheet.state().orderedIDs(), (QStringList{ "b", "a", "c" }));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(currentID(sheet), "a");
    EXPECT_EQ(sheet.state().orderedIDs(), (QStringList{ "b", "a", "c" }));

    // Back to the company's order: nothing left to save.
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    // The plain Down left a current at row 1, so this step lifts it over b and b, a, c becomes a,
    // b, c again. Saving depends on the difference from the expected order, not on whether keys
    // were pressed.
    EXPECT_EQ(sheet.state().orderedIDs(), sheet.state().expectedIDs());
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
}

TEST(CategoryOrderKeyboardTest, StepsAreNamedAndExplainedInTheMembersLanguage)
{
    struct Case
    {
        const char *locale;
        const char *up;
        const char *down;
        const char *firstRow;
    };
    const Case cases[] = {
        { "en-US", "Move up · Fuel", "Move down · Fuel", "Move down · Rent" },
        { "zh-CN", "上移 · 油费", "下移 · 油费", "下移 · 房租" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        OfflineStore store(threeCategories(), QString::fromLatin1(c.locale));
        CategoryReorderView sheet(*store, QStringLiteral("expense"), nullptr);
        sheet.show();
        QListView *list = sheet.list();
        // The middle row is used because it can step both ways, so both actions are enabled and
        // both carry its name.
        const QModelIndex fuel = list->model()->index(1, 0);
        list->setCurrentIndex(fuel);
        const QString up = QString::fromUtf8(c.up);
        const QString down = QString::fromUtf8(c.down);

        for (auto [action, text] : { std::pair{ sheet.stepAction(true), up },
                                     std::pair{ sheet.stepAction(false), down } }) {
            EXPECT_EQ(action->text(), text);
            EXPECT_EQ(action->toolTip(), text);
            EXPECT_TRUE(action->isEnabled());
        }
        // The accessible description joins the steps a row can take, up before down, with a line
        // break between them.
        EXPECT_EQ(fuel.data(Qt::AccessibleDescriptionRole).toString(), up + "\n" + down);
        // The first row offers only its way down.
        EXPECT_EQ(list->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(),
                  QString::fromUtf8(c.firstRow));

        // Hovering a painted arrow shows the same words.
        const QRect row = list->visualRect(fuel);
        for (auto [stepUp, text] : { std::pair{ true, up }, std::pair{ false, down } }) {
            // visualRect gives viewport coordinates, so the arrow's centre can serve as the
            // event's local position; only the global position has to be mapped.
            const QPoint at = CategoryOrderRowDelegate::stepRect(row, stepUp).center();
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            // sendEvent handles the event before it returns, so the tooltip can be read on the
            // next line without running the event loop.
            QCoreApplication::sendEvent(list->viewport(), &help);
            EXPECT_EQ(QToolTip::text(), text);
            QToolTip::hideText();
        }
    }
}

TEST(CategoryOrderKeyboardTest, OnlyTheMissingRightIsToldInCaptionSize)
{
    // QFontInfo reports the size of the font really in use, which makes labels comparable in
    // pixels however their fonts were set.
    const auto pixels = [](const QLabel *label) {
        return QFontInfo(label->font()).pixelSize();
    };

    OfflineStore managed(threeCategories());
    CategoryReorderView changed(*managed, QStringLiteral("expense"), nullptr);
    LedgerSnapshot moved = threeCategories();
    moved.categories.append(category("d", "expense", english("Added elsewhere")));
    // The view took its baseline when it was built, so a fourth category arriving now puts it in
    // the changed status.
    managed->showPreview(moved);
    ASSERT_EQ(changed.state().status(), CategoryOrderState::Status::changed);
    // The error label supplies the caption size as a reference, and in this status the status
    // label must be larger.
    const int caption = pixels(changed.errorLabel());
    EXPECT_GT(pixels(changed.statusLabel()), caption);

    // This member may add expenses but does not own the company, so the sheet is revoked from the
    // start. Here the status label itself must shrink to the caption size measured above.
    OfflineStore recorder(
        recorderCompany({ QStringLiteral("expense") }, threeCategories().categories));
    CategoryReorderView revoked(*recorder, QStringLiteral("expense"), nullptr);
    ASSERT_EQ(revoked.state().status(), CategoryOrderState::Status::revoked);
    EXPECT_EQ(pixels(revoked.statusLabel()), caption);
}
