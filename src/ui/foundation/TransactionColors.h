#pragma once

#include "foundation/LedgerTheme.h"

#include <QMap>
#include <QString>

#include <optional>

struct Company;
struct LedgerSnapshot;
class LedgerStore;

// The kinds are drawn in the company's colour choices (kind word to colour id): a manager picks
// them for everyone, so a member's own map never colours a page. Without choices, or without a
// snapshot, the map is empty and every kind keeps its default.
[[nodiscard]] QMap<QString, QString> companyTransactionColors(const Company &company);
[[nodiscard]] QMap<QString, QString>
companyTransactionColors(const std::optional<LedgerSnapshot> &snapshot);

// The colour of an entry kind in the company's colour choices.
[[nodiscard]] QColor entryKindColor(const LedgerStore &store, const QString &kind,
                                    LedgerTheme::ColorScheme scheme);
