#include "foundation/FileChooserFit.h"

#include "foundation/FileDetailDelegate.h"
#include "foundation/WindowPlacement.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>

namespace {

// How wide `view` draws the widest of `texts` in a cell, each with a file's icon or without.
int cellWidth(const QAbstractItemView *view, const QStringList &texts, bool withIcon)
{
    QStandardItemModel cells;
    const QIcon icon = withIcon ? view->style()->standardIcon(QStyle::SP_FileIcon) : QIcon();
    for (const QString &text : texts)
        cells.appendRow(new QStandardItem(icon, text));
    // As the view sets up its own cells.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
    int widest = 0;
    for (int row = 0; row < cells.rowCount(); ++row)
        widest
            = std::max(widest, view->itemDelegate()->sizeHint(option, cells.index(row, 0)).width());
    return widest;
}

// How wide the detail list must be for the longest names beside its other columns, which take
// what their heads and their widest cells need. The folder is read only later, so the cells are
// the widest the columns show.
int detailWidth(const QTreeView *tree, const FileDetailDelegate *cells)
{
    const QHeaderView *header = tree->header();
    int width = cellWidth(tree, longestProposedNames(), true);
    for (int column = 1; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            width += std::max(header->sectionSizeHint(column),
                              cellWidth(tree, cells->widestTexts(column), false));
    }
    // Room for the scroll bar of a long folder.
    return width + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
}

} // namespace

const QStringList &longestProposedNames()
{
    static const QStringList names{ QStringLiteral("Brinvale-incomeExpense-IDR-2026-12-01.csv"),
                                    QStringLiteral("Brinvale-ledger-import-template-中英.csv") };
    return names;
}

void fitChooserToItsWords(QFileDialog *dialog, const QString &locale)
{
    // A part not found here is named by the dialog that takes it over.
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    for (QAbstractItemView *view :
         { static_cast<QAbstractItemView *>(list), static_cast<QAbstractItemView *>(tree) }) {
        if (view)
            view->setTextElideMode(Qt::ElideMiddle);
    }
    FileDetailDelegate *cells = nullptr;
    if (tree) {
        cells = new FileDetailDelegate(locale, dialog);
        dialog->setItemDelegate(cells);
        // Size, type and date as wide as they need, the name in what is left.
        QHeaderView *header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        // Where the dialog cannot grow (a small screen, a large text size) the name gives way to
        // the other columns, but never below its heading with its sort mark: the list scrolls
        // sideways instead.
        header->setMinimumSectionSize(
            std::max(header->minimumSectionSize(), header->sectionSizeHint(0)));
    }
    if (sidebar) {
        // Qt gives every place the height of its last one, which a name in other letters (the
        // computer's Chinese name beside a folder's Latin one) may need more than.
        sidebar->setUniformItemSizes(false);
        sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth());
    }
    // The sidebar and the lists laid out now, the sidebar as wide as its entries or as the member
    // last made it, so that the lists' place is known before the dialog first shows.
    auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (sidebar && splitter && splitter->count() == 2) {
        const int side = std::max(sidebar->width(), sidebar->minimumWidth());
        splitter->setSizes({ side, splitter->width() - side - splitter->handleWidth() });
    }
    if (!list || !tree || !cells || !dialog->screen())
        return;
    const QWidget *shown = dialog->viewMode() == QFileDialog::Detail
        ? static_cast<const QWidget *>(tree)
        : static_cast<const QWidget *>(list);
    const int wanted
        = std::max(cellWidth(list, longestProposedNames(), true) + 2 * list->frameWidth(),
                   detailWidth(tree, cells));
    // Wider by what the lists lack, as far as the screen allows (its frame is not known yet).
    if (wanted > shown->width()) {
        dialog->resize(WindowPlacement::firstSize(
            dialog->screen()->availableGeometry(), QMargins(),
            QSize(dialog->width() + wanted - shown->width(), dialog->height()),
            dialog->minimumSizeHint()));
    }
}
