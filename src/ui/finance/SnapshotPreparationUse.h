#pragma once

// A page that reads values prepared for the store's snapshot (the report's cut, the engine's
// index) holds one of these for as long as it is open. While any does, each cache keeps its most
// recent value, so that the page's redraws over an unchanged snapshot prepare it once; when the
// last such page closes, the caches let go and what no one holds is freed.
class SnapshotPreparationUse
{
public:
    SnapshotPreparationUse();
    ~SnapshotPreparationUse();

    SnapshotPreparationUse(const SnapshotPreparationUse &) = delete;
    SnapshotPreparationUse &operator=(const SnapshotPreparationUse &) = delete;

    // Whether any page holding a use is open.
    [[nodiscard]] static bool active();
};
