#pragma once

#include <QString>
#include <QStringView>

// The ledger page's search text, folded once for a pass over many records. A text contains it
// exactly when QString::contains(search, Qt::CaseInsensitive) says so: Qt compares the case
// folding of each UTF-16 unit, so the query's units are folded here once and each text unit is
// folded as it is read, with no per-call setup and no allocation. A search holding surrogates
// (where Qt folds whole pairs) is left to Qt as it stands.
class LedgerSearchQuery
{
public:
    explicit LedgerSearchQuery(const QString &search);

    // An empty search is in every text.
    [[nodiscard]] bool isEmpty() const { return m_search.isEmpty(); }
    [[nodiscard]] bool foundIn(QStringView text) const;

private:
    QString m_search;
    QString m_folded; // m_search unit by unit in its case folding
    bool m_unitWise = true;
};
