// The capital pages, sheets and forms with the longest names a member can give (with spaces, as
// one unbroken word, and at the accessibility text size) in every language and scheme: nothing is
// cut, overlaps what follows it, or reaches past its window or a scroll area's reach.
#include "foundation/LedgerStyle.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class CapitalLongestTextsGalleryTest : public testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(CapitalLongestTextsGalleryTest, ReportsNothing)
{
    useTestFonts();
    QApplication::setStyle(new LedgerStyle);
    expectWholeInEveryContext(QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CapitalLongestTextsGalleryTest,
    testing::Values("longest-capital-page-overview", "unbroken-capital-page-overview",
                    "large-longest-capital-page-overview", "longest-capital-person-panel",
                    "unbroken-capital-person-panel", "longest-capital-settings",
                    "unbroken-capital-form-ownership", "unbroken-capital-form-baseline",
                    "unbroken-capital-contributions-wide", "unbroken-capital-settings",
                    "unbroken-capital-contribution-detail", "longest-capital-form-contribute",
                    "unbroken-capital-form-contribute", "large-longest-capital-form-contribute"),
    [](const testing::TestParamInfo<const char *> &info) {
        std::string name;
        for (const char *c = info.param; *c; ++c)
            name += (*c == '-') ? '_' : *c;
        return name;
    });
