#include "model/FinancialSettings.h"
#include "model/JsonCodec.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

FinancialSettings settingsFixture(const char *name)
{
    return Json::decode<FinancialSettings>(
        readFixture(QStringLiteral("financial-settings/") + name));
}

TEST(FinancialSettingsTest, DecodesEveryField)
{
    const FinancialSettings s = settingsFixture("configured.json");
    EXPECT_EQ(s,
              (FinancialSettings{ 5, true, false, "2025-01-01", "fromBeginning",
                                  "2025-01-02T03:04:05Z", true }));
    EXPECT_EQ(Json::decode<FinancialSettings>(Json::encode(s)), s);
}

TEST(FinancialSettingsTest, AbsentOrNullOptionalsStayAbsentAndAreNotWritten)
{
    const FinancialSettings absent = settingsFixture("unset.json");
    EXPECT_EQ(absent, settingsFixture("unset-nulls.json"));
    EXPECT_FALSE(absent.bookkeepingStartDate);
    EXPECT_FALSE(absent.featuresConfigured);
    EXPECT_EQ(Json::encode(absent),
              R"({"revision":0,"contributionsEnabled":false,"dividendsEnabled":false})");
}

TEST(FinancialSettingsTest, RefusesMissingOrMistypedRequiredFields)
{
    EXPECT_THROW(settingsFixture("without-revision.json"), Json::DecodeError);
    EXPECT_THROW(settingsFixture("switch-as-text.json"), Json::DecodeError);
}

} // namespace
