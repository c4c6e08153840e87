#pragma once

#include "model/Category.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

class LedgerStore;

// The order sheet of one kind apart from its widgets. The member edits a working order started
// from the company's order (the baseline); a save carries both, so the service refuses an order
// made from a list that changed meanwhile. The sheet locks while saving, once the snapshot's
// order leaves the baseline, after such a refusal, after a save of unknown outcome and without
// the right to manage.
class CategoryOrderState : public QObject
{
    Q_OBJECT

public:
    enum class Status { none, revoked, unconfirmed, changed, reset };

    CategoryOrderState(LedgerStore &store, QString kind, QObject *parent = nullptr);

    [[nodiscard]] const QString &kind() const { return m_kind; }
    [[nodiscard]] const QList<QString> &orderedIDs() const { return m_ordered; }
    [[nodiscard]] const QList<QString> &expectedIDs() const { return m_expected; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] bool unconfirmed() const { return m_unconfirmed; }
    [[nodiscard]] bool serverConflict() const { return m_serverConflict; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    // The kind's ids in the company's order as the snapshot has them now, archived included.
    [[nodiscard]] QList<QString> directoryOrder() const;
    [[nodiscard]] bool unchangedBaseline() const;
    [[nodiscard]] bool changesExist() const;
    [[nodiscard]] bool locked() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] Status status() const;
    // Cancelling asks first while there are edits that might still be saved.
    [[nodiscard]] bool cancelAsks() const;

    [[nodiscard]] std::optional<Category> category(const QString &id) const;
    [[nodiscard]] QString displayName(const QString &id) const;
    [[nodiscard]] QString title() const;

    // Takes the baseline once; later snapshots never replace it.
    void loadOrder();
    // Moves the rows at `sources` before the row at `destination` (the length: to the end).
    bool move(const QList<int> &sources, int destination);
    [[nodiscard]] bool canStep(const QString &id, bool up) const;
    bool step(const QString &id, bool up);
    // What a step button says and shows as its tooltip: "Move up · Rent".
    [[nodiscard]] QString stepLabel(const QString &id, bool up) const;
    void resetOrder();

    // True when saved; otherwise the failure decides whether the sheet stays editable.
    QCoro::Task<bool> save();
    // A failed save: an unknown outcome locks the sheet, the service's refusal of a stale
    // order marks the conflict, and every failure leaves its text.
    void saveFailed(const std::exception_ptr &failure);

signals:
    void changed();

private:
    LedgerStore &m_store;
    QString m_kind;
    QList<QString> m_expected;
    QList<QString> m_ordered;
    bool m_loaded = false;
    bool m_submitting = false;
    bool m_unconfirmed = false;
    bool m_serverConflict = false;
    std::optional<QString> m_errorMessage;
};
