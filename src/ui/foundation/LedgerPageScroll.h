#pragma once

class QScrollArea;
class QWidget;

// Fills `page` edge to edge with a frameless area that scrolls `content` up and down only; the
// content takes the page's width and grows as tall as it needs.
QScrollArea *fillWithVerticalScroll(QWidget *page, QWidget *content);
