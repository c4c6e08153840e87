// The category area's screens in the gallery: the page in both modes and its states, the
// library, the category form, the icon picker and the order sheet.
#include "catalog/EnterpriseCategoryCatalog.h"
#include "categories/CategoriesView.h"
#include "categories/CategoryForm.h"
#include "categories/CategoryLibraryView.h"
#include "categories/CategoryReorderView.h"
#include "categories/EnterpriseIconPicker.h"
#include "gallery/GalleryRegistry.h"
#include "service/APIError.h"
#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QUuid>

namespace {

class NoCategoryGalleryCredentials final : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

// A company of a Jakarta trading firm: catalog categories, two of them inactive, one of the
// member's own, and two content languages.
LedgerSnapshot categoryGalleryCompany(bool owner)
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("c1");
    s.company.name = QStringLiteral("PT Sinar Nusantara");
    s.company.enabledLocales = { QStringLiteral("id-ID"), QStringLiteral("en-US") };
    Member member;
    member.id = QStringLiteral("m1");
    member.userID = QStringLiteral("u1");
    member.name = QStringLiteral("Dewi Lestari");
    member.email = QStringLiteral("dewi@example.com");
    member.role = owner ? QStringLiteral("owner") : QStringLiteral("finance");
    member.active = true;
    if (!owner) {
        member.permissions = QList<QString>{};
        member.accountGrants
            = QList<AccountGrant>{ { QStringLiteral("a1"),
                                     { QStringLiteral("view"), QStringLiteral("income") } } };
    }
    s.currentMember = member;
    s.members = { member };
    Account cash;
    cash.id = QStringLiteral("a1");
    cash.name = QStringLiteral("Kas Operasional");
    cash.currencies = { QStringLiteral("IDR") };
    s.accounts = { cash };
    const QStringList presets{ "goods",          "stationery",  "internet",
                               "rent",           "utilities",   "courier",
                               "business-meals", "advertising", "sales-income" };
    qint64 order = 0;
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (!presets.contains(preset.id))
            continue;
        Category category;
        category.id = QStringLiteral("cat-") + preset.id;
        category.kind = preset.kind;
        category.names = preset.names;
        category.symbol = preset.symbol;
        category.sortOrder = order++;
        category.presetID = preset.id;
        category.archived = preset.id == u"utilities" || preset.id == u"advertising";
        s.categories.append(category);
    }
    Category own;
    own.id = QStringLiteral("cat-water");
    own.kind = QStringLiteral("expense");
    own.names = { { QStringLiteral("id-ID"), QStringLiteral("Air minum kantor") },
                  { QStringLiteral("zh-CN"), QStringLiteral("办公饮用水") } };
    own.symbol = QStringLiteral("drop");
    own.sortOrder = order++;
    s.categories.append(own);
    // The member hides the stationery from their own pickers.
    QList<QString> chosen;
    for (const Category &category : s.categories) {
        if (category.id != u"cat-stationery")
            chosen.append(category.id);
    }
    s.currentMember.selectedCategoryIDs = chosen;
    return s;
}

// A signed-out store showing the company in the screen's language; it goes with the widget.
struct CategoryGalleryStore
{
    QSettings *settings;
    LedgerStore *store;

    CategoryGalleryStore(const GalleryContext &context, const LedgerSnapshot &company)
    {
        const QString file
            = QDir::temp().filePath(QStringLiteral("brinvale-category-gallery-%1.ini")
                                        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        settings = new QSettings(file, QSettings::IniFormat);
        store = new LedgerStore(QUrl(QStringLiteral("http://127.0.0.1:9")), *settings,
                                std::make_unique<NoCategoryGalleryCredentials>());
        store->setAppLanguage(context.locale);
        store->showPreview(company);
    }

    std::unique_ptr<QWidget> adoptedBy(QWidget *widget) const
    {
        store->setParent(widget);
        const QString file = settings->fileName();
        QObject::connect(settings, &QObject::destroyed, [file] { QFile::remove(file); });
        settings->setParent(widget);
        return std::unique_ptr<QWidget>(widget);
    }
};

std::unique_ptr<QWidget> categoriesPage(const GalleryContext &context, bool owner,
                                        const std::function<void(CategoriesView &)> &arrange)
{
    CategoryGalleryStore owned(context, categoryGalleryCompany(owner));
    auto *page = new CategoriesView(*owned.store, QStringLiteral("expense"), false);
    if (arrange) {
        arrange(*page);
        page->redraw();
    }
    return owned.adoptedBy(page);
}

std::unique_ptr<QWidget> librarySheet(const GalleryContext &context, bool owner,
                                      const QString &kind,
                                      const std::function<void(CategoryLibraryView &)> &arrange)
{
    CategoryGalleryStore owned(context, categoryGalleryCompany(owner));
    auto *sheet = new CategoryLibraryView(*owned.store, kind, QString(), false, {}, nullptr);
    if (arrange)
        arrange(*sheet);
    return owned.adoptedBy(sheet);
}

std::unique_ptr<QWidget> categoryForm(const GalleryContext &context, const char *categoryID,
                                      const std::function<void(CategoryForm &)> &arrange)
{
    const LedgerSnapshot company = categoryGalleryCompany(true);
    std::optional<Category> category;
    for (const Category &c : company.categories) {
        if (c.id == QLatin1String(categoryID))
            category = c;
    }
    CategoryGalleryStore owned(context, company);
    auto *form = new CategoryForm(*owned.store, category, QStringLiteral("expense"),
                                  category ? QString() : QStringLiteral("Ongkir purnajual"), {});
    if (arrange)
        arrange(*form);
    return owned.adoptedBy(form);
}

std::unique_ptr<QWidget> orderSheet(const GalleryContext &context,
                                    const std::function<void(CategoryOrderState &)> &arrange)
{
    CategoryGalleryStore owned(context, categoryGalleryCompany(true));
    auto *sheet = new CategoryReorderView(*owned.store, QStringLiteral("expense"), nullptr);
    sheet->state().step(QStringLiteral("cat-rent"), true);
    if (arrange)
        arrange(sheet->state());
    return owned.adoptedBy(sheet);
}

std::exception_ptr categoryGalleryFailure(qint64 status, const char *code)
{
    return std::make_exception_ptr(APIError(status, QLatin1String(code)));
}

} // namespace

