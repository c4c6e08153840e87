#include "csv/LedgerImportPlan.h"

#include "csv/LedgerImportCSV.h"
#include "csv/LedgerImportNames.h"
#include "money/Money.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

static_assert(sizeof(LedgerImportIssue) == 8,
              "LedgerImportFile::planningBytesPerByte counts on it");

const QString &LedgerImportIssue::message() const
{
    // In the order of Key.
    static const QString keys[] = {
        QStringLiteral("encoding"),     QStringLiteral("csv"),
        QStringLiteral("header"),       QStringLiteral("columns"),
        QStringLiteral("date"),         QStringLiteral("dateOrder"),
        QStringLiteral("beforeStart"),  QStringLiteral("type"),
        QStringLiteral("account"),      QStringLiteral("currency"),
        QStringLiteral("amount"),       QStringLiteral("category"),
        QStringLiteral("permission"),   QStringLiteral("targetAccount"),
        QStringLiteral("sameAccount"),  QStringLiteral("targetCurrency"),
        QStringLiteral("targetAmount"), QStringLiteral("empty"),
    };
    static_assert(std::size(keys) == std::size_t(Key::empty) + 1, "a text for every key");
    return keys[std::size_t(key)];
}

namespace LedgerImportCSV {

QString deterministicUUID(const QString &companyID, const QString &rowIdentity)
{
    const QByteArray text = (companyID + QChar(0) + rowIdentity).toUtf8();
    QByteArray bytes = QCryptographicHash::hash(text, QCryptographicHash::Sha256).left(16);
    bytes[6] = char((static_cast<unsigned char>(bytes[6]) & 0x0F) | 0x50);
    bytes[8] = char((static_cast<unsigned char>(bytes[8]) & 0x3F) | 0x80);
    const QByteArray hex = bytes.toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-'
                               + hex.mid(16, 4) + '-' + hex.mid(20, 12));
}

