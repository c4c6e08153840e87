/*
 * Installs a padded column on a widget the caller passes in, or stacks two given widgets in a new
 * page that has no parent, so the caller must place it.
 */
#include "shared/SettingsNavigationLayout.h"

#include "foundation/EdgeLayouts.h"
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
    auto *column = edgeColumn(page, 0);
    column->addWidget(scroll, 1);
    column->addWidget(footer);
    return page;
}
