#include "csv/LedgerCSV.h"

#include "language/AppLanguage.h"
#include "model/JsonCodec.h"
#include "model/SharedTextMemo.h"
#include "money/Money.h"

#include <QChar>
#include <QHash>
#include <QSet>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kByteOrderMark(0xFEFF);

// Characters a spreadsheet skips before it looks for a formula sign: white space and line
// breaks, control and format characters (U+FEFF is one of those).
bool skippedBeforeFormula(char32_t codePoint)
{
    if (QChar::isSpace(codePoint))
        return true;
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

bool startsLikeFormula(QStringView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        char32_t codePoint = value[i].unicode();
        // Printable ASCII is never skipped: most fields decide on their first character.
        if (codePoint > 0x20 && codePoint < 0x7F)
            return codePoint == U'=' || codePoint == U'+' || codePoint == U'-' || codePoint == U'@';
        if (QChar::isHighSurrogate(codePoint) && i + 1 < value.size()
            && value[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(value[i], value[i + 1]);
            ++i;
        }
        if (skippedBeforeFormula(codePoint))
            continue;
        return codePoint == U'=' || codePoint == U'+' || codePoint == U'-' || codePoint == U'@';
    }
    return false;
}

// Room a quoted field may need: its quotes, a formula guard and every character doubled.
constexpr qsizetype escapedBound(qsizetype size)
{
    return 2 * size + 3;
}

// Writes the quoted field at `out`, which has room for escapedBound(value.size()) characters,
// and returns the end of what it wrote.
char16_t *writeEscaped(char16_t *out, QStringView value)
{
    *out++ = u'"';
    if (startsLikeFormula(value))
        *out++ = u'\'';
    // Most cells are a few characters long: one pass copying them beats a search for quotes.
    const char16_t *in = value.utf16();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = in[i];
        *out++ = c;
        if (c == u'"')
            *out++ = u'"';
    }
    *out++ = u'"';
    return out;
}

void appendEscaped(QString &text, QStringView value)
{
    const qsizetype used = text.size();
    text.resize(used + escapedBound(value.size()));
    const char16_t *end = writeEscaped(reinterpret_cast<char16_t *>(text.data()) + used, value);
    text.truncate(end - reinterpret_cast<const char16_t *>(text.constData()));
}

void appendRow(QString &text, const QStringList &row)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        appendEscaped(text, row.at(i));
    }
    text += kLineEnd;
}

// The document of a whole ledger, written in place: each row asks once for room enough for its
// worst case and its cells are copied straight behind each other, instead of growing the text
// piece by piece. Room asked for and not written is never touched.
class DocumentBuffer
{
public:
    DocumentBuffer(QString text, qsizetype expected) : m_text(std::move(text))
    {
        m_used = m_text.size();
        grow(expected);
    }

    // Where the next characters go; there is room for `count` of them.
    char16_t *room(qsizetype count)
    {
        if (m_text.size() - m_used < count)
            grow(count);
        return reinterpret_cast<char16_t *>(m_text.data()) + m_used;
    }
    // Everything up to `end` (a pointer from room()) is written.
    void written(const char16_t *end)
    {
        m_used = end - reinterpret_cast<const char16_t *>(m_text.constData());
    }

    QString take() &&
    {
        m_text.truncate(m_used);
        return std::move(m_text);
    }

private:
    void grow(qsizetype count)
    {
        m_text.resize(std::max(m_used + count, 2 * m_text.size()));
        Json::adviseLargeBlock(m_text.constData(), size_t(m_text.size()) * sizeof(QChar));
    }

    QString m_text;
    qsizetype m_used = 0;
};

const QStringList &ledgerHeader()
{
    static const QStringList header{
        QStringLiteral("transaction_id"),
        QStringLiteral("date"),
        QStringLiteral("kind"),
        QStringLiteral("account"),
        QStringLiteral("currency"),
        QStringLiteral("amount"),
        QStringLiteral("amount_minor"),
        QStringLiteral("category"),
        QStringLiteral("member"),
        QStringLiteral("note"),
        QStringLiteral("reversal_of"),
        QStringLiteral("reversed_by"),
        QStringLiteral("original_transaction_id"),
        QStringLiteral("external_reference"),
        QStringLiteral("transfer_purpose"),
        QStringLiteral("created_at"),
        QStringLiteral("distribution_kind"),
        QStringLiteral("participant_name"),
        QStringLiteral("dividend_movement_id"),
        QStringLiteral("capital_contribution_id"),
    };
    return header;
}

