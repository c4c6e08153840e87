#pragma once

#include <QString>

class FileChooser;
class LedgerStore;
class QWidget;

// Saving the ledger import template where the member chooses: the bilingual header row as a
// plain UTF-8 file without a byte-order mark, written whole or not at all.
namespace ImportTemplateDownload {

// "Brinvale-ledger-import-template-中英.csv"
[[nodiscard]] QString proposedFileName();

// False when the file could not be written; nothing half-written is left behind.
[[nodiscard]] bool write(const QString &path);

// Opens the save dialog over `parent` (window-modal, named "importTemplateDialog"); a chosen
// path is written at once, and a failure becomes the store's error message. Returns the open
// choice, for the page to withdraw when it goes.
FileChooser *offer(LedgerStore &store, QWidget *parent);

} // namespace ImportTemplateDownload
