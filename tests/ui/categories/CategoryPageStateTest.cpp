/*
 * Checks the state behind the categories page without any widget: which kind opens, which
 * categories are listed, the counts and texts around them, and how a selection change is saved.
 * Most tests share one company and set the page's public fields directly, then read the derived
 * lists, keys and titles, which follow the fields and the store's snapshot. Selection changes run
 * in a fixed order: requestToggle hands out a request, finishSave reports its outcome, and
 * beginSave offers a request again only when that outcome was uncertain.
 */
#include "CategoryFixtures.h"

#include "categories/CategoryPageModel.h"
#include "service/APIError.h"
#include "support/RecordIds.h"

#include <gtest/gtest.h>

using namespace CategoryFixtures;

namespace {

// Three active and two archived expense categories, one active income category.
LedgerSnapshot pageCompany()
{
    // An active category that is off by default separates the personal selection from the full
    // list: it is missing from the first and present in the second.
    Category hidden = category("e-hidden", "expense", english("Hidden by default"));
    hidden.defaultEnabled = false;
    return ownerCompany({
        category("e-rent", "expense", { { "en-US", "Rent" }, { "vi-VN", "Tiền thuê nhà" } }),
        category("e-old", "expense", english("Old stationery"), true),
        hidden,
        category("e-fuel", "expense", english("Fuel")),
        category("e-gone", "expense", english("Gone"), true),
        category("i-sales", "income", english("Sales")),
    });
}

} // namespace

TEST(CategoryPageStateTest, InitialKindFollowsTheRequestAndTheRightToAdd)
{
    struct Case
    {
        const char *name;
        // An empty optional gives a store without a snapshot, the state in which no rights or
        // categories are known.
        std::optional<LedgerSnapshot> snapshot;
        const char *requested;
        const char *expected;
    };
    // Two rules act in turn. The request counts as income only when it is exactly that word, and
    // expense then gives way to income if income is all the member may add. So INCOME is first
    // read as expense and still ends as income for the income-only recorder.
    const Case cases[] = {
        { "income stays income without any right",
          recorderCompany({ QStringLiteral("expense") }, {}), "income", "income" },
        { "expense moves to income for an income-only recorder",
          recorderCompany({ QStringLiteral("income") }, {}), "expense", "income" },
        { "anything else counts as expense", recorderCompany({ QStringLiteral("income") }, {}),
          "INCOME", "income" },
        { "a member who may add neither sees expense", recorderCompany({}, {}), "expense",
          "expense" },
        { "an owner sees what was asked", ownerCompany({}), "expense", "expense" },
        { "no snapshot", std::nullopt, "", "expense" },
    };
    for (const Case &c : cases) {
        OfflineStore store(c.snapshot);
        // The kind is settled by the constructor, so it can be read from a temporary page without
        // any further call.
        EXPECT_EQ(CategoryPageState(*store, QString::fromLatin1(c.requested)).kind,
                  QLatin1String(c.expected))
            << c.name;
    }
}

TEST(CategoryPageStateTest, ModeAndFilterScopeTheList)
{
    OfflineStore store(pageCompany());
    CategoryPageState page(*store, QStringLiteral("expense"));
    struct Case
    {
        bool companyMode;
        bool showingArchived;
        bool showingAllPersonal;
        QStringList expected;
    };
    const Case cases[] = {
        // Directory order follows the snapshot when no sort order is given.
        { true, false, false, { "e-rent", "e-hidden", "e-fuel" } },
        { true, true, false, { "e-old", "e-gone" } },
        // Personal mode never lists archived categories; a member without a selection of their
        // own has every category on unless it is off by default.
        { false, false, false, { "e-rent", "e-fuel" } },
        { false, true, false, { "e-rent", "e-fuel" } },
        { false, false, true, { "e-rent", "e-hidden", "e-fuel" } },
    };
    // One page serves all the cases, so each round sets all three fields and no filter is left
    // over from the case before.
    for (const Case &c : cases) {
        page.companyMode = c.companyMode;
        page.showingArchived = c.showingArchived;
        page.showingAllPersonal = c.showingAllPersonal;
        EXPECT_EQ(idsOf(page.scopedCategories()), c.expected)
            << c.companyMode << c.showingArchived << c.showingAllPersonal;
    }
}

