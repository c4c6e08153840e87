// A member kept among an account's funding operators though no longer able to fund it carries the
// remark that says so beside the name, 8 points after it and centred on its line; where the row
// is too narrow for both, the remark moves under the name instead of being cut.
#include "AccountsFixture.h"

#include "accounts/AccountFormSections.h"
#include "accounts/AccountsCopy.h"
#include "shared/PermissionToggleRow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using FundingRemarkPlacementTest = AccountsStoreTest;

QRect boxIn(const QWidget *outer, const QWidget *part)
{
    return QRect(part->mapTo(outer, QPoint(0, 0)), part->size());
}

TEST_F(FundingRemarkPlacementTest, TheUnavailableRemarkStandsBesideTheNameUntilItMustGoUnder)
{
    const struct
    {
        const char *name;
        int width;
        bool beside;
    } cases[] = { { "wide", 600, true }, { "narrow", 170, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AccountFundingFields fields(store(), std::nullopt);
        // Nobody funds a currency that no account holds, so the chosen member is not eligible.
        fields.setValues({ QStringLiteral("XAU") }, { QStringLiteral("fin") });
        fields.resize(c.width, 400);
        fields.show();
        QApplication::processEvents();
        QCheckBox *toggle = fields.memberSwitch(QStringLiteral("fin"));
        ASSERT_TRUE(toggle);
        auto *row = qobject_cast<PermissionToggleRow *>(toggle->parentWidget());
        ASSERT_TRUE(row);
        ASSERT_EQ(row->detail(),
                  AccountsCopy::text(QStringLiteral("fundingUnavailable"), store().locale()));
        const QRect title = boxIn(row, row->titleLabel());
        const QRect remark = boxIn(row, row->detailLabel());
        if (c.beside) {
            EXPECT_EQ(remark.left() - title.right() - 1, 8);
            EXPECT_LE(std::abs((title.top() + title.bottom()) - (remark.top() + remark.bottom())),
                      1);
        } else {
            EXPECT_GT(remark.top(), title.bottom());
            EXPECT_EQ(remark.left(), title.left());
        }
        EXPECT_LE(boxIn(row, row->detailLabel()).right(), toggle->mapTo(row, QPoint(0, 0)).x());
    }
}

} // namespace
