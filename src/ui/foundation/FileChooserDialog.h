#pragma once

#include <QFileDialog>

#include <QPointer>

class QAbstractItemView;
class QAction;
class QComboBox;
class QFileSystemModel;
class QHeaderView;
class QListView;
class QMessageBox;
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

    // The parts of Qt's widget dialog that were not found, or whose wiring was not there to take
    // over, once the dialog has been shown; empty when everything held, and for a native dialog.
    [[nodiscard]] const QStringList &missedParts() const { return m_missed; }

    // Tells over `over`, window-modal, that nothing is found under the name typed; returns at
    // once with the notice shown.
    static QMessageBox *tellNotFound(QWidget *over, const QString &name, const QString &locale);

protected:
    void showEvent(QShowEvent *event) override;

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

    QString m_locale;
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
};