TEST(CategoryPageStateTest, SearchMatchesAnyLanguageAndSpacesSearchNothing)
{
    OfflineStore store(pageCompany());
    CategoryPageState page(*store, QStringLiteral("expense"));
    page.companyMode = true;
    struct Case
    {
        const char *query;
        QStringList expected;
        // The title depends on whether the query has any characters, not on whether it narrows the
        // list. Three spaces list every active category, yet the title key is already noMatch.
        const char *emptyTitle;
    };
    const Case cases[] = {
        { "", { "e-rent", "e-hidden", "e-fuel" }, "empty" },
        { "   ", { "e-rent", "e-hidden", "e-fuel" }, "noMatch" },
        // A Vietnamese name found from an English interface, without its diacritics.
        { "tien thue", { "e-rent" }, "noMatch" },
        { " FUEL\n", { "e-fuel" }, "noMatch" },
        // Identifiers and symbols are not searched.
        { "e-rent", {}, "noMatch" },
        { "tag", {}, "noMatch" },
    };
    for (const Case &c : cases) {
        page.query = QString::fromUtf8(c.query);
        // The query is trimmed and compared without regard to case or diacritics, so tien thue
        // finds the Vietnamese name of e-rent and FUEL with spaces around it finds Fuel.
        EXPECT_EQ(idsOf(page.matching()), c.expected) << c.query;
        EXPECT_EQ(page.emptyTitleKey(), QLatin1String(c.emptyTitle)) << c.query;
    }

    // An empty scope under a query of spaces still reads as a search that found nothing.
    page.kind = QStringLiteral("income");
    // The company has no archived income category, so the list is empty whatever the query says.
    // The hint still follows the archive filter while the title follows the query.
    page.showingArchived = true;
    page.query = QStringLiteral("  ");
    EXPECT_TRUE(page.matching().isEmpty());
    EXPECT_EQ(page.emptyTitleKey(), QStringLiteral("noMatch"));
    EXPECT_EQ(page.emptyHintKey(), QStringLiteral("archiveHint"));
}

TEST(CategoryPageStateTest, StatusTitlesCountTheKindInTheInterfaceLocale)
{
    OfflineStore store(pageCompany());
    CategoryPageState page(*store, QStringLiteral("expense"));
    // Active counts e-rent, e-hidden and e-fuel; inactive counts e-old and e-gone. The income
    // category is left out because the titles count only the page's kind.
    EXPECT_EQ(page.statusTitle(false), QStringLiteral("Active \u00B7 3"));
    EXPECT_EQ(page.statusTitle(true), QStringLiteral("Inactive \u00B7 2"));
    // My selection leaves out e-hidden, which is off by default, while All added counts it, hence
    // 2 against 3.
    EXPECT_EQ(page.personalStatusTitle(false), QStringLiteral("My selection \u00B7 2"));
    EXPECT_EQ(page.personalStatusTitle(true), QStringLiteral("All added \u00B7 3"));
    page.kind = QStringLiteral("income");
    EXPECT_EQ(page.statusTitle(false), QStringLiteral("Active \u00B7 1"));
    EXPECT_EQ(page.statusTitle(true), QStringLiteral("Inactive \u00B7 0"));

    // Digit grouping follows the interface locale.
    QList<Category> many;
    // The loop index goes into the id so that all 1,234 categories are distinct, and the count is
    // above 999 so that a group separator must appear.
    for (int i = 0; i < 1234; ++i)
        many.append(category(QStringLiteral("c%1").arg(i).toLatin1().constData(), "expense",
                             english("Bulk")));
    struct Case
    {
        const char *locale;
        const char *active;
        const char *shown;
    };
    // The same number needs a comma in en-US and a point in id-ID, so a title built with plain
    // number formatting would fail in both.
    const Case cases[] = {
        { "en-US", "Active \u00B7 1,234", "Showing 1,234" },
        { "id-ID", "Aktif \u00B7 1.234", "Ditampilkan 1.234" },
    };
    for (const Case &c : cases) {
        OfflineStore big(ownerCompany(many), QString::fromLatin1(c.locale));
        CategoryPageState bulk(*big, QStringLiteral("expense"));
        bulk.companyMode = true;
        EXPECT_EQ(bulk.statusTitle(false), QString::fromUtf8(c.active)) << c.locale;
        EXPECT_EQ(bulk.shownText(), QString::fromUtf8(c.shown)) << c.locale;
    }

    // Without a snapshot every count is 0 and nothing may be changed.
    OfflineStore empty(std::nullopt);
    // Titles still work without a snapshot, so callers need no special case before showing them.
    CategoryPageState none(*empty, QStringLiteral("expense"));
    EXPECT_EQ(none.statusTitle(false), QStringLiteral("Active \u00B7 0"));
    EXPECT_EQ(none.personalStatusTitle(true), QStringLiteral("All added \u00B7 0"));
    EXPECT_FALSE(none.showsManagementActions());
    EXPECT_FALSE(none.showsSelectionButton(category("x", "expense", english("X"))));
}

