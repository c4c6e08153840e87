// The names the product proposes for its files read apart in the chooser's lists: at its default
// size the lists show them whole, in every language, where the screen holds the chooser; a name
// too long for its place loses its middle, not its end; and each place in the sidebar is as
// high as its name needs.
#include "foundation/FileChooserFit.h"
#include "core/csv/CsvTestData.h"
#include "csv/LedgerExportRequest.h"
#include "foundation/FileChooser.h"
#include "foundation/LedgerTextSize.h"
#include "reports/ReportsPageModel.h"
#include "settings/ImportTemplateDownload.h"
#include "support/FinanceTesting.h"
#include "support/TestFonts.h"
#include "ui/RealChooser.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The text a view draws for `index`, shortened as the view shortens what does not fit its cell.
QString drawnText(const QAbstractItemView *view, const QModelIndex &index)
{
    const int room = view->visualRect(index).width() - view->iconSize().width()
        - 4 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    return QFontMetrics(view->font())
        .elidedText(index.data().toString(), view->textElideMode(), room);
}

// A ledger's export from `start` to `end`, named as the ledger names it.
QString ledgerExport(const char *start, const char *end)
{
    const LedgerExportScope scope{ QString::fromLatin1(start),
                                   QString::fromLatin1(end),
                                   { QStringLiteral("acc_cash") },
                                   { QStringLiteral("USD") },
                                   { QStringLiteral("expense") },
                                   false,
                                   false,
                                   false };
    return LedgerExportRequest(CsvTestData::company(), scope, QStringLiteral("en-US")).filename();
}

// A report's export of the month of `day`, named as the reports page names it.
QString reportExport(std::optional<FinancialReportKind> kind, const char *day)
{
    const FinancialReportScope scope{ FinanceTesting::periodOf(LedgerPeriodKind::month, day),
                                      {},
                                      std::nullopt,
                                      QStringLiteral("IDR"),
                                      FinanceTesting::noonOf(day) };
    return kind ? ReportsPage::exportFileName(*kind, scope)
                : ReportsPage::combinedExportFileName(scope);
}

// Two names the product proposes that differ only in their dates, as a member finds them side by
// side in one folder.
struct NamePair
{
    QString first;
    QString second;
};

QList<NamePair> namesDifferingInTheirDates()
{
    return {
        { ledgerExport("2026-01-01", "2026-12-16"), ledgerExport("2026-12-01", "2026-12-16") },
        { ledgerExport("2026-12-01", "2026-12-16"), ledgerExport("2026-12-01", "2026-12-31") },
        { ledgerExport("2026-12-16", "2026-12-16"), ledgerExport("2026-12-17", "2026-12-17") },
        { reportExport(FinancialReportKind::incomeExpense, "2026-12-16"),
          reportExport(FinancialReportKind::incomeExpense, "2026-11-16") },
        { reportExport(FinancialReportKind::category, "2026-12-16"),
          reportExport(FinancialReportKind::category, "2026-11-16") },
        { reportExport(std::nullopt, "2026-12-16"), reportExport(std::nullopt, "2026-11-16") },
    };
}

// A chooser for a CSV file in `folder`, in the words of `locale`.
FileChoice csvChoiceIn(const QString &folder, const QString &locale)
{
    FileChoice choice;
    choice.objectName = QStringLiteral("chooser");
    choice.folder = folder;
    choice.contentType = QStringLiteral("text/csv");
    choice.locale = locale;
    return choice;
}

// Whether `view` shows the whole of `index`'s text in its cell.
bool shownWhole(const QAbstractItemView *view, const QModelIndex &index)
{
    return view->sizeHintForIndex(index).width() <= view->visualRect(index).width();
}

// The width of a laptop's screen, the narrowest that holds the chooser at the size it asks for.
constexpr int kLaptopScreenWidth = 1366;

// Whether `drawn` is `name` shortened in its middle: its first characters and its extension in
// sight, an ellipsis between them.
bool keepsBothEnds(const QString &drawn, const QString &name)
{
    const qsizetype ellipsis = drawn.indexOf(QChar(0x2026));
    return ellipsis > 0 && name.startsWith(drawn.left(ellipsis))
        && drawn.endsWith(QStringLiteral(".csv")) && name.endsWith(drawn.mid(ellipsis + 1));
}

// The list of `dialog` shown in `mode`, once it has laid out the entries of `folder`.
QAbstractItemView *shownList(QFileDialog *dialog, QFileDialog::ViewMode mode, const QString &folder)
{
    dialog->setViewMode(mode);
    auto *files = dialog->findChild<QFileSystemModel *>();
    QAbstractItemView *view = nullptr;
    for (auto *each : dialog->findChildren<QAbstractItemView *>()) {
        if (each->isVisible() && each->model() == files && !qobject_cast<QHeaderView *>(each))
            view = each;
    }
    const bool laidOut = view && QTest::qWaitFor([&] {
                             const QModelIndex entry = files->index(0, 0, files->index(folder));
                             return view->visualRect(entry).width() > view->iconSize().width();
                         });
    return laidOut ? view : nullptr;
}

