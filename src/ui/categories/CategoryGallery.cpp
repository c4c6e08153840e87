// The category area's screens in the gallery: the page in both modes and its states, the
// library, the category form, the icon picker and the order sheet (also with the longest names).
#include "categories/CategoriesView.h"
#include "categories/CategoryForm.h"
#include "categories/CategoryLibraryView.h"
#include "categories/CategoryReorderView.h"
#include "categories/EnterpriseIconPicker.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "rules/ShownName.h"
#include "service/APIError.h"

#include <QLineEdit>

namespace {

// A company of a Jakarta trading firm: catalog categories, two of them inactive, one of the
// member's own, and two content languages.
LedgerSnapshot categoryGalleryCompany(bool owner)
{
    // Each call builds a new snapshot, so a screen can change its company without affecting
    // another screen.
    Member member = GallerySample::dewi(owner ? "owner" : "finance");
    member.email = QStringLiteral("dewi@example.com");
    if (!owner) {
        // The finance member has an empty permission list and a single grant, on the account a1
        // created below. The unconfirmed page and the revoked library are drawn for this member,
        // all other screens for the owner.
        member.permissions = QList<QString>{};
        member.accountGrants
            = QList<AccountGrant>{ { QStringLiteral("a1"),
                                     { QStringLiteral("view"), QStringLiteral("income") } } };
    }
    LedgerSnapshot s = GallerySample::company("PT Sinar Nusantara", { member });
    // Chinese and Vietnamese stay out on purpose of the data: the member's own category carries a
    // Chinese name, and the original-name form a Vietnamese one, that no enabled language covers.
    s.company.enabledLocales = { QStringLiteral("id-ID"), QStringLiteral("en-US") };
    s.accounts = { GallerySample::account("a1", "Kas Operasional", { "IDR" }) };
    // Screens below refer to cat-rent, cat-stationery and cat-sales-income, so removing one of
    // those presets here leaves them without the category they are meant to show.
    const QStringList presets{ "goods",          "stationery",  "internet",
                               "rent",           "utilities",   "courier",
                               "business-meals", "advertising", "sales-income" };
    s.categories = GallerySample::catalogCategories(presets);
    // The flag is assigned for each category, so whatever the sample set before is overwritten:
    // utilities and advertising become inactive, the rest active.
    for (Category &category : s.categories)
        category.archived
            = category.presetID == u"utilities" || category.presetID == u"advertising";
    // No presetID is set, so the library cannot match this category to a catalog tile, and code
    // that looks for it has to go by its ID.
    Category own;
    own.id = QStringLiteral("cat-water");
    own.kind = QStringLiteral("expense");
    own.names = { { QStringLiteral("id-ID"), QStringLiteral("Air minum kantor") },
                  { QStringLiteral("zh-CN"), QStringLiteral("办公饮用水") } };
    own.symbol = QStringLiteral("drop");
    // Read before the append, the size is the next free position: nine presets at 0 to 8 put this
    // one at 9.
    own.sortOrder = s.categories.size();
    s.categories.append(own);
    // The member hides the stationery from their own pickers.
    QList<QString> chosen;
    // The list names what is chosen, not what is hidden, so this loop has to run after the
    // member's own category is appended, or that one would be missing as well.
    for (const Category &category : s.categories) {
        if (category.id != u"cat-stationery")
            chosen.append(category.id);
    }
    s.currentMember.selectedCategoryIDs = chosen;
    return s;
}

std::unique_ptr<QWidget> categoriesPage(const GalleryContext &context, bool owner,
                                        const std::function<void(CategoriesView &)> &arrange)
{
    // The store has to hold the finished company before the page is built on it, and arrange runs
    // only once the page exists. An empty arrange leaves the page as first drawn.
    GallerySheetStore owned(context.locale, categoryGalleryCompany(owner));
    auto page = std::make_unique<CategoriesView>(owned.store(), QStringLiteral("expense"), false);
    if (arrange) {
        arrange(*page);
        // An arrange may write to the page's state directly, as the unconfirmed screen does with
        // kind, and a plain field announces nothing, so the page is redrawn afterwards.
        page->redraw();
    }
    // The page works on the store inside owned, which is a local here, so it is returned through
    // adoptedBy instead of directly.
    return owned.adoptedBy(std::move(page));
}

std::unique_ptr<QWidget> librarySheet(const GalleryContext &context, bool owner,
                                      const QString &kind,
                                      const std::function<void(CategoryLibraryView &)> &arrange)
{
    GallerySheetStore owned(context.locale, categoryGalleryCompany(owner));
    auto sheet = std::make_unique<CategoryLibraryView>(owned.store(), kind, QString(), false,
                                                       nullptr, nullptr);
    // Nothing is redrawn after arrange, unlike in categoriesPage, so an arrange has to use calls
    // that announce themselves, such as customCreated with its changed signal.
    if (arrange)
        arrange(*sheet);
    return owned.adoptedBy(std::move(sheet));
}

std::unique_ptr<QWidget> categoryForm(const GalleryContext &context, const char *categoryID,
                                      const std::function<void(CategoryForm &)> &arrange,
                                      const std::function<void(Category &)> &change = {})
{
    // An ID that matches no category, such as the empty one, leaves the optional unset and so
    // gives the form for a new category.
    LedgerSnapshot company = categoryGalleryCompany(true);
    std::optional<Category> category;
    for (Category &c : company.categories) {
        if (c.id == QLatin1String(categoryID)) {
            // The change is made on the company's own entry before it is copied, and before the
            // store receives the company, so form and store agree on the category.
            if (change)
                change(c);
            category = c;
        }
    }
    GallerySheetStore owned(context.locale, company);
    // Only a new form gets a starting name. For an existing category the names come from the
    // category itself, so an empty string is passed.
    auto form = std::make_unique<CategoryForm>(
        owned.store(), category, QStringLiteral("expense"),
        category
            ? QString()
            : GalleryLongest::text(QStringLiteral("Ongkir purnajual"), ShownName::kCategoryName),
        nullptr);
    if (arrange)
        arrange(*form);
    return owned.adoptedBy(std::move(form));
}

// A name of 100 characters, the longest the books keep, in every language, in words or as one run
// without a space.
QMap<QString, QString> categoryLongestNames(const QString &start, bool spaced)
{
    QString name = start;
    // With spaces, one falls wherever the index ends in 9. "Listrik dan air " has 16 characters,
    // so three letters fill 16 to 18, a space takes 19 and the next comes at 29. Without spaces,
    // "Iklan" is followed by 95 letters in one run.
    while (name.size() < 100)
        name += spaced && name.size() % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('w');
    QMap<QString, QString> names;
    // The same name stands under each of the four codes, so the sheet shows it at full length
    // whichever of them is the interface language.
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" })
        names.insert(QLatin1String(locale), name);
    return names;
}

std::unique_ptr<QWidget> orderSheet(const GalleryContext &context,
                                    const std::function<void(CategoryOrderState &)> &arrange,
                                    bool longestNames = false)
{
    LedgerSnapshot company = categoryGalleryCompany(true);
    // The longest names on two inactive categories and an active one.
    if (longestNames) {
        for (Category &category : company.categories) {
            // The member's own category has no preset and is found by its ID; the other two are
            // found by their preset. The two kinds of long name test different things: one can
            // wrap at its spaces, the other has none.
            if (category.presetID == u"utilities" || category.id == u"cat-water")
                category.names = categoryLongestNames(QStringLiteral("Listrik dan air "), true);
            else if (category.presetID == u"advertising")
                category.names = categoryLongestNames(QStringLiteral("Iklan"), false);
        }
    }
    GallerySheetStore owned(context.locale, company);
    auto sheet
        = std::make_unique<CategoryReorderView>(owned.store(), QStringLiteral("expense"), nullptr);
    // The step comes before arrange, so each order screen starts from an order that was already
    // edited, and a failure arranged on top meets unsaved changes.
    sheet->state().step(QStringLiteral("cat-rent"), true);
    if (arrange)
        arrange(sheet->state());
    return owned.adoptedBy(std::move(sheet));
}

std::exception_ptr categoryGalleryFailure(qint64 status, const char *code)
{
    // Gives the failure in the form a catch block would, without throwing. The screens use status
    // 0 with NETWORK for a save whose outcome is unknown, and 409 with its code for an order the
    // server refused.
    return std::make_exception_ptr(APIError(status, QLatin1String(code)));
}

} // namespace

