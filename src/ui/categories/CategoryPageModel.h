#pragma once

#include "model/Category.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

class LedgerStore;

// The name a category page shows: the general "uncategorized" text for a category without any
// name, else its name in the interface language of `locale`.
[[nodiscard]] QString categoryDisplayName(const Category &category, const QString &locale);

// The categories any of whose names, in every language, contain the query (trimmed; ignoring
// case and diacritics). An empty trimmed query keeps the list whole; order is kept.
[[nodiscard]] QList<Category> categoriesNamed(const QList<Category> &categories,
                                              const QString &query);

// One change of the member's own category selection: kept unchanged for a retry after an
// unconfirmed save, so a retry can never flip the state the first attempt asked for.
struct CategorySelectionRequest
{
    QString categoryID;
    bool selected = false;

    friend bool operator==(const CategorySelectionRequest &, const CategorySelectionRequest &)
        = default;
};

enum class CategorySelectionSaveState { idle, saving, unconfirmed, failed };

// The state of the categories page apart from its widgets: which kind, mode and filter are
// shown, the list they admit, the texts that follow from them, and the saving of the member's
// own selection. Every list is derived from the store's current snapshot on each call.
class CategoryPageState
{
public:
    // "income" opens on income; anything else on expense, unless the member may add income
    // categories but not expense ones.
    CategoryPageState(const LedgerStore &store, const QString &initialKind);

    QString kind;
    QString query;
    bool showingArchived = false;
    bool companyMode = false;
    bool showingAllPersonal = false;
    std::optional<CategorySelectionRequest> preferenceRequest;
    bool changingPreference = false;
    std::optional<QString> preferenceError;
    std::optional<QString> highlightedID;

    [[nodiscard]] QList<Category> scopedCategories() const;
    [[nodiscard]] QList<Category> matching() const;

    [[nodiscard]] QString statusTitle(bool archived) const;
    [[nodiscard]] QString personalStatusTitle(bool showAll) const;
    // The title of the status menu as it stands.
    [[nodiscard]] QString currentStatusTitle() const;

    // Word keys of the page's texts in the current state.
    [[nodiscard]] QString titleKey() const;
    [[nodiscard]] QString hintKey() const;
    [[nodiscard]] QString emptyTitleKey() const;
    [[nodiscard]] QString emptyHintKey() const;
    [[nodiscard]] QString footerKey() const;
    // "Showing" and the count of `matching`, grouped as the interface locale groups digits.
    [[nodiscard]] QString shownText() const;

    [[nodiscard]] bool selectionOutstanding() const;
    // The kind tabs, actions, edit rows and selection buttons; the search and the status menu
    // stay free.
    [[nodiscard]] bool changeControlsLocked() const;
    [[nodiscard]] bool showsManagementActions() const;
    [[nodiscard]] bool editRows() const;
    [[nodiscard]] bool showsSelectionButton(const Category &category) const;
    [[nodiscard]] CategorySelectionSaveState selectionSaveState() const;
    [[nodiscard]] bool retryEnabled() const;

    // Switches between personal and company mode; the search starts empty either way.
    void toggleMode();
    // Called when the right to manage changes: a member who lost it is back in personal mode.
    void manageRightChanged(bool canManage);

    // The category the library just added: its kind and status filter are shown, the search is
    // cleared and its row highlighted. False, changing nothing, when the snapshot lacks it.
    bool revealCreated(const QString &categoryID);

    // A selection button: asks for the opposite of the state the row showed. The request to
    // send, or none when the store is busy or another change is outstanding.
    std::optional<CategorySelectionRequest> requestToggle(const Category &category,
                                                          bool shownSelected);
    // Starts sending the kept request (also the retry); none when nothing may be sent now.
    std::optional<CategorySelectionRequest> beginSave();
    // The end of a save: a definite failure drops the request, an uncertain one keeps it for a
    // retry of the very same change.
    void finishSave(const std::exception_ptr &failure);

private:
    const LedgerStore *m_store;
};
