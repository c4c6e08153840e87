#pragma once

#include "dividends/DividendDetailSheet.h"
#include "dividends/DividendDisplay.h"

#include <QPointer>

class DividendMovementList;
class QPushButton;

// The dividend page of one participant in one currency: what is payable and which advances are
// open today, the participant's allocations with what each still owes, and every movement. A
// member who may post dividends records an advance from here.
class DividendPersonDetail : public DividendDetailSheet
{
    Q_OBJECT

public:
    DividendPersonDetail(LedgerStore &store, const QString &participantID, const QString &currency,
                         bool historyMode, QWidget *parent = nullptr);

    [[nodiscard]] const QString &participantID() const { return m_participantID; }
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] bool showsRecord() const { return m_showsRecord; }
    [[nodiscard]] QPushButton *advanceButton() const { return m_advance; }
    [[nodiscard]] DividendMovementList *movementList() const;
    [[nodiscard]] QList<QString> batchIDs() const { return m_batchIDs; }
    [[nodiscard]] QList<QString> figures() const { return m_figures; }

    void openAdvance();
    void openBatch(const QString &batchID);

signals:
    void actionRequested(const DividendActionRoute &route);

protected:
    QString build(QVBoxLayout *column) override;

private:
    QString m_participantID;
    QString m_currency;
    bool m_historyMode;
    bool m_showsRecord = false;
    QPushButton *m_advance = nullptr;
    // Kept across rebuilds, so a sheet a row opened outlives a new snapshot.
    QPointer<DividendMovementList> m_movements;
    QList<QString> m_batchIDs;
    QList<QString> m_figures;
};
