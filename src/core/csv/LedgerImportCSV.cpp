#include "csv/LedgerImportCSV.h"

#include "books/CapitalMath.h"
#include "csv/LedgerImportNames.h"

namespace LedgerImportCSV {

const QStringList &headers()
{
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

QList<QStringList> parse(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool inQuotes = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < size && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
        } else if (c == u',') {
            record.append(field);
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is one line end.
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            record.append(field);
            records.append(record);
            field.clear();
            record.clear();
        } else {
            field.append(c);
        }
    }
    if (inQuotes)
        throw ParseError();
    if (!field.isEmpty() || !record.isEmpty()) {
        qsizetype from = 0;
        qsizetype to = field.size();
        while (from < to && field.at(from) == u'\r')
            ++from;
        while (to > from && field.at(to - 1) == u'\r')
            --to;
        record.append(field.mid(from, to - from));
        records.append(record);
    }
    return records;
}

namespace {

QStringList normalisedHeader(const QStringList &cells)
{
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
    struct Word
    {
        const char *code;
        QStringList words;
    };
    static const Word table[] = {
        { "income", { QStringLiteral("收入"), QStringLiteral("income") } },
        { "expense", { QStringLiteral("支出"), QStringLiteral("expense") } },
        { "transfer",
          { QStringLiteral("内部划拨"), QStringLiteral("internal transfer"),
            QStringLiteral("transfer") } },
        { "exchange",
          { QStringLiteral("换汇"), QStringLiteral("currency exchange"),
            QStringLiteral("exchange") } },
        { "opening",
          { QStringLiteral("期初余额"), QStringLiteral("opening balance"),
            QStringLiteral("opening") } },
    };
    const QString word = cell.trimmed().toLower();
    for (const Word &entry : table) {
        if (entry.words.contains(word))
            return QString::fromLatin1(entry.code);
    }
    return std::nullopt;
}

std::optional<Account> uniqueAccount(const QString &cell, const LedgerSnapshot &snapshot)
{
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
    if (!sourceSpecial && targetSpecial)
        return QStringLiteral("funding");
    if (sourceSpecial && source.returnAccountID == target.id)
        return QStringLiteral("return");
    return std::nullopt;
}

} // namespace LedgerImportCSV
