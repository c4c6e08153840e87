// The capital sheet's pickers follow the snapshot while the sheet is open.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "ui/SheetWindow.h"

#include <QComboBox>

using namespace CapitalFormFixtureData;

namespace {

QStringList entries(const QComboBox *box)
{
    QStringList values;
    for (int i = 0; i < box->count(); ++i)
        values.append(box->itemData(i).toString());
    return values;
}

QComboBox *picker(const CapitalActionForm &sheet, const char *name)
{
    return sheet.findChild<QComboBox *>(QLatin1String(name));
}

} // namespace

TEST_F(CapitalFormTest, ContributionPickersRefillAndKeepAChoiceStillOffered)
{
    SheetWindow window;
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    QComboBox *currency = picker(sheet, "capitalCurrency");
    QComboBox *account = picker(sheet, "capitalAccount");
    ASSERT_TRUE(currency && account);
    ASSERT_EQ(currency->currentData().toString(), "CNY");
    ASSERT_EQ(account->currentData().toString(), "a1");

    LedgerSnapshot s = snapshot();
    s.capital->currencies.append("EUR");
    s.accounts[1].currencies.append("CNY");
    setSnapshot(s);
    EXPECT_EQ(entries(currency), QStringList({ "CNY", "USD", "EUR" }));
    EXPECT_EQ(currency->currentData().toString(), "CNY");
    EXPECT_EQ(entries(account), QStringList({ "", "a1", "a2" }));
    EXPECT_EQ(account->currentData().toString(), "a1");

    // The chosen account is gone: the picker falls back to "Select", the others stay offered.
    s.accounts.removeFirst();
    setSnapshot(s);
    EXPECT_EQ(entries(account), QStringList({ "", "a2" }));
    EXPECT_EQ(account->currentIndex(), 0);
    EXPECT_EQ(currency->currentData().toString(), "CNY");
}

TEST_F(CapitalFormTest, MemberPickerOffersAMemberWhoJoinsWhileTheSheetIsOpen)
{
    SheetWindow window;
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kSetParticipant), false, &window);
    sheet.open();
    QComboBox *member = picker(sheet, "capitalMember");
    ASSERT_TRUE(member);
    ASSERT_EQ(entries(member), QStringList({ "", "m1" }));
    member->setCurrentIndex(1);

    LedgerSnapshot s = snapshot();
    s.members.append(capitalMember("m2"));
    setSnapshot(s);
    EXPECT_EQ(entries(member), QStringList({ "", "m1", "m2" }));
    EXPECT_EQ(member->currentData().toString(), "m1");
    EXPECT_EQ(sheet.model().state().memberID, "m1");
}