TEST(CategoryPageStateTest, ModeSwitchAndLostRightKeepFiltersAndEmptyTheSearch)
{
    OfflineStore store(pageCompany());
    CategoryPageState page(*store, QStringLiteral("expense"));
    page.showingArchived = true;
    page.query = QStringLiteral("rent");
    // The switch empties the query but leaves the archive filter alone, even though personal mode
    // ignores that filter. Returning to company mode therefore finds it where it stood.
    page.toggleMode();
    EXPECT_TRUE(page.companyMode);
    EXPECT_TRUE(page.query.isEmpty());
    EXPECT_TRUE(page.showingArchived);
    EXPECT_EQ(page.titleKey(), QStringLiteral("companyTitle"));
    EXPECT_EQ(page.hintKey(), QStringLiteral("archiveHint"));
    EXPECT_TRUE(page.editRows());
    page.query = QStringLiteral("x");
    page.toggleMode();
    EXPECT_FALSE(page.companyMode);
    EXPECT_TRUE(page.query.isEmpty());
    // showingArchived is still true here, so the hint depends on the mode first and on the filter
    // only in company mode.
    EXPECT_EQ(page.hintKey(), QStringLiteral("personalHint"));

    page.companyMode = true;
    // Keeping the right changes nothing; only its loss sends the page back to personal mode. The
    // right arrives as an argument, so the store's snapshot need not change for this test.
    page.manageRightChanged(true);
    EXPECT_TRUE(page.companyMode);
    page.manageRightChanged(false);
    EXPECT_FALSE(page.companyMode);
}

TEST(CategoryPageStateTest, RevealShowsTheNewCategoryWhereverTheFilterStood)
{
    OfflineStore store(pageCompany());
    CategoryPageState page(*store, QStringLiteral("expense"));
    page.companyMode = true;
    page.showingArchived = true;
    page.query = QStringLiteral("stationery");
    // An id the snapshot does not hold must leave the page untouched, since clearing the filters
    // first would lose the member's place for nothing.
    EXPECT_FALSE(page.revealCreated(QStringLiteral("not-there")));
    EXPECT_TRUE(page.showingArchived);
    EXPECT_EQ(page.query, QStringLiteral("stationery"));
    EXPECT_FALSE(page.highlightedID);

    // The new category is of the other kind and active, so kind, archive filter and query must all
    // change before it can appear. The mode is not part of that and stays.
    EXPECT_TRUE(page.revealCreated(QStringLiteral("i-sales")));
    EXPECT_EQ(page.kind, QStringLiteral("income"));
    EXPECT_FALSE(page.showingArchived);
    EXPECT_TRUE(page.query.isEmpty());
    EXPECT_EQ(page.highlightedID, QStringLiteral("i-sales"));
    EXPECT_TRUE(page.companyMode);
    EXPECT_EQ(idsOf(page.matching()), QStringList{ "i-sales" });
}

