// The keys that act on the item the keyboard is on: the keypad's Enter is Return, and a key held
// with a modifier acts on nothing.
#include "foundation/ActivationKeys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

TEST(ActivationKeysTest, ReturnEnterAndSpaceActOnlyWithoutAModifierTheMemberHolds)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool isReturn;
        bool activates;
    };
    const Case cases[] = {
        { Qt::Key_Return, Qt::NoModifier, true, true },
        { Qt::Key_Enter, Qt::KeypadModifier, true, true },
        { Qt::Key_Enter, Qt::NoModifier, true, true },
        { Qt::Key_Space, Qt::NoModifier, false, true },
        { Qt::Key_Return, Qt::ControlModifier, false, false },
        { Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, false, false },
        { Qt::Key_Space, Qt::AltModifier, false, false },
        { Qt::Key_Right, Qt::NoModifier, false, false },
    };
    for (const Case &c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(ActivationKeys::isReturn(event), c.isReturn) << c.key << ' ' << c.modifiers;
        EXPECT_EQ(ActivationKeys::isActivation(event), c.activates) << c.key << ' ' << c.modifiers;
    }
}
