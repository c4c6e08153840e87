/*
 * Checks the state behind the category form without showing a widget. Two tests drive the
 * translation draft alone; the others build a CategoryFormState on an offline store whose snapshot
 * fixes the company's languages, its categories and the member's rights. The expected results
 * follow one chain: the enabled languages and the interface language choose the draft's fields and
 * its primary language, the draft's names decide what would be sent, and those names together with
 * the member's right decide whether the form can be saved.
 */
#include "CategoryFixtures.h"

#include "categories/CategoryFormState.h"

#include <gtest/gtest.h>

using namespace CategoryFixtures;

namespace {

// The languages are replaced after the fixture has built the company, so a test controls them and
// the categories separately. Codes go in unfiltered, including foreign, mis-cased and repeated
// ones.
LedgerSnapshot formCompany(QStringList locales, QList<Category> categories = {})
{
    LedgerSnapshot s = ownerCompany(std::move(categories));
    s.company.enabledLocales = std::move(locales);
    return s;
}

} // namespace

// The primary language is the interface language if the draft kept it, otherwise one that it did
// keep. An interface language written "id_ID" still finds "id-ID", but an enabled code must match
// exactly, so "en-us" is dropped. For { "vi-VN", "vi-VN", "id-ID" } the duplicate collapses and
// the fixed order puts id-ID first. When no code is left, zh-CN stands in, so the draft still has
// a field.
TEST(CategoryFormStateTest, DraftKeepsOnlyTheFourLanguagesInTheirFixedOrder)
{
    struct Case
    {
        QStringList enabled;
        const char *appLocale;
        QStringList expected;
        const char *primary;
    };
    const Case cases[] = {
        { { "en-US", "zh-CN" }, "en-US", { "zh-CN", "en-US" }, "en-US" },
        { { "zh-CN" }, "vi-VN", { "zh-CN" }, "zh-CN" },
        { { "vi-VN", "vi-VN", "id-ID" }, "id_ID", { "id-ID", "vi-VN" }, "id-ID" },
        // Codes outside the four never make a field.
        { { "fr-FR", "en-us" }, "en-US", { "zh-CN" }, "zh-CN" },
        { { "fr-FR", "en-us", "en-US" }, "fr-FR", { "en-US" }, "en-US" },
        { {}, "en-US", { "zh-CN" }, "zh-CN" },
    };
    for (const Case &c : cases) {
        const CategoryTranslationDraft draft
            = CategoryTranslationDraft::make({}, c.enabled, QString::fromLatin1(c.appLocale));
        EXPECT_EQ(draft.enabledLocales, c.expected) << c.enabled.join(',').toStdString();
        EXPECT_EQ(draft.primaryLocale, QLatin1String(c.primary))
            << c.enabled.join(',').toStdString();
    }
}

TEST(CategoryFormStateTest, SerializedNamesTrimEditedLanguagesAndKeepTheRest)
{
    CategoryTranslationDraft draft = CategoryTranslationDraft::make(
        { { "zh-CN", " 房租 " }, { "en-US", "Rent" }, { "vi-VN", "  Tiền thuê " } },
        { "zh-CN", "en-US" }, QStringLiteral("en-US"));
    // Blanking an edited language removes it from what is sent, while name() goes on returning the
    // spaces exactly as typed.
    draft.setName(QStringLiteral("en-US"), QStringLiteral("   "));
    // A language the draft does not edit takes no typing.
    draft.setName(QStringLiteral("fr-FR"), QStringLiteral("Loyer"));
    // vi-VN has a stored name but is not enabled, so this edit is ignored and the stored text goes
    // back with its spaces untouched. Leaving it out of the map would lose a name the form never
    // offered for editing.
    draft.setName(QStringLiteral("vi-VN"), QStringLiteral("Khác"));
    const QMap<QString, QString> sent = draft.serializedNames();
    EXPECT_EQ(sent, (QMap<QString, QString>{ { "zh-CN", "房租" }, { "vi-VN", "  Tiền thuê " } }));
    EXPECT_EQ(draft.name(QStringLiteral("en-US")), QStringLiteral("   "));

    CategoryTranslationDraft blank
        = CategoryTranslationDraft::make({}, { "zh-CN" }, QStringLiteral("zh-CN"));
    // A line break is trimmed like a space, so the only name is blank and its language is left out
    // of the map instead of being sent as an empty string.
    blank.setName(QStringLiteral("zh-CN"), QStringLiteral(" \n"));
    EXPECT_TRUE(blank.serializedNames().isEmpty());
}

