#pragma once

#include "ledger/LedgerTableLayout.h"
#include "ledger/LedgerTableModel.h"

#include <QTableView>

#include <optional>

// The ledger's table: date, purpose, account and member (900 points and wider), amount and
// receipts, over the page's display entries. Choosing a record row selects that record;
// choosing a settlement row selects nothing and asks for the settlement's detail instead.
class LedgerDesktopTable : public QTableView
{
    Q_OBJECT

public:
    explicit LedgerDesktopTable(QWidget *parent = nullptr);

    [[nodiscard]] LedgerTableModel *ledgerModel() const { return m_model; }
    // The record the page has selected (a bare transaction id), shown with the selection fill.
    void setSelectedID(const std::optional<QString> &id);
    [[nodiscard]] const std::optional<QString> &selectedID() const { return m_selectedID; }
    // After the model was rebuilt: columns, row heights and the selection follow.
    void modelRebuilt();

    [[nodiscard]] LedgerTableColumns columns() const;

signals:
    // A record row was chosen (or the selection cleared): the bare id, or none.
    void selectedIDChosen(const std::optional<QString> &id);
    void settlementOpened(const LedgerSettlementRecord &record);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void updateGeometries() override;
    // The height the latest layout worked out for the row.
    [[nodiscard]] int sizeHintForRow(int row) const override;

private:
    void applyGeometry();
    void rowChosen(const QModelIndex &index);
    void syncSelection();

    LedgerTableModel *m_model;
    std::optional<QString> m_selectedID;
    QList<int> m_heights; // by row, as the latest layout worked them out
    bool m_placing = false;
    bool m_syncing = false;
};
