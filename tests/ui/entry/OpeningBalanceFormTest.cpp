// The opening-balance sheet on the offscreen platform: what can be typed while it saves or holds
// its command, and what its fields show after the company changes under it.
#include "EntryFormFixture.h"

#include "entry/EntryEditors.h"
#include "entry/EntryMoneyPanels.h"
#include "entry/EntryValidationError.h"
#include "entry/OpeningBalanceForm.h"
#include "entry/OpeningBalanceModel.h"
#include "money/MoneyError.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/SignInPrimaryButton.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The company of the entry tests with a confirmed bookkeeping start.
class OpeningBalanceFormTest : public EntryFormTest
{
protected:
    void SetUp() override
    {
        EntryFormTest::SetUp();
        setSnapshot(started("2024-01-01"));
    }

    [[nodiscard]] LedgerSnapshot started(const char *day) const
    {
        LedgerSnapshot s = snapshot();
        s.financialSettings = FinancialSettings{};
        s.financialSettings->bookkeepingStartDate = QString::fromLatin1(day);
        return s;
    }

    // The sheet as the setup page opens it, with an amount and a note typed.
    std::unique_ptr<OpeningBalanceForm> typedSheet()
    {
        auto sheet = std::make_unique<OpeningBalanceForm>(*m_store, "B", "IDR", &m_window);
        sheet->open();
        QApplication::processEvents();
        QTest::keyClicks(sheet->amountField(), "250");
        QTest::keyClicks(sheet->noteField(), "Opening");
        return sheet;
    }

    SheetWindow m_window;
};

TEST_F(OpeningBalanceFormTest, NothingCanBeTypedWhileSavingOrHoldingACommand)
{
    const auto sheet = typedSheet();
    ASSERT_EQ(sheet->model().amount(), "250");
    ASSERT_EQ(sheet->model().note(), "Opening");

    // Saving: the store is busy with the command.
    LedgerStoreTestAccess::setBusy(*m_store, true);
    QApplication::processEvents();
    EXPECT_EQ(typableEditors(sheet.get()), QStringList()) << "saving";
    LedgerStoreTestAccess::setBusy(*m_store, false);

    // Holding the command after an unconfirmed answer: only the retry is left.
    sheet->model().showUnconfirmedPreview();
    ASSERT_TRUE(sheet->model().pending());
    QApplication::processEvents();
    EXPECT_EQ(typableEditors(sheet.get()), QStringList()) << "held";
    EXPECT_EQ(sheet->model().amount(), "250");
    EXPECT_EQ(sheet->model().note(), "Opening");
}

// While the amount keeps the save unavailable, the reason stands under the field: a fraction of
// a currency without minor units, text that is no amount, or nothing above zero.
TEST_F(OpeningBalanceFormTest, AnAmountThatCannotBeRecordedSaysWhyUnderTheField)
{
    LedgerSnapshot dong = started("2024-01-01");
    dong.accounts.append(SnapshotBuilders::account("V", { "VND" }, { { "VND", 0 } }));
    dong.currentMember.accountGrants->append(AccountGrant{ "V", EntryFormCompany::kAllActions });
    setSnapshot(dong);
    auto sheet = std::make_unique<OpeningBalanceForm>(*m_store, "V", "VND", &m_window);
    sheet->open();
    QApplication::processEvents();
    const QString en = QStringLiteral("en-US");
    struct Case
    {
        const char *typed;
        std::optional<QString> reason;
    };
    const Case cases[] = {
        { "", std::nullopt },
        { "1500000", std::nullopt },
        { "1500.5", MoneyError(MoneyError::Case::excessPrecision).friendlyMessage(en) },
        { "15,000.25", MoneyError(MoneyError::Case::excessPrecision).friendlyMessage(en) },
        { "fifteen", MoneyError(MoneyError::Case::invalidFormat).friendlyMessage(en) },
        { "0", EntryValidationError(EntryValidationError::Case::positiveAmount).message(en) },
    };
    for (const Case &c : cases) {
        sheet->amountField()->clear();
        QTest::keyClicks(sheet->amountField(), QString::fromLatin1(c.typed));
        QApplication::processEvents();
        ASSERT_EQ(sheet->model().amount(), QString::fromLatin1(c.typed));
        EXPECT_EQ(sheet->amountProblem()->isVisibleTo(sheet.get()), c.reason.has_value())
            << c.typed;
        EXPECT_EQ(sheet->amountProblem()->text(), c.reason.value_or(QString())) << c.typed;
        if (c.reason) {
            EXPECT_FALSE(sheet->primaryButton()->isEnabled()) << c.typed;
        }
    }
    sheet->amountField()->clear();
    QTest::keyClicks(sheet->amountField(), "1500000");
    EXPECT_TRUE(sheet->primaryButton()->isEnabled());
}

