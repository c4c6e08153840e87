// The sidebar's labels in the interface fonts: every page title of every language fits without
// being cut, selecting a button never changes its height or moves the buttons below it, and the
// gallery's check reports a label that is cut.
#include "shell/WorkspaceSidebar.h"
#include "gallery/GalleryRenderer.h"
#include "language/AppLanguage.h"
#include "shell/WorkspaceTitles.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Each page's titles in a language: a member who views the company and one who does not, with
// the capital page under both of its names.
QList<QList<WorkspaceSidebar::Entry>> pageLists(const QString &locale)
{
    QList<QList<WorkspaceSidebar::Entry>> lists;
    for (const bool viewsCompany : { true, false }) {
        for (const bool contributions : { true, false }) {
            WorkspaceAccess access;
            access.memberCanViewCompany = viewsCompany;
            access.contributionsEnabled = contributions;
            access.dividendsEnabled = true;
            QList<WorkspaceSidebar::Entry> entries;
            for (WorkspacePage page : WorkspacePages::allCases())
                entries.append({ page, WorkspaceTitles::title(page, access, locale), true });
            lists.append(entries);
        }
    }
    return lists;
}

QList<QRect> buttonGeometries(const WorkspaceSidebar &sidebar)
{
    QList<QRect> geometries;
    for (const WorkspaceSidebarButton *button : sidebar.buttons())
        geometries.append(button->geometry());
    return geometries;
}

TEST(WorkspaceSidebarTest, TitlesFitAndSelectionKeepsEveryButtonInPlace)
{
    useApplicationStartup();
    for (const QString &locale : AppLanguage::supportedLocales()) {
        for (const QList<WorkspaceSidebar::Entry> &entries : pageLists(locale)) {
            WorkspaceSidebar sidebar;
            sidebar.resize(sidebar.width(), 700);
            sidebar.setEntries(entries, entries.first().page);
            sidebar.show();
            QApplication::processEvents();
            const QList<QRect> first = buttonGeometries(sidebar);
            EXPECT_EQ(GalleryRenderer::clippedTexts(&sidebar), QStringList())
                << locale.toStdString();
            for (const WorkspaceSidebar::Entry &selected : entries) {
                sidebar.setEntries(entries, selected.page);
                QApplication::processEvents();
                const std::string where
                    = (locale + QLatin1Char(' ') + selected.title).toStdString();
                EXPECT_EQ(buttonGeometries(sidebar), first) << where;
                EXPECT_TRUE(sidebar.button(selected.page)->isSelected()) << where;
                EXPECT_EQ(GalleryRenderer::clippedTexts(&sidebar), QStringList()) << where;
            }
        }
    }
}

TEST(WorkspaceSidebarTest, TheColumnIsOneWidthForEveryMemberAndLanguage)
{
    useApplicationStartup();
    QSet<int> widths;
    WorkspaceSidebar changing;
    for (const QString &locale : AppLanguage::supportedLocales()) {
        for (const QList<WorkspaceSidebar::Entry> &entries : pageLists(locale)) {
            WorkspaceSidebar sidebar;
            sidebar.setEntries(entries, entries.first().page);
            widths.insert(sidebar.width());
            // One sidebar whose member and language change keeps its width as well.
            changing.setEntries(entries.mid(0, entries.size() - 2), entries.first().page);
            widths.insert(changing.width());
            changing.setEntries(entries, entries.first().page);
            widths.insert(changing.width());
        }
    }
    EXPECT_EQ(widths.size(), 1) << widths.size();
    EXPECT_GE(*widths.cbegin(), WorkspaceSidebar::kWidth);
    EXPECT_LE(*widths.cbegin(), WorkspaceSidebar::maximumWidth());
}

// At a large text size the titles grow with the text, and the column with them: every title's
// longest word still fits its button at the smallest size a title shrinks to, so none is cut.
TEST(WorkspaceSidebarTest, AtALargeTextSizeNoTitleIsCut)
{
    useApplicationStartup();
    for (const int pixels : { 13, 21, 23 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);
        for (const QString &locale : AppLanguage::supportedLocales()) {
            for (const QList<WorkspaceSidebar::Entry> &entries : pageLists(locale)) {
                WorkspaceSidebar sidebar;
                sidebar.resize(WorkspaceSidebar::kWidth, 700);
                sidebar.setEntries(entries, entries.first().page);
                sidebar.show();
                QApplication::processEvents();
                EXPECT_LE(sidebar.width(), WorkspaceSidebar::maximumWidth());
                for (WorkspaceSidebarButton *button : sidebar.buttons())
                    EXPECT_TRUE(button->cutText().isEmpty()) << button->text().toStdString();
            }
        }
    }
}

TEST(WorkspaceSidebarTest, SelectedAndUnselectedButtonsAreEquallyTall)
{
    useApplicationStartup();
    QWidget column;
    column.setFixedWidth(WorkspaceSidebar::kWidth);
    for (const char *title : { "My ledger", "My bookkeeping", "Ghi chép của tôi", "Buku saya" }) {
        WorkspaceSidebarButton button(WorkspacePage::ledger, &column);
        button.setTitle(QString::fromUtf8(title));
        const int unselected = button.sizeHint().height();
        button.setSelected(true);
        EXPECT_EQ(button.sizeHint().height(), unselected) << title;
    }
}

TEST(WorkspaceSidebarTest, TheGalleryReportsACutLabel)
{
    useApplicationStartup();
    // The column as narrow as it once was: "bookkeeping" does not fit even at the smallest size.
    QWidget column;
    column.setFixedWidth(WorkspaceSidebar::kWidth);
    auto *button = new WorkspaceSidebarButton(WorkspacePage::summary, &column);
    button->setTitle(QStringLiteral("My bookkeeping"));
    button->setSelected(true);
    button->setGeometry(8, 0, 58, button->sizeHint().height());
    column.resize(WorkspaceSidebar::kWidth, 100);
    EXPECT_EQ(button->cutText(), QStringLiteral("My bookkeeping"));
    const QStringList problems = GalleryRenderer::clippedTexts(&column);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QStringLiteral("My bookkeeping")));

    button->setTitle(QStringLiteral("My ledger"));
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&column).isEmpty());
}

} // namespace
