// The capital sheet on the offscreen platform: what closes it and what it leaves behind.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "dividends/DividendSharedViews.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace CapitalFormFixtureData;

TEST_F(CapitalFormTest, SheetIgnoresEscapeAndTheCloseButton)
{
    QWidget window;
    window.resize(1000, 800);
    window.show();
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.size(), QSize(520, 460));
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.close();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.model().state().participantID, QStringLiteral("p1"));
    EXPECT_EQ(sheet.footer()->saveButton()->text(), QStringLiteral("Save"));
    // The gate does not read the amount; saving does, and says what is wrong without sending.
    ASSERT_TRUE(sheet.footer()->saveButton()->isEnabled());
    auto *amount = sheet.findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
    ASSERT_TRUE(amount);
    QTest::keyClicks(amount, QStringLiteral("0"));
    EXPECT_EQ(sheet.model().state().amount, QStringLiteral("0"));
    QTest::mouseClick(sheet.footer()->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.model().state().saving);
    EXPECT_EQ(sheet.model().state().errorMessage,
              QStringLiteral("Enter an actual contribution amount greater than zero."));
}

TEST_F(CapitalFormTest, TheKeyboardMovesThroughTheFieldsAndReturnSaves)
{
    QWidget window;
    window.resize(1000, 800);
    window.show();
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    QApplication::setActiveWindow(&sheet);
    auto *amount = sheet.findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
    auto *note = sheet.findChild<QPlainTextEdit *>(QStringLiteral("capitalNote"));
    ASSERT_TRUE(amount && note);

    // Tab leaves the amount for the note, and the note for the receipt button.
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), note);
    QTest::keyClick(note, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet.receiptButton());

    // Return in the amount saves, also after the focus passed a button: here it is refused,
    // which shows the save ran.
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("0"));
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(sheet.model().state().errorMessage,
              QStringLiteral("Enter an actual contribution amount greater than zero."));
}

TEST_F(CapitalFormTest, ForcedCloseWithAHeldCommandLeavesTheUncertainNotice)
{
    const QString notice
        = QStringLiteral("The result is unconfirmed. After closing, refresh and check before "
                         "deciding whether to record it again.");
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        std::optional<QString> shownBefore;
    } cases[] = {
        { "company switch", [](LedgerSnapshot &s) { s.company.id = QStringLiteral("c2"); },
          std::nullopt },
        { "member switch", [](LedgerSnapshot &s) { s.currentMember.id = QStringLiteral("m2"); },
          std::nullopt },
        { "capital view lost",
          [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("viewCapital"); },
          QStringLiteral("An earlier message") },
    };
    QWidget window;
    window.resize(1000, 800);
    window.show();
    for (const Case &c : cases) {
        setSnapshot(capitalSnapshot());
        m_store->setErrorMessage(c.shownBefore);
        m_store->setNoticeMessage(std::nullopt);
        CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
        sheet.open();
        sheet.model().state().amount = QStringLiteral("5");
        sheet.model().state().pending = sheet.model().makeCommand();
        sheet.model().changed();
        EXPECT_EQ(sheet.footer()->saveButton()->text(), QStringLiteral("Retry original request"))
            << c.name;
        LedgerSnapshot s = capitalSnapshot();
        c.change(s);
        setSnapshot(s);
        EXPECT_FALSE(sheet.isVisible()) << c.name;
        EXPECT_FALSE(sheet.model().state().pending) << c.name;
        if (c.shownBefore) {
            EXPECT_EQ(m_store->errorMessage(), c.shownBefore) << c.name;
            EXPECT_EQ(m_store->noticeMessage(), notice) << c.name;
        } else {
            EXPECT_EQ(m_store->errorMessage(), notice) << c.name;
        }
    }

    // Without a held command the sheet closes without a word.
    setSnapshot(capitalSnapshot());
    m_store->setErrorMessage(std::nullopt);
    CapitalActionForm sheet(*m_store, formRoute(CapitalAction::kContribute), false, &window);
    sheet.open();
    LedgerSnapshot other = capitalSnapshot();
    other.company.id = QStringLiteral("c3");
    setSnapshot(other);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(m_store->errorMessage());
}
