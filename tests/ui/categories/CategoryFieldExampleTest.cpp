// The examples the category form's name field and the library's search field give are read whole
// at every text size: in the empty field while they fit there, else under the field, where they
// wrap, and never cut short.
#include "CategoryFixtures.h"

#include "categories/CategoryForm.h"
#include "categories/CategoryLibraryView.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRenderer.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/CategoryManagementCopy.h"
#include "support/TestFonts.h"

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
        { "library search", library, 1.0, false },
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
