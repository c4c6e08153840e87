// The category browser's rows from the keyboard and for assistive technology: each row's choose
// button and pin are reached by keys, named, marked selected or pinned, and act; the pin message
// carries its identifier.
#include "EntryFormFixture.h"

#include "entry/EntryCategoryBrowser.h"
#include "entry/EntryCompanyDirectoryView.h"
#include "entry/EntryStatusViews.h"
#include "entry/TransactionForm.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kPinFood = QStringLiteral("Pin to frequently used categories Food");
const QString kPinTravel = QStringLiteral("Pin to frequently used categories Travel");

class EntryCategoryPinAccessTest : public EntryFormTest
{
protected:
    // An expense sheet showing its category browser, the list holding the keyboard.
    void openBrowser()
    {
        m_form = std::make_unique<TransactionForm>(*m_store, m_store.settings(), "expense",
                                                   QString("A"), std::nullopt);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QApplication::processEvents();
        QTest::mouseClick(m_form->directory()->searchButton(), Qt::LeftButton);
        ASSERT_TRUE(m_form->model().choosingCategory());
        list()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(list()->hasFocus());
    }

    [[nodiscard]] QListView *list() const { return m_form->browser()->list(); }
    [[nodiscard]] QAccessibleInterface *tree() const
    {
        return QAccessible::queryAccessibleInterface(list());
    }
    [[nodiscard]] QStringList childNames() const
    {
        QStringList names;
        for (int i = 0; i < tree()->childCount(); ++i)
            names.append(tree()->child(i)->text(QAccessible::Name));
        return names;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(list(), key, modifiers);
    }
    [[nodiscard]] QList<QString> pins() const
    {
        return m_form->model().preferences().pinnedCategoryIDs;
    }

    std::unique_ptr<TransactionForm> m_form;
};

TEST_F(EntryCategoryPinAccessTest, EachRowIsAChooseButtonAndAPinForAssistiveTechnology)
{
    openBrowser();
    QAccessibleInterface *access = tree();
    ASSERT_TRUE(access);
    ASSERT_EQ(access->childCount(), 4);
    EXPECT_EQ(childNames(), (QStringList{ "Food", kPinFood, "Travel", kPinTravel }));
    for (int i = 0; i < access->childCount(); ++i) {
        QAccessibleInterface *child = access->child(i);
        EXPECT_EQ(child->role(), QAccessible::Button) << i;
        EXPECT_EQ(child->parent(), access) << i;
        EXPECT_EQ(access->indexOfChild(child), i) << i;
        EXPECT_TRUE(child->state().focusable) << i;
        EXPECT_FALSE(child->state().selected) << i;
        EXPECT_EQ(bool(child->state().checkable), i % 2 == 1) << i;
        EXPECT_FALSE(child->state().checked) << i;
    }
    // Where a pointer finds a control, assistive technology finds the same one.
    const QRect row = list()->visualRect(m_form->browser()->rows()->index(1));
    const QPoint pin
        = list()->viewport()->mapToGlobal(EntryCategoryRowDelegate::pinRect(row).center());
    const QPoint name = list()->viewport()->mapToGlobal(row.topLeft() + QPoint(30, 10));
    EXPECT_EQ(access->childAt(pin.x(), pin.y()), access->child(3));
    EXPECT_EQ(access->childAt(name.x(), name.y()), access->child(2));

    // A chosen category's button is selected; pinned, a pin is checked, selected and renamed.
    m_form->model().selectCategory("travel");
    m_form->model().pinCategory("food");
    m_form->model().setChoosingCategory(true);
    QApplication::processEvents();
    EXPECT_EQ(childNames(), (QStringList{ "Food", "Unpin Food", "Travel", kPinTravel }));
    EXPECT_FALSE(access->child(0)->state().selected);
    EXPECT_TRUE(access->child(1)->state().checked);
    EXPECT_TRUE(access->child(1)->state().selected);
    EXPECT_TRUE(access->child(2)->state().selected);
    EXPECT_FALSE(access->child(3)->state().checked);
    EXPECT_FALSE(access->child(3)->state().selected);

    // A list that shrinks leaves no control behind.
    QAccessibleInterface *gone = access->child(3);
    QTest::keyClicks(m_form->browser()->searchField(), "foo");
    EXPECT_EQ(childNames(), (QStringList{ "Food", "Unpin Food" }));
    EXPECT_FALSE(gone->isValid());
}

