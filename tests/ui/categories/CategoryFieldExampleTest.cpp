// The examples the category form's name field and the library's search field give are read whole
// at every text size: in the empty field while they fit there, else under the field, where they
// wrap, and never cut short. The categories page's search field gives its prompt the room it
// needs beside the status menu, or the menu moves under it.
#include "CategoryFixtures.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "categories/CategoriesView.h"
#include "categories/CategoryForm.h"
#include "categories/CategoryLibraryView.h"
#include "foundation/FieldExample.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRenderer.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/CategoryManagementCopy.h"
#include "shared/LedgerMenuButton.h"
#include "support/TestFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace CategoryFixtures;

namespace {

void settle()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

struct ShownExample
{
    std::unique_ptr<QWidget> sheet;
    QLineEdit *field;
    QString example;
    QString captionName;
};

TEST(CategoryFieldExampleTest, TheExampleIsReadWholeInTheFieldOrUnderIt)
{
    useApplicationStartup();
    using Make = std::function<ShownExample(LedgerStore &)>;
    const Make form = [](LedgerStore &store) {
        auto sheet = std::make_unique<CategoryForm>(store, std::nullopt, QStringLiteral("expense"),
                                                    QString(), nullptr);
        QLineEdit *field = sheet->nameField(sheet->state().nameDraft.primaryLocale);
        const QString caption
            = QStringLiteral("categoryNameExample-") + sheet->state().nameDraft.primaryLocale;
        return ShownExample{
            std::move(sheet), field,
            CategoryManagementCopy::text(QStringLiteral("namePlaceholder"), store.locale()), caption
        };
    };
    const Make library = [](LedgerStore &store) {
        auto sheet = std::make_unique<CategoryLibraryView>(store, QStringLiteral("expense"),
                                                           QString(), false, nullptr, nullptr);
        QLineEdit *field = sheet->searchField();
        return ShownExample{ std::move(sheet), field,
                             CategoryLibraryCopy::text(QStringLiteral("search"), store.locale()),
                             QStringLiteral("librarySearchExample") };
    };
    struct Case
    {
        const char *what;
        Make make;
        double scale;
        bool under;
    };
    const std::vector<Case> cases{
        { "name field", form, 1.0, false },
        { "name field", form, LedgerTextSize::kAccessibilityFactor, true },
        // Beside the group menu the field is as wide as it ideally is: the English example is
        // wider, and reads under it.
        { "library search", library, 1.0, true },
        { "library search", library, LedgerTextSize::kAccessibilityFactor, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.scale));
        const ScopedTextSize size(int(std::ceil(13 * c.scale)));
        OfflineStore store(ownerCompany({}));
        ShownExample shown = c.make(*store);
        // The sheets' own width in the gallery and the application.
        shown.sheet->resize(520, 540);
        shown.sheet->show();
        settle();

        const auto *caption = shown.sheet->findChild<QLabel *>(shown.captionName);
        ASSERT_TRUE(caption);
        ASSERT_TRUE(shown.field->text().isEmpty());
        EXPECT_EQ(caption->isVisibleTo(shown.sheet.get()), c.under);
        if (c.under) {
            EXPECT_TRUE(shown.field->placeholderText().isEmpty());
            EXPECT_EQ(caption->text(), shown.example);
            EXPECT_LE(caption->heightForWidth(caption->width()), caption->height());
        } else {
            EXPECT_EQ(shown.field->placeholderText(), shown.example);
        }
        for (const QString &problem : GalleryRenderer::clippedTexts(shown.sheet.get()))
            EXPECT_FALSE(problem.contains(QLatin1String("placeholder"))) << problem.toStdString();
    }
}

} // namespace

