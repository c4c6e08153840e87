#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The layouts of a page's inner blocks, which sit edge to edge inside the block around them and
// keep only the gaps between their parts: `spacing` apart, no margins of their own.
QVBoxLayout *edgeColumn(QWidget *owner, int spacing);
QHBoxLayout *edgeRow(QWidget *owner, int spacing);
