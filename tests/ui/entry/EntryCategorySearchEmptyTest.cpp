// The category browser's empty state names the search as the member typed it. A search as long as
// the field takes, at the standard and the larger text sizes, is shown whole: the state's lines
// get the height they need at their own width, and where the sheet is lower than the state, it
// scrolls.
#include "entry/EntryCategoryBrowser.h"
#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"
#include "ui/entry/EntryFormFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EntryCategorySearchEmptyTest : public EntryFormTest
{
};

TEST_F(EntryCategorySearchEmptyTest, ALongSearchIsNamedWholeInTheEmptyState)
{
    useApplicationStartup();
    const QString words = QStringLiteral("Công ty Trách nhiệm Hữu hạn Thương mại Dịch vụ Xuất "
                                         "nhập khẩu Hoàng Long Phương Nam Công ty Trách nhiệm");
    const QString searches[] = { words, words.toUpper().remove(u' ') };
    // The standard size and 1.15, 1.45 and 1.8 times it.
    for (const int pixels : { 13, 15, 19, 24 }) {
        const ScopedTextSize size(pixels);
        for (const QString &search : searches) {
            SCOPED_TRACE(search.toStdString() + " at " + std::to_string(pixels) + " px");
            TransactionForm form(*m_store, m_store.settings(), QStringLiteral("expense"),
                                 QStringLiteral("A"));
            form.resize(650, 480);
            form.show();
            form.model().openCategoryBrowser();
            form.model().setCategorySearch(search);
            GalleryRenderer::settleLayouts();
            const QStringList cut = GalleryRenderer::clippedTexts(form.browser());
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        }
    }
}

} // namespace
