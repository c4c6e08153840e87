/*
 * Checks the gallery's sample builders and the lifetime of the store behind a sheet. Two tests
 * work on plain values: one posts transaction legs into account balances, the other turns preset
 * ids into ordered categories. The last builds a real store with a settings file, hands it to a
 * widget and destroys that widget, so its steps must run in order.
 */
#include "gallery/GallerySamples.h"
#include "catalog/EnterpriseCategoryCatalog.h"
#include "gallery/GalleryStoreHost.h"
#include "store/LedgerStore.h"

#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

TEST(GallerySamplesTest, RecordedBalancesAddEveryLegToTheAccountItNames)
{
    LedgerSnapshot s
        = GallerySample::company("PT Sinar Nusantara", { GallerySample::dewi("owner") });
    s.accounts = { GallerySample::account("a1", "Kas", { "IDR" }),
                   GallerySample::account("a2", "Bank", { "IDR", "USD" }),
                   GallerySample::account("a3", "Unused", { "IDR" }) };
    // A balance present before the call shows that legs are added to it, not written over it: 7 -
    // 3 = 4 USD.
    s.accounts[1].balances.insert(QStringLiteral("USD"), 7);
    s.transactions = {
        GallerySample::record("t1", "income", "2026-12-01", "m1", { { "a1", "IDR", 500 } }),
        GallerySample::record("t2", "transfer", "2026-12-02", "m1",
                              { { "a1", "IDR", -200 }, { "a2", "IDR", 200 } }),
        GallerySample::record("t3", "expense", "2026-12-03", "m1", { { "a2", "USD", -3 } }),
    };
    GallerySample::addRecordedBalances(s);
    // The income leg and the outgoing transfer leg both name a1: 500 - 200 = 300.
    EXPECT_EQ(s.accounts[0].balances, (QMap<QString, qint64>{ { "IDR", 300 } }));
    EXPECT_EQ(s.accounts[1].balances, (QMap<QString, qint64>{ { "IDR", 200 }, { "USD", 4 } }));
    // An account no leg names must stay without entries, not gain a zero for its currency.
    EXPECT_TRUE(s.accounts[2].balances.isEmpty());
    EXPECT_EQ(s.transactions[0].createdAt, QStringLiteral("2026-12-01T09:00:00Z"));
}

TEST(GallerySamplesTest, CatalogCategoriesKeepTheCatalogsOrderAndNumberThemFromZero)
{
    // Asked for out of order and with an id the catalog lacks.
    const QList<Category> categories
        = GallerySample::catalogCategories({ "sales-income", "no-such-preset", "rent", "goods" });
    // The unknown id is dropped without leaving a gap, so four requests yield three categories.
    ASSERT_EQ(categories.size(), 3);
    QStringList presets;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories[i].sortOrder, i);
        EXPECT_EQ(categories[i].id,
                  QStringLiteral("cat-") + categories[i].presetID.value_or(QString()));
        presets.append(categories[i].presetID.value_or(QString()));
    }
    // The expected order comes from walking the catalog itself, so reordering its presets does not
    // break this test.
    QStringList catalogOrder;
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (presets.contains(preset.id))
            catalogOrder.append(preset.id);
    }
    EXPECT_EQ(presets, catalogOrder);
}

TEST(GallerySamplesTest, ASheetsStoreGoesWithTheSheetAndTakesItsSettingsFileAlong)
{
    GallerySheetStore owned(QStringLiteral("en-US"),
                            GallerySample::company("Toko", { GallerySample::dewi("owner") }));
    const QString file = owned.settings().fileName();
    owned.settings().setValue(QStringLiteral("touched"), true);
    // Forces the write to disk; without a file here, the final check for its absence would prove
    // nothing.
    owned.settings().sync();
    ASSERT_TRUE(QFile::exists(file));
    // QPointer clears itself when the store is destroyed, so it can be tested safely afterwards.
    QPointer<LedgerStore> store(&owned.store());
    ASSERT_TRUE(store->snapshot());
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Toko"));

    auto *sheet = new QWidget;
    // Ownership moves into the call, so the raw pointer is kept for the parent comparison and is
    // valid only until the reset.
    std::unique_ptr<QWidget> screen = owned.adoptedBy(std::unique_ptr<QWidget>(sheet));
    EXPECT_EQ(store->parent(), sheet);
    screen.reset();
    EXPECT_TRUE(store.isNull());
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
