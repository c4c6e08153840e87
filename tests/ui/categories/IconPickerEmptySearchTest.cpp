// A search in the icon picker that finds nothing names the query as typed; a query without a
// space, wider than the grid, breaks inside its word there rather than run past the sheet's
// edges, at the standard and at an accessibility text size.
#include "categories/EnterpriseIconPicker.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/PaintedText.h"
#include "support/TestFonts.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(IconPickerEmptySearchTest, AnUnbrokenQueryWithoutResultsIsNamedWholeWithinTheSheet)
{
    useApplicationStartup();
    const QString query = QStringLiteral("XEĐẨYHÀNGCÔNGTYTRÁCHNHIỆMHỮUHẠNTHƯƠNGMẠIDỊCHVỤ");
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        SCOPED_TRACE(scale);
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        EnterpriseIconPicker picker(QStringLiteral("en-US"), QStringLiteral("car"),
                                    QStringLiteral("expense"), {}, {}, nullptr);
        picker.setQuery(query);
        picker.resize(620, 520);
        picker.show();
        GalleryRenderer::settleLayouts();

        auto *empty = picker.findChild<EmptyLedgerView *>();
        ASSERT_TRUE(empty);
        ASSERT_TRUE(empty->isVisible());
        const QRect sheet = picker.rect();
        const QRect shown(empty->mapTo(&picker, QPoint(0, 0)), empty->size());
        EXPECT_TRUE(sheet.contains(shown)) << shown.x() << " " << shown.width();
        QString named;
        for (QLabel *label : empty->findChildren<QLabel *>()) {
            if (!label->text().contains(query))
                continue;
            named = label->text();
            const QRect line(label->mapTo(&picker, QPoint(0, 0)), label->size());
            EXPECT_TRUE(sheet.contains(line)) << line.x() << " " << line.width();
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        }
        EXPECT_FALSE(named.isEmpty());
        const QStringList findings = GalleryRenderer::clippedTexts(&picker);
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}

// A query as long as a name the books keep, at the larger text sizes, takes more lines than the
// sheet has room for: the empty state scrolls with the icons' place, the query named whole.
TEST(IconPickerEmptySearchTest, ALongQueryWithoutResultsScrollsRatherThanBeingCut)
{
    useApplicationStartup();
    const QString words = QStringLiteral("Công ty Trách nhiệm Hữu hạn Thương mại Dịch vụ Xuất "
                                         "nhập khẩu Hoàng Long Phương Nam Công ty Trách nhiệm");
    const QString queries[] = { words, words.toUpper().remove(u' ') };
    // 1.6 and 1.8 times the standard text size.
    for (const int pixels : { 21, 24 }) {
        const ScopedTextSize size(pixels);
        for (const QString &query : queries) {
            SCOPED_TRACE(query.toStdString() + " at " + std::to_string(pixels) + " px");
            EnterpriseIconPicker picker(QStringLiteral("zh-Hans"), QStringLiteral("car"),
                                        QStringLiteral("expense"), {}, {}, nullptr);
            picker.setQuery(query);
            picker.resize(620, 520);
            picker.show();
            GalleryRenderer::settleLayouts();
            QStringList findings = GalleryRenderer::clippedTexts(&picker);
            findings.append(GalleryRenderer::overflowingWidgets(&picker, QSize(620, 520)));
            EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
        }
    }
}

} // namespace
