/*
 * Tests the two ways of choosing the interface language, a drop-down menu and a list of rows,
 * against a small fake store. Control runs in a circle: triggering an entry or clicking a row
 * emits languageChosen with a code, the test's handler writes it to FakeStore, and the resulting
 * state goes back to the view, which updates its texts and marks. A change made to the store
 * directly, such as `busy`, reaches a view only through setState(). The last test compares the
 * menu's font with other text styles.
 */
#include "foundation/ButtonMenu.h"
#include "foundation/InterfaceLanguageViews.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSheet.h"
#include "language/AppLanguage.h"
#include "support/TestFonts.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The store's side of the seam: the saved choice and the locale it gives.
struct FakeStore
{
    QString system = AppLanguage::kVietnamese;
    // Unset means that the interface follows `system`, which differs from having chosen the
    // language the system happens to use.
    std::optional<QString> preferred;
    bool busy = false;

    // An empty code clears the choice and a supported one replaces it. Any other code changes
    // nothing, so the earlier choice stands.
    void setAppLanguage(const QString &code)
    {
        if (code.isEmpty())
            preferred.reset();
        else if (AppLanguage::supportedLocales().contains(code))
            preferred = code;
    }
    [[nodiscard]] InterfaceLanguageState state() const
    {
        return { preferred.value_or(system), preferred, busy };
    }
};

bool marked(QAction *action)
{
    return !action->icon().isNull();
}

// Looks an action up by the code in its data and not by its text, which can change with the
// interface language. Gives null if no action matches.
QAction *entry(InterfaceLanguageMenu &menu, const QString &code)
{
    for (QAction *action : ButtonMenu::menuOf(&menu)->actions()) {
        if (action->data().toString() == code)
            return action;
    }
    return nullptr;
}

TEST(LanguageViewsTest, MenuSwitchesTheLanguageLive)
{
    FakeStore store;
    InterfaceLanguageMenu menu;
    SheetChrome sheet(nullptr, "", store.state().locale, nullptr, [] {});
    QObject::connect(&menu, &InterfaceLanguageMenu::languageChosen, [&](const QString &code) {
        // The store has to be written first, because both calls below read the locale that follows
        // from the new choice.
        store.setAppLanguage(code);
        menu.setState(store.state());
        sheet.setLocale(store.state().locale);
    });
    menu.setState(store.state());

    EXPECT_EQ(menu.text(), QString::fromUtf8("Tiếng Việt"));
    ASSERT_EQ(ButtonMenu::menuOf(&menu)->actions().size(), 5);
    EXPECT_TRUE(marked(entry(menu, "")));
    EXPECT_EQ(entry(menu, "")->text(), QString::fromUtf8("Theo hệ thống"));

    entry(menu, "en-US")->trigger();
    EXPECT_EQ(store.preferred, "en-US");
    EXPECT_EQ(menu.text(), "English");
    EXPECT_TRUE(marked(entry(menu, "en-US")));
    EXPECT_FALSE(marked(entry(menu, "")));
    EXPECT_EQ(entry(menu, "")->text(), "Follow system");
    EXPECT_EQ(entry(menu, "zh-CN")->text(), QString::fromUtf8("简体中文"));
    EXPECT_EQ(sheet.cancelButton()->text(), "Cancel");

    entry(menu, "")->trigger();
    EXPECT_FALSE(store.preferred.has_value());
    EXPECT_EQ(menu.text(), QString::fromUtf8("Tiếng Việt"));
    EXPECT_EQ(sheet.cancelButton()->text(), QString::fromUtf8("Hủy"));

    store.busy = true;
    menu.setState(store.state());
    EXPECT_FALSE(menu.isEnabled());
}

TEST(LanguageViewsTest, ListMarksTheSavedChoice)
{
    FakeStore store;
    store.system = AppLanguage::kChinese;
    InterfaceLanguageOptions options;
    QObject::connect(&options, &InterfaceLanguageOptions::languageChosen, [&](const QString &code) {
        store.setAppLanguage(code);
        options.setState(store.state());
    });
    options.setState(store.state());
    options.resize(320, 260);
    options.show();

    const auto checkedCodes = [&] {
        QStringList codes;
        for (InterfaceLanguageRow *row : options.rows()) {
            if (row->isChecked())
                codes.append(row->code());
        }
        return codes;
    };
    // A list of one empty code, not an empty list: exactly one row is checked, the one that
    // follows the system.
    EXPECT_EQ(checkedCodes(), QStringList{ QString() });
    EXPECT_EQ(options.rows().first()->text(), QString::fromUtf8("跟随系统"));
    for (InterfaceLanguageRow *row : options.rows())
        EXPECT_GE(row->height(), 44);

    QTest::mouseClick(options.rows()[3], Qt::LeftButton); // Bahasa Indonesia
    EXPECT_EQ(store.preferred, "id-ID");
    EXPECT_EQ(checkedCodes(), QStringList{ "id-ID" });
    EXPECT_EQ(options.rows().first()->text(), "Ikuti sistem");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(options.rows()[3]);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().checked);

    store.busy = true;
    options.setState(store.state());
    for (InterfaceLanguageRow *row : options.rows())
        EXPECT_FALSE(row->isEnabled());
    // The first row would clear the choice if its click got through, so "id-ID" still being saved
    // shows that a disabled row sends nothing.
    QTest::mouseClick(options.rows()[0], Qt::LeftButton);
    EXPECT_EQ(store.preferred, "id-ID");
}

TEST(LanguageViewsTest, MenuLabelIsInTheSubheadlineSizeAtEveryTextSize)
{
    for (int pixels : { 13, 17, 20 }) {
        SCOPED_TRACE(pixels);
        // Declared before the menu, so the size is in force when the menu is built and ends only
        // after the menu is gone.
        const ScopedTextSize size(pixels);
        InterfaceLanguageMenu menu;
        menu.setState(FakeStore().state());
        const int label = QFontInfo(menu.font()).pixelSize();
        EXPECT_EQ(label, QFontInfo(ledgerFont(LedgerTextSize::TextStyle::subheadline)).pixelSize());
        // Smaller than body text, and growing with the text size.
        EXPECT_LT(label, QFontInfo(QApplication::font()).pixelSize());
        EXPECT_GT(label, QFontInfo(ledgerFont(LedgerTextSize::TextStyle::caption)).pixelSize());
    }
}

} // namespace
