#pragma once

#include "model/LedgerSnapshot.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The file format of a ledger import: its fixed bilingual header row, the downloadable template
// that carries it, the CSV reader and the readers of single cells. Everything here is pure and
// may run on any thread.
namespace LedgerImportCSV {

// The ten current column names, each a Chinese word, a space and an English word.
[[nodiscard]] const QStringList &headers();

// The older header row: "导入编号 Import ID" before the ten current names. Its first column is
// dropped unread from every data row.
[[nodiscard]] const QStringList &legacyHeaders();

// One template line: every cell in double quotes with inner double quotes doubled, joined by
// ",". No byte-order mark, no formula guard, no line end.
[[nodiscard]] QString csv(const QStringList &cells);

// The downloadable template: the header line followed by CR LF, no byte-order mark and no data
// rows. (`template` itself is a reserved word here.)
[[nodiscard]] const QString &templateText();

// The reader's one failure: a quoted section still open at the end of the text.
struct ParseError : std::runtime_error
{
    ParseError() : std::runtime_error("malformed CSV") { }
};

// Splits a text into records of field texts. Blank lines become a record of one empty field;
// fields are neither trimmed nor stripped of a byte-order mark. Throws ParseError.
[[nodiscard]] QList<QStringList> parse(const QString &text);

enum class HeaderForm { current, legacy };

// Which accepted header a first record is, after removing every U+FEFF and trimming each cell;
// none for anything else, a blank record included.
[[nodiscard]] std::optional<HeaderForm> headerForm(const QStringList &record);

// Whether a trimmed cell is a real Gregorian day written "yyyy-MM-dd" in ASCII digits.
[[nodiscard]] bool validDate(const QString &text);

// The kind code ("income", "expense", "transfer", "exchange", "opening") a cell names, in
// Chinese or in English of any letter case.
[[nodiscard]] std::optional<QString> kind(const QString &cell);

// The one unarchived account the member may view whose name equals the trimmed cell, letter
// case ignored; none when no or several accounts match.
[[nodiscard]] std::optional<Account> uniqueAccount(const QString &cell,
                                                   const LedgerSnapshot &snapshot);

// The one unarchived category of the row kind's side (expense rows: expense categories; every
// other kind: income categories) with a name in any language equal to the trimmed cell, letter
// case ignored; none when no or several match.
[[nodiscard]] std::optional<Category> uniqueCategory(const QString &cell, const QString &kind,
                                                     const LedgerSnapshot &snapshot);

// "funding" into an employee, refund or owned account from an ordinary one, "return" from such
// an account to its return account, otherwise none.
[[nodiscard]] std::optional<QString> transferPurpose(const Account &source, const Account &target);

} // namespace LedgerImportCSV