namespace {

using Key = LedgerImportIssue::Key;

// Amounts are read with "." as decimal and "," as group separator whatever the interface
// language, so a file means the same on every desktop.
std::optional<qint64> positiveAmount(const QString &cell, const QString &currency)
{
    try {
        const qint64 minor = Money::parse(cell, currency, QStringLiteral("en-US"));
        if (minor >= 1)
            return minor;
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// A row identity as the first 128 bits of its SHA-256: rows count as the same row exactly when
// their identities are equal, as no two texts are known to share a digest.
std::pair<quint64, quint64> identityDigest(const QString &identity)
{
    const QByteArray digest
        = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256);
    std::pair<quint64, quint64> key;
    std::memcpy(&key.first, digest.constData(), sizeof key.first);
    std::memcpy(&key.second, digest.constData() + sizeof key.first, sizeof key.second);
    return key;
}

class RowPlanner
{
public:
    RowPlanner(const LedgerSnapshot &snapshot, HeaderForm form, LedgerImportPlan &plan)
        : m_snapshot(snapshot), m_names(snapshot), m_form(form), m_plan(plan)
    {
        if (snapshot.financialSettings)
            m_startDate = snapshot.financialSettings->bookkeepingStartDate;
    }

    void row(const Record &record, int line)
    {
        if (record.blank)
            return;
        const qsizetype expected = m_form == HeaderForm::legacy ? 11 : 10;
        if (record.fieldCount != expected)
            return m_plan.addIssue(line, Key::columns);
        // A legacy row's import number is dropped unread.
        const QString *cells = record.fields.constData() + (expected - 10);
        if (const std::optional<Key> problem = check(cells))
            return m_plan.addIssue(line, *problem);
        m_plan.inputs.append(std::move(m_input));
        m_plan.inputLines.append(line);
    }

private:
    bool may(const QString &action, const Account &account) const
    {
        return m_snapshot.currentMember.can(action, account.id);
    }

    // The first failing check's issue key, or none with m_input filled for a valid row. What
    // the input keeps shares the texts of the snapshot, the kind table and the row before
    // wherever they are equal, so that a long file holds each value once.
    std::optional<Key> check(const QString *cells)
    {
        QString date = cells[0].trimmed();
        if (!validDate(date))
            return Key::date;
        if (m_reference && date < *m_reference)
            return Key::dateOrder;
        // Every row that gets this far moves the reference, whatever the later checks find.
        if (m_reference && date == *m_reference)
            date = *m_reference;
        else
            m_reference = date;
        if (m_startDate && date < *m_startDate)
            return Key::beforeStart;
        const std::optional<QString> code = kind(cells[1]);
        if (!code)
            return Key::type;
        const Account *account = m_names.account(cells[2]);
        if (!account)
            return Key::account;
        const qsizetype currencyIndex = account->currencies.indexOf(cells[3].trimmed().toUpper());
        if (currencyIndex < 0)
            return Key::currency;
        const QString &currency = account->currencies.at(currencyIndex);
        const std::optional<qint64> amount = positiveAmount(cells[4], currency);
        if (!amount)
            return Key::amount;
        const QString categoryCell = cells[5].trimmed();
        const Category *category = nullptr;
        if (!categoryCell.isEmpty()) {
            category = m_names.category(categoryCell, *code);
            if (!category)
                return Key::category;
        }
        const bool transfer = *code == u"transfer";
        const bool exchange = *code == u"exchange";
        if (!may(transfer ? QStringLiteral("transferOut") : *code, *account))
            return Key::permission;

        TransactionInput input;
        input.kind = *code;
        input.date = date;
        input.note = cells[6].trimmed();
        if (category)
            input.categoryID = category->id;
        input.currency = currency;
        input.amountMinor = *amount;
        if (transfer || exchange) {
            const Account *target = m_names.account(cells[7]);
            if (!target)
                return Key::targetAccount;
            if (transfer && target->id == account->id)
                return Key::sameAccount;
            if (!may(transfer ? QStringLiteral("transferIn") : QStringLiteral("exchange"), *target))
                return Key::permission;
            if (exchange) {
                const qsizetype targetIndex
                    = target->currencies.indexOf(cells[8].trimmed().toUpper());
                if (targetIndex < 0 || target->currencies.at(targetIndex) == currency)
                    return Key::targetCurrency;
                const QString &targetCurrency = target->currencies.at(targetIndex);
                const std::optional<qint64> received = positiveAmount(cells[9], targetCurrency);
                if (!received)
                    return Key::targetAmount;
                input.targetCurrency = targetCurrency;
                input.targetAmountMinor = *received;
            } else {
                if (!target->currencies.contains(currency))
                    return Key::targetCurrency;
                input.transferPurpose = transferPurpose(*account, *target);
            }
            input.sourceAccountID = account->id;
            input.targetAccountID = target->id;
        } else if (*code == u"expense") {
            input.sourceAccountID = account->id;
        } else {
            input.targetAccountID = account->id;
        }

        // Identical rows of one file stay separate inputs through their occurrence number, and
        // the same file planned again yields the same keys, so a resumed run sends what the
        // interrupted one sent.
        QStringList trimmed;
        trimmed.reserve(10);
        for (qsizetype i = 0; i < 10; ++i)
            trimmed.append(cells[i].trimmed());
        const QString base = trimmed.join(QChar(0x1F));
        const int occurrence = ++m_occurrences[identityDigest(base)];
        input.idempotencyKey = deterministicUUID(m_snapshot.company.id,
                                                 base + QChar(0x1E) + QString::number(occurrence));
        m_input = std::move(input);
        return std::nullopt;
    }

    const LedgerSnapshot &m_snapshot;
    const LedgerImportNames m_names;
    const HeaderForm m_form;
    LedgerImportPlan &m_plan;
    std::optional<QString> m_startDate;
    std::optional<QString> m_reference;
    // Occurrences per row identity, each identity held as its digest instead of its text.
    QHash<std::pair<quint64, quint64>, int> m_occurrences;
    TransactionInput m_input;
};

LedgerImportPlan fileIssue(int line, Key key)
{
    LedgerImportPlan plan;
    plan.addIssue(line, key);
    return plan;
}

// How many rows of a file could become inputs under each header (records after the first that
// are not blank and have as many fields as the header's columns), and how many could become
// issues (every record after the first that is not blank: a row has at most one issue).
struct RowCounts
{
    qsizetype current = 0;
    qsizetype legacy = 0;
    qsizetype all = 0;
};

// Takes the records of a file in order: the first is the header, the others rows.
class FilePlanner
{
public:
    FilePlanner(const LedgerSnapshot &snapshot, RowCounts counts)
        : m_snapshot(snapshot), m_counts(counts)
    {
    }

    void take(const Record &record)
    {
        ++m_line;
        if (m_rows)
            return m_rows->row(record, m_line);
        if (m_line > 1)
            return; // no header: the rows are not read
        // A first record longer than the reader keeps is no header.
        if (record.fieldCount != record.fields.size())
            return;
        if (const std::optional<HeaderForm> form = headerForm(record.fields)) {
            // The lists are made as large as they can grow once, instead of growing by copies
            // of every input made so far; room no row fills is never written.
            const qsizetype rows = *form == HeaderForm::legacy ? m_counts.legacy : m_counts.current;
            m_plan.inputs.reserve(rows);
            m_plan.inputLines.reserve(rows);
            m_plan.issues.reserve(m_counts.all);
            m_rows.emplace(m_snapshot, *form, m_plan);
        }
    }

    LedgerImportPlan finish()
    {
        if (!m_rows)
            return fileIssue(1, Key::header);
        m_rows.reset();
        if (m_plan.inputs.isEmpty() && m_plan.issues.isEmpty())
            return fileIssue(2, Key::empty);
        return std::move(m_plan);
    }

private:
    const LedgerSnapshot &m_snapshot;
    const RowCounts m_counts;
    LedgerImportPlan m_plan;
    std::optional<RowPlanner> m_rows;
    int m_line = 0;
};

// The file is decoded a piece at a time, so that its text is never held whole beside its bytes.
constexpr qsizetype kPieceBytes = 64 * 1024;

// True when `data` ends inside a UTF-8 character: its last lead byte announces more bytes than
// follow it. The decoder keeps such a start for a next piece that never comes, and says nothing.
bool endsInsideACharacter(const QByteArray &data)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, data.size()); ++back) {
        const auto byte = static_cast<unsigned char>(data.at(data.size() - back));
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead lies further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back;
    }
    return false;
}

