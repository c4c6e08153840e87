#include "foundation/FileChooserFit.h"

#include "foundation/FileDetailDelegate.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>

void fitChooserToItsWords(QFileDialog *dialog, const QString &locale)
{
    // A part not found here is named by the dialog that takes it over.
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    // Names too long for their place lose their middle: the product's own files differ near the
    // end (two exports of one ledger differ in their last date).
    for (QAbstractItemView *view :
         { static_cast<QAbstractItemView *>(list), static_cast<QAbstractItemView *>(tree) }) {
        if (view)
            view->setTextElideMode(Qt::ElideMiddle);
    }
    if (tree) {
        dialog->setItemDelegate(new FileDetailDelegate(locale, dialog));
        // Size, type and date as wide as they need, the name in what is left.
        QHeaderView *header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (sidebar)
        sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth());
}
