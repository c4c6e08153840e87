#pragma once

#include "categories/CategoryPageModel.h"
#include "shared/SettingsNavigation.h"

#include <QPointer>

class CategoryForm;
class CategoryLibraryView;
class CategoryPageListModel;
class CategoryPageRowDelegate;
class CategoryReorderView;
class EmptyLedgerView;
class LedgerMenuButton;
class LedgerStore;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class SettingsPageSheet;

// The company's categories of one kind. Every member chooses here which of them appear in their
// own entry pickers; a member who manages the company switches to the company's list to search
// it by status, add, edit and order categories. Embedded in the settings directory it holds the
// directory while anything is open or unsaved; as a sheet it refuses to close while a choice is
// being saved.
class CategoriesView : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    CategoriesView(LedgerStore &store, const QString &initialKind, bool embeddedInSettings,
                   QWidget *parent = nullptr);
    ~CategoriesView() override;

    // The page as a sheet of its own, for the entry form.
    static SettingsPageSheet *sheet(LedgerStore &store, const QString &kind, QWidget *parent);

    // The page's state; whoever changes it directly (the gallery) redraws afterwards.
    [[nodiscard]] CategoryPageState &state() { return m_state; }
    void redraw() { update(); }

    // Controls, for tests and the gallery.
    [[nodiscard]] QAbstractButton *kindTab(const QString &kind) const;
    [[nodiscard]] QPushButton *modeButton() const { return m_mode; }
    [[nodiscard]] QPushButton *sortButton() const { return m_sort; }
    [[nodiscard]] QPushButton *createButton() const { return m_create; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *retryButton() const { return m_retry; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QToolButton *statusMenu() const;
    [[nodiscard]] QLabel *feedbackLabel() const { return m_feedback; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QListView *list() const { return m_list; }
    [[nodiscard]] const CategoryPageListModel &rows() const { return *m_model; }
    [[nodiscard]] CategoryPageRowDelegate *rowDelegate() const { return m_delegate; }
    [[nodiscard]] EmptyLedgerView *emptyView() const { return m_empty; }
    [[nodiscard]] CategoryLibraryView *library() const;
    [[nodiscard]] CategoryForm *editor() const;
    [[nodiscard]] CategoryReorderView *orderSheet() const;

    // What the controls do.
    void setKind(const QString &kind);
    void setQuery(const QString &query);
    void setStatus(bool second);
    void toggleMode();
    void openLibrary();
    void openEditor(const Category &category);
    void openOrder();
    void toggleSelection(const Category &category, bool shownSelected);
    void retrySelection();
    void revealCreated(const QString &categoryID);

protected:
    void changeEvent(QEvent *event) override;

private:
    void save(CategorySelectionRequest request);
    void update();
    void retranslate();
    void scrollToHighlight();

    LedgerStore &m_store;
    CategoryPageState m_state;
    bool m_canManage;

    QWidget *m_tabs;
    QList<QAbstractButton *> m_kindTabs;
    QPushButton *m_mode;
    QPushButton *m_sort;
    QPushButton *m_create;
    QLineEdit *m_search;
    LedgerMenuButton *m_status;
    QLabel *m_hint;
    QLabel *m_feedback;
    QPushButton *m_retry;
    QLabel *m_error;
    QListView *m_list;
    CategoryPageListModel *m_model;
    CategoryPageRowDelegate *m_delegate;
    EmptyLedgerView *m_empty;
    QLabel *m_shown;
    QLabel *m_footer;
    QPushButton *m_close;
    QPushButton *m_refresh;

    QPointer<CategoryLibraryView> m_library;
    QPointer<SettingsPageSheet> m_editor;
    QPointer<CategoryReorderView> m_order;
};