TEST(FileChooserFitTest, TheNamesTheProductProposesReadApartAtTheDefaultSize)
{
    // Measured in the product's fonts and style, whatever ran before in this process.
    useApplicationStartup();
    QStringList names{ ImportTemplateDownload::proposedFileName() };
    for (const NamePair &pair : namesDifferingInTheirDates())
        names << pair.first << pair.second;
    names.removeDuplicates();
    // The chooser makes room for the longest of them.
    const QFontMetrics metrics(QApplication::font());
    int longest = 0;
    for (const QString &name : longestProposedNames())
        longest = std::max(longest, metrics.horizontalAdvance(name));
    for (const QString &name : names)
        EXPECT_LE(metrics.horizontalAdvance(name), longest) << name.toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("receipts"))));
    for (const QString &name : names)
        ASSERT_TRUE(placeFile(folder.filePath(name), "Date\n"));
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        SCOPED_TRACE(locale);
        QWidget owner;
        owner.show();
        FileChoice choice = csvChoiceIn(folder.path(), QString::fromLatin1(locale));
        choice.proposedName = names.value(1);
        FileChooser *chooser = chooseFiles(&owner, choice, {});
        QFileDialog *dialog = chooser->dialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto *files = dialog->findChild<QFileSystemModel *>();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return files->rowCount(files->index(folder.path())) == names.size() + 1; },
            5000));
        // Smaller than it asked to be only where its screen is narrower; a laptop's screen holds
        // it (the X display run at 1366x768).
        const QRect screen = dialog->screen()->availableGeometry();
        const bool asWideAsAsked = dialog->frameGeometry().width() < screen.width();
        if (screen.width() >= kLaptopScreenWidth) {
            EXPECT_TRUE(asWideAsAsked)
                << dialog->frameGeometry().width() << " on " << screen.width();
        }
        // Every name is judged in either list, whatever the screen.
        int judged = 0;
        for (const QFileDialog::ViewMode mode : { QFileDialog::List, QFileDialog::Detail }) {
            SCOPED_TRACE(mode == QFileDialog::List ? "list" : "detail");
            QAbstractItemView *view = shownList(dialog, mode, folder.path());
            ASSERT_NE(view, nullptr);
            if (!asWideAsAsked) {
                // On a screen narrower than the chooser asks for (the offscreen platform's), a
                // shortened name keeps both its ends, which need not tell two dates apart.
                for (const QString &name : names) {
                    const QString drawn = drawnText(view, files->index(folder.filePath(name)));
                    EXPECT_TRUE(drawn == name || keepsBothEnds(drawn, name))
                        << drawn.toStdString() << " for " << name.toStdString();
                    ++judged;
                }
                continue;
            }
            for (const NamePair &pair : namesDifferingInTheirDates()) {
                const QModelIndex first = files->index(folder.filePath(pair.first));
                const QModelIndex second = files->index(folder.filePath(pair.second));
                EXPECT_NE(drawnText(view, first), drawnText(view, second));
            }
            for (const QString &name : names) {
                EXPECT_TRUE(shownWhole(view, files->index(folder.filePath(name))))
                    << name.toStdString();
                ++judged;
            }
        }
        EXPECT_EQ(judged, 2 * names.size());
        chooser->withdraw();
    }
}

// Each place in the sidebar is as high as its name needs, in every language and at the
// accessibility text size too: Qt would give every place the height of the last one.
TEST(FileChooserFitTest, EachPlaceInTheSidebarIsAsHighAsItsNameNeeds)
{
    useApplicationStartup();
    QTemporaryDir folder;
    int judged = 0;
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
            SCOPED_TRACE(std::string(locale) + " at " + std::to_string(scale));
            QWidget owner;
            owner.show();
            FileChooser *chooser
                = chooseFiles(&owner, csvChoiceIn(folder.path(), QString::fromLatin1(locale)), {});
            QFileDialog *dialog = chooser->dialog();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            const auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
            ASSERT_NE(sidebar, nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
            const QAbstractItemModel *places = sidebar->model();
            ASSERT_GT(places->rowCount(), 1);
            for (int row = 0; row < places->rowCount(); ++row) {
                const QModelIndex place = places->index(row, 0);
                EXPECT_LE(sidebar->sizeHintForIndex(place).height(),
                          sidebar->visualRect(place).height())
                    << place.data().toString().toStdString();
                ++judged;
            }
            chooser->withdraw();
        }
    }
    EXPECT_GE(judged, 16);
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
    FileChooser *chooser
        = chooseFiles(&owner, csvChoiceIn(folder.path(), QStringLiteral("en-US")), {});
    QFileDialog *dialog = chooser->dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // As narrow as it goes: the names cannot be shown whole.
    dialog->resize(dialog->minimumSizeHint());
    auto *files = dialog->findChild<QFileSystemModel *>();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) == 2; }, 5000));
    for (const QFileDialog::ViewMode mode : { QFileDialog::List, QFileDialog::Detail }) {
        SCOPED_TRACE(mode == QFileDialog::List ? "list" : "detail");
        QAbstractItemView *view = shownList(dialog, mode, folder.path());
        ASSERT_NE(view, nullptr);
        QStringList drawn;
        for (const QString &name : names)
            drawn.append(drawnText(view, files->index(folder.filePath(name))));
        EXPECT_NE(drawn.first(), drawn.last()) << drawn.first().toStdString();
    }
    chooser->withdraw();
}

} // namespace