// Hands the text of `data` to `reader` and ends it; false when a byte is no UTF-8, which refuses
// the file as a whole, whatever its rows hold. Throws ParseError.
bool readText(const QByteArray &data, Reader &reader, const Reader::Take &take)
{
    // Without ConvertInitialBom the decoder drops one byte-order mark at the very start, as a
    // spreadsheet saving the template as UTF-8 writes it; left in, it would stand before the
    // header's first quote and make that quote text. The decoder carries a character cut
    // between two pieces over to the next.
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text;
    for (qsizetype at = 0; at < data.size(); at += kPieceBytes) {
        const QByteArrayView bytes
            = QByteArrayView(data).sliced(at, std::min(kPieceBytes, data.size() - at));
        text.resize(decoder.requiredSpace(bytes.size()));
        const QChar *end = decoder.appendToBuffer(text.data(), bytes);
        if (decoder.hasError())
            return false;
        reader.read(QStringView(text.constData(), end), take);
    }
    if (endsInsideACharacter(data))
        return false;
    reader.finish(take);
    return true;
}

} // namespace

LedgerImportPlan plan(const QByteArray &data, const LedgerSnapshot &snapshot)
{
    // A first reading keeps no field: it finds the file-level problems and counts the rows.
    RowCounts counts;
    qsizetype records = 0;
    Reader counter(0);
    const Reader::Take count = [&counts, &records](const Record &record) {
        if (records++ == 0 || record.blank)
            return;
        ++counts.all;
        if (record.fieldCount == headers().size())
            ++counts.current;
        else if (record.fieldCount == legacyHeaders().size())
            ++counts.legacy;
    };
    try {
        if (!readText(data, counter, count))
            return fileIssue(1, Key::encoding);
    } catch (const ParseError &) {
        return fileIssue(1, Key::csv);
    }

    FilePlanner planner(snapshot, counts);
    const Reader::Take take = [&planner](const Record &record) {
        planner.take(record);
    };
    // Every accepted layout has at most as many columns as the legacy header.
    Reader reader(legacyHeaders().size());
    // The same text again: it holds no problem of its own this time.
    (void)readText(data, reader, take);
    return planner.finish();
}

} // namespace LedgerImportCSV
