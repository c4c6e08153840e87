#include "csv/LedgerImportCSV.h"

namespace LedgerImportCSV {

const QStringList &headers()
{
    static const QStringList names{
        QStringLiteral("日期 Date"),
        QStringLiteral("类型 Type"),
        QStringLiteral("账户 Account"),
        QStringLiteral("币种 Currency"),
        QStringLiteral("金额 Amount"),
        QStringLiteral("分类 Category"),
        QStringLiteral("备注 Note"),
        QStringLiteral("目标账户 Target Account"),
        QStringLiteral("目标币种 Target Currency"),
        QStringLiteral("目标金额 Target Amount"),
    };
    return names;
}

QString csv(const QStringList &cells)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString &cell : cells) {
        QString doubled = cell;
        doubled.replace(u'"', QStringLiteral("\"\""));
        quoted.append(u'"' + doubled + u'"');
    }
    return quoted.join(u',');
}

const QString &templateText()
{
    static const QString text = csv(headers()) + QStringLiteral("\r\n");
    return text;
}

} // namespace LedgerImportCSV
