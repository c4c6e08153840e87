/*
 * Reduces the store's two optional messages to at most one titled alert for display.
 */
#include "shell/SessionAlert.h"

#include "foundation/L.h"
#include "shell/WorkspaceCopy.h"

std::optional<SessionAlert> SessionAlert::of(const std::optional<QString> &errorMessage,
                                             const std::optional<QString> &noticeMessage,
                                             const QString &locale)
{
    // Presence is tested, not the text, so an empty message still makes an alert. With both
    // present the notice is left out.
    if (errorMessage)
        return SessionAlert{ L{ locale }(QStringLiteral("error")), *errorMessage };
    if (noticeMessage)
        return SessionAlert{ noticeTitle(locale), *noticeMessage };
    return std::nullopt;
}

QString SessionAlert::noticeTitle(const QString &locale)
{
    return WorkspaceCopy::text(QStringLiteral("sessionNotice"), locale);
}
