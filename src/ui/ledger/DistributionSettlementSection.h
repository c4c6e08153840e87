#pragma once

#include <QString>
#include <QWidget>

class LedgerStore;
class QVBoxLayout;

// The section of a record's detail that lists the advance offsets tied to the dividend
// movement behind it. It follows the store's snapshot and hides itself whenever the record gets
// no section (see DistributionSettlementContext).
class DistributionSettlementSection : public QWidget
{
    Q_OBJECT

public:
    DistributionSettlementSection(LedgerStore &store, const QString &transactionID,
                                  QWidget *parent = nullptr);

    [[nodiscard]] bool showsSection() const { return m_shows; }
    // The texts shown, top to bottom.
    [[nodiscard]] QStringList texts() const;

private:
    void refresh();

    LedgerStore &m_store;
    QString m_transactionID;
    bool m_shows = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column;
};
