#include "shared/SettingsNavigationLayout.h"

#include "foundation/LedgerSurfaces.h"

#include <QScrollArea>
#include <QVBoxLayout>

QVBoxLayout *settingsPageColumn(QWidget *content, int spacing)
{
    LedgerFormSurface::apply(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(spacing);
    return column;
}

QWidget *settingsPageWithFooter(QScrollArea *scroll, QWidget *footer)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    column->addWidget(footer);
    return page;
}
