/*
 * Builds one settings key per company and member, and reads and writes the page's raw value under
 * it; both go through key(), so they can't disagree.
 */
#include "shell/RememberedPage.h"

#include "foundation/SettingsKey.h"

#include <QSettings>

namespace RememberedPage {

QString key(const QString &companyID, const QString &memberID)
{
    return QStringLiteral("ledger.page.") + SettingsKey::segment(companyID) + QLatin1Char('.')
        + SettingsKey::segment(memberID);
}

std::optional<QString> read(const QSettings &settings, const QString &companyID,
                            const QString &memberID)
{
    const QVariant value = settings.value(key(companyID, memberID));
    // A missing key gives an invalid variant, so it ends here like any value that isn't text.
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
