#pragma once

#include <QWidget>

// A shown 1000×800 window for sheets to open over, as they open over the workspace window.
class SheetWindow : public QWidget
{
public:
    SheetWindow()
    {
        resize(1000, 800);
        show();
    }
};
