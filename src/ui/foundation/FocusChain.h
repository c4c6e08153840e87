#pragma once

#include <QList>

class QWidget;

// Tab moves through `widgets` in the order given (widgets of one window); hidden or disabled
// ones are passed over as usual. Forms list their fields first, then their main button, then
// their links.
void chainFocus(const QList<QWidget *> &widgets);