void registerCategoryScreens(GalleryRegistry &registry)
{
    const QSize page(560, 520);
    registry.add({ QStringLiteral("categories-personal"), page, [](const GalleryContext &c) {
                      return categoriesPage(c, true, {});
                  } });
    registry.add({ QStringLiteral("categories-company"), page, [](const GalleryContext &c) {
                      return categoriesPage(c, true, [](CategoriesView &v) { v.toggleMode(); });
                  } });
    registry.add({ QStringLiteral("categories-inactive"), page, [](const GalleryContext &c) {
                      return categoriesPage(c, true, [](CategoriesView &v) {
                          v.toggleMode();
                          v.setStatus(true);
                      });
                  } });
    registry.add({ QStringLiteral("categories-unconfirmed"), page, [](const GalleryContext &c) {
                      return categoriesPage(c, false, [](CategoriesView &v) {
                          CategoryPageState &state = v.state();
                          state.kind = QStringLiteral("income");
                          Category sales;
                          sales.id = QStringLiteral("cat-sales-income");
                          (void)state.requestToggle(sales, true);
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
                      return librarySheet(c, false, QStringLiteral("expense"), {});
                  } });
    registry.add({ QStringLiteral("library-added"), library, [](const GalleryContext &c) {
                      return librarySheet(
                          c, true, QStringLiteral("income"), [](CategoryLibraryView &v) {
                              v.state().customCreated(QStringLiteral("cat-sales-income"));
                          });
                  } });

    registry.add(
        { QStringLiteral("category-form-new"), QSize(520, 330), [](const GalleryContext &c) {
             return categoryForm(c, "", {});
         } });
    registry.add(
        { QStringLiteral("category-form-edit"), QSize(520, 430), [](const GalleryContext &c) {
             return categoryForm(c, "cat-water", {});
         } });
    registry.add(
        { QStringLiteral("category-form-languages"), QSize(520, 430), [](const GalleryContext &c) {
             return categoryForm(c, "cat-rent", [](CategoryForm &f) {
                 f.state().showTranslations = true;
                 f.state().chooseSymbol(QStringLiteral("house"));
             });
         } });
    registry.add(
        { QStringLiteral("category-form-locked"), QSize(520, 430), [](const GalleryContext &c) {
             return categoryForm(c, "cat-rent", [](CategoryForm &f) {
                 f.state().saveFailed(categoryGalleryFailure(0, "NETWORK"));
             });
         } });

    registry.add(
        { QStringLiteral("icon-picker-search"), QSize(620, 520), [](const GalleryContext &c) {
             auto picker = std::make_unique<EnterpriseIconPicker>(
                 c.locale, QStringLiteral("car"), QStringLiteral("expense"),
                 QMap<QString, QString>{}, std::function<void(const QString &)>{}, nullptr);
             picker->setQuery(QStringLiteral("car"));
             return std::unique_ptr<QWidget>(std::move(picker));
         } });

    const QSize order(560, 520);
    registry.add({ QStringLiteral("category-order-edited"), order, [](const GalleryContext &c) {
                      return orderSheet(c, {});
                  } });
    registry.add({ QStringLiteral("category-order-conflict"), order, [](const GalleryContext &c) {
                      return orderSheet(c, [](CategoryOrderState &s) {
                          s.saveFailed(categoryGalleryFailure(409, "CATEGORY_ORDER_CHANGED"));
                      });
                  } });
    registry.add(
        { QStringLiteral("category-order-unconfirmed"), order, [](const GalleryContext &c) {
             return orderSheet(c, [](CategoryOrderState &s) {
                 s.saveFailed(categoryGalleryFailure(0, "NETWORK"));
             });
         } });
}
