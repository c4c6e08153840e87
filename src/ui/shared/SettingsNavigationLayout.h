#pragma once

#include <QScrollArea>

class QVBoxLayout;
class QWidget;

// The layout every settings page's content shares inside its frame (SettingsNavigationContainer).

// The column of a page's content: on the form surface, inside the pages' margins, `spacing`
// between its parts.
[[nodiscard]] QVBoxLayout *settingsPageColumn(QWidget *content, int spacing);

// The scrolling content above a footer that stays in place, as one widget.
[[nodiscard]] QWidget *settingsPageWithFooter(QScrollArea *scroll, QWidget *footer);
