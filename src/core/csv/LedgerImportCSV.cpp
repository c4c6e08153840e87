/*
 * Turns CSV text into records, reads single cells and header rows, and writes the template line.
 * Reader is a state machine: read() sends runs to text(), separators to endField() and line ends
 * to endRecord(), which calls the taker. Its flags outlive each read(), so pieces must come in
 * order and finish() must follow the last, or a final record without a line end is lost. The
 * functions for headers and cells answer a misfit with an empty optional or false.
 */
#include "csv/LedgerImportCSV.h"

#include "books/CapitalMath.h"
#include "csv/LedgerImportNames.h"

#include <utility>

namespace LedgerImportCSV {

const QStringList &headers()
{
    // The order matters: the row planner reads cells by position, with 0 the date, 4 the amount
    // and 9 the target amount.
    static const QStringList names{
        QStringLiteral("日期 Date"),
        QStringLiteral("类型 Type"),
        QStringLiteral("账户 Account"),
        QStringLiteral("币种 Currency"),
        QStringLiteral("金额 Amount"),
        QStringLiteral("分类 Category"),
        QStringLiteral("备注 Note"),
        QStringLiteral("目标账户 Target Account"),
        QStringLiteral("目标币种 Target Currency"),
        QStringLiteral("目标金额 Target Amount"),
    };
    return names;
}

const QStringList &legacyHeaders()
{
    static const QStringList names
        = QStringList{ QStringLiteral("导入编号 Import ID") } + headers();
    return names;
}

QString csv(const QStringList &cells)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString &cell : cells) {
        QString doubled = cell;
        doubled.replace(u'"', QStringLiteral("\"\""));
        quoted.append(u'"' + doubled + u'"');
    }
    return quoted.join(u',');
}

const QString &templateText()
{
    static const QString text = csv(headers()) + QStringLiteral("\r\n");
    return text;
}

Reader::Reader(qsizetype keptFields) : m_keptFields(keptFields) { }

void Reader::read(QStringView piece, const Take &take)
{
    const auto special = [](QChar c) {
        return c == u',' || c == u'"' || c == u'\r' || c == u'\n';
    };
    const qsizetype size = piece.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = piece[i];
        // The CR has already ended its record, so an LF here is skipped, even as the first
        // character of a new piece; otherwise CR LF would yield an extra blank record. A lone CR
        // ends a record too.
        if (m_afterCR) {
            m_afterCR = false;
            if (c == u'\n') {
                ++i;
                continue;
            }
        }
        // For "a""b" the second quote waits here, the third makes it one literal quote and the
        // section stays open. The last quote waits too; a comma after it closes the section and is
        // then handled below as a separator.
        if (m_quoteInQuotes) {
            m_quoteInQuotes = false;
            if (c == u'"') {
                text(piece.sliced(i, 1));
                ++i;
                continue;
            }
            m_inQuotes = false;
        }
        if (m_inQuotes) {
            qsizetype end = i;
            while (end < size && piece[end] != u'"')
                ++end;
            text(piece.sliced(i, end - i));
            if (end < size) {
                m_quoteInQuotes = true;
                ++end;
            }
            i = end;
            continue;
        }
        // Only a quote before any text opens a section. In 5"x the quote comes after text and is
        // kept as a character.
        if (c == u'"' && !m_fieldHasText) {
            m_inQuotes = true;
            ++i;
            continue;
        }
        if (c == u',' || c == u'\n' || c == u'\r') {
            endField();
            if (c != u',') {
                endRecord(take);
                m_afterCR = c == u'\r';
            }
            ++i;
            continue;
        }
        // A run of text; a quote inside a field's text is text.
        qsizetype end = i + 1;
        // The scan starts one past i because the character at i may itself be a quote; testing it
        // would give an empty run and the loop would never advance.
        while (end < size && !special(piece[end]))
            ++end;
        text(piece.sliced(i, end - i));
        i = end;
    }
}

void Reader::finish(const Take &take)
{
    // No character can follow now, so a waiting quote was the closing one. This must come before
    // the check below, since m_inQuotes is still set.
    if (m_quoteInQuotes) {
        m_quoteInQuotes = false;
        m_inQuotes = false;
    }
    if (m_inQuotes)
        throw ParseError();
    // After "a" and a line end nothing is pending, so no extra record appears; after "a," the
    // count is 1 and the empty second field is still handed on.
    if (m_fieldHasText || m_record.fieldCount > 0) {
        // Only a quoted section can leave a CR in a field; at the very end it is dropped.
        qsizetype from = 0;
        qsizetype to = m_field.size();
        while (from < to && m_field.at(from) == u'\r')
            ++from;
        while (to > from && m_field.at(to - 1) == u'\r')
            --to;
        m_field = m_field.mid(from, to - from);
        endField();
        endRecord(take);
    }
}

