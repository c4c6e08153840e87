#pragma once

#include <QString>

#include <optional>

// The one alert of a window over the store's error and notice messages: the error wins; closing
// it clears both.
struct SessionAlert
{
    QString title;
    QString message;

    friend bool operator==(const SessionAlert &, const SessionAlert &) = default;

    // Absent when neither message is present.
    [[nodiscard]] static std::optional<SessionAlert> of(const std::optional<QString> &errorMessage,
                                                        const std::optional<QString> &noticeMessage,
                                                        const QString &locale);

    // The title of a notice, by the locale's prefix.
    [[nodiscard]] static QString noticeTitle(const QString &locale);
};
