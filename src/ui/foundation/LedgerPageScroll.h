#pragma once

class QScrollArea;
class QWidget;

// Makes `scroll` the frameless area a page or form scrolls in: up and down only, its content
// taking the area's width and growing as tall as it needs. Returns `scroll`.
QScrollArea *makeVerticalScroll(QScrollArea *scroll);

// A new such area around `content`.
[[nodiscard]] QScrollArea *verticalScroll(QWidget *content, QWidget *parent = nullptr);

// Fills `page` edge to edge with `scroll`, made such an area.
void fillWithScrollArea(QWidget *page, QScrollArea *scroll);

// Fills `page` edge to edge with a new such area around `content`, which takes the page's width.
QScrollArea *fillWithVerticalScroll(QWidget *page, QWidget *content);

// The nearest scroll area `widget` is laid in, or null.
[[nodiscard]] QScrollArea *enclosingScrollArea(const QWidget *widget);
