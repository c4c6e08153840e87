#include "foundation/FileChooserFit.h"

#include "foundation/FileDetailDelegate.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>

void fitChooserToItsWords(QFileDialog *dialog, const QString &locale)
{
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    if (!tree || !sidebar)
        return;
    dialog->setItemDelegate(new FileDetailDelegate(locale, dialog));
    // Size, type and date as wide as they need, the name in what is left.
    QHeaderView *header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth());
}
