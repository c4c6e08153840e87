/*
 * Each test builds on the one before: modifiers are compared with the keypad bit masked out, then
 * Return or Enter, then Space as well.
 */
#include "foundation/ActivationKeys.h"

#include <QKeyEvent>

namespace ActivationKeys {

bool isUnmodified(const QKeyEvent &event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isReturn(const QKeyEvent &event)
{
    return isUnmodified(event) && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

bool isActivation(const QKeyEvent &event)
{
    return isReturn(event) || (isUnmodified(event) && event.key() == Qt::Key_Space);
}

} // namespace ActivationKeys
