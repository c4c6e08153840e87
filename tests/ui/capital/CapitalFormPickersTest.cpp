// The capital sheet's pickers follow the snapshot while the sheet is open.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerWrappedText.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTest>

using namespace CapitalFormFixtureData;

namespace {

// Opens the real sheet on a window, replaces the store's snapshot while it is open, and reads the
// combo boxes, which are found by object name. A new snapshot has to reach the open pickers
// without a rebuild of the sheet, and a choice has to survive in the box and in the model's drafts
// as long as it is still offered. The last test opens the participant list itself and measures its
// rows with the style's own functions.
QStringList entries(const QComboBox *box)
{
    QStringList values;
    // itemData() reads the user role, where the pickers keep ids; comparing these leaves the
    // displayed names and their language out of it.
    for (int i = 0; i < box->count(); ++i)
        values.append(box->itemData(i).toString());
    return values;
}

QComboBox *picker(const CapitalActionForm &sheet, const char *name)
{
    // Gives null when the sheet has no such box, so callers assert the pointer before using it.
    return sheet.findChild<QComboBox *>(QLatin1String(name));
}

} // namespace

TEST_F(CapitalFormTest, ContributionPickersRefillAndKeepAChoiceStillOffered)
{
    // Declared before the sheet, which gets a pointer to it, so that the window is destroyed after
    // the sheet.
    SheetWindow window;
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    // These pointers are used again after each new snapshot, so the pickers must be refilled in
    // place, not replaced.
    QComboBox *currency = picker(sheet, "capitalCurrency");
    QComboBox *account = picker(sheet, "capitalAccount");
    ASSERT_TRUE(currency && account);
    ASSERT_EQ(currency->currentData().toString(), "CNY");
    ASSERT_EQ(account->currentData().toString(), "a1");

    LedgerSnapshot s = snapshot();
    s.capital->currencies.append("EUR");
    // a2 was not offered for CNY before; listing the currency is what brings it into the account
    // picker.
    s.accounts[1].currencies.append("CNY");
    setSnapshot(s);
    EXPECT_EQ(entries(currency), QStringList({ "CNY", "USD", "EUR" }));
    EXPECT_EQ(currency->currentData().toString(), "CNY");
    EXPECT_EQ(entries(account), QStringList({ "", "a1", "a2" }));
    EXPECT_EQ(account->currentData().toString(), "a1");

    // The chosen account is gone: the picker falls back to "Select", the others stay offered.
    s.accounts.removeFirst();
    // The same snapshot is changed further, so a2 still lists CNY and remains as the one account
    // on offer.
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
    // Picks m1; the sheet passes the choice on to the model's drafts, which the last check reads.
    member->setCurrentIndex(1);

    LedgerSnapshot s = snapshot();
    s.members.append(capitalMember("m2"));
    setSnapshot(s);
    EXPECT_EQ(entries(member), QStringList({ "", "m1", "m2" }));
    // A refill that cleared the box could also reset the draft behind it, so both are checked.
    EXPECT_EQ(member->currentData().toString(), "m1");
    EXPECT_EQ(sheet.model().state().memberID, "m1");
}

// The participant picker's open list shows each name whole, wrapped within the screen: two
// participants whose 200-character names share their start and their end still read apart.
TEST_F(CapitalFormTest, TheParticipantListShowsTheLongestNamesWholeAndApart)
{
    useApplicationStartup();
    const QString middle = QStringLiteral("Công ty Trách nhiệm Hữu hạn Thương mại Dịch vụ ");
    const QString start = middle.repeated(2).left(93);
    const QString end = middle.repeated(2).left(93);
    // Each name comes to 200 characters: the phrase has 47, twice that is 94, cut to 93; the
    // distinct middle has 14, and 93 + 14 + 93 = 200.
    const QStringList names = { start + QStringLiteral(" Xuất khẩu An ") + end,
                                start + QStringLiteral(" Nhập khẩu Bo ") + end };
    LedgerSnapshot s = snapshot();
    s.capital->participants[0].name = names[0].left(200);
    s.capital->participants[1].name = names[1].left(200);
    setSnapshot(s);
    for (const int textSize : { 13, 23 }) {
        SCOPED_TRACE(textSize);
        // Set before the sheet is built, so that its fonts and row heights come from this size.
        const ScopedTextSize size(textSize);
        SheetWindow window;
        CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
        sheet.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        QComboBox *people = picker(sheet, "capitalParticipant");
        ASSERT_TRUE(people);
        // The prompt and the two active participants; the archived third one is not offered.
        ASSERT_EQ(people->count(), 3);
        people->showPopup();
        QAbstractItemView *view = people->view();
        // The popup is a window of its own, and its rows have their final geometry once it is on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        // The list draws its rows as the style's menu entries, which wrap.
        EXPECT_STREQ(view->itemDelegate()->metaObject()->className(), "QComboMenuDelegate");
        const QRect screen = people->screen()->availableGeometry();
        // Row 0 is the prompt, not a name.
        for (int row = 1; row < people->count(); ++row) {
            const QString name = people->itemText(row);
            ASSERT_EQ(name.size(), 200);
            // Describes the row to the style as a menu entry, with the row's real rectangle, so
            // that wrapping and text area are computed for the space it has on screen.
            QStyleOptionMenuItem option;
            option.initFrom(people);
            option.font = people->font();
            option.fontMetrics = QFontMetrics(people->font());
            option.text = name;
            option.menuItemType = QStyleOptionMenuItem::Normal;
            option.checkType = QStyleOptionMenuItem::NonExclusive;
            option.rect = view->visualRect(people->model()->index(row, 0));
            EXPECT_LE(option.rect.width(), screen.width());
            ASSERT_TRUE(LedgerStyle::menuEntryWraps(option, people));
            const QRect place = LedgerStyle::menuEntryTextRect(option, people);
            // Breaks the name again at the width of the text area; the result must fit that area
            // in both directions.
            const LedgerWrappedText::Lines lines(name, option.font, place.width());
            EXPECT_LE(lines.size().width(), place.width());
            EXPECT_LE(lines.size().height(), place.height());
            // Every word stands in the lines, none shortened.
            EXPECT_EQ(lines.texts().join(u' ').simplified(), name.simplified());
        }
        people->hidePopup();
    }
}
