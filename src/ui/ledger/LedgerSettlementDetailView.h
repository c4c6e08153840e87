#pragma once

#include "foundation/LedgerSheet.h"

#include <QString>

class LedgerStore;
class QLabel;
class QStackedWidget;
class QToolButton;

// The sheet of one settlement record (520 by 430). It derives the record from the store's
// current snapshot whenever that changes, so a reversal arriving while it is open shows at
// once, and a record that can no longer be derived (movement gone, the dividend right lost,
// signed out) turns the sheet into the locked placeholder.
class LedgerSettlementDetailView : public LedgerSheet
{
    Q_OBJECT

public:
    LedgerSettlementDetailView(LedgerStore &store, const QString &movementID,
                               QWidget *parent = nullptr);

    [[nodiscard]] QString movementID() const { return m_movementID; }
    [[nodiscard]] bool showsRecord() const;
    // Title, amount, impact and the four values (status, batch, advance date, recorded at).
    [[nodiscard]] QStringList texts() const;

private:
    void refresh();

    LedgerStore &m_store;
    QString m_movementID;
    QString m_locale;
    QStackedWidget *m_pages;
    QWidget *m_restricted;
    QWidget *m_detail;
    QLabel *m_title;
    QLabel *m_amount;
    QLabel *m_impact;
    QList<QLabel *> m_values;
};
