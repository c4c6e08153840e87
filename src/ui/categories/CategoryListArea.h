#pragma once

class QWidget;

// The list or grid of a category page in one widget with the notice it shows when it is empty,
// centred over it.
[[nodiscard]] QWidget *categoryListArea(QWidget *list, QWidget *emptyNotice);
