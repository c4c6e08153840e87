/*
 * Sets up vertical scroll areas around page content and finds the one around a given widget. The
 * helpers that build an area all end in makeVerticalScroll, so its settings hold for each of them.
 */
#include "foundation/LedgerPageScroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *makeVerticalScroll(QScrollArea *scroll)
{
    // Without this the content would keep its own size instead of following the area's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QScrollArea *verticalScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidget(content);
    return makeVerticalScroll(scroll);
}

void fillWithScrollArea(QWidget *page, QScrollArea *scroll)
{
    // Installs itself as the page's layout, so the page must not have one yet.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeVerticalScroll(scroll));
}

QScrollArea *fillWithVerticalScroll(QWidget *page, QWidget *content)
{
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *scroll = new QScrollArea(page);
    scroll->setWidget(content);
    fillWithScrollArea(page, scroll);
    return scroll;
}

QScrollArea *enclosingScrollArea(const QWidget *widget)
{
    // The search starts at the parent, so a scroll area passed in is not its own answer.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up))
            return scroll;
    }
    return nullptr;
}
