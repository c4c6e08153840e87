// The category form holds each language's name, which every member reads in that language, to
// the rule of every name others see: a refused name says why under its own field and keeps the
// form from saving, so nothing is sent; a name nobody can see counts as none, like a name of
// spaces.
#include "CategoryFixtures.h"

#include "categories/CategoryForm.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"
#include "support/ShownNameCases.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace CategoryFixtures;

namespace {

TEST(CategoryNameFieldTest, ARefusedNameInAnyLanguageSaysWhyUnderItsFieldAndNothingIsSent)
{
    OfflineStore store(ownerCompany({}));
    CategoryForm form(*store, std::nullopt, QStringLiteral("expense"), QString(), nullptr);
    form.resize(440, 520);
    form.show();
    form.translationsToggle()->click();
    QApplication::processEvents();
    QPushButton *save = form.saveButton();
    const QString character = QStringLiteral(
        "The name must not contain line breaks, tabs, text direction controls, or other control "
        "characters.");
    const QString tooLong = QStringLiteral("The name cannot be longer than 100 characters.");

    for (const QString &locale : { QStringLiteral("en-US"), QStringLiteral("zh-CN") }) {
        SCOPED_TRACE(locale.toStdString());
        const QString other
            = locale == u"en-US" ? QStringLiteral("zh-CN") : QStringLiteral("en-US");
        pasteInto(form.nameField(other), QStringLiteral("办公用品"));
        pasteInto(form.nameField(locale), QStringLiteral("Office supplies"));
        EXPECT_TRUE(save->isEnabled());
        FieldError *problem = form.nameProblem(locale);
        ASSERT_TRUE(problem);
        for (const RefusedShownName &c : refusedShownNames()) {
            SCOPED_TRACE(c.label);
            pasteInto(form.nameField(locale), c.name);
            QApplication::processEvents();
            if (c.blank) {
                // No name in this language: the other one is sent alone.
                EXPECT_FALSE(problem->isVisibleTo(&form));
                EXPECT_TRUE(save->isEnabled());
                EXPECT_FALSE(form.state().nameDraft.serializedNames().contains(locale));
                continue;
            }
            EXPECT_TRUE(problem->isVisibleTo(&form));
            EXPECT_EQ(problem->text(), character);
            EXPECT_FALSE(form.nameProblem(other)->isVisibleTo(&form));
            EXPECT_FALSE(save->isEnabled());
            save->click();
            EXPECT_FALSE(store->isBusy()) << "nothing is sent";
        }
        for (const QString &name : { heapedLetter(), QString(101, QLatin1Char('a')) }) {
            pasteInto(form.nameField(locale), name);
            EXPECT_TRUE(problem->isVisibleTo(&form));
            EXPECT_EQ(problem->text(), tooLong);
            EXPECT_FALSE(save->isEnabled());
        }
        for (const ShownNameCase &c : acceptedShownNames()) {
            SCOPED_TRACE(c.label);
            pasteInto(form.nameField(locale), c.name);
            EXPECT_FALSE(problem->isVisibleTo(&form));
            EXPECT_TRUE(save->isEnabled());
        }
    }
    // Only names nobody can see: nothing to save.
    pasteInto(form.nameField(QStringLiteral("en-US")), QStringLiteral("\u200b"));
    pasteInto(form.nameField(QStringLiteral("zh-CN")), QStringLiteral("\u2028"));
    EXPECT_TRUE(form.state().nameDraft.serializedNames().isEmpty());
    EXPECT_FALSE(save->isEnabled());
}

} // namespace
