#include "foundation/FileChooserDialog.h"

#include "foundation/FileChooserCopy.h"
#include "foundation/FileChooserFit.h"
#include "foundation/FileChooserName.h"
#include "foundation/PopupMenu.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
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

QStringList FileChooserDialog::chosenFiles() const
{
    if (!quotedSave())
        return selectedFiles();
    // Read as Qt reads a name without quotes: in the folder shown, "~/" in the home folder.
    const QString typed = m_nameEdit->text();
    if (typed.startsWith(QLatin1String("~/")))
        return { QDir::homePath() + typed.mid(1) };
    if (QDir::isAbsolutePath(typed))
        return { typed };
    // Qt's computer, above the root folder, has no path of its own: a name is read from the root.
    const QString folder = directory().path() == u'.' ? QString() : directory().absolutePath();
    return { folder + u'/' + typed };
}

bool FileChooserDialog::quotedSave() const
{
    return m_quiet && acceptMode() == AcceptSave && m_nameEdit && m_nameEdit->text().contains(u'"');
}

bool FileChooserDialog::saves(const QString &path) const
{
    const QFileInfo file(path);
    return !path.isEmpty()
        && (file.isDir() || FileChooserName::namesAFile(file.fileName(), m_contentType));
}

void FileChooserDialog::accept()
{
    // ".." is Qt's way up to the folder above.
    if (m_quiet && acceptMode() == AcceptSave && m_nameEdit
        && m_nameEdit->text() != QLatin1String("..")) {
        const QString path = chosenFiles().value(0);
        if (!saves(path))
            return;
        if (quotedSave()) {
            // What Qt's own accept does with a name it reads whole.
            if (QFileInfo(path).isDir()) {
                setDirectory(path);
                return;
            }
            emit filesSelected({ path });
            emit fileSelected(path);
            QDialog::accept();
            return;
        }
    }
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
    // Qt builds its widgets at the latest when the dialog is first shown; they are taken over and
    // fitted before the dialog places itself over its owner, at the size it then shows with.
    if (!m_quiet)
        quietWidgets();
    QFileDialog::showEvent(event);
}

bool FileChooserDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Qt turns its Save button on and off by its own reading of the typed name, at every change
    // of the name, the folder, the selection or the folder's entries.
    if (watched == m_saveButton && event->type() == QEvent::EnabledChange)
        holdSaveButton();
    return QFileDialog::eventFilter(watched, event);
}

void FileChooserDialog::holdSaveButton()
{
    if (!m_saveButton || !m_nameEdit || m_nameEdit->text() == QLatin1String(".."))
        return;
    // Qt's state stands for a name it reads whole; a quoted name is as good as it is typed.
    const bool on = (quotedSave() || m_saveButton->isEnabled()) && saves(chosenFiles().value(0));
    if (on != m_saveButton->isEnabled())
        m_saveButton->setEnabled(on);
}

void FileChooserDialog::missed(const QString &part)
{
    m_missed.append(part);
    qCritical("FileChooserDialog: Qt's file dialog has no %s where expected; that part is off",
              qPrintable(part));
}

template <typename Part> Part *FileChooserDialog::part(const char *name)
{
    auto *found = findChild<Part *>(QLatin1String(name));
    if (!found)
        missed(QLatin1String(name));
    return found;
}

