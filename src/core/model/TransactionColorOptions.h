#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One colour of the transaction palette. Only its id travels to the service (as a colour
// choice); the names and hex values stay in the client.
struct TransactionColorOption
{
    QString id; // lower-case English word
    QMap<QString, QString> names; // "zh-CN", "id-ID", "vi-VN", "en-US" -> display name
    QString lightHex; // RRGGBB, upper case, no "#"
    QString darkHex;

    // The name in the resolved interface language, else the Chinese name, else the id.
    [[nodiscard]] QString name(const QString &locale) const;

    friend bool operator==(const TransactionColorOption &, const TransactionColorOption &)
        = default;
};

// The fixed palette of eight colours and the colour each transaction kind is drawn in.
namespace TransactionColorOptions {

// The eight entries in their fixed order; built once, safe to reach from any thread.
[[nodiscard]] const QList<TransactionColorOption> &options();

// Kind to default colour id, for "expense", "income", "transfer" and "exchange" only.
[[nodiscard]] const QMap<QString, QString> &defaults();

// The entry whose id equals `id` exactly (case-sensitive).
[[nodiscard]] std::optional<TransactionColorOption> option(const QString &id);

// The chosen colour when the kind has a default and the choice is a palette id; otherwise the
// kind's default, or "graphite" for kinds without one (their choices are ignored).
[[nodiscard]] QString colorID(const QString &kind,
                              const std::optional<QMap<QString, QString>> &preferences);

} // namespace TransactionColorOptions
