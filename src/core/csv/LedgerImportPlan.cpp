#include "csv/LedgerImportPlan.h"

#include "csv/LedgerImportCSV.h"
#include "csv/LedgerImportNames.h"
#include "money/Money.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringDecoder>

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

bool blank(const QStringList &record)
{
    for (const QString &cell : record) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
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

    void row(const QStringList &record, int line)
    {
        if (blank(record))
            return;
        const qsizetype expected = m_form == HeaderForm::legacy ? 11 : 10;
        if (record.size() != expected)
            return issue(line, "columns");
        const QStringList cells = m_form == HeaderForm::legacy ? record.mid(1) : record;
        if (const char *problem = check(cells))
            return issue(line, problem);
        m_plan.inputs.append(std::move(m_input));
        m_plan.inputLines.append(line);
    }

private:
    void issue(int line, const char *key)
    {
        m_plan.issues.append(LedgerImportIssue{ line, QString::fromLatin1(key) });
    }

    bool may(const QString &action, const Account &account) const
    {
        return m_snapshot.currentMember.can(action, account.id);
    }

    // The first failing check's issue key, or nullptr with m_input filled for a valid row.
    const char *check(const QStringList &cells)
    {
        const QString date = cells[0].trimmed();
        if (!validDate(date))
            return "date";
        if (m_reference && date < *m_reference)
            return "dateOrder";
        // Every row that gets this far moves the reference, whatever the later checks find.
        m_reference = date;
        if (m_startDate && date < *m_startDate)
            return "beforeStart";
        const std::optional<QString> code = kind(cells[1]);
        if (!code)
            return "type";
        const Account *account = m_names.account(cells[2]);
        if (!account)
            return "account";
        const QString currency = cells[3].trimmed().toUpper();
        if (!account->currencies.contains(currency))
            return "currency";
        const std::optional<qint64> amount = positiveAmount(cells[4], currency);
        if (!amount)
            return "amount";
        const QString categoryCell = cells[5].trimmed();
        const Category *category = nullptr;
        if (!categoryCell.isEmpty()) {
            category = m_names.category(categoryCell, *code);
            if (!category)
                return "category";
        }
        const bool transfer = *code == u"transfer";
        const bool exchange = *code == u"exchange";
        if (!may(transfer ? QStringLiteral("transferOut") : *code, *account))
            return "permission";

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
                return "targetAccount";
            if (transfer && target->id == account->id)
                return "sameAccount";
            if (!may(transfer ? QStringLiteral("transferIn") : QStringLiteral("exchange"), *target))
                return "permission";
            if (exchange) {
                const QString targetCurrency = cells[8].trimmed().toUpper();
                if (targetCurrency == currency || !target->currencies.contains(targetCurrency))
                    return "targetCurrency";
                const std::optional<qint64> received = positiveAmount(cells[9], targetCurrency);
                if (!received)
                    return "targetAmount";
                input.targetCurrency = targetCurrency;
                input.targetAmountMinor = *received;
            } else {
                if (!target->currencies.contains(currency))
                    return "targetCurrency";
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
        trimmed.reserve(cells.size());
        for (const QString &cell : cells)
            trimmed.append(cell.trimmed());
        const QString base = trimmed.join(QChar(0x1F));
        const int occurrence = ++m_occurrences[base];
        input.idempotencyKey = deterministicUUID(m_snapshot.company.id,
                                                 base + QChar(0x1E) + QString::number(occurrence));
        m_input = std::move(input);
        return nullptr;
    }

    const LedgerSnapshot &m_snapshot;
    const LedgerImportNames m_names;
    const HeaderForm m_form;
    LedgerImportPlan &m_plan;
    std::optional<QString> m_startDate;
    std::optional<QString> m_reference;
    QHash<QString, int> m_occurrences;
    TransactionInput m_input;
};

LedgerImportPlan fileIssue(int line, const char *key)
{
    LedgerImportPlan plan;
    plan.issues.append(LedgerImportIssue{ line, QString::fromLatin1(key) });
    return plan;
}

} // namespace

LedgerImportPlan plan(const QByteArray &data, const LedgerSnapshot &snapshot)
{
    // Without ConvertInitialBom the decoder drops one byte-order mark at the very start, as a
    // spreadsheet saving the template as UTF-8 writes it; left in, it would stand before the
    // header's first quote and make that quote text.
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        return fileIssue(1, "encoding");
    QList<QStringList> records;
    try {
        records = parse(text);
    } catch (const ParseError &) {
        return fileIssue(1, "csv");
    }
    if (records.isEmpty())
        return fileIssue(1, "header");
    const std::optional<HeaderForm> form = headerForm(records.first());
    if (!form)
        return fileIssue(1, "header");

    LedgerImportPlan result;
    result.inputs.reserve(records.size() - 1);
    result.inputLines.reserve(records.size() - 1);
    RowPlanner planner(snapshot, *form, result);
    for (qsizetype i = 1; i < records.size(); ++i)
        planner.row(records[i], int(i + 1));
    if (result.inputs.isEmpty() && result.issues.isEmpty())
        return fileIssue(2, "empty");
    return result;
}

} // namespace LedgerImportCSV