void registerCategoryScreens(GalleryRegistry &registry)
{
    // Each entry holds a function that builds its screen when called, so registering creates no
    // widgets. The functions capture nothing and do not depend on the locals of this one.
    const QSize page(560, 520);
    registry.add({ QStringLiteral("categories-personal"), page, [](const GalleryContext &c) {
                      return categoriesPage(c, true, {});
                  } });
    registry.addPage({ QStringLiteral("categories-company"), page, [](const GalleryContext &c) {
                          return categoriesPage(c, true, [](CategoriesView &v) { v.toggleMode(); });
                      } });
    registry.add({ QStringLiteral("categories-inactive"), page, [](const GalleryContext &c) {
                      return categoriesPage(c, true, [](CategoriesView &v) {
                          // The inactive filter is set after switching to the company mode; the
                          // sample's two archived categories, utilities and advertising, give it
                          // something to list.
                          v.toggleMode();
                          v.setStatus(true);
                      });
                  } });
    registry.add({ QStringLiteral("categories-unconfirmed"), page, [](const GalleryContext &c) {
                      return categoriesPage(c, false, [](CategoriesView &v) {
                          CategoryPageState &state = v.state();
                          // The category toggled below is an income category, so the page is moved
                          // to that kind first. This is a plain write, which the redraw in
                          // categoriesPage makes visible.
                          state.kind = QStringLiteral("income");
                          Category sales;
                          sales.id = QStringLiteral("cat-sales-income");
                          (void)state.requestToggle(sales, true);
                          // Ends the toggle asked for just above, so the two calls have to stay in
                          // this order. The failure is of the unknown kind, which leaves the page
                          // unconfirmed.
                          state.finishSave(categoryGalleryFailure(0, "NETWORK"));
                      });
                  } });

    const QSize library(520, 540);
    registry.add({ QStringLiteral("library-catalog"), library, [](const GalleryContext &c) {
                      return librarySheet(
                          c, true, QStringLiteral("expense"),
                          [](CategoryLibraryView &v) { v.setGroup(QStringLiteral("office")); });
                  } });
    registry.add({ QStringLiteral("library-company"), library, [](const GalleryContext &c) {
                      return librarySheet(c, true, QStringLiteral("expense"),
                                          [](CategoryLibraryView &v) { v.showCompany(true); });
                  } });
    registry.add({ QStringLiteral("library-revoked"), library, [](const GalleryContext &c) {
                      // Nothing is arranged: the look comes from the member alone, for whom the
                      // sheet is built without the owner's role.
                      return librarySheet(c, false, QStringLiteral("expense"), {});
                  } });
    registry.add({ QStringLiteral("library-added"), library, [](const GalleryContext &c) {
                      return librarySheet(
                          c, true, QStringLiteral("income"), [](CategoryLibraryView &v) {
                              // The category is already in the sample, and nothing is created
                              // here: the call only records the ID as the last added and sends the
                              // signals. The sheet opens on income because that is the category's
                              // kind.
                              v.state().customCreated(QStringLiteral("cat-sales-income"));
                          });
                  } });

    // The heights of the form screens repeat CategoryFormState::desktopHeight, 330 for a new
    // category and 430 for an existing one, so a change there has to be made here too.
    registry.add(
        { QStringLiteral("category-form-new"), QSize(520, 330), [](const GalleryContext &c) {
             return categoryForm(c, "", {});
         } });
    registry.add({ QStringLiteral("category-form-name-refused"), QSize(520, 330),
                   [](const GalleryContext &c) {
                       return categoryForm(c, "", [](CategoryForm &f) {
                           // As pasted: a direction control turns the text after it.
                           QLineEdit *name = f.nameField(f.state().nameDraft.primaryLocale);
                           // With everything selected, insert replaces the sample name instead of
                           // adding to it.
                           name->selectAll();
                           name->insert(QStringLiteral("Nước uống\u202e văn phòng"));
                       });
                   } });
    registry.add(
        { QStringLiteral("category-form-edit"), QSize(520, 430), [](const GalleryContext &c) {
             return categoryForm(c, "cat-water", {});
         } });
    // A category named only in a language the company does not use: its name shows as the
    // original name, with the longest texts as long as a category's name may be.
    registry.add(
        { QStringLiteral("category-form-original"), QSize(520, 430), [](const GalleryContext &c) {
             // The whole map is replaced, so the Indonesian name goes too. With no name under the
             // draft's primary language, originalName returns a value and the language section
             // shows.
             return categoryForm(c, "cat-water", {}, [](Category &category) {
                 const auto breaks = GalleryLongest::active();
                 category.names
                     = { { QStringLiteral("vi-VN"),
                           breaks ? GalleryLongest::name(ShownName::kCategoryName, *breaks)
                                  : QStringLiteral("Nước uống văn phòng") } };
             });
         } });
    registry.add(
        { QStringLiteral("category-form-languages"), QSize(520, 430), [](const GalleryContext &c) {
             return categoryForm(c, "cat-rent", [](CategoryForm &f) {
                 // showTranslations is a plain field that sends no signal. chooseSymbol emits
                 // changed, so calling it second lets the form redraw with both changes.
                 f.state().showTranslations = true;
                 f.state().chooseSymbol(QStringLiteral("house"));
             });
         } });
    registry.add(
        { QStringLiteral("category-form-locked"), QSize(520, 430), [](const GalleryContext &c) {
             return categoryForm(c, "cat-rent", [](CategoryForm &f) {
                 // Calling saveFailed directly locks the form and sets the store's message without
                 // any request being sent.
                 f.state().saveFailed(categoryGalleryFailure(0, "NETWORK"));
             });
         } });

    // The search as typed: at its longest it finds nothing, and the empty state names it.
    registry.add(
        { QStringLiteral("icon-picker-search"), QSize(620, 520), [](const GalleryContext &c) {
             // The picker takes a locale and its starting values instead of a store, so no sample
             // company is needed.
             auto picker = std::make_unique<EnterpriseIconPicker>(
                 c.locale, QStringLiteral("car"), QStringLiteral("expense"),
                 QMap<QString, QString>{}, std::function<void(const QString &)>{}, nullptr);
             picker->setQuery(
                 GalleryLongest::text(QStringLiteral("car"), ShownName::kCategoryName));
             return std::unique_ptr<QWidget>(std::move(picker));
         } });

    const QSize order(560, 520);
    registry.add({ QStringLiteral("category-order-edited"), order, [](const GalleryContext &c) {
                      return orderSheet(c, {});
                  } });
    registry.add({ QStringLiteral("category-order-conflict"), order, [](const GalleryContext &c) {
                      return orderSheet(c, [](CategoryOrderState &s) {
                          // A definite refusal, unlike the next screen's failure: the server
                          // answered, so it is known that the order was not saved.
                          s.saveFailed(categoryGalleryFailure(409, "CATEGORY_ORDER_CHANGED"));
                      });
                  } });
    registry.add(
        { QStringLiteral("category-order-unconfirmed"), order, [](const GalleryContext &c) {
             return orderSheet(c, [](CategoryOrderState &s) {
                 s.saveFailed(categoryGalleryFailure(0, "NETWORK"));
             });
         } });
    // Shared by the two screens below, which differ only in text size, so any difference between
    // them comes from the scaling.
    const auto longest = [](const GalleryContext &c) {
        return orderSheet(c, {}, true);
    };
    registry.add({ QStringLiteral("category-order-longest"), order, longest });
    // The entry is filled by position: the empty braces keep the place of the field between the
    // builder and the text size.
    registry.add({ QStringLiteral("category-order-longest-larger"),
                   order,
                   longest,
                   {},
                   LedgerTextSize::kAccessibilityFactor });
}
