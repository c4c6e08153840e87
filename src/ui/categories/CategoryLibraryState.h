#pragma once

#include "catalog/EnterpriseCategoryPreset.h"
#include "model/Category.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class LedgerStore;

// What one tile of the add-category library shows and whether it can be clicked.
struct CategoryLibraryTile
{
    QString id; // the preset's id for a preset tile, the category's for a company tile
    QString symbol;
    QString name;
    std::optional<QString> subtitle;
    bool selected = false;
    bool archived = false;
    bool pending = false;
    bool enabled = false;
    QString tooltip;
    QString accessibleName;
};

// The add-category library apart from its widgets: the two sources and their filters, which
// company category a preset already made, the tiles, and the add and choose actions with their
// pending mark and failure text. It works on the store's current snapshot on every call.
class CategoryLibraryState : public QObject
{
    Q_OBJECT

public:
    // Anything but exactly "income" is an expense library.
    CategoryLibraryState(LedgerStore &store, const QString &initialKind, bool selectOnAdd,
                         QObject *parent = nullptr);

    [[nodiscard]] const QString &kind() const { return m_kind; }
    [[nodiscard]] bool selectOnAdd() const { return m_selectOnAdd; }
    [[nodiscard]] LedgerStore &store() const { return m_store; }

    QString query;
    QString group; // empty: every group
    bool companyLibrary = false;

    [[nodiscard]] const std::optional<QString> &pendingID() const { return m_pendingID; }
    [[nodiscard]] const std::optional<QString> &localError() const { return m_localError; }
    [[nodiscard]] const std::optional<QString> &lastAddedID() const { return m_lastAddedID; }
    void clearLastAdded();
    // The custom form created a category: it counts as added, whatever the selection says.
    void customCreated(const QString &categoryID);

    [[nodiscard]] QList<EnterpriseCategoryPreset> presets() const;
    [[nodiscard]] QStringList groups() const;
    [[nodiscard]] QList<Category> companyCategories() const;
    // The first company category of this library's kind made from the preset, archived or not.
    [[nodiscard]] std::optional<Category> existing(const EnterpriseCategoryPreset &preset) const;
    // The names the tiles of the shown source display, in order.
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] double gridMinimum(double itemLabelSize) const;

    [[nodiscard]] CategoryLibraryTile presetTile(const EnterpriseCategoryPreset &preset) const;
    [[nodiscard]] CategoryLibraryTile companyTile(const Category &category) const;
    [[nodiscard]] bool mayAct() const;
    // The controls that start an action (custom button, close) are off while one runs.
    [[nodiscard]] bool locked() const;
    // The status line: the failure text, else "addedHint" once something was added, else the
    // personal hint; the key of the last two.
    [[nodiscard]] QString statusKey() const;

    // A preset tile. A preset whose company category already exists and is active chooses that
    // category instead of creating a second one from the same preset.
    QCoro::Task<void> add(EnterpriseCategoryPreset preset);
    // A company tile: switches the category on in the member's own selection.
    QCoro::Task<void> choose(Category category);

signals:
    void changed();
    // A category the library finished with: the opener learns it; with selectOnAdd the library
    // then closes.
    void added(const QString &categoryID);
    void dismissRequested();

private:
    bool begin(const QString &pendingID);
    QCoro::Task<void> chooseMarked(Category category);
    void complete(const QString &categoryID);
    void fail(const std::exception_ptr &failure);
    void end();

    LedgerStore &m_store;
    QString m_kind;
    bool m_selectOnAdd;
    std::optional<QString> m_pendingID;
    std::optional<QString> m_localError;
    std::optional<QString> m_lastAddedID;
};
