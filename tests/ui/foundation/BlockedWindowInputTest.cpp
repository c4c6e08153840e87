// A window that a modal dialog blocks acts on none of its shortcuts, of whatever kind (a
// QShortcut for the window or for a part of it, an action on a widget, a button's own), given as
// the window system gives keys to the active window or to the window itself; once the dialog is
// answered, each acts again. A sheet with a question up over it is blocked the same way, and so
// is the window under both.
#include "foundation/BlockedWindowInput.h"

#include <QAction>
#include <QApplication>
#include <QKeyCombination>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window (or sheet) with a text field holding its keys and one shortcut of each kind; each
// counts its firings. No dialog: a dialog's own Escape would close it whatever the shortcuts do.
class ShortcutWindow : public QWidget
{
public:
    // With a parent, a window-modal sheet over the parent's window.
    explicit ShortcutWindow(QWidget *parent = nullptr) : QWidget(parent)
    {
        if (parent) {
            setWindowFlags(Qt::Dialog);
            setWindowModality(Qt::WindowModal);
        }
        auto *column = new QVBoxLayout(this);
        field = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("New"), this);
        column->addWidget(field);
        column->addWidget(button);

        auto *escape = new QShortcut(Qt::Key_Escape, this);
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        count(escape, &QShortcut::activated, Qt::Key_Escape);
        auto *find = new QShortcut(Qt::CTRL | Qt::Key_F, this);
        find->setContext(Qt::WindowShortcut);
        count(find, &QShortcut::activated, Qt::CTRL | Qt::Key_F);
        auto *up = new QAction(this);
        up->setShortcut(Qt::ALT | Qt::Key_Up);
        up->setShortcutContext(Qt::WidgetShortcut);
        field->addAction(up);
        count(up, &QAction::triggered, Qt::ALT | Qt::Key_Up);
        button->setShortcut(Qt::CTRL | Qt::Key_N);
        count(button, &QPushButton::clicked, Qt::CTRL | Qt::Key_N);
        resize(400, 300);
    }

    // Presses each key, as the window system delivers it to the window and straight to the
    // window, the window active and its field holding the keys; says how often a shortcut fired.
    int pressEachKey()
    {
        QApplication::setActiveWindow(this);
        field->setFocus();
        fired = 0;
        for (const QKeyCombination key : keys) {
            // A button's shortcut clicks it with a short press animation, which a second
            // press during it does not repeat.
            QTest::keyClick(windowHandle(), key.key(), key.keyboardModifiers());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }));
            QTest::keyClick(this, key.key(), key.keyboardModifiers());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }));
        }
        return fired;
    }

    QLineEdit *field;
    QPushButton *button;
    QList<QKeyCombination> keys;
    int fired = 0;

private:
    template <class Sender, class Signal>
    void count(Sender *sender, Signal signal, QKeyCombination key)
    {
        keys.append(key);
        connect(sender, signal, this, [this] { ++fired; });
    }
};

class BlockedWindowInputTest : public ::testing::Test
{
protected:
    void SetUp() override { BlockedWindowInput::install(*qApp); }
};

TEST_F(BlockedWindowInputTest, NoShortcutOfABlockedWindowActsUntilTheDialogIsAnswered)
{
    ShortcutWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Each fires twice as the window takes its keys: from the window system and straight.
    const int all = 2 * int(window.keys.size());
    ASSERT_EQ(window.pressEachKey(), all);

    // A sheet over the window, with a shortcut of each kind of its own.
    auto *sheet = new ShortcutWindow(&window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(window.pressEachKey(), 0) << "the window under the sheet";
    ASSERT_EQ(sheet->pressEachKey(), all);

    // A question over the sheet blocks the sheet and, through it, the window.
    QPointer<QMessageBox> question
        = new QMessageBox(QMessageBox::Question, QStringLiteral("Replace?"), QString(),
                          QMessageBox::Yes | QMessageBox::No, sheet);
    question->setWindowModality(Qt::WindowModal);
    question->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
    EXPECT_EQ(sheet->pressEachKey(), 0) << "the sheet under the question";
    EXPECT_EQ(window.pressEachKey(), 0) << "the window under the sheet and the question";
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(sheet->isVisible());

    // Answered, each leaves the keys to what it stood over.
    question->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question->isVisible(); }));
    EXPECT_EQ(sheet->pressEachKey(), all) << "the sheet once the question is answered";
    EXPECT_EQ(window.pressEachKey(), 0) << "the window while the sheet is up";
    QPointer<ShortcutWindow> closing(sheet);
    sheet->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing || !closing->isVisible(); }));
    EXPECT_EQ(window.pressEachKey(), all) << "the window once the sheet is answered";
}

} // namespace