TEST(CategoryPageStateTest, SelectionSavesKeepOnlyAnUncertainRequestForTheSameRetry)
{
    struct Case
    {
        const char *name;
        // A null pointer means the save succeeded; anything else is the exception handed to
        // finishSave.
        std::exception_ptr failure;
        CategorySelectionSaveState after;
    };
    // The cases split by whether the service may have carried out the change. A lost or unreadable
    // answer or a 503 leaves that open, while a refusal, a conflict or BUSY settles it as failed.
    // Code 0 appears on both sides, so the code alone cannot decide.
    const Case cases[] = {
        { "success", nullptr, CategorySelectionSaveState::idle },
        { "lost answer", std::make_exception_ptr(APIError(0, QStringLiteral("NETWORK"))),
          CategorySelectionSaveState::unconfirmed },
        { "service broke", std::make_exception_ptr(APIError(503, QStringLiteral("unavailable"))),
          CategorySelectionSaveState::unconfirmed },
        { "unreadable", std::make_exception_ptr(APIError(0, QStringLiteral("INVALID_RESPONSE"))),
          CategorySelectionSaveState::unconfirmed },
        { "refused", std::make_exception_ptr(APIError(403, QStringLiteral("forbidden"))),
          CategorySelectionSaveState::failed },
        { "archived meanwhile",
          std::make_exception_ptr(APIError(409, QStringLiteral("CATEGORY_ARCHIVED"))),
          CategorySelectionSaveState::failed },
        { "busy", std::make_exception_ptr(APIError(0, QStringLiteral("BUSY"))),
          CategorySelectionSaveState::failed },
    };
    OfflineStore store(pageCompany());
    const Category rent = category("e-rent", "expense", english("Rent"));
    for (const Case &c : cases) {
        // Each case gets its own page, because an unconfirmed request would block the next case's
        // toggle.
        CategoryPageState page(*store, QStringLiteral("expense"));
        // An old error is planted so that the check below can show that a new request clears it.
        page.preferenceError = QStringLiteral("old failure");
        // The second argument is the present selection, not the wanted one: passing true for
        // e-rent yields a request to set it to false.
        const std::optional<CategorySelectionRequest> sent = page.requestToggle(rent, true);
        ASSERT_TRUE(sent) << c.name;
        EXPECT_EQ(*sent, (CategorySelectionRequest{ QStringLiteral("e-rent"), false })) << c.name;
        EXPECT_EQ(page.selectionSaveState(), CategorySelectionSaveState::saving) << c.name;
        EXPECT_FALSE(page.preferenceError) << c.name;
        EXPECT_TRUE(page.changeControlsLocked()) << c.name;
        // Nothing else starts while a change is out.
        EXPECT_FALSE(page.requestToggle(rent, false)) << c.name;
        EXPECT_FALSE(page.beginSave()) << c.name;

        page.finishSave(c.failure);
        EXPECT_EQ(page.selectionSaveState(), c.after) << c.name;
        // An error is kept for every failure, uncertain or definite, and success leaves none.
        EXPECT_EQ(page.preferenceError.has_value(), c.failure != nullptr) << c.name;
        if (c.after == CategorySelectionSaveState::unconfirmed) {
            EXPECT_TRUE(page.changeControlsLocked()) << c.name;
            // A row tapped again cannot flip the kept request; the retry sends it unchanged.
            EXPECT_FALSE(page.requestToggle(rent, false)) << c.name;
            // The retry must equal the first request. Were it rebuilt from the row's current look,
            // it could ask for the opposite of what may already have been saved.
            EXPECT_EQ(page.beginSave(), sent) << c.name;
        } else {
            // After success or a definite failure no request is kept, so the controls open again
            // and beginSave has nothing to offer.
            EXPECT_FALSE(page.changeControlsLocked()) << c.name;
            EXPECT_FALSE(page.beginSave()) << c.name;
        }
    }
}

TEST(CategoryPageStateTest, RowsOfferSelectionOnlyForActiveCategoriesOfAnAddableKind)
{
    const Category active = category("e-rent", "expense", english("Rent"));
    const Category archived = category("e-old", "expense", english("Old"), true);
    OfflineStore owner(pageCompany());
    CategoryPageState page(*owner, QStringLiteral("expense"));
    EXPECT_TRUE(page.showsSelectionButton(active));
    EXPECT_FALSE(page.showsSelectionButton(archived));
    page.companyMode = true;
    EXPECT_FALSE(page.showsSelectionButton(active)); // an edit row instead

    // This recorder may add income only, so expense rows must offer nothing even though the
    // category itself is active.
    OfflineStore recorder(recorderCompany({ QStringLiteral("income") }, {}));
    CategoryPageState personal(*recorder, QStringLiteral("income"));
    // The kind is set on the page afterwards because a requested expense would be turned into
    // income by the constructor for this member.
    personal.kind = QStringLiteral("expense");
    EXPECT_FALSE(personal.showsSelectionButton(active));
    EXPECT_FALSE(personal.showsManagementActions());
    personal.kind = QStringLiteral("income");
    // Management actions follow the right to add the shown kind and appear in personal mode too,
    // whereas edit rows stay off there.
    EXPECT_TRUE(personal.showsManagementActions());
    EXPECT_FALSE(personal.editRows());
}
