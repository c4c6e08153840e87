#pragma once

#include <QFileDialog>

class QAbstractItemView;
class QMessageBox;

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
class FileChooserDialog : public QFileDialog
{
    Q_OBJECT

public:
    FileChooserDialog(QWidget *parent, const QString &title, const QString &locale);

    void accept() override;

    // Tells over `over`, window-modal, that nothing is found under the name typed; returns at
    // once with the notice shown.
    static QMessageBox *tellNotFound(QWidget *over, const QString &name, const QString &locale);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void quietWidgets();
    void popUpFileMenu(QAbstractItemView *view, const QPoint &position);
    void popUpSidebarMenu(const QPoint &position);
    void goToFolder(const QString &text);

    QString m_locale;
    bool m_quiet = false;
};
