// A report export whose right is taken away while the page shows: the export's own check reads
// the new rights back and says so, instead of ending without a word.
#include "ReportsFlowFixture.h"

#include <QPushButton>

namespace {

struct ReportsRefusedChooser
{
    int asked = 0;

    CSVFileExporter::ImmediateChooser chooser()
    {
        return [this](QWidget *, const QString &, const QString &) -> std::optional<QString> {
            ++asked;
            return std::nullopt;
        };
    }
};

} // namespace

TEST_F(ReportsFlowTest, OwnerRemovingTheExportRightStopsTheExportWithTheForbiddenMessage)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const QString owner = StoreServiceTest::tokenOf(kMai);
    const RawReply created
        = call("POST", QStringLiteral("v1/accounts"),
               QJsonObject{ { "name", "Kas" }, { "currencies", QJsonArray{ "VND" } } }, owner);
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString budiID = joinedMember(
        owner, kBudi, QJsonArray{ QStringLiteral("viewCompany"), QStringLiteral("exportData") });
    ASSERT_FALSE(budiID.isEmpty());

    auto store = makeStore();
    ASSERT_EQ(apiErrorOf(settle(store->login(kBudi, kPassword))), std::nullopt);
    ASSERT_TRUE(store->snapshot());
    ASSERT_TRUE(store->canExport());
    ReportsRefusedChooser chosen;
    FinancialReportsView page(
        *store, browsingIn(QStringLiteral("VND"), FinancialReportKind::incomeExpense));
    page.setExporter(CSVFileExporter(chosen.chooser()));
    page.show();
    ASSERT_NE(page.exportButton(), nullptr);
    ASSERT_TRUE(page.exportButton()->isEnabled());

    // The owner takes the right back; the page has not heard of it yet.
    const RawReply removed
        = call("PATCH", QStringLiteral("v1/members/") + budiID,
               QJsonObject{ { "permissions", QJsonArray{ "viewCompany" } } }, owner);
    ASSERT_EQ(removed.status, 200) << removed.body.toStdString();
    ASSERT_NE(page.exportButton(), nullptr);
    page.exportButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page.isExporting(); }));

    EXPECT_EQ(chosen.asked, 0);
    EXPECT_EQ(store->errorMessage(), englishMessage(APIErrorCode::kForbidden, 403));
    EXPECT_FALSE(page.exportPresented());
    EXPECT_TRUE(page.document().content.isEmpty());
    // The new rights are on screen: no export button any more.
    EXPECT_FALSE(store->canExport());
    EXPECT_EQ(page.exportButton(), nullptr);
}