TEST(CategoryFormStateTest, LanguageRowsFollowTheDraftsOwnLanguages)
{
    // A mismatch means that the interface language is not among the company's languages. The
    // section shows for a second language to translate into or for a mismatch, so a Vietnamese
    // interface over Chinese only has no translation rows and still has the section.
    struct Case
    {
        const char *name;
        QStringList companyLocales;
        const char *uiLocale;
        const char *primary;
        QStringList translations;
        bool mismatch;
        bool section;
    };
    const Case cases[] = {
        { "English interface, two languages",
          { "en-US", "zh-CN" },
          "en-US",
          "en-US",
          { "zh-CN" },
          false,
          true },
        { "Vietnamese interface, Chinese only", { "zh-CN" }, "vi-VN", "zh-CN", {}, true, true },
        { "Chinese only", { "zh-CN" }, "zh-CN", "zh-CN", {}, false, false },
        // Foreign and mis-cased codes give no field that would drop typing, and no second row.
        { "unknown codes", { "zh-CN", "fr-FR", "en-us" }, "zh-CN", "zh-CN", {}, false, false },
    };
    for (const Case &c : cases) {
        OfflineStore store(formCompany(c.companyLocales), QString::fromLatin1(c.uiLocale));
        CategoryFormState form(*store, std::nullopt, QStringLiteral("expense"), {});
        EXPECT_EQ(form.nameDraft.primaryLocale, QLatin1String(c.primary)) << c.name;
        EXPECT_EQ(form.translationLocales(), c.translations) << c.name;
        EXPECT_EQ(form.showsLanguageMismatch(), c.mismatch) << c.name;
        EXPECT_EQ(form.showsLanguageSection(), c.section) << c.name;
        // Every row on offer has to accept typing, because setName silently drops text for a
        // language the draft does not edit.
        for (const QString &locale : form.translationLocales()) {
            form.nameDraft.setName(locale, QStringLiteral("typed"));
            EXPECT_EQ(form.nameDraft.name(locale), QStringLiteral("typed")) << c.name;
        }
    }
    OfflineStore store(formCompany({ "en-US", "zh-CN", "id-ID" }));
    CategoryFormState form(*store, std::nullopt, QStringLiteral("expense"), {});
    EXPECT_EQ(form.fieldLabel(QStringLiteral("id-ID")),
              QStringLiteral("Category name \u00B7 Indonesian"));
    EXPECT_EQ(form.fieldLabel(QStringLiteral("zh-CN")),
              QStringLiteral("Category name \u00B7 Simplified Chinese"));
}

TEST(CategoryFormStateTest, ANewCategoryStartsFromTheTypedNameInThePrimaryLanguage)
{
    // The interface is Indonesian but the company uses only Chinese, so the typed name lands under
    // zh-CN. It keeps its spaces there, since trimming happens only when the names are serialized.
    OfflineStore store(formCompany({ "zh-CN" }), QStringLiteral("id-ID"));
    CategoryFormState form(*store, std::nullopt, QStringLiteral("income"),
                           QStringLiteral(" Ongkir "));
    EXPECT_EQ(form.kind, QStringLiteral("income"));
    EXPECT_EQ(form.nameDraft.names, (QMap<QString, QString>{ { "zh-CN", " Ongkir " } }));
    EXPECT_EQ(form.symbol, QStringLiteral("tag"));
    // A name handed over by the opener already counts as a change, so the form can be saved
    // without further typing.
    EXPECT_TRUE(form.dirty());
    EXPECT_TRUE(form.canSave());
    EXPECT_EQ(form.desktopHeight(), 330);

    CategoryFormState empty(*store, std::nullopt, QStringLiteral("expense"), {});
    EXPECT_FALSE(empty.dirty());
    EXPECT_FALSE(empty.canSave());
    // Here dirty() and canSave() part ways: typed spaces are a change, yet they serialize to no
    // name, so there is nothing to save.
    empty.nameDraft.setName(QStringLiteral("zh-CN"), QStringLiteral("   "));
    EXPECT_TRUE(empty.dirty());
    EXPECT_FALSE(empty.canSave());
}

