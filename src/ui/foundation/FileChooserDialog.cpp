#include "foundation/FileChooserDialog.h"

#include "foundation/FileChooserCopy.h"
#include "foundation/FileChooserFit.h"
#include "foundation/PopupMenu.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace {

// The role under which Qt's dialog keeps the address of a sidebar or "look in" entry.
constexpr int kUrlRole = Qt::UserRole + 1;

// Whether Qt's dialog finds a file, or a folder, under a typed name, as Qt's own checks read it:
// "$NAME" stands for that environment variable's value. Where this answers yes, Qt's check that
// would warn through a box of its own passes too.
bool thereAsTyped(const QString &typed, bool folder)
{
    const auto there = [folder](const QString &path) {
        return folder ? QDir(path).exists() : QFileInfo::exists(path);
    };
    if (there(typed))
        return true;
    return typed.size() > 1 && typed.startsWith(u'$')
        && there(qEnvironmentVariable(typed.mid(1).toLatin1().constData()));
}

} // namespace

FileChooserDialog::FileChooserDialog(QWidget *parent, const QString &title, const QString &locale)
    : QFileDialog(parent, title), m_locale(locale)
{
}

void FileChooserDialog::accept()
{
    // Qt's own check of an open warns through a box with a loop of its own; the same check is
    // made here first, and a name that is not there is told without one.
    if (m_quiet && (fileMode() == ExistingFile || fileMode() == ExistingFiles)) {
        for (const QString &file : selectedFiles()) {
            if (!thereAsTyped(file, false)) {
                tellNotFound(this, QFileInfo(file).fileName(), m_locale);
                return;
            }
        }
    }
    QFileDialog::accept();
}

void FileChooserDialog::showEvent(QShowEvent *event)
{
    QFileDialog::showEvent(event);
    // Qt builds its widgets at the latest when the dialog is first shown.
    if (!m_quiet)
        quietWidgets();
}

void FileChooserDialog::missed(const QString &part)
{
    m_missed.append(part);
    qCritical("FileChooserDialog: Qt's file dialog has no %s where expected; that part is off",
              qPrintable(part));
}

void FileChooserDialog::quietWidgets()
{
    // A native dialog has no widgets of Qt's own in it.
    if (findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
        return;
    m_quiet = true;
    fitChooserToItsWords(this, m_locale);
    for (const char *name : { "listView", "treeView" }) {
        if (auto *view = findChild<QAbstractItemView *>(QLatin1String(name)))
            quietFileView(view);
        else
            missed(QLatin1String(name));
    }
    if (auto *tree = findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = tree->header();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this,
                [header](const QPoint &position) {
                    auto *menu = new QMenu(header);
                    menu->addActions(header->actions());
                    popUpMenu(menu, header->mapToGlobal(position));
                });
    }
    if (auto *sidebar = findChild<QListView *>(QStringLiteral("sidebar")))
        quietSidebar(sidebar);
    else
        missed(QStringLiteral("sidebar"));
    if (auto *lookIn = findChild<QComboBox *>(QStringLiteral("lookInCombo")))
        quietLookIn(lookIn);
    else
        missed(QStringLiteral("lookInCombo"));
    for (const char *name :
         { "qt_rename_action", "qt_show_hidden_action", "qt_new_folder_action" }) {
        if (!findChild<QAction *>(QLatin1String(name)))
            missed(QLatin1String(name));
    }
    if (!findChild<QToolButton *>(QStringLiteral("newFolderButton")))
        missed(QStringLiteral("newFolderButton"));
}

void FileChooserDialog::quietFileView(QAbstractItemView *view)
{
    // Qt wires the view's menu request to a slot of the dialog; every such wire goes, whatever
    // the slot's name, and the menu comes from here.
    if (disconnect(view, &QWidget::customContextMenuRequested, this, nullptr)) {
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &position) { popUpFileMenu(view, position); });
    } else {
        missed(view->objectName() + QStringLiteral(" menu"));
        view->setContextMenuPolicy(Qt::NoContextMenu);
    }
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->setDragEnabled(false);
    bool deleteOff = false;
    for (QShortcut *shortcut : view->findChildren<QShortcut *>()) {
        if (shortcut->key() == QKeySequence(QKeySequence::Delete)) {
            shortcut->setEnabled(false);
            deleteOff = true;
        }
    }
    if (!deleteOff)
        missed(view->objectName() + QStringLiteral(" Delete shortcut"));
}

