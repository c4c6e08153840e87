/*
 * Shared steps for tests that drive the category widgets against the local service: showing a
 * page, waiting for the store, finding a category, reading the order of a kind and clicking a
 * row's button. The helpers are static and keep nothing between calls, so each test passes in its
 * own store or view. Lookups read the store's current snapshot, so a test that has just sent a
 * change waits with waitIdle before it compares.
 */
#pragma once

#include "e2e/ServiceSessionFixture.h"

#include "categories/CategoriesView.h"
#include "categories/CategoryForm.h"
#include "categories/CategoryLibraryView.h"
#include "categories/CategoryPageList.h"
#include "categories/CategoryReorderView.h"
#include "categories/EnterpriseIconPicker.h"
#include "rules/CategoryDirectory.h"

#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// The category pages in real windows over the sample company of the local service.
class CategoryFlowTest : public ServiceSessionTest
{
protected:
    static std::unique_ptr<CategoriesView> page(LedgerStore &store, bool embedded = true)
    {
        auto view = std::make_unique<CategoriesView>(store, QStringLiteral("expense"), embedded);
        view->resize(560, 520);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }

    static void waitIdle(LedgerStore &store)
    {
        // Ten seconds is a ceiling, since qWaitFor runs the event loop and returns once the store
        // is idle. A timeout is recorded, but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !store.isBusy(); }, 10000));
        QCoreApplication::processEvents();
    }

    static std::optional<Category> categoryNamed(const LedgerStore &store, const QString &name)
    {
        for (const Category &category : store.snapshot()->categories) {
            // Matches the whole name, case included, in whichever locale holds it. The first match
            // in snapshot order wins.
            if (category.names.values().contains(name))
                return category;
        }
        return std::nullopt;
    }

    static QList<QString> orderOf(const LedgerStore &store, const QString &kind)
    {
        QList<QString> ids;
        for (const Category &c :
             CategoryDirectory(store.snapshot()->categories).ordered(kind, true))
            ids.append(c.id);
        return ids;
    }

    // Clicks the selection button of a category's row, as a member would.
    static void clickSelectionButton(CategoriesView &view, const QString &categoryID)
    {
        const QModelIndex index = view.rows().indexOf(categoryID);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(index.isValid());
        // visualRect follows the scroll position, so the row has to be in view before its
        // rectangle is taken and clicked.
        view.list()->scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(view.list());
        option.rect = view.list()->visualRect(index);
        const QRect button
            = view.rowDelegate()->buttonRect(option, view.rows().rows().at(index.row()));
        ASSERT_FALSE(button.isEmpty());
        QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, button.center());
    }
};
