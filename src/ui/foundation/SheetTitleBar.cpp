#include "foundation/SheetTitleBar.h"

#include "foundation/EdgeLayouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QHBoxLayout *sheetTitleBar(QPushButton *leading, QLabel *title, const QMargins &margins)
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(margins);
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(leading);
    bar->addWidget(title, 1);
    bar->addSpacing(leading->sizeHint().width());
    return bar;
}

void fillSheetUnderBar(QWidget *sheet, QLayout *bar, QWidget *body)
{
    auto *layout = edgeColumn(sheet, 0);
    layout->addLayout(bar);
    layout->addWidget(body, 1);
}
