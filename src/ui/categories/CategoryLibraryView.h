#pragma once

#include "categories/CategoryLibraryState.h"
#include "categories/CategorySymbolButton.h"
#include "foundation/LedgerSheet.h"

#include <QPointer>

#include <functional>

class EmptyLedgerView;
class FieldExample;
class LedgerMenuButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class SettingsPageSheet;

// One tile of the library: the symbol with its marker (progress, archived, chosen) over the
// name, which wraps as far as it needs.
class CategoryLibraryTileButton : public CategorySymbolButton
{
    Q_OBJECT

public:
    CategoryLibraryTileButton(const CategoryLibraryTile &tile, const QColor &kindColor,
                              double labelSize, QWidget *parent = nullptr);

    [[nodiscard]] const CategoryLibraryTile &tile() const { return m_tile; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // The caption-2 style under the name ("Disabled by company").
    [[nodiscard]] QFont subtitleFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CategoryLibraryTile m_tile;
    QColor m_kindColor;
};

// The add-category library of one kind: the catalog's ready-made categories by group and the
// company's own, searched together; a tile adds a ready-made one to the company or chooses an
// existing one for the member's pickers. Opened from the categories page it stays open after
// each addition; opened from the entry form (selectOnAdd) it closes on the first.
class CategoryLibraryView : public LedgerSheet
{
    Q_OBJECT

public:
    CategoryLibraryView(LedgerStore &store, const QString &initialKind, const QString &initialQuery,
                        bool selectOnAdd, std::function<void(const QString &)> onAdded,
                        QWidget *parent);
    ~CategoryLibraryView() override;

    [[nodiscard]] CategoryLibraryState &state() const { return *m_state; }

    [[nodiscard]] QAbstractButton *libraryTab() const { return m_libraryTab; }
    [[nodiscard]] QAbstractButton *companyTab() const { return m_companyTab; }
    [[nodiscard]] QPushButton *customButton() const { return m_custom; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] LedgerMenuButton *groupMenu() const { return m_group; }
    [[nodiscard]] QLabel *statusLabel() const { return m_status; }
    [[nodiscard]] QLabel *revokedLabel() const { return m_revoked; }
    [[nodiscard]] EmptyLedgerView *emptyView() const { return m_empty; }
    [[nodiscard]] QList<CategoryLibraryTileButton *> tiles() const;
    [[nodiscard]] CategoryLibraryTileButton *tile(const QString &id) const;
    // The custom category form while it is open.
    [[nodiscard]] SettingsPageSheet *customForm() const { return m_customForm; }

    void showCompany(bool company);
    void setGroup(const QString &group);
    void openCustom();

    // The size of the item labels: the caption size of the interface font.
    [[nodiscard]] static double itemLabelSize();

protected:
    void changeEvent(QEvent *event) override;

private:
    void tileClicked(const QString &id);
    void update();

    CategoryLibraryState *m_state;
    std::function<void(const QString &)> m_onAdded;
    QLabel *m_title;
    QAbstractButton *m_libraryTab;
    QAbstractButton *m_companyTab;
    QPushButton *m_custom;
    QPushButton *m_close;
    QLineEdit *m_search;
    FieldExample *m_searchExample = nullptr;
    LedgerMenuButton *m_group;
    QLabel *m_revoked;
    QScrollArea *m_scroll;
    QWidget *m_grid = nullptr;
    EmptyLedgerView *m_empty;
    QLabel *m_statusIcon;
    QLabel *m_status;
    QPointer<SettingsPageSheet> m_customForm;
    bool m_customCreated = false;
};
