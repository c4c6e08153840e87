/*
 * Checks the recovery wording by key and locale, then drives the panel that offers a reload after
 * an unconfirmed save. A signal spy counts checkRequested, which shows that the button asks once
 * per click and stays silent while the panel is busy.
 */
#include "foundation/LedgerActivityIndicator.h"
#include "shared/ManagementRecoveryCopy.h"
#include "shared/ManagementRecoveryPanel.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ManagementRecoveryTest, WordsFollowTheLocalePrefixAndAnUnknownKeyComesBack)
{
    struct Case
    {
        const char *key;
        const char *locale;
        const char *text;
    };
    // French has no wording of its own and gets the Chinese text, so that is the fallback for the
    // locale. A key without an entry is returned unchanged.
    const Case cases[] = {
        { "check", "id-ID", "Muat ulang dan periksa hasil" },
        { "check", "vi-VN", "Tải lại và kiểm tra kết quả lưu" },
        { "check", "en-GB", "Refresh and check save result" },
        { "check", "fr-FR", "刷新并核对保存结果" },
        { "nothing-here", "en-US", "nothing-here" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ManagementRecoveryCopy::text(c.key, c.locale), QString::fromUtf8(c.text))
            << c.key << " " << c.locale;
}

TEST(ManagementRecoveryTest, PanelChecksOnlyWhileNotBusy)
{
    ManagementRecoveryPanel panel;
    panel.setLocale(QStringLiteral("en-US"));
    panel.resize(480, 120);
    panel.show();
    QSignalSpy checks(&panel, &ManagementRecoveryPanel::checkRequested);
    EXPECT_EQ(panel.checkButton()->text(), QStringLiteral("Refresh and check save result"));
    EXPECT_TRUE(panel.notice().startsWith(QStringLiteral("The save result is unconfirmed.")));
    EXPECT_GE(panel.checkButton()->height(), 44);

    QTest::mouseClick(panel.checkButton(), Qt::LeftButton);
    EXPECT_EQ(checks.count(), 1);

    auto *indicator = panel.findChild<LedgerActivityIndicator *>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isVisible());
    panel.setBusy(true);
    EXPECT_FALSE(panel.checkButton()->isEnabled());
    EXPECT_TRUE(indicator->isVisible());
    // A disabled button ignores both the mouse press and click(), so the count stays at 1.
    QTest::mouseClick(panel.checkButton(), Qt::LeftButton);
    panel.checkButton()->click();
    EXPECT_EQ(checks.count(), 1);

    panel.setBusy(false);
    EXPECT_FALSE(indicator->isVisible());
    // The count goes from 1 to 2, not higher, so the clicks made while busy were dropped rather
    // than queued.
    panel.checkButton()->click();
    EXPECT_EQ(checks.count(), 2);
}

} // namespace
