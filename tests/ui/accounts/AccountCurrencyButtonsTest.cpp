// The currency buttons of the account forms are made again only when what they show changes, so
// a button keeps its focus and its place while the user picks; buttons made again leave the
// layout at once.
#include "accounts/AccountCurrencyButtons.h"
#include "accounts/AccountCurrencyChoice.h"

#include <QCheckBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CurrencyButtonsHost
{
public:
    CurrencyButtonsHost() : m_layout(new QVBoxLayout(&m_holder)) { }

    // Shows the currencies `search` finds and counts the buttons made.
    void show(const QString &search, const QString &locale)
    {
        m_buttons.show(AccountCurrencyChoice::filtered(search, locale), locale,
                       [this](const QString &code, qsizetype index) {
                           EXPECT_EQ(index, m_layout->count());
                           auto *box = new QCheckBox(code, &m_holder);
                           m_layout->addWidget(box);
                           ++made;
                           return box;
                       });
    }

    AccountCurrencyButtons &buttons() { return m_buttons; }
    [[nodiscard]] int placed() const { return m_layout->count(); }
    int made = 0;

private:
    QWidget m_holder;
    QVBoxLayout *m_layout;
    AccountCurrencyButtons m_buttons;
};

TEST(AccountCurrencyButtonsTest, ButtonsAreMadeAgainOnlyWhenCodesOrLanguageChange)
{
    CurrencyButtonsHost host;
    const QString english = QStringLiteral("en-US");
    host.show(QString(), english);
    const int all = host.made;
    ASSERT_GT(all, 2);
    EXPECT_EQ(host.placed(), all);
    const QPointer<QAbstractButton> usd = host.buttons().button(QStringLiteral("USD"));
    ASSERT_TRUE(usd);

    host.show(QString(), english);
    EXPECT_EQ(host.made, all);
    EXPECT_EQ(host.buttons().button(QStringLiteral("USD")), usd.data());

    host.show(QStringLiteral("USD"), english);
    const int narrowed = host.made - all;
    EXPECT_GE(narrowed, 1);
    EXPECT_LT(narrowed, all);
    EXPECT_EQ(host.placed(), narrowed);
    EXPECT_TRUE(usd && usd->isHidden());
    EXPECT_NE(host.buttons().button(QStringLiteral("USD")), usd.data());
    EXPECT_EQ(host.buttons().button(QStringLiteral("EUR")), nullptr);

    const int beforeLanguage = host.made;
    host.show(QStringLiteral("USD"), QStringLiteral("vi-VN"));
    EXPECT_GT(host.made, beforeLanguage);

    QStringList visited;
    host.buttons().forEach([&visited](QAbstractButton *button, const QString &code) {
        EXPECT_EQ(button->text(), code);
        visited.append(code);
    });
    EXPECT_TRUE(visited.contains(QStringLiteral("USD")));
}

} // namespace
