#pragma once

#include "capital/CapitalContributionsData.h"
#include "foundation/LedgerSheet.h"

#include <QPointer>
#include <QStringList>

class CapitalActionForm;
class EmptyLedgerView;
class LedgerStore;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// One capital record: who, the signed amount, when it was recorded and whether it was reversed,
// with the ledger record that booked the money and, for a member who may correct capital, the
// way into its reversal. It writes nothing itself and redraws from every new snapshot.
class CapitalContributionDetail : public LedgerSheet
{
    Q_OBJECT

public:
    CapitalContributionDetail(LedgerStore &store, const QString &contributionID,
                              QWidget *parent = nullptr);

    [[nodiscard]] bool showsRecord() const;
    [[nodiscard]] QPushButton *ledgerButton() const { return m_ledgerButton; }
    [[nodiscard]] QPushButton *reverseButton() const { return m_reverseButton; }
    [[nodiscard]] CapitalActionForm *form() const;
    [[nodiscard]] LedgerSheet *ledgerSheet() const { return m_ledger; }
    [[nodiscard]] QString amountText() const;
    [[nodiscard]] QString recordedText() const;
    [[nodiscard]] bool showsReversed() const;

    void openReversal();
    void openLedger();

private:
    void refresh();
    void reset();

    LedgerStore &m_store;
    QString m_contributionID;
    QString m_locale;
    QPointer<CapitalActionForm> m_form;
    QPointer<LedgerSheet> m_ledger;
    QStringList m_receipts;

    QStackedWidget *m_pages;
    EmptyLedgerView *m_restricted;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QPushButton *m_ledgerButton = nullptr;
    QPushButton *m_reverseButton = nullptr;
};
