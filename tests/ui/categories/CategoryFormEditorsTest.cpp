// The category form on the offscreen platform: what its editors take while the store is busy or
// a save's outcome is unknown, and what they show once the snapshot changes under them.
#include "CategoryFixtures.h"

#include "categories/CategoryForm.h"
#include "categories/EnterpriseIconPicker.h"
#include "service/APIError.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace CategoryFixtures;

namespace {

// Built anew on each call, so a test can change its copy while the store and the form keep the
// original.
Category rent()
{
    Category c = category("e-rent", "expense",
                          { { QStringLiteral("en-US"), QStringLiteral("Rent") },
                            { QStringLiteral("zh-CN"), QStringLiteral("房租") } });
    c.symbol = QStringLiteral("house");
    return c;
}

// A form as the pages open it, shown with its translations open.
std::unique_ptr<CategoryForm> shownForm(LedgerStore &store, std::optional<Category> category)
{
    auto form = std::make_unique<CategoryForm>(store, std::move(category),
                                               QStringLiteral("expense"), QString(), nullptr);
    form->resize(440, 520);
    form->show();
    // The test reads the zh-CN field as visible, which needs both the shown form and its opened
    // translations.
    form->translationsToggle()->click();
    QApplication::processEvents();
    return form;
}

// Flattens what a save would carry into one comparable line, for the untouched rent category
// "en-US=Rent|zh-CN=房租|house|active". The map iterates in key order, so equal drafts give equal
// text.
QString sent(const CategoryFormState &state)
{
    QStringList parts;
    const QMap<QString, QString> names = state.nameDraft.serializedNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + it.value());
    parts.append(state.symbol);
    parts.append(state.archived ? QStringLiteral("inactive") : QStringLiteral("active"));
    return parts.join(QLatin1Char('|'));
}

} // namespace

TEST(CategoryFormEditorsTest, NothingCanBeTypedWhileTheStoreIsBusyOrASaveIsUnconfirmed)
{
    OfflineStore store(ownerCompany({ rent() }));
    // The first pass opens a form for a new category, the second one for an existing category.
    for (const std::optional<Category> &edited :
         { std::optional<Category>(), std::optional(rent()) }) {
        const char *name = edited ? "edit" : "new";
        const std::unique_ptr<CategoryForm> form = shownForm(*store, edited);
        ASSERT_TRUE(form->nameField(QStringLiteral("zh-CN"))->isVisible()) << name;
        // The idle form takes typing: the checks below are not empty by construction.
        EXPECT_FALSE(typableEditors(form.get()).isEmpty()) << name;
        // The draft is changed before it is recorded, so a form that fell back to its opening
        // values would fail the comparisons below.
        QTest::keyClicks(form->nameField(QStringLiteral("en-US")), QStringLiteral(" office"));
        QTest::keyClicks(form->nameField(QStringLiteral("zh-CN")), QStringLiteral(" ban"));
        // The switch can be absent, so it is clicked only where the form has one.
        if (form->inactiveSwitch())
            form->inactiveSwitch()->click();
        const QString before = sent(form->state());

        // A save runs (this form's or another page's): the store is busy.
        LedgerStoreTestAccess::setBusy(*store, true);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(form.get()), QStringList()) << name << " busy";
        // The store is idle again before the next step, so the lock seen there comes from the
        // unconfirmed save and not from the store.
        LedgerStoreTestAccess::setBusy(*store, false);
        QApplication::processEvents();
        EXPECT_EQ(sent(form->state()), before) << name << " busy";

        // The answer was lost: the form stays as sent, for good.
        form->state().saveFailed(std::make_exception_ptr(APIError(0, APIErrorCode::kNetwork)));
        // A network error does not tell whether the save arrived. The test stops here if the form
        // does not count that as unconfirmed, since the checks below rest on it.
        ASSERT_TRUE(form->state().saveUnconfirmed()) << name;
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(form.get()), QStringList()) << name << " unconfirmed";
        EXPECT_EQ(sent(form->state()), before) << name << " unconfirmed";
    }
}

TEST(CategoryFormEditorsTest, AfterASnapshotChangeEveryFieldShowsTheDraft)
{
    OfflineStore store(ownerCompany({ rent() }));
    for (const std::optional<Category> &edited :
         { std::optional<Category>(), std::optional(rent()) }) {
        const char *name = edited ? "edit" : "new";
        // The first pass leaves the renamed company in the store, so each pass starts by putting
        // the original back.
        store->showPreview(ownerCompany({ rent() }));
        const std::unique_ptr<CategoryForm> form = shownForm(*store, edited);
        QLineEdit *english = form->nameField(QStringLiteral("en-US"));
        // With all of it selected, typing replaces the old name; otherwise the edit form would
        // join "Rent" and the new text.
        english->selectAll();
        QTest::keyClicks(english, QStringLiteral("Office rent"));

        // Another manager renames the category and deactivates it, and the company takes a third
        // content language.
        Category renamed = rent();
        // The new names leave out zh-CN altogether, which makes it visible below whether the draft
        // keeps its own Chinese name.
        renamed.names = { { QStringLiteral("en-US"), QStringLiteral("Lease") } };
        renamed.archived = true;
        LedgerSnapshot changed = ownerCompany({ renamed });
        changed.company.enabledLocales.append(QStringLiteral("id-ID"));
        store->showPreview(changed);
        QApplication::processEvents();

        const CategoryFormState &state = form->state();
        // With no languages the loop would check nothing and still pass.
        ASSERT_FALSE(state.nameDraft.enabledLocales.isEmpty()) << name;
        for (const QString &locale : state.nameDraft.enabledLocales) {
            ASSERT_TRUE(form->nameField(locale)) << name << " " << locale.toStdString();
            // Compares the text in the editor with the draft behind it, because a rebuilt field
            // could come up empty or with the snapshot's name while the draft is right.
            EXPECT_EQ(editorText(form.get(), QStringLiteral("categoryName-") + locale),
                      state.nameDraft.name(locale))
                << name << " " << locale.toStdString();
        }
        // What the user typed wins over the incoming "Lease".
        EXPECT_EQ(state.nameDraft.name(QStringLiteral("en-US")), QStringLiteral("Office rent"))
            << name;
        // Only the edit form opened with stored values. It keeps them over the snapshot: 房租 stays
        // although the renamed category has no Chinese name, and the category stays active in the
        // form although the snapshot deactivated it.
        if (edited) {
            EXPECT_EQ(state.nameDraft.name(QStringLiteral("zh-CN")), QStringLiteral("房租"));
            EXPECT_EQ(form->inactiveSwitch()->isChecked(), state.archived);
            EXPECT_FALSE(state.archived);
        }
    }
}