// Members whose names the file may show: everyone for a member who sees the whole company,
// otherwise only the member themself.
bool seesAllMemberNames(const Member &member)
{
    if (!member.active)
        return false;
    if (member.permissions) {
        return member.permissions->contains(QLatin1String("viewCompany"))
            || member.permissions->contains(QLatin1String("manageCompany"));
    }
    return member.role == QLatin1String("owner") || member.role == QLatin1String("admin");
}

struct VisibleAccount
{
    QString name;
    QSet<QString> currencies;
};

} // namespace

namespace LedgerCSV {

QString escaped(const QString &value)
{
    QString text;
    text.reserve(value.size() + 3);
    appendEscaped(text, value);
    return text;
}

QString document(const QList<QStringList> &rows)
{
    QString text(kByteOrderMark);
    for (const QStringList &row : rows)
        appendRow(text, row);
    return text;
}

QString render(const LedgerSnapshot &snapshot, const std::optional<QString> &locale,
               const LedgerCSVOptions &options)
{
    const Member &me = snapshot.currentMember;
    const QString language = AppLanguage::resolve(QStringList{ locale.value_or(me.locale) });

    // Every table keeps the first record of an identifier that occurs more than once.
    QHash<QString, VisibleAccount> accounts;
    for (const Account &account : snapshot.accounts) {
        if (account.id.isEmpty() || accounts.contains(account.id)
            || !me.can(QStringLiteral("view"), account.id))
            continue;
        accounts.insert(account.id,
                        VisibleAccount{ account.name,
                                        QSet<QString>(account.currencies.cbegin(),
                                                      account.currencies.cend()) });
    }
    const auto legVisible = [&accounts](const LedgerLeg &leg) {
        const auto it = accounts.constFind(leg.accountID);
        return it != accounts.cend() && it->currencies.contains(leg.currency);
    };

    // Only the originals that refunds name need to be known as wholly visible; asking about
    // those alone spares a set of every record's id.
    QSet<QString> namedOriginals;
    for (const LedgerTransaction &t : snapshot.transactions) {
        if (t.originalTransactionID)
            namedOriginals.insert(*t.originalTransactionID);
    }
    QSet<QString> visibleTransactions;
    if (!namedOriginals.isEmpty()) {
        for (const LedgerTransaction &t : snapshot.transactions) {
            if (namedOriginals.contains(t.id) && !t.legs.isEmpty()
                && std::all_of(t.legs.cbegin(), t.legs.cend(), legVisible))
                visibleTransactions.insert(t.id);
        }
    }

    QHash<QString, QString> memberNames;
    if (seesAllMemberNames(me)) {
        for (const Member &member : snapshot.members) {
            if (!memberNames.contains(member.id))
                memberNames.insert(member.id, member.name);
        }
    } else {
        memberNames.insert(me.id, me.name);
    }

    QHash<QString, QString> categoryNames;
    for (const Category &category : snapshot.categories) {
        if (!categoryNames.contains(category.id))
            categoryNames.insert(category.id, category.name(language));
    }

    QHash<QString, QString> attachmentNames;
    for (const Attachment &attachment : snapshot.attachments) {
        if (!attachmentNames.contains(attachment.id))
            attachmentNames.insert(attachment.id, attachment.name);
    }

    QString text(kByteOrderMark);
    QStringList header = ledgerHeader();
    if (options.includesReceiptIndex)
        header << QStringLiteral("receipt_count") << QStringLiteral("receipt_names");
    appendRow(text, header);
    // About one row of some 200 characters per record; a ledger of longer rows grows the room.
    DocumentBuffer document(std::move(text), 256 * snapshot.transactions.size());

    // A ledger repeats a few account, member and category ids over every record; their answers
    // are remembered by the shared text block (the snapshot outlives the rendering).
    SharedTextMemo<const VisibleAccount *> accountMemo;
    SharedTextMemo<const QString *> memberMemo;
    SharedTextMemo<const QString *> categoryMemo;
    const auto visibleAccount = [&](const QString &id) {
        return accountMemo.get(id, [&accounts](const QString &key) -> const VisibleAccount * {
            const auto it = accounts.constFind(key);
            return it == accounts.cend() ? nullptr : &*it;
        });
    };
    const auto nameIn = [](const QHash<QString, QString> &names) {
        return [&names](const QString &key) -> const QString * {
            const auto it = names.constFind(key);
            return it == names.cend() ? nullptr : &*it;
        };
    };
    const QString none;
    const auto orNone = [&none](const QString *value) -> const QString & {
        return value ? *value : none;
    };

    for (const LedgerTransaction &t : snapshot.transactions) {
        QVarLengthArray<std::pair<const LedgerLeg *, const VisibleAccount *>, 4> legs;
        for (const LedgerLeg &leg : t.legs) {
            const VisibleAccount *account = visibleAccount(leg.accountID);
            if (account && account->currencies.contains(leg.currency))
                legs.append({ &leg, account });
        }
        if (legs.isEmpty())
            continue;
        // A record the member sees only in part shows no detail that could describe the
        // hidden side (its note, category, receipts, links to the books).
        const bool complete = legs.size() == t.legs.size();
        const bool originalVisible
            = t.originalTransactionID && visibleTransactions.contains(*t.originalTransactionID);

        const QString *category = nullptr;
        if (complete && (!t.originalTransactionID || originalVisible) && t.categoryID)
            category = categoryMemo.get(*t.categoryID, nameIn(categoryNames));
        const QString &memberName = orNone(memberMemo.get(t.memberID, nameIn(memberNames)));
        const QString &original = complete && originalVisible ? *t.originalTransactionID : none;
        QStringList receipts;
        if (complete) {
            for (const QString &id : t.attachmentIDs) {
                if (const auto it = attachmentNames.constFind(id); it != attachmentNames.cend())
                    receipts.append(*it);
            }
            std::sort(receipts.begin(), receipts.end());
        }
        const QString receiptCount
            = options.includesReceiptIndex ? QString::number(receipts.size()) : QString();
        const QString receiptNames
            = options.includesReceiptIndex ? receipts.join(QStringLiteral("; ")) : QString();
        const auto whole = [complete, &none](const QString &value) -> const QString & {
            return complete ? value : none;
        };
        const auto optional = [&none](const std::optional<QString> &value) -> const QString & {
            return value ? *value : none;
        };

        for (const auto &[leg, account] : legs) {
            const QString amount = Money::decimalString(leg->amountMinor, leg->currency);
            const QString amountMinor = QString::number(leg->amountMinor);
            // The cells go straight into the document, in the order of the header.
            const QStringView cells[] = {
                t.id,
                t.date,
                t.kind,
                account->name,
                leg->currency,
                amount,
                amountMinor,
                orNone(category),
                memberName,
                whole(t.note),
                optional(t.reversalOf),
                optional(t.reversedBy),
                original,
                whole(optional(t.externalReference)),
                optional(t.transferPurpose),
                t.createdAt,
                whole(optional(t.distributionKind)),
                whole(optional(t.participantName)),
                whole(optional(t.dividendMovementID)),
                whole(optional(t.capitalContributionID)),
                receiptCount,
                receiptNames,
            };
            const qsizetype count
                = qsizetype(std::size(cells)) - (options.includesReceiptIndex ? 0 : 2);
            qsizetype bound = kLineEnd.size();
            for (qsizetype i = 0; i < count; ++i)
                bound += escapedBound(cells[i].size()) + 1;
            char16_t *out = document.room(bound);
            for (qsizetype i = 0; i < count; ++i) {
                if (i > 0)
                    *out++ = u',';
                out = writeEscaped(out, cells[i]);
            }
            *out++ = u'\r';
            *out++ = u'\n';
            document.written(out);
        }
    }
    return std::move(document).take();
}

} // namespace LedgerCSV
