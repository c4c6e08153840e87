#pragma once

#include <QFileDialog>

#include <QPointer>

class QAbstractItemView;
class QAction;
class QComboBox;
class QFileSystemModel;
class QHeaderView;
class QLineEdit;
class QListView;
class QMessageBox;
class QPushButton;
class QToolButton;

// Qt's own file dialog, less the event loops it would run inside itself. Qt's widget-based
// dialog asks and warns through modal message boxes (replacing a file, a typed name or a folder
// that is not there, deleting a file) and opens its context menus with QMenu::exec; each runs a
// loop of its own on the stack of the dialog, during which a store change can delete the dialog's
// owner and with it the dialog. Here every one of those either goes through a box or menu that
// opens and returns at once, or is left out:
// - a save never asks about replacing a file (the chooser asks once the dialog has answered);
// - a name that is not there is told by a notice over the dialog;
// - the context menus of the file list, its header and the sidebar pop up without a loop;
// - deleting files and dragging them (a drag runs a loop too) are not offered: choosing a file
//   needs neither.
// A save takes the name as the member typed it. Qt reads double quotes in the typed text as a list
// of names ("a" "b"), even where one file is saved, and would save `My "draft" report` as
// "draft"; and a name that is only the file type's extension (".csv") names no file: the dialog
// stays open with it, its Save button off, as for no name at all.
// A native dialog, where the platform gives one, has none of these widgets; only the first rule
// applies to it.
//
// Qt's widgets and their wiring are found by the object names Qt gives them and by the public
// signals they are wired through, never by the names of Qt's private slots. Whatever of that is not
// where this expects it (a later Qt may move or rename it) is named in `missedParts()` and
// reported as a critical message, and the part concerned is switched off rather than left to run
// a loop: a menu not taken over is not offered, a "look in" list not taken over is disabled. A
// part missing under its name is still there under another, so every list, header and drop-down
// list of the dialog that was not taken over is switched off so.
class FileChooserDialog : public QFileDialog
{
    Q_OBJECT

public:
    FileChooserDialog(QWidget *parent, const QString &title, const QString &locale);

    void accept() override;

    // The type of a save's file (a media type such as "text/csv"), whose extension alone names no
    // file (see FileChooserName::namesAFile).
    void setContentType(const QString &contentType) { m_contentType = contentType; }

    // The files chosen: a save's as its name was typed, Qt's selected files otherwise.
    [[nodiscard]] QStringList chosenFiles() const;

    // The parts of Qt's widget dialog that were not found, or whose wiring was not there to take
    // over, once the dialog has been shown; empty when everything held, and for a native dialog.
    [[nodiscard]] const QStringList &missedParts() const { return m_missed; }

    // Tells over `over`, window-modal, that nothing is found under the name typed; returns at
    // once with the notice shown.
    static QMessageBox *tellNotFound(QWidget *over, const QString &name, const QString &locale);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The part Qt names `name`, or none, which is then named as missed.
    template <typename Part> Part *part(const char *name);
    void quietWidgets();
    void quietFileView(QAbstractItemView *view);
    void quietHeader(QHeaderView *header);
    void quietSidebar(QListView *sidebar);
    void quietLookIn(QComboBox *lookIn);
    static void switchOff(QAbstractItemView *view);
    void missed(const QString &part);
    void popUpFileMenu(QAbstractItemView *view, const QPoint &position);
    void popUpSidebarMenu(const QPoint &position);
    void goToFolder(const QString &text);
    // Whether a save's typed name holds a double quote, which Qt would read as a list of names.
    [[nodiscard]] bool quotedSave() const;
    // Whether a save may answer with `path`: a folder is gone into, a file needs a name.
    [[nodiscard]] bool saves(const QString &path) const;
    // Qt's Save button, on or off as the typed name is one the save takes.
    void holdSaveButton();

    QString m_locale;
    QString m_contentType;
    bool m_quiet = false;
    QStringList m_missed;
    // The parts taken over, found once the dialog is first shown.
    QPointer<QListView> m_sidebar;
    QPointer<QComboBox> m_lookIn;
    QPointer<QFileSystemModel> m_files;
    QPointer<QAction> m_rename;
    QPointer<QAction> m_showHidden;
    QPointer<QAction> m_newFolder;
    QPointer<QToolButton> m_newFolderButton;
    QPointer<QLineEdit> m_nameEdit;
    QPointer<QPushButton> m_saveButton;
};
