// A name too long for its place in the chooser's lists loses its middle, not its end: the files
// the product writes differ near the end (two exports of one ledger in their last date), and a
// member must tell them apart in either view.
#include "foundation/FileChooser.h"
#include "ui/RealChooser.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The text a view draws for `index`, shortened as the view shortens what does not fit its cell.
QString drawnText(const QAbstractItemView *view, const QModelIndex &index)
{
    const int room = view->visualRect(index).width() - view->iconSize().width()
        - 4 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    return QFontMetrics(view->font())
        .elidedText(index.data().toString(), view->textElideMode(), room);
}

TEST(FileChooserFitTest, TwoLongNamesThatDifferNearTheEndReadApartInEitherView)
{
    QTemporaryDir folder;
    const QStringList names{ QStringLiteral("vantor-ledger-2026-12-01_2026-12-16.csv"),
                             QStringLiteral("vantor-ledger-2026-12-01_2026-12-31.csv") };
    for (const QString &name : names)
        ASSERT_TRUE(placeFile(folder.filePath(name), "Date\n"));
    QWidget owner;
    owner.show();
    FileChoice choice;
    choice.objectName = QStringLiteral("chooser");
    choice.folder = folder.path();
    choice.contentType = QStringLiteral("text/csv");
    choice.locale = QStringLiteral("en-US");
    FileChooser *chooser = chooseFiles(&owner, choice, {});
    QFileDialog *dialog = chooser->dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // As narrow as it goes: the names cannot be shown whole.
    dialog->resize(dialog->minimumSizeHint());
    auto *files = dialog->findChild<QFileSystemModel *>();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) == 2; }, 5000));
    for (const QFileDialog::ViewMode mode : { QFileDialog::List, QFileDialog::Detail }) {
        SCOPED_TRACE(mode == QFileDialog::List ? "list" : "detail");
        dialog->setViewMode(mode);
        QCoreApplication::processEvents();
        QAbstractItemView *view = nullptr;
        for (auto *each : dialog->findChildren<QAbstractItemView *>()) {
            if (each->isVisible() && each->model() == files && !qobject_cast<QHeaderView *>(each))
                view = each;
        }
        ASSERT_NE(view, nullptr);
        QList<QModelIndex> entries;
        for (const QString &name : names)
            entries.append(files->index(folder.filePath(name)));
        // Laid out once the view has had its turn.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view->visualRect(entries.first()).width() > view->iconSize().width(); },
            5000));
        QStringList drawn;
        for (const QModelIndex &entry : entries)
            drawn.append(drawnText(view, entry));
        EXPECT_NE(drawn.first(), drawn.last()) << drawn.first().toStdString();
    }
    chooser->withdraw();
}

} // namespace
