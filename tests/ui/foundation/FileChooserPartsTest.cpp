// A part of Qt's file dialog the chooser does not find under the name Qt gave it (a later Qt may
// rename it) is named and switched off: nothing in the dialog runs a loop of its own, whichever
// part went missing.
#include "foundation/FileChooserDialog.h"
#include "ui/CriticalMessages.h"
#include "ui/NestedLoop.h"
#include "ui/RealChooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What Qt's own dialog does on a right click or the menu key.
void rightClickAt(QWidget *area, const QPoint &position)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, area->mapToGlobal(position));
    QApplication::sendEvent(area, &event);
}

// Where a member right-clicks in `view`: on its first entry, if it has one.
QPoint firstEntryOf(const QAbstractItemView *view)
{
    if (qobject_cast<const QHeaderView *>(view) || !view->model()
        || view->model()->rowCount(view->rootIndex()) == 0)
        return { 5, 5 };
    return view->visualRect(view->model()->index(0, 0, view->rootIndex())).center();
}

QString describe(const QObject *part)
{
    return QString::fromLatin1(part->metaObject()->className()) + u' ' + part->objectName();
}

TEST(FileChooserPartsTest, APartRenamedBeforeTheDialogShowsIsNamedAndNothingRunsALoop)
{
    const char *const parts[] = {
        "listView",
        "treeView",
        "sidebar",
        "lookInCombo",
        "fileTypeCombo",
        "qt_filesystem_model",
        "qt_rename_action",
        "qt_show_hidden_action",
        "qt_new_folder_action",
        "newFolderButton",
        "fileNameEdit",
        "buttonBox",
    };
    for (const char *part : parts) {
        SCOPED_TRACE(part);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("inner"));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/receipts")));
        const QString file = folder + QStringLiteral("/there.csv");
        ASSERT_TRUE(placeFile(file, "kept"));
        QWidget owner;
        owner.show();
        CriticalMessages said;
        auto *dialog
            = new FileChooserDialog(&owner, QStringLiteral("Save"), QStringLiteral("en-US"));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDirectory(folder);
        QObject *renamed = dialog->findChild<QObject *>(QLatin1String(part));
        ASSERT_NE(renamed, nullptr) << "Qt's dialog has no such part to rename";
        renamed->setObjectName(QLatin1String(part) + QStringLiteral("Renamed"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QApplication::setActiveWindow(dialog);

        EXPECT_TRUE(dialog->missedParts().contains(QLatin1String(part)))
            << dialog->missedParts().join(u", ").toStdString();
        EXPECT_TRUE(said.name(QLatin1String(part))) << said.all().join(u'\n').toStdString();
        // The file list reads the folder in the background; then the file is chosen, as a member
        // who would delete it would.
        auto *files = dialog->findChild<QFileSystemModel *>();
        ASSERT_NE(files, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return files->rowCount(files->index(folder)) == 2; }, 5000));
        dialog->selectFile(file);

        for (const QFileDialog::ViewMode mode : { QFileDialog::List, QFileDialog::Detail }) {
            dialog->setViewMode(mode);
            QCoreApplication::processEvents();
            for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>()) {
                if (!view->isVisible())
                    continue;
                SCOPED_TRACE(describe(view).toStdString());
                EXPECT_FALSE(
                    runsALoopUnder([&] { rightClickAt(view->viewport(), firstEntryOf(view)); }));
                if (QWidget *popup = QApplication::activePopupWidget())
                    popup->close();
                view->setFocus();
                EXPECT_FALSE(runsALoopUnder([&] { QTest::keyClick(view, Qt::Key_Delete); }));
            }
        }
        EXPECT_TRUE(QFile::exists(file));
        // The folder shown goes while the dialog is up; the "look in" list still names it.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        for (QComboBox *list : dialog->findChildren<QComboBox *>()) {
            if (!list->isVisible() || !list->isEnabled())
                continue;
            SCOPED_TRACE(describe(list).toStdString());
            EXPECT_FALSE(runsALoopUnder([&] { emit list->textActivated(list->currentText()); }));
            for (QWidget *notice : dialog->findChildren<QMessageBox *>())
                notice->close();
        }
        dialog->reject();
    }
}

} // namespace