namespace {

// The library's search field and group menu stand on one line while both fit it, the example
// under the field; where they do not (a narrow sheet, a larger text size) the menu stands under
// them, at its own width. Nothing overlaps, and on the company tab the search has the line alone.
TEST(CategoryFieldExampleTest, TheSearchAndTheGroupMenuShareALineWhileBothFit)
{
    useApplicationStartup();
    struct Case
    {
        const char *locale;
        double scale;
        bool longestGroup;
        bool oneLine;
    };
    const Case cases[] = {
        { "en-US", 1.0, false, true },
        { "zh-CN", 1.0, false, true },
        { "id-ID", 1.0, false, true },
        { "vi-VN", 1.0, false, true },
        { "vi-VN", LedgerTextSize::kAccessibilityFactor, false, true },
        { "id-ID", LedgerTextSize::kAccessibilityFactor, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " at " + std::to_string(c.scale)
                     + (c.longestGroup ? ", the longest group chosen" : ""));
        const ScopedTextSize size(int(std::ceil(13 * c.scale)));
        const QString locale = QString::fromLatin1(c.locale);
        OfflineStore store(ownerCompany({}), locale);
        CategoryLibraryView sheet(*store, QStringLiteral("expense"), QString(), false, nullptr,
                                  nullptr);
        sheet.resize(520, 540);
        sheet.show();
        settle();
        if (c.longestGroup) {
            QString longest;
            for (const QString &group : EnterpriseCategoryCatalog::groups()) {
                if (EnterpriseCategoryCatalog::groupName(group, locale).size()
                    > EnterpriseCategoryCatalog::groupName(longest, locale).size())
                    longest = group;
            }
            sheet.setGroup(longest);
            settle();
        }
        const QWidget *field = sheet.searchField();
        const QWidget *menu = sheet.groupMenu();
        ASSERT_TRUE(menu->isVisibleTo(&sheet));
        const QRect fieldArea(field->mapTo(&sheet, QPoint()), field->size());
        const QRect menuArea(menu->mapTo(&sheet, QPoint()), menu->size());
        const auto *caption = sheet.findChild<QLabel *>(QStringLiteral("librarySearchExample"));
        ASSERT_TRUE(caption);
        QRect searchArea = fieldArea;
        if (caption->isVisibleTo(&sheet))
            searchArea |= QRect(caption->mapTo(&sheet, QPoint()), caption->size());
        EXPECT_FALSE(menuArea.intersects(searchArea));
        EXPECT_GE(fieldArea.width(), 180);
        EXPECT_LE(menuArea.right(), sheet.width());
        if (c.oneLine) {
            EXPECT_LT(menuArea.top(), fieldArea.bottom());
            EXPECT_GT(menuArea.left(), fieldArea.right());
        } else {
            EXPECT_GT(menuArea.top(), searchArea.bottom());
            EXPECT_EQ(menuArea.left(), fieldArea.left());
        }
        for (const QString &problem : GalleryRenderer::clippedTexts(&sheet))
            ADD_FAILURE() << problem.toStdString();

        // The company tab: no group menu, the search alone on its line.
        sheet.findChild<QAbstractButton *>(QStringLiteral("libraryCompanyTab"))->click();
        settle();
        EXPECT_FALSE(menu->isVisibleTo(&sheet));
    }
}

} // namespace

namespace {

// The categories page's search field takes what the status menu leaves of the line while its
// prompt fits there whole; where it would not (a larger text size), the menu stands under the
// field at its own width. The prompt is never cut short and nothing overlaps.
TEST(CategoryFieldExampleTest, ThePageSearchKeepsItsPromptWholeBesideTheStatusMenuOrAboveIt)
{
    useApplicationStartup();
    struct Case
    {
        const char *locale;
        double scale;
        bool company;
        bool oneLine;
    };
    const Case cases[] = {
        { "en-US", 1.0, false, true },
        { "vi-VN", 1.0, true, true },
        // Beside "My selection · 6" the English prompt has too little room at the larger size;
        // beside the company mode's "Active" it has enough.
        { "en-US", LedgerTextSize::kAccessibilityFactor, false, false },
        { "en-US", LedgerTextSize::kAccessibilityFactor, true, true },
        { "zh-CN", LedgerTextSize::kAccessibilityFactor, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " at " + std::to_string(c.scale)
                     + (c.company ? ", company" : ", personal"));
        const ScopedTextSize size(int(std::ceil(13 * c.scale)));
        OfflineStore store(ownerCompany({}), QString::fromLatin1(c.locale));
        CategoriesView page(*store, QStringLiteral("expense"), false);
        if (c.company)
            page.toggleMode();
        // The page's own width in the gallery and the application.
        page.resize(560, 800);
        page.show();
        GalleryRenderer::settleLayouts();
        const QLineEdit *field = page.searchField();
        const QWidget *menu = page.statusMenu();
        ASSERT_FALSE(field->placeholderText().isEmpty());
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->placeholderText()),
                  lineEditTextRoom(field));
        const QRect fieldArea(field->mapTo(&page, QPoint()), field->size());
        const QRect menuArea(menu->mapTo(&page, QPoint()), menu->size());
        const QRect row(field->parentWidget()->mapTo(&page, QPoint()),
                        field->parentWidget()->size());
        EXPECT_FALSE(menuArea.intersects(fieldArea));
        EXPECT_EQ(menuArea.width(), menu->sizeHint().width());
        EXPECT_LE(menuArea.right(), row.right());
        EXPECT_EQ(fieldArea.left(), row.left());
        if (c.oneLine) {
            // The field reaches the menu, 12 points before it, the menu the row's end.
            EXPECT_EQ(menuArea.left() - fieldArea.right() - 1, 12);
            EXPECT_EQ(menuArea.right(), row.right());
            EXPECT_LE(std::abs(menuArea.center().y() - fieldArea.center().y()), 1);
        } else {
            EXPECT_EQ(fieldArea.right(), row.right());
            EXPECT_GT(menuArea.top(), fieldArea.bottom());
            EXPECT_EQ(menuArea.left(), fieldArea.left());
        }
        for (const QString &problem : GalleryRenderer::clippedTexts(&page))
            ADD_FAILURE() << problem.toStdString();
    }
}

} // namespace
