// The dividend sheets on the offscreen platform: what closes them, what they leave behind and
// what the participant list offers.
#include "DividendFormFixture.h"

#include "dividends/DividendActionForm.h"
#include "dividends/DividendSettingsView.h"
#include "dividends/DividendSharedViews.h"

#include <QLabel>
#include <QLineEdit>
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
