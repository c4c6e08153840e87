#pragma once

#include "gallery/GalleryRegistry.h"
#include "model/LedgerSnapshot.h"
#include "settings/SettingsDirectoryRules.h"

#include <functional>
#include <memory>
#include <optional>

class SettingsNavigationContainer;

// What the settings and shell screens of the gallery share: the company they show and the
// settings directory with one page open.
namespace SettingsGalleryParts {

// Dewi Lestari (dewi@example.com) in `role`, with `permissions` and the older account list
// `accountIDs`.
[[nodiscard]] Member member(const QString &role, std::optional<QList<QString>> permissions,
                            const QList<QString> &accountIDs);

// The feature switches; the books start on 1 January 2026 once `started`.
[[nodiscard]] FinancialSettings features(bool contributions, bool dividends, bool started);

// PT Sinar Nusantara with `current` its one member: Kas Operasional holding 1,250,000 rupiah and
// one expense of 2,500 recorded by `current`.
[[nodiscard]] LedgerSnapshot company(const Member &current,
                                     std::optional<FinancialSettings> settings);

// The directory over `snapshot` with `open` chosen; `prepare` puts the open page into the state
// the screen shows.
[[nodiscard]] std::unique_ptr<QWidget>
directoryScreen(const GalleryContext &context, const LedgerSnapshot &snapshot,
                std::optional<SettingsSheet> open = std::nullopt,
                const std::function<void(SettingsNavigationContainer *page)> &prepare = {});

} // namespace SettingsGalleryParts
