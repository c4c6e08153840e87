#include "foundation/ActivationKeys.h"

#include <QKeyEvent>

namespace ActivationKeys {

namespace {

bool unmodified(const QKeyEvent &event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool isReturn(const QKeyEvent &event)
{
    return unmodified(event) && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

bool isActivation(const QKeyEvent &event)
{
    return isReturn(event) || (unmodified(event) && event.key() == Qt::Key_Space);
}

} // namespace ActivationKeys