TEST_F(OpeningBalanceFormTest, AfterARefreshTheFieldsShowWhatSaveWillSend)
{
    const auto sheet = typedSheet();
    const OpeningBalanceModel &model = sheet->model();
    const auto expectFieldsShowTheModel = [&] {
        EXPECT_EQ(sheet->accountName()->text(), model.account().value().name);
        EXPECT_EQ(sheet->amountField()->text(), model.amount());
        EXPECT_EQ(sheet->noteField()->toPlainText(), model.note());
        EXPECT_EQ(sheet->dateValue()->text(), model.recordingDate());
        if (const std::optional<TransactionInput> &held = model.pending()) {
            EXPECT_EQ(held->date, model.recordingDate());
            EXPECT_EQ(held->amountMinor, model.parsedAmount());
            EXPECT_EQ(held->targetAccountID, model.accountID());
        }
    };

    // The account renamed and the start moved elsewhere: the date taken stays until loaded.
    LedgerSnapshot moved = started("2024-02-01");
    moved.accounts[1].name = "Bank";
    setSnapshot(moved);
    QApplication::processEvents();
    EXPECT_EQ(model.recordingDate(), "2024-01-01");
    EXPECT_EQ(sheet->accountName()->text(), "Bank");
    expectFieldsShowTheModel();

    // The reload takes the new start and keeps what was typed.
    ASSERT_TRUE(sheet->loadDateButton()->isVisible());
    QTest::mouseClick(sheet->loadDateButton(), Qt::LeftButton);
    EXPECT_EQ(model.recordingDate(), "2024-02-01");
    EXPECT_EQ(model.amount(), "250");
    expectFieldsShowTheModel();

    // A held command keeps its date whatever the start does meanwhile.
    sheet->model().showUnconfirmedPreview();
    ASSERT_TRUE(model.pending());
    LedgerSnapshot again = started("2024-03-01");
    again.accounts[1].name = "Bank (IDR)";
    setSnapshot(again);
    QApplication::processEvents();
    EXPECT_FALSE(sheet->loadDateButton()->isVisible());
    EXPECT_EQ(model.recordingDate(), "2024-02-01");
    expectFieldsShowTheModel();
}

// A start date that is no real day gives no date to record on: the notice offers to load the
// latest date, and loading takes nothing until the date is one, then takes it.
TEST_F(OpeningBalanceFormTest, AStartDateThatIsNoRealDayIsOfferedForLoading)
{
    for (const char *impossible : { "2024-02-30", "2023-02-29", "2024-13-01" }) {
        SCOPED_TRACE(impossible);
        setSnapshot(started(impossible));
        const auto sheet = typedSheet();
        const OpeningBalanceModel &model = sheet->model();
        EXPECT_EQ(model.recordingDate(), QString());
        EXPECT_EQ(sheet->dateValue()->text(), QStringLiteral("—"));
        EXPECT_EQ(model.notice(), OpeningBalanceModel::Notice::dateChanged);
        EXPECT_EQ(sheet->notice()->text(),
                  FinancialSettingsCopy::text(QStringLiteral("openingDateChanged"),
                                              QStringLiteral("en-US")));
        EXPECT_TRUE(sheet->notice()->isVisible());
        ASSERT_TRUE(sheet->loadDateButton()->isVisible());
        EXPECT_TRUE(sheet->loadDateButton()->isEnabled());
        EXPECT_FALSE(sheet->primaryButton()->isEnabled());

        QTest::mouseClick(sheet->loadDateButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(model.recordingDate(), QString());
        EXPECT_EQ(sheet->dateValue()->text(), QStringLiteral("—"));
        EXPECT_TRUE(sheet->loadDateButton()->isVisible());
        EXPECT_FALSE(sheet->primaryButton()->isEnabled());
        EXPECT_EQ(model.amount(), "250");
        EXPECT_EQ(model.note(), "Opening");

        // Once corrected, the same button takes the date and the amount can be saved.
        setSnapshot(started("2024-02-29"));
        QApplication::processEvents();
        ASSERT_TRUE(sheet->loadDateButton()->isVisible());
        QTest::mouseClick(sheet->loadDateButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(sheet->dateValue()->text(), QStringLiteral("2024-02-29"));
        EXPECT_FALSE(sheet->loadDateButton()->isVisible());
        EXPECT_FALSE(sheet->notice()->isVisible());
        EXPECT_TRUE(sheet->primaryButton()->isEnabled());
    }
}

} // namespace
