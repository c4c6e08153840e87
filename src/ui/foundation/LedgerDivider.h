#pragma once

class QFrame;
class QWidget;

// A thin horizontal rule in the palette's mid colour, between sections of a page or a sheet.
[[nodiscard]] QFrame *ledgerDivider(QWidget *parent = nullptr);