TEST(CategoryFormStateTest, EditingComparesWithTheStoredCategory)
{
    Category rent = category("e-rent", "expense", english("Rent"));
    OfflineStore store(formCompany({ "zh-CN" }, { rent }));
    // The stored category wins over the last two arguments: the kind stays expense and the typed
    // name is not used.
    CategoryFormState form(*store, rent, QStringLiteral("income"), QStringLiteral("ignored"));
    EXPECT_EQ(form.kind, QStringLiteral("expense"));
    EXPECT_EQ(form.desktopHeight(), 430);
    EXPECT_FALSE(form.dirty());
    // Only an English name in a Chinese company: the original name shows, and saving sends it.
    EXPECT_EQ(form.originalName(), QStringLiteral("Rent"));
    EXPECT_TRUE(form.showsLanguageSection());
    EXPECT_TRUE(form.canSave());
    EXPECT_EQ(form.nameDraft.serializedNames(), rent.names);

    struct Change
    {
        const char *name;
        std::function<void(CategoryFormState &)> apply;
        bool dirty;
    };
    // The draft starts without a zh-CN name, so typing "" changes nothing, and "tag" is the symbol
    // the category already has. Being dirty therefore depends on the resulting values, not on
    // whether a setter was called.
    const Change changes[] = {
        { "empty name typed", [](CategoryFormState &f) { f.nameDraft.setName("zh-CN", ""); },
          false },
        { "name typed", [](CategoryFormState &f) { f.nameDraft.setName("zh-CN", "房租"); }, true },
        { "icon", [](CategoryFormState &f) { f.chooseSymbol("cart"); }, true },
        { "same icon", [](CategoryFormState &f) { f.chooseSymbol("tag"); }, false },
        { "deactivated", [](CategoryFormState &f) { f.archived = true; }, true },
    };
    for (const Change &c : changes) {
        // A new form for each change keeps one edit from making the next one look dirty.
        CategoryFormState edited(*store, rent, {}, {});
        c.apply(edited);
        EXPECT_EQ(edited.dirty(), c.dirty) << c.name;
        EXPECT_EQ(edited.hasChanges(), c.dirty) << c.name;
    }
}

TEST(CategoryFormStateTest, WithoutTheRightNothingIsSavedOrChosen)
{
    Category rent = category("e-rent", "expense", english("Rent"));
    // This member holds the right to income only, while the category being edited is an expense.
    OfflineStore store(recorderCompany({ QStringLiteral("income") }, { rent }));
    CategoryFormState edit(*store, rent, {}, {});
    EXPECT_FALSE(edit.permitted());
    EXPECT_EQ(edit.revokedKey(), QStringLiteral("managementRevoked"));
    // A refused choice is reported by the return value and leaves the symbol as it was.
    EXPECT_FALSE(edit.chooseSymbol(QStringLiteral("cart")));
    EXPECT_EQ(edit.symbol, QStringLiteral("tag"));
    EXPECT_FALSE(edit.canSave());

    // Both new forms have a usable name, so only the right to the kind separates them: Ink as an
    // expense is refused, Tips as income can be saved. The key also differs from the one for
    // editing, so the message can tell adding from managing.
    CategoryFormState expense(*store, std::nullopt, QStringLiteral("expense"),
                              QStringLiteral("Ink"));
    EXPECT_FALSE(expense.permitted());
    EXPECT_EQ(expense.revokedKey(), QStringLiteral("additionRevoked"));
    EXPECT_FALSE(expense.canSave());
    CategoryFormState income(*store, std::nullopt, QStringLiteral("income"),
                             QStringLiteral("Tips"));
    EXPECT_TRUE(income.permitted());
    EXPECT_TRUE(income.canSave());

    // No snapshot: Chinese is the only language and nothing may be added.
    OfflineStore none(std::nullopt);
    CategoryFormState bare(*none, std::nullopt, QStringLiteral("expense"), QStringLiteral("X"));
    EXPECT_EQ(bare.locales(), QStringList{ QStringLiteral("zh-CN") });
    EXPECT_FALSE(bare.showsTranslations());
    EXPECT_FALSE(bare.canSave());
}
