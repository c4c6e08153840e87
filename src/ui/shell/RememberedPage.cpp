#include "shell/RememberedPage.h"

#include <QSettings>

namespace {

// Percent-encodes every byte of the UTF-8 form outside letters, digits, "_" and "-"; "%" itself
// is encoded, so two different ids never give the same text.
QString escaped(const QString &id)
{
    return QString::fromLatin1(
        id.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral(".~")));
}

} // namespace

namespace RememberedPage {

QString key(const QString &companyID, const QString &memberID)
{
    return QStringLiteral("ledger.page.") + escaped(companyID) + QLatin1Char('.')
        + escaped(memberID);
}

std::optional<QString> read(const QSettings &settings, const QString &companyID,
                            const QString &memberID)
{
    const QVariant value = settings.value(key(companyID, memberID));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void write(QSettings &settings, const QString &companyID, const QString &memberID,
           WorkspacePage page)
{
    settings.setValue(key(companyID, memberID), WorkspacePages::rawValue(page));
}

} // namespace RememberedPage