TEST_F(EntryCategoryPinAccessTest, ArrowKeysReachEachRowsPinAndTheKeysPinAndUnpinIt)
{
    openBrowser();
    QAccessibleInterface *access = tree();
    ASSERT_EQ(access->childCount(), 4);
    EXPECT_EQ(access->focusChild(), access->child(0));
    EXPECT_TRUE(access->child(0)->state().focused);

    // Right moves to the row's pin; Space pins, Return unpins, Enter pins again.
    press(Qt::Key_Right);
    EXPECT_EQ(access->focusChild(), access->child(1));
    EXPECT_TRUE(access->child(1)->state().focused);
    EXPECT_FALSE(access->child(0)->state().focused);
    press(Qt::Key_Space);
    EXPECT_EQ(pins(), QList<QString>{ "food" });
    EXPECT_TRUE(access->child(1)->state().checked);
    EXPECT_EQ(access->child(1)->text(QAccessible::Name), "Unpin Food");
    EXPECT_EQ(m_form->browser()->pinCount()->text(), "Pinned for this type \u00B7 1 / 8");
    EXPECT_TRUE(m_form->model().choosingCategory());
    press(Qt::Key_Return);
    EXPECT_TRUE(pins().isEmpty());
    EXPECT_FALSE(access->child(1)->state().checked);
    press(Qt::Key_Enter);
    EXPECT_EQ(pins(), QList<QString>{ "food" });

    // Down keeps to the pins; the next row's pin acts on its own category.
    press(Qt::Key_Down);
    EXPECT_EQ(access->focusChild(), access->child(3));
    press(Qt::Key_Space);
    EXPECT_EQ(pins(), (QList<QString>{ "food", "travel" }));
    EXPECT_EQ(m_form->model().categoryID(), QString());

    // Left goes back to the row: Return, Enter and Space choose it.
    press(Qt::Key_Left);
    EXPECT_EQ(access->focusChild(), access->child(2));
    press(Qt::Key_Space);
    EXPECT_EQ(m_form->model().categoryID(), "travel");
    EXPECT_FALSE(m_form->model().choosingCategory());
    EXPECT_EQ(pins(), (QList<QString>{ "food", "travel" }));
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        m_form->model().setChoosingCategory(true);
        list()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Up);
        press(Qt::Key_Left);
        press(key);
        EXPECT_EQ(m_form->model().categoryID(), "food");
        EXPECT_FALSE(m_form->model().choosingCategory());
        m_form->model().selectCategory("travel");
    }

    // While the form is locked, no key pins.
    m_form->model().setChoosingCategory(true);
    m_form->model().setReceiptBusy(true);
    list()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(pins(), (QList<QString>{ "food", "travel" }));
}

// The keypad's arrows, which Qt marks with the keypad modifier, move as the main arrows do; with
// a modifier the member holds, left and right stay where they are.
TEST_F(EntryCategoryPinAccessTest, KeypadArrowsMoveBetweenARowAndItsPin)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focusChild; // of Food (0), its pin (1), Travel (2), its pin (3)
    };
    const Case cases[] = {
        { Qt::Key_Right, Qt::KeypadModifier, 1 },
        { Qt::Key_Down, Qt::KeypadModifier, 3 },
        { Qt::Key_Left, Qt::KeypadModifier, 2 },
        { Qt::Key_Right, Qt::KeypadModifier | Qt::ShiftModifier, 2 },
        { Qt::Key_Right, Qt::ControlModifier, 2 },
        { Qt::Key_Up, Qt::KeypadModifier, 0 },
        { Qt::Key_Right, Qt::KeypadModifier, 1 },
        { Qt::Key_Left, Qt::AltModifier, 1 },
        { Qt::Key_Left, Qt::NoModifier, 0 },
    };
    openBrowser();
    QAccessibleInterface *access = tree();
    ASSERT_EQ(access->childCount(), 4);
    int step = 0;
    for (const Case &c : cases) {
        press(c.key, c.modifiers);
        EXPECT_EQ(access->indexOfChild(access->focusChild()), c.focusChild) << "step " << step;
        ++step;
    }
    // The keypad's Enter acts on the pin the keypad's arrow reached.
    press(Qt::Key_Right, Qt::KeypadModifier);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pins(), QList<QString>{ "food" });
    EXPECT_TRUE(m_form->model().choosingCategory());
}

