#pragma once

class QListView;
class QStyleOptionViewItem;
class QWidget;

// The list or grid of a category page in one widget with the notice it shows when it is empty,
// centred over it; a notice taller than the area scrolls within it.
[[nodiscard]] QWidget *categoryListArea(QWidget *list, QWidget *emptyNotice);

// A list whose rows wrap their texts at its width: any new width lays its rows out again, not
// only a new height.
void wrapCategoryRows(QListView *list);

// The width a category list gives each row, which a row's height follows: the list's viewport,
// or `fallback` while it has none yet.
[[nodiscard]] int categoryRowWidth(const QStyleOptionViewItem &option, int fallback);