void FileChooserDialog::quietSidebar(QListView *sidebar)
{
    // The sidebar wires its menu request to a slot of its own.
    if (disconnect(sidebar, &QWidget::customContextMenuRequested, sidebar, nullptr)) {
        connect(sidebar, &QWidget::customContextMenuRequested, this,
                &FileChooserDialog::popUpSidebarMenu);
    } else {
        missed(QStringLiteral("sidebar menu"));
        sidebar->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // Folders dropped from elsewhere still become entries; no drag starts from here.
    sidebar->setDragDropMode(QAbstractItemView::DropOnly);
}

void FileChooserDialog::quietLookIn(QComboBox *lookIn)
{
    if (disconnect(lookIn, &QComboBox::textActivated, this, nullptr)) {
        connect(lookIn, &QComboBox::textActivated, this, &FileChooserDialog::goToFolder);
    } else {
        missed(QStringLiteral("lookInCombo wiring"));
        lookIn->setEnabled(false);
    }
}

void FileChooserDialog::popUpFileMenu(QAbstractItemView *view, const QPoint &position)
{
    // Qt's own menu, less "Delete".
    auto *menu = new QMenu(view);
    const QModelIndex index = view->indexAt(position);
    const auto *files = qobject_cast<const QFileSystemModel *>(view->model());
    if (index.isValid() && files) {
        if (auto *rename = findChild<QAction *>(QStringLiteral("qt_rename_action"))) {
            const QFile::Permissions folder(
                index.parent().data(QFileSystemModel::FilePermissions).toInt());
            rename->setEnabled(!files->isReadOnly() && folder.testFlag(QFile::WriteUser));
            menu->addAction(rename);
            menu->addSeparator();
        }
    }
    if (auto *hidden = findChild<QAction *>(QStringLiteral("qt_show_hidden_action")))
        menu->addAction(hidden);
    auto *newFolderButton = findChild<QToolButton *>(QStringLiteral("newFolderButton"));
    auto *newFolder = findChild<QAction *>(QStringLiteral("qt_new_folder_action"));
    if (newFolderButton && newFolder && newFolderButton->isVisible()) {
        newFolder->setEnabled(newFolderButton->isEnabled());
        menu->addAction(newFolder);
    }
    popUpMenu(menu, view->viewport()->mapToGlobal(position));
}

void FileChooserDialog::popUpSidebarMenu(const QPoint &position)
{
    auto *sidebar = findChild<QListView *>(QStringLiteral("sidebar"));
    const QModelIndex index = sidebar->indexAt(position);
    if (!index.isValid())
        return;
    const QUrl entry = index.data(kUrlRole).toUrl();
    auto *menu = new QMenu(sidebar);
    QAction *remove = menu->addAction(QFileDialog::tr("Remove"));
    remove->setObjectName(QStringLiteral("sidebarRemove"));
    // The computer's own entry has no path and stays, as in Qt's own menu.
    remove->setEnabled(!entry.path().isEmpty());
    connect(remove, &QAction::triggered, this, [this, entry] {
        QList<QUrl> urls = sidebarUrls();
        urls.removeAll(entry);
        setSidebarUrls(urls);
    });
    popUpMenu(menu, sidebar->mapToGlobal(position));
}

void FileChooserDialog::goToFolder(const QString &text)
{
    // Qt's own move warns through a box with a loop of its own when the folder is not there, by
    // this same reading of the entry; a missing folder is told here instead.
    auto *lookIn = findChild<QComboBox *>(QStringLiteral("lookInCombo"));
    const QModelIndex entry = lookIn->model()->index(lookIn->currentIndex(), lookIn->modelColumn(),
                                                     lookIn->rootModelIndex());
    QString path = entry.isValid() ? entry.data(kUrlRole).toUrl().toLocalFile() : text;
    // "$NAME" stands for the folder that variable names, as in Qt's own reading.
    if (!QDir(path).exists() && thereAsTyped(path, true))
        path = qEnvironmentVariable(path.mid(1).toLatin1().constData());
    const auto *files = findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
    const bool computer = path.isEmpty() || (files && path == files->myComputer().toString());
    if (!computer && !QDir(path).exists()) {
        tellNotFound(this, path, m_locale);
        return;
    }
    // What Qt's own move does once the folder is found.
    const QString folder = computer ? QString() : path;
    setDirectory(folder);
    emit directoryEntered(folder);
}

QMessageBox *FileChooserDialog::tellNotFound(QWidget *over, const QString &name,
                                             const QString &locale)
{
    auto *notice = new QMessageBox(over);
    notice->setObjectName(QStringLiteral("chooserNotFound"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(Qt::WindowModal);
    notice->setIcon(QMessageBox::Warning);
    notice->setTextFormat(Qt::PlainText);
    notice->setWindowTitle(over->windowTitle());
    notice->setText(FileChooserCopy::text(QStringLiteral("notFound"), locale).arg(name));
    notice->addButton(FileChooserCopy::text(QStringLiteral("ok"), locale), QMessageBox::AcceptRole);
    notice->open();
    return notice;
}
