// Every capital screen renders in every language and scheme without cut or overlapping text.
#include "foundation/LedgerStyle.h"
#include "gallery/GalleryStoreHost.h"
#include "store/LedgerStore.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(CapitalGalleryTest, CapitalScreensRenderWithoutCutText)
{
    useTestFonts();
    QApplication::setStyle(new LedgerStyle);
    int rendered = 0;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (!screen.name.startsWith(QLatin1String("capital-")))
            continue;
        for (const GalleryRendering &r : renderEveryContext(screen)) {
            EXPECT_FALSE(r.image.isNull()) << r.where;
            EXPECT_TRUE(r.problems.isEmpty()) << r.where << "\n"
                                              << r.problems.join('\n').toStdString();
            ++rendered;
        }
    }
    EXPECT_EQ(rendered, 34 * 8);
}

// The copies with the longest texts show them on every capital page, those whose member has
// other rights too: the page's participants carry the lengthened names, not the sample's own.
TEST(CapitalGalleryTest, PagesOfOtherRightsShowTheLongestNames)
{
    useTestFonts();
    QApplication::setStyle(new LedgerStyle);
    const GalleryContext context = GalleryRenderer::allContexts().constFirst();
    for (const char *name : { "longest-capital-page-locked", "longest-capital-creation-menu" }) {
        SCOPED_TRACE(name);
        const GalleryScreen *found = GalleryRegistry::all().find(QString::fromLatin1(name));
        ASSERT_NE(found, nullptr);
        GalleryScreen screen = *found;
        QStringList shown;
        screen.afterShow = [&, then = screen.afterShow](QWidget *root) {
            if (then)
                then(root);
            auto *host = dynamic_cast<GalleryStoreHost *>(root);
            ASSERT_NE(host, nullptr);
            ASSERT_TRUE(host->store().snapshot() && host->store().snapshot()->capital);
            for (const CapitalParticipant &p : host->store().snapshot()->capital->participants)
                shown.append(p.name);
        };
        (void)GalleryRenderer::render(screen, context);
        ASSERT_FALSE(shown.isEmpty());
        for (const QString &participant : shown)
            EXPECT_GE(participant.size(), 100) << participant.toStdString();
    }
}
