// The dividend sheets on the offscreen platform: what closes them, what they leave behind and
// what the participant list offers.
#include "DividendFormFixture.h"

#include "dividends/DividendActionForm.h"
#include "dividends/DividendSettingsView.h"
#include "dividends/DividendSharedViews.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace DividendFormFixtureData;

TEST_F(DividendFormTest, ActionSheetRefusesEscapeWhileAnythingWouldBeLost)
{
    QWidget window;
    window.resize(1000, 800);
    window.show();
    DividendActionForm pay(*m_store, dividendRoute(DividendAction::kPay, "p1"), false, false,
                           &window);
    pay.open();
    ASSERT_TRUE(pay.isVisible());
    EXPECT_EQ(pay.size(), QSize(520, 520));
    EXPECT_EQ(pay.footer()->saveButton()->text(), QStringLiteral("Save"));
    // Typing into the amount makes the sheet hold work: Escape no longer closes it.
    auto *amount = pay.findChild<QLineEdit *>(QStringLiteral("dividendAmount"));
    ASSERT_TRUE(amount);
    QTest::keyClicks(amount, QStringLiteral("12"));
    EXPECT_EQ(pay.model().state().amount, QStringLiteral("12"));
    QTest::keyClick(&pay, Qt::Key_Escape);
    EXPECT_TRUE(pay.isVisible());
    // Cleared again, an untouched payment closes at once, Escape included.
    pay.model().state().amount.clear();
    pay.model().changed();
    QTest::keyClick(&pay, Qt::Key_Escape);
    EXPECT_FALSE(pay.isVisible());

    // An allocation always counts as changed; its save button reads "Confirm allocation".
    DividendActionForm allocate(*m_store, dividendRoute(DividendAction::kAllocate), false, false,
                                &window);
    allocate.open();
    EXPECT_EQ(allocate.size(), QSize(600, 580));
    EXPECT_EQ(allocate.footer()->saveButton()->text(), QStringLiteral("Confirm allocation"));
    QTest::keyClick(&allocate, Qt::Key_Escape);
    EXPECT_TRUE(allocate.isVisible());
    // The ratio total and warning follow typing.
    auto *ratio = allocate.findChild<QLineEdit *>(QStringLiteral("dividendRatio-p2"));
    auto *sum = allocate.findChild<QLabel *>(QStringLiteral("dividendRatioSum"));
    auto *warning = allocate.findChild<QLabel *>(QStringLiteral("dividendRatioWarning"));
    ASSERT_TRUE(ratio && sum && warning);
    EXPECT_EQ(sum->text(), QStringLiteral("100.00%"));
    EXPECT_TRUE(warning->isHidden());
    ratio->selectAll();
    QTest::keyClicks(ratio, QStringLiteral("33.33"));
    EXPECT_EQ(sum->text(), QStringLiteral("93.33%"));
    EXPECT_FALSE(warning->isHidden());
}

TEST_F(DividendFormTest, TabWalksTheSheetTopToBottomAndCtrlReturnSavesFromTheNote)
{
    QWidget window;
    window.resize(1000, 800);
    window.show();
    // A payment: account, amount, note, receipt button, then the footer.
    DividendActionForm pay(*m_store, dividendRoute(DividendAction::kPay, "p1"), false, false,
                           &window);
    pay.open();
    QApplication::setActiveWindow(&pay);
    auto *account = pay.findChild<QComboBox *>(QStringLiteral("dividendAccountBox"));
    auto *amount = pay.findChild<QLineEdit *>(QStringLiteral("dividendAmount"));
    auto *note = pay.findChild<QPlainTextEdit *>(QStringLiteral("dividendNote"));
    auto *receipts = pay.findChild<QPushButton *>(QStringLiteral("dividendReceiptButton"));
    ASSERT_TRUE(account && amount && note && receipts);
    const QList<QWidget *> order{ account, amount, note, receipts, pay.footer()->cancelButton() };
    order.first()->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order.at(i)) << "stop " << i;
    }

    // Ctrl+Return in the note runs the save: an amount of zero is refused with its reason.
    account->setCurrentIndex(account->count() - 1);
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("0"));
    ASSERT_TRUE(pay.footer()->saveButton()->isEnabled());
    EXPECT_FALSE(pay.model().state().errorMessage);
    note->setFocus();
    QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(pay.model().state().errorMessage);
    EXPECT_TRUE(note->toPlainText().isEmpty());
    pay.model().state().errorMessage.reset();
    pay.model().changed();
    pay.dismiss();

    // A new allocation: the creation tabs lead into the period field, not to the footer.
    DividendActionForm create(*m_store, dividendRoute(DividendAction::kAllocate), false, true,
                              &window);
    create.open();
    QApplication::setActiveWindow(&create);
    auto *advanceTab = create.findChild<QWidget *>(QStringLiteral("dividendTab-advance"));
    auto *period = create.findChild<QLineEdit *>(QStringLiteral("dividendPeriod"));
    ASSERT_TRUE(advanceTab && period);
    advanceTab->setFocus();
    QTest::keyClick(advanceTab, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), period);
}

