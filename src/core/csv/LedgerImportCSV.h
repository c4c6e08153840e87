#pragma once

#include "model/LedgerSnapshot.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <limits>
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

// One record of a CSV text as the reader hands it on.
struct Record
{
    // The record's first fields as written, at most as many as the reader keeps.
    QStringList fields;
    // How many fields the record has in all.
    qsizetype fieldCount = 0;
    // Whether every character of every field is white space, as on a blank line.
    bool blank = true;
};

// Splits a text into records as it comes, in pieces that may end anywhere (inside a quoted field,
// between the CR and LF of a line end), and hands each record on as soon as it ends. It holds one
// record at a time, and of a record only the fields it keeps: a reader of a fixed layout need not
// hold a line of a million commas. Fields are neither trimmed nor stripped of a byte-order mark; a
// blank line is a record of one empty field. A record handed on is valid only during the call.
class Reader
{
public:
    using Take = std::function<void(const Record &)>;

    explicit Reader(qsizetype keptFields = std::numeric_limits<qsizetype>::max());

    void read(QStringView piece, const Take &take);
    // The end of the text: hands on the last record when no line end closed it. Throws ParseError
    // when a quoted section is still open.
    void finish(const Take &take);

private:
    void text(QStringView run);
    void endField();
    void endRecord(const Take &take);

    const qsizetype m_keptFields;
    Record m_record;
    QString m_field;
    // The field so far has a character: a quote then is text, not the start of a quoted section.
    bool m_fieldHasText = false;
    bool m_inQuotes = false;
    // A quote inside a quoted section whose next character tells whether it closes the section
    // or is the first of a doubled quote.
    bool m_quoteInQuotes = false;
    // A CR ended the last record: an LF right after it belongs to the same line end.
    bool m_afterCR = false;
};

// Splits a whole text into records of all their fields, as Reader does. Throws ParseError.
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
