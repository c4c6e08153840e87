// The employee workspace in a narrow column, at the standard and an accessibility text size, in
// every language: a recent record's day moves under its title, so the list of recent records
// never holds the page wider than its column, where the page's right edge was cut.
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QLayout>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

TEST(EmployeeRecentNarrowTest, RecentRecordsFitANarrowColumn)
{
    useApplicationStartup();
    for (const char *name : { "employee-accounts-narrow", "employee-accounts-large-narrow" }) {
        GalleryScreen screen = *GalleryRegistry::all().find(QLatin1String(name));
        for (const GalleryContext &context : GalleryRenderer::allContexts()) {
            const std::string where = GalleryRenderer::fileName(screen, context).toStdString();
            bool measured = false;
            screen.afterShow = [&](QWidget *root) {
                auto *recent = root->findChild<QWidget *>(QStringLiteral("recent"));
                auto *scroll = root->findChild<QScrollArea *>();
                ASSERT_TRUE(recent && scroll && scroll->widget()) << where;
                const QMargins margins = scroll->widget()->layout()->contentsMargins();
                const int column = scroll->viewport()->width() - margins.left() - margins.right();
                EXPECT_LE(recent->minimumSizeHint().width(), column) << where;
                measured = true;
            };
            (void)GalleryRenderer::render(screen, context);
            EXPECT_TRUE(measured) << where;
        }
    }
}

// Nor does anything else hold it wider: an action's words wrap in the column.
TEST(EmployeeRecentNarrowTest, NothingReachesPastANarrowColumn)
{
    useApplicationStartup();
    for (const char *name : { "employee-accounts-narrow", "employee-accounts-large-narrow" }) {
        const QStringList findings = findingsInEveryLanguage(QString::fromLatin1(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}

} // namespace