TEST_F(DividendFormTest, ForcedCloseWithAHeldCommandLeavesTheUncertainNotice)
{
    const QString notice
        = QStringLiteral("The result is unconfirmed. After closing, refresh and check before "
                         "deciding whether to record it again.");
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        bool held;
    } cases[] = {
        { "company switch", [](LedgerSnapshot &s) { s.company.id = QStringLiteral("c2"); }, true },
        { "member switch", [](LedgerSnapshot &s) { s.currentMember.id = QStringLiteral("m2"); },
          true },
        { "dividend view lost",
          [](LedgerSnapshot &s) {
              s.currentMember.permissions = QList<QString>{ QStringLiteral("viewCompany") };
          },
          true },
        { "nothing held", [](LedgerSnapshot &s) { s.company.id = QStringLiteral("c3"); }, false },
    };
    QWidget window;
    window.resize(1000, 800);
    window.show();
    for (const Case &c : cases) {
        setSnapshot(dividendSnapshot());
        m_store->setErrorMessage(std::nullopt);
        DividendActionForm sheet(*m_store, dividendRoute(DividendAction::kAdvance, "p1"), false,
                                 false, &window);
        sheet.open();
        if (c.held) {
            DividendCommand held{ "advance", 7, "2026-03-10", "K" };
            held.currency = QStringLiteral("USD");
            sheet.model().state().pending = held;
        }
        changeSnapshot(c.change);
        EXPECT_FALSE(sheet.isVisible()) << c.name;
        EXPECT_FALSE(sheet.model().state().pending) << c.name;
        EXPECT_EQ(m_store->errorMessage(), c.held ? std::optional<QString>(notice) : std::nullopt)
            << c.name;
    }
}

TEST_F(DividendFormTest, ParticipantListOffersEditingToManagersOnly)
{
    QWidget window;
    window.resize(1000, 800);
    window.show();
    {
        DividendSettingsView list(*m_store, &window);
        list.open();
        EXPECT_EQ(list.size(), QSize(560, 520));
        EXPECT_TRUE(list.findChild<QPushButton *>(QStringLiteral("dividendAddPerson")));
        // Archived participants stay listed; ratios always show two decimals.
        auto *chi = list.findChild<QLabel *>(QStringLiteral("dividendRatio-p3"));
        ASSERT_TRUE(chi);
        EXPECT_EQ(chi->text(), QStringLiteral("0.00%"));
        EXPECT_EQ(list.findChild<QLabel *>(QStringLiteral("dividendRatio-p1"))->text(),
                  QStringLiteral("60.00%"));
        // Two taps open two editors with distinct identities; a company switch closes both.
        list.openEditor(QStringLiteral("p1"));
        const QUuid first = list.editing()->id;
        list.editor()->dismiss();
        EXPECT_FALSE(list.editing());
        list.openEditor(QStringLiteral("p1"));
        EXPECT_NE(list.editing()->id, first);
        QPointer<DividendParticipantEditor> editor = list.editor();
        ASSERT_TRUE(editor && editor->isVisible());
        changeSnapshot([](LedgerSnapshot &s) { s.company.id = QStringLiteral("c2"); });
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(!editor || !editor->isVisible());
    }
    setSnapshot(dividendSnapshot());
    changeSnapshot(
        [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("manageCompany"); });
    DividendSettingsView reader(*m_store, &window);
    EXPECT_FALSE(reader.findChild<QPushButton *>(QStringLiteral("dividendAddPerson")));
    EXPECT_FALSE(reader.findChild<QWidget *>(QStringLiteral("dividendEdit-p1")));
    EXPECT_TRUE(reader.findChild<QLabel *>(QStringLiteral("dividendRatio-p1")));
    // Without a dividend book the page shows only its restriction.
    changeSnapshot([](LedgerSnapshot &s) { s.dividends.reset(); });
    DividendSettingsView bare(*m_store, &window);
    EXPECT_FALSE(bare.findChild<QLabel *>(QStringLiteral("dividendRatio-p1")));
}
