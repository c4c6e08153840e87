#pragma once

#include "finance/OverviewDrilldown.h"

#include <QList>
#include <QString>

// What the records sheet shows of one record and of its header, apart from the widgets.
struct OverviewRecordLine
{
    QString text; // "CNY +1,234.50"
    QString shortText; // "+1,234.50"
    QString colorKind; // transaction kind of the amount's colour, "" for ink
};

struct OverviewRecordRow
{
    QString id;
    QString day;
    QString title;
    QString symbol;
    QString colorKind; // of the row icon
    QString accounts;
    QString reversedMark; // empty unless the record was reversed
    QList<OverviewRecordLine> amounts;
};

namespace OverviewRecordRows {

// The rows of a request over a snapshot, newest first; each record cut to the request's
// account subset and to the legs that count in its scope.
[[nodiscard]] QList<OverviewRecordRow> rows(const OverviewDrilldown &scope,
                                            const LedgerSnapshot &snapshot, const QString &locale);

// "<dateLabel> · <accountName> · <currency or all currencies>", empty parts kept.
[[nodiscard]] QString headerLine(const OverviewDrilldown &scope, const QString &locale);
// "<count> records", the count grouped in the interface locale.
[[nodiscard]] QString countLine(qsizetype count, const QString &locale);

} // namespace OverviewRecordRows