void FileChooserDialog::quietWidgets()
{
    // A native dialog has no widgets of Qt's own in it.
    if (findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
        return;
    m_quiet = true;
    fitChooserToItsWords(this, m_locale);
    QSet<const QObject *> takenOver;
    auto *list = part<QAbstractItemView>("listView");
    auto *tree = part<QTreeView>("treeView");
    for (QAbstractItemView *view : { list, static_cast<QAbstractItemView *>(tree) }) {
        if (view) {
            quietFileView(view);
            takenOver.insert(view);
        }
    }
    if (tree) {
        quietHeader(tree->header());
        takenOver.insert(tree->header());
    }
    if ((m_sidebar = part<QListView>("sidebar"))) {
        quietSidebar(m_sidebar);
        takenOver.insert(m_sidebar);
    }
    if ((m_lookIn = part<QComboBox>("lookInCombo"))) {
        quietLookIn(m_lookIn);
        takenOver.insert(m_lookIn);
    }
    // The list of types runs no loop of its own; it is found only to be told from the others.
    if (auto *types = part<QComboBox>("fileTypeCombo"))
        takenOver.insert(types);
    m_files = part<QFileSystemModel>("qt_filesystem_model");
    m_rename = part<QAction>("qt_rename_action");
    m_showHidden = part<QAction>("qt_show_hidden_action");
    m_newFolder = part<QAction>("qt_new_folder_action");
    m_newFolderButton = part<QToolButton>("newFolderButton");
    m_nameEdit = part<QLineEdit>("fileNameEdit");
    auto *buttons = part<QDialogButtonBox>("buttonBox");
    if (buttons && acceptMode() == AcceptSave)
        m_saveButton = buttons->button(QDialogButtonBox::Save);
    if (m_saveButton && m_nameEdit) {
        // After Qt's own update of the button, which it wired first.
        connect(m_nameEdit, &QLineEdit::textChanged, this, &FileChooserDialog::holdSaveButton);
        m_saveButton->installEventFilter(this);
        holdSaveButton();
    }
    // A part missing under its name is there under another, wired as Qt wires it; whatever of
    // its kind was not taken over is switched off. The drop-down lists' own lists and the name
    // field's completions are among them; they offer none of what is switched off.
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        if (!takenOver.contains(view))
            switchOff(view);
    }
    for (QComboBox *list : findChildren<QComboBox *>()) {
        if (!takenOver.contains(list))
            list->setEnabled(false);
    }
}

void FileChooserDialog::switchOff(QAbstractItemView *view)
{
    QObject::disconnect(view, &QWidget::customContextMenuRequested, nullptr, nullptr);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->setDragEnabled(false);
    for (QShortcut *shortcut : view->findChildren<QShortcut *>()) {
        if (shortcut->key() == QKeySequence(QKeySequence::Delete))
            shortcut->setEnabled(false);
    }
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

void FileChooserDialog::quietHeader(QHeaderView *header)
{
    // Qt offers the header's actions through a menu of its own loop; the same actions pop up
    // here.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [header](const QPoint &position) {
        auto *menu = new QMenu(header);
        menu->addActions(header->actions());
        popUpMenu(menu, header->mapToGlobal(position));
    });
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
    if (index.isValid() && files && m_rename) {
        const QFile::Permissions folder(
            index.parent().data(QFileSystemModel::FilePermissions).toInt());
        m_rename->setEnabled(!files->isReadOnly() && folder.testFlag(QFile::WriteUser));
        menu->addAction(m_rename);
        menu->addSeparator();
    }
    if (m_showHidden)
        menu->addAction(m_showHidden);
    if (m_newFolderButton && m_newFolder && m_newFolderButton->isVisible()) {
        m_newFolder->setEnabled(m_newFolderButton->isEnabled());
        menu->addAction(m_newFolder);
    }
    popUpMenu(menu, view->viewport()->mapToGlobal(position));
}

void FileChooserDialog::popUpSidebarMenu(const QPoint &position)
{
    if (!m_sidebar)
        return;
    const QModelIndex index = m_sidebar->indexAt(position);
    if (!index.isValid())
        return;
    const QUrl entry = index.data(kUrlRole).toUrl();
    auto *menu = new QMenu(m_sidebar);
    QAction *remove = menu->addAction(QFileDialog::tr("Remove"));
    remove->setObjectName(QStringLiteral("sidebarRemove"));
    // The computer's own entry has no path and stays, as in Qt's own menu.
    remove->setEnabled(!entry.path().isEmpty());
    connect(remove, &QAction::triggered, this, [this, entry] {
        QList<QUrl> urls = sidebarUrls();
        urls.removeAll(entry);
        setSidebarUrls(urls);
    });
    popUpMenu(menu, m_sidebar->mapToGlobal(position));
}

void FileChooserDialog::goToFolder(const QString &text)
{
    // Qt's own move warns through a box with a loop of its own when the folder is not there, by
    // this same reading of the entry; a missing folder is told here instead.
    if (!m_lookIn)
        return;
    const QModelIndex entry = m_lookIn->model()->index(
        m_lookIn->currentIndex(), m_lookIn->modelColumn(), m_lookIn->rootModelIndex());
    QString path = entry.isValid() ? entry.data(kUrlRole).toUrl().toLocalFile() : text;
    // "$NAME" stands for the folder that variable names, as in Qt's own reading.
    if (!QDir(path).exists() && thereAsTyped(path, true))
        path = qEnvironmentVariable(path.mid(1).toLatin1().constData());
    const bool computer = path.isEmpty() || (m_files && path == m_files->myComputer().toString());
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