void Reader::text(QStringView run)
{
    if (run.isEmpty())
        return;
    m_fieldHasText = true;
    // Looks at fields that are not kept as well, so blank is right even for a reader that keeps
    // none, as in the planner's counting pass. Once false, it stays false until the record ends.
    if (m_record.blank) {
        for (const QChar c : run) {
            if (!c.isSpace()) {
                m_record.blank = false;
                break;
            }
        }
    }
    if (m_record.fieldCount < m_keptFields)
        m_field.append(run);
}

void Reader::endField()
{
    // Before the increment, fieldCount is the index of the field being closed. It goes on counting
    // past the kept fields, so a taker can spot an overlong record by comparing it with
    // fields.size().
    if (m_record.fieldCount < m_keptFields) {
        // The field leaves with no spare room: a kept text may live on in a plan.
        m_field.squeeze();
        m_record.fields.append(std::exchange(m_field, QString()));
    }
    ++m_record.fieldCount;
    m_fieldHasText = false;
}

void Reader::endRecord(const Take &take)
{
    take(m_record);
    // Unless the taker kept the list, its room is used again: blank lines allocate nothing.
    m_record.fields.clear();
    m_record.fieldCount = 0;
    m_record.blank = true;
}

QList<QStringList> parse(const QString &text)
{
    QList<QStringList> records;
    const Reader::Take keep = [&records](const Record &record) {
        records.append(record.fields);
    };
    Reader reader;
    reader.read(text, keep);
    reader.finish(keep);
    return records;
}

namespace {

QStringList normalisedHeader(const QStringList &cells)
{
    // The mark is removed before trimming, because it is not white space and would shield a space
    // behind it.
    QStringList out;
    out.reserve(cells.size());
    for (QString cell : cells)
        out.append(cell.remove(QChar(0xFEFF)).trimmed());
    return out;
}

} // namespace

std::optional<HeaderForm> headerForm(const QStringList &record)
{
    static const QStringList current = normalisedHeader(headers());
    static const QStringList legacy = normalisedHeader(legacyHeaders());
    const QStringList cells = normalisedHeader(record);
    if (cells == legacy)
        return HeaderForm::legacy;
    if (cells == current)
        return HeaderForm::current;
    return std::nullopt;
}

bool validDate(const QString &text)
{
    return CapitalMath::validDay(text);
}

std::optional<QString> kind(const QString &cell)
{
    // The codes are static texts: every row's input shares them instead of holding a copy.
    struct Word
    {
        QString code;
        QStringList words;
    };
    static const Word table[] = {
        { QStringLiteral("income"), { QStringLiteral("收入"), QStringLiteral("income") } },
        { QStringLiteral("expense"), { QStringLiteral("支出"), QStringLiteral("expense") } },
        { QStringLiteral("transfer"),
          { QStringLiteral("内部划拨"), QStringLiteral("internal transfer"),
            QStringLiteral("transfer") } },
        { QStringLiteral("exchange"),
          { QStringLiteral("换汇"), QStringLiteral("currency exchange"),
            QStringLiteral("exchange") } },
        { QStringLiteral("opening"),
          { QStringLiteral("期初余额"), QStringLiteral("opening balance"),
            QStringLiteral("opening") } },
    };
    // Matches whole words only, so the English words in the table must stay in lower case: "
    // Transfer " is found, "transfers" is not.
    const QString word = cell.trimmed().toLower();
    for (const Word &entry : table) {
        if (entry.words.contains(word))
            return entry.code;
    }
    return std::nullopt;
}

std::optional<Account> uniqueAccount(const QString &cell, const LedgerSnapshot &snapshot)
{
    // The index is a temporary, but the pointer leads into the snapshot and stays valid for the
    // copy. Each call indexes the whole snapshot, so many lookups should share one
    // LedgerImportNames.
    const Account *found = LedgerImportNames(snapshot).account(cell);
    return found ? std::optional<Account>(*found) : std::nullopt;
}

std::optional<Category> uniqueCategory(const QString &cell, const QString &kind,
                                       const LedgerSnapshot &snapshot)
{
    const Category *found = LedgerImportNames(snapshot).category(cell, kind);
    return found ? std::optional<Category>(*found) : std::nullopt;
}

std::optional<QString> transferPurpose(const Account &source, const Account &target)
{
    const auto special = [](const Account &a) {
        return a.purpose == QStringLiteral("employee") || a.purpose == QStringLiteral("refund");
    };
    const bool sourceSpecial = special(source) || source.ownerMemberID.has_value();
    const bool targetSpecial = special(target) || target.ownerMemberID.has_value();
    // Ordinary to special is funding. Between two special accounts only the source's return
    // account counts, and two ordinary accounts give none.
    if (!sourceSpecial && targetSpecial)
        return QStringLiteral("funding");
    if (sourceSpecial && source.returnAccountID == target.id)
        return QStringLiteral("return");
    return std::nullopt;
}

} // namespace LedgerImportCSV
