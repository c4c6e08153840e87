#include "foundation/LedgerPageScroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *fillWithVerticalScroll(QWidget *page, QWidget *content)
{
    auto *scroll = new QScrollArea(page);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}
