// Editing a category named only in a language the company does not use shows that name as the
// original name. As long as a name may be, in words or without a space, it wraps within the form
// instead of widening it past its sheet.
#include "CategoryFixtures.h"

#include "categories/CategoryForm.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/ShellCopy.h"
#include "gallery/GalleryRenderer.h"
#include "rules/ShownName.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace CategoryFixtures;

// Runs the form twice with a name at the length limit, once with spaces to break at and once as a
// single unbroken run, since the second wraps only if the label can break inside a word.
TEST(CategoryOriginalNameTest, TheLongestOriginalNameWrapsWithinTheForm)
{
    useApplicationStartup();
    for (const bool spaced : { true, false }) {
        SCOPED_TRACE(spaced ? "in words" : "without a space");
        const QString piece
            = spaced ? QStringLiteral("Air minum kantor ") : QStringLiteral("AIRMINUMKANTOR");
        // Ten repeats give 170 or 140 characters before the cut to the limit. The cut can fall
        // just after a space, and trimmed() removes it so that the name has no loose end when it
        // is compared with the label.
        const QString name = piece.repeated(10).left(ShownName::kCategoryName).trimmed();
        // The name exists only in id-ID, which is what makes the form show it as an original name.
        OfflineStore store(ownerCompany(
            { category("e-water", "expense", { { QStringLiteral("id-ID"), name } }) }));
        CategoryForm form(*store, store->snapshot()->categories.first(), QStringLiteral("expense"),
                          QString(), nullptr);
        const QSize asked(520, 430);
        form.resize(asked);
        form.show();
        // Wrapped heights are known only after the layouts have run, so all measuring comes after
        // this call.
        GalleryRenderer::settleLayouts();

        const QLabel *original = nullptr;
        bool titled = false;
        for (const QLabel *label : form.findChildren<const QLabel *>()) {
            // Hidden labels are skipped, so text that exists but is not shown cannot satisfy the
            // search.
            if (!label->isVisible())
                continue;
            if (label->text() == name)
                original = label;
            titled = titled
                || label->text()
                    == ShellCopy::text(QStringLiteral("originalName"), store->locale());
        }
        ASSERT_NE(original, nullptr);
        EXPECT_TRUE(titled);
        // A label that refused to wrap would raise the form's minimum width and push it past the
        // size asked for.
        EXPECT_EQ(form.width(), asked.width());
        QScrollArea *scroll = enclosingScrollArea(original);
        ASSERT_NE(scroll, nullptr);
        // A maximum of 0 means the content has nothing to scroll sideways.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(original->mapTo(scroll->viewport(), QPoint(original->width(), 0)).x(),
                  scroll->viewport()->width());
        // The label must have the height its text needs at its present width, or the last lines
        // would be cut. The next check proves that the name really took more than two lines.
        EXPECT_GE(original->height(), original->heightForWidth(original->width()));
        EXPECT_GT(original->height(), 2 * original->fontMetrics().height());
        EXPECT_TRUE(GalleryRenderer::clippedTexts(&form).isEmpty())
            << GalleryRenderer::clippedTexts(&form).join('\n').toStdString();
        EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&form, asked).isEmpty())
            << GalleryRenderer::overflowingWidgets(&form, asked).join('\n').toStdString();
    }
}
