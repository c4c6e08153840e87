// The company details page's refused-name line shows every line it wraps onto, at every text size
// and in the narrow pane of a small window.
#include "foundation/FieldError.h"
#include "settings/CompanyForm.h"
#include "support/FormEditing.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

LedgerSnapshot ownedCompany()
{
    LedgerSnapshot snapshot = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
    snapshot.company.name = QStringLiteral("Lotus Trading");
    return snapshot;
}

TEST(CompanyNameRefusalHeightTest, TheRefusalTakesTheHeightOfEveryLineItWrapsOnto)
{
    useTestFonts();
    // Four sizes, four languages and three widths give 48 forms, so the sentence wraps onto
    // differing numbers of lines.
    for (const int pixels : { 13, 17, 21, 23 }) {
        for (const char *locale : { "en-US", "vi-VN", "id-ID", "zh-CN" }) {
            for (const int width : { 360, 480, 590 }) {
                SCOPED_TRACE(testing::Message() << pixels << " px, " << locale << ", " << width);
                const ScopedTextSize size(pixels);
                OfflineStore store(ownedCompany(), QString::fromLatin1(locale));
                CompanyForm form(*store, true);
                form.resize(width, 700);
                form.show();
                QApplication::processEvents();
                // The right-to-left override between the words makes the name one the form
                // refuses, which brings up the problem line.
                pasteInto(form.nameField(), QStringLiteral("Lotus\u202eTrading"));
                // A second round of events lets the layout make room for the line that has just
                // appeared.
                QApplication::processEvents();
                const auto *problem
                    = form.findChild<FieldError *>(QStringLiteral("companyNameProblem"));
                ASSERT_TRUE(problem);
                ASSERT_TRUE(problem->isVisible());
                // heightForWidth is the height the wrapped text needs at the width it was given;
                // anything less would cut off its last lines.
                EXPECT_GE(problem->height(), problem->heightForWidth(problem->width()));
                // geometry() is in the parent's coordinates, so the parent's width is the edge to
                // compare with.
                EXPECT_LE(problem->geometry().right(), problem->parentWidget()->width());
            }
        }
    }
}

} // namespace