TEST_F(EntryCategoryPinAccessTest, AssistiveTechnologyFocusesPinsAndChoosesThroughTheActions)
{
    openBrowser();
    QAccessibleInterface *access = tree();
    ASSERT_EQ(access->childCount(), 4);
    QAccessibleActionInterface *pin = access->child(3)->actionInterface();
    QAccessibleActionInterface *choose = access->child(0)->actionInterface();
    ASSERT_TRUE(pin && choose);
    EXPECT_TRUE(pin->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    EXPECT_FALSE(choose->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // Focusing a pin gives it the keyboard, as the keys would.
    pin->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(access->focusChild(), access->child(3));
    press(Qt::Key_Space);
    EXPECT_EQ(pins(), QList<QString>{ "travel" });

    // Toggling and pressing a pin unpin and pin it; nothing happens while the form is locked.
    pin->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(pins().isEmpty());
    pin->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pins(), QList<QString>{ "travel" });
    EXPECT_EQ(access->child(3)->text(QAccessible::Name), "Unpin Travel");
    m_form->model().setReceiptBusy(true);
    EXPECT_TRUE(access->child(3)->state().disabled);
    pin->doAction(QAccessibleActionInterface::pressAction());
    choose->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pins(), QList<QString>{ "travel" });
    EXPECT_EQ(m_form->model().categoryID(), QString());
    m_form->model().setReceiptBusy(false);

    // Pressing a row's button chooses its category.
    choose->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_form->model().categoryID(), "food");
    EXPECT_FALSE(m_form->model().choosingCategory());
}

// The pin message, and only it, carries the identifier "entry-pin-feedback", in the browser and
// below the category directory alike; the overflow notice above it does not.
TEST_F(EntryCategoryPinAccessTest, ThePinMessageCarriesItsIdentifier)
{
    auto many = snapshot();
    QList<QString> pinned;
    for (int i = 0; i < 9; ++i) {
        const QString id = QStringLiteral("x%1").arg(i);
        many.categories.append(
            EntryFormCompany::category(id.toLatin1().constData(), "expense", "Extra"));
        pinned.append(id);
    }
    setSnapshot(many);
    for (int active : { 8, 9 }) {
        SCOPED_TRACE(active);
        EntryPreferences{ pinned.mid(0, active), "A", "USD" }.save(m_store.settings(), "c1", "m1");
        openBrowser();
        EXPECT_FALSE(m_form->browser()->findChild<QLabel *>("entry-pin-feedback"));
        // Food, the first row: its pin is refused, over the limit.
        press(Qt::Key_Home);
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        EXPECT_EQ(pins(), pinned.mid(0, active));
        const QString full = "You can pin up to 8 categories of this type. Unpin one before "
                             "pinning this category.";
        for (QWidget *where : { static_cast<QWidget *>(m_form->browser()),
                                static_cast<QWidget *>(m_form->pinFeedback()) }) {
            const QList<QLabel *> named = where->findChildren<QLabel *>("entry-pin-feedback");
            ASSERT_EQ(named.size(), 1);
            EXPECT_EQ(named.first()->text(), full);
            EXPECT_FALSE(named.first()->isHidden());
            for (QLabel *label : where->findChildren<QLabel *>()) {
                if (label->text().startsWith("Your existing pins")) {
                    EXPECT_TRUE(label->objectName().isEmpty());
                }
            }
        }
    }
}

} // namespace
