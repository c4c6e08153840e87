#pragma once

#include "dividends/DividendDetailSheet.h"
#include "dividends/DividendDisplay.h"

#include <QPointer>

class DividendMovementList;
class QPushButton;

// The page of one allocation: its total and state, each participant's line with ratio,
// entitlement, applied advances, paid and payable amounts, the movements recorded against it,
// and the actions that continue it (record a payment, apply an advance, cancel the allocation).
// Lines are a table from a measured width, compact otherwise.
class DividendBatchDetail : public DividendDetailSheet
{
    Q_OBJECT

public:
    DividendBatchDetail(LedgerStore &store, const QString &batchID, QWidget *parent = nullptr);

    [[nodiscard]] const QString &batchID() const { return m_batchID; }
    [[nodiscard]] bool showsRecord() const { return m_showsRecord; }
    [[nodiscard]] bool showsTable() const { return m_showsTable; }
    [[nodiscard]] double amountColumnWidth() const { return m_amountColumnWidth; }
    // A line's buttons, by participant id; null when the line offers none.
    [[nodiscard]] QPushButton *payButton(const QString &participantID) const;
    [[nodiscard]] QPushButton *applyButton(const QString &participantID) const;
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] DividendMovementList *movementList() const { return m_movements; }
    // The four figures of a line: entitlement, applied, paid, payable.
    [[nodiscard]] QList<QString> lineFigures(const QString &participantID) const;

    void openLineAction(const QString &action, const QString &participantID);
    void openCancel();

signals:
    void actionRequested(const DividendActionRoute &route);

protected:
    QString build(QVBoxLayout *column) override;
    void contentWidthChanged() override;

private:
    void openRoute(const DividendActionRoute &route);

    QString m_batchID;
    bool m_showsRecord = false;
    bool m_showsTable = false;
    double m_tableWidth = 0;
    double m_amountColumnWidth = 120;
    QHash<QString, QPushButton *> m_pay;
    QHash<QString, QPushButton *> m_apply;
    QHash<QString, QList<QString>> m_lineFigures;
    QPushButton *m_cancel = nullptr;
    QPointer<DividendMovementList> m_movements;
};
