/*
 * Builds ledger records with fixed, repeatable values for gallery screens, and replaces the texts
 * in them with ones at their length limits. Callers assemble the small builders' results into a
 * snapshot; balances are added last, once accounts and transactions are both in it. The
 * longest-text half turns on two file-wide variables, the breaks now in force and a running count
 * of texts given. A scope sets the first and compares the second, while the given-text functions
 * read one and raise the other. Neither is locked, so scopes and calls belong on one thread.
 */
#include "gallery/GallerySamples.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "gallery/GalleryRegistry.h"
#include "language/AppLanguage.h"
#include "model/CommandTextLimits.h"
#include "money/CurrencyInfo.h"
#include "money/Money.h"

namespace GallerySample {

// `members` must not be empty, since its first entry is read unchecked. The signed-in member is a
// copy, so later edits to `members` do not reach it.
LedgerSnapshot company(const QString &name, const QList<Member> &members)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("c1");
    snapshot.company.name = name;
    snapshot.members = members;
    snapshot.currentMember = members.first();
    return snapshot;
}

Member member(const QString &id, const QString &userID, const QString &name, const QString &role)
{
    return Member{ .id = id, .userID = userID, .name = name, .role = role, .active = true };
}

Member dewi(const QString &role)
{
    return member(QStringLiteral("m1"), QStringLiteral("u1"), QStringLiteral("Dewi Lestari"), role);
}

Member person(const QString &id, const QString &name, const QString &role,
              const QString &mailDomain, const QString &locale)
{
    Member m = member(id, QStringLiteral("user-") + id, name, role);
    m.email = id + QLatin1Char('@') + mailDomain;
    m.locale = locale;
    return m;
}

Account account(const QString &id, const QString &name, const QList<QString> &currencies,
                const std::optional<QString> &purpose)
{
    return Account{ .id = id, .name = name, .currencies = currencies, .purpose = purpose };
}

LedgerTransaction record(const QString &id, const QString &kind, const QString &date,
                         const QString &memberID, const QList<LedgerLeg> &legs)
{
    // `date` has to be a bare ISO day, because the time is appended to it as text without any
    // parsing.
    return LedgerTransaction{ .id = id,
                              .kind = kind,
                              .date = date,
                              .createdAt = date + QStringLiteral("T09:00:00Z"),
                              .memberID = memberID,
                              .legs = legs };
}

DividendMovement movement(const QString &id, const QString &kind, const QString &participantID,
                          const QString &currency, qint64 amountMinor, const QString &date,
                          const QString &createdAt)
{
    return DividendMovement{ .id = id,
                             .kind = kind,
                             .participantID = participantID,
                             .currency = currency,
                             .amountMinor = amountMinor,
                             .date = date,
                             .createdAt = createdAt };
}

QList<Category> catalogCategories(const QStringList &presetIDs)
{
    QList<Category> categories;
    // Walking the catalog rather than `presetIDs` sets the order, gives one category for an ID
    // listed twice, and silently drops an ID the catalog lacks.
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (!presetIDs.contains(preset.id))
            continue;
        Category category;
        category.id = QStringLiteral("cat-") + preset.id;
        category.kind = preset.kind;
        category.names = preset.names;
        category.symbol = preset.symbol;
        // Read before the append, so the first match gets 0 and the next 1, with no gap for
        // presets passed over.
        category.sortOrder = categories.size();
        category.presetID = preset.id;
        categories.append(category);
    }
    return categories;
}

// Legs are added on top of the balances already there, so a second call would count every record
// twice. A currency without a balance starts at 0: legs of 500 and -200 leave 300. A leg whose
// account is not in the snapshot changes nothing.
void addRecordedBalances(LedgerSnapshot &snapshot)
{
    for (const LedgerTransaction &t : snapshot.transactions) {
        for (const LedgerLeg &leg : t.legs) {
            for (Account &account : snapshot.accounts) {
                if (account.id == leg.accountID)
                    account.balances[leg.currency] += leg.amountMinor;
            }
        }
    }
}

} // namespace GallerySample

namespace GalleryLongest {

namespace {

std::optional<Breaks> activeBreaks;
// How many texts the scopes have given, so a scope tells whether it was asked for any.
qsizetype uses = 0;

// Repeats `piece` past the length and cuts the surplus: "abc" to 5 grows to "abcabc" and becomes
// "abcab". `piece` must not be empty, or the loop would never end for a positive length. A final
// space is overwritten rather than trimmed, which keeps the length exact.
QString repeatedTo(const QString &piece, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    // A name is kept trimmed: it never ends in the space between two words.
    if (text.endsWith(u' '))
        text[length - 1] = u'h';
    return text;
}

// In the every-state sweep an amount as large as the money rules allow, on the side of zero
// `amount` stands; otherwise `amount` as the fixture gives it.
qint64 largest(qint64 amount)
{
    if (!GalleryEveryState::on())
        return amount;
    // Zero stays zero, so an empty balance still looks empty; -1 becomes -maximumMinor and 5
    // becomes maximumMinor.
    return amount < 0 ? -Money::maximumMinor : amount > 0 ? Money::maximumMinor : 0;
}

} // namespace

QString name(qsizetype length, Breaks breaks)
{
    // The trailing space keeps the last and first words apart where the text repeats.
    static const QString words = QStringLiteral(
        "Công ty Trách nhiệm Hữu hạn Thương mại Dịch vụ Xuất nhập khẩu Hoàng Long Phương Nam ");
    if (breaks == Breaks::words)
        return repeatedTo(words, length);
    // Works on a copy, as `remove` edits in place and `words` is shared by every call. Spaces go
    // before the repeating, so the cut still lands on exactly `length`.
    return repeatedTo(QString(words).remove(u' ').toUpper(), length);
}

QString fileName(const QString &suffix)
{
    // The suffix counts towards the limit: ".pdf" leaves 251 characters for the stem.
    return repeatedTo(QStringLiteral("SoCaiCongTyHoangLongPhuongNam2026"),
                      kFileName - suffix.size())
        + suffix;
}

QString address()
{
    // A local part of 64 characters, the most mail allows, and a domain of two labels of 63, the
    // most a label may have, and one that fills the rest.
    const QString label = repeatedTo(QStringLiteral("congtythuongmaidichvuxuatnhapkhau"), 63);
    // The closing letter keeps the local part from ending in a dot, wherever the repeated piece is
    // cut.
    const QString local = repeatedTo(QStringLiteral("hoang.long.phuong.nam."), 63) + u'x';
    // The last label takes what remains: 254 - 64 - 1 - 128 - 4 = 57 characters, where 128 is two
    // labels of 63 with their dots and 4 is ".com".
    const QString domain = label + u'.' + label + u'.'
        + label.left(kAddress - local.size() - 1 - 2 * 64 - 4) + QStringLiteral(".com");
    return local + u'@' + domain;
}

QString text(const QString &given, qsizetype limit)
{
    if (!activeBreaks)
        return given;
    // Counted only under a scope. `given` is not looked at, so even an empty text comes back at
    // full length.
    ++uses;
    return name(limit, *activeBreaks);
}

QString address(const QString &given)
{
    if (!activeBreaks)
        return given;
    ++uses;
    return address();
}

QString file(const QString &given)
{
    if (!activeBreaks)
        return given;
    ++uses;
    // Only the last extension survives: "a.tar.gz" keeps ".gz". Without a dot the suffix is empty
    // and the stem fills the whole name.
    const qsizetype dot = given.lastIndexOf(u'.');
    return fileName(dot < 0 ? QString() : given.mid(dot));
}

// Edits the snapshot in place with the breaks passed in, without looking at the active scope, and
// counts as one use however many texts it changes. IDs stay as they are, so records still find
// their accounts and members. Empty e-mail addresses and notes stay empty, so a screen keeps
// showing their absence.
void lengthen(LedgerSnapshot &snapshot, Breaks breaks)
{
    ++uses;
    snapshot.company.name = name(ShownName::kCompanyName, breaks);
    for (Member &member : snapshot.members) {
        member.name = name(ShownName::kDisplayName, breaks);
        if (!member.email.isEmpty())
            member.email = address();
    }
    // The signed-in member is a separate copy of an entry in `members` and needs the same change.
    snapshot.currentMember.name = name(ShownName::kDisplayName, breaks);
    if (!snapshot.currentMember.email.isEmpty())
        snapshot.currentMember.email = address();
    for (Account &account : snapshot.accounts) {
        account.name = name(ShownName::kAccountName, breaks);
        for (qint64 &balance : account.balances)
            balance = largest(balance);
    }
    if (!snapshot.accounts.isEmpty()) {
        Account &first = snapshot.accounts.first();
        for (const CurrencyInfo &currency : CurrencyInfo::supported()) {
            // Currencies and balances are checked separately, because an account may list a
            // currency it has no balance in.
            if (!first.currencies.contains(currency.code))
                first.currencies.append(currency.code);
            // A wide figure in the currency; the widest it writes in the every-state sweep.
            if (!first.balances.contains(currency.code))
                first.balances.insert(currency.code,
                                      GalleryEveryState::on() ? Money::maximumMinor
                                                              : 999'999'999'999);
        }
    }
    for (Category &category : snapshot.categories) {
        for (const QString &locale : AppLanguage::supportedLocales())
            category.names.insert(locale, name(ShownName::kCategoryName, breaks));
    }
    if (snapshot.capital) {
        CapitalState &capital = *snapshot.capital;
        for (CapitalParticipant &participant : capital.participants)
            participant.name = name(ShownName::kParticipantName, breaks);
        for (CapitalContribution &contribution : capital.contributions) {
            // Records carry their own copy of the participant's name; the same limit and breaks
            // give the same text, so it still matches the list of participants.
            contribution.participantName = name(ShownName::kParticipantName, breaks);
            contribution.amountMinor = largest(contribution.amountMinor);
        }
        for (CapitalBaseline &baseline : capital.baselines) {
            for (CapitalAmountLine &line : baseline.entries) {
                line.participantName = name(ShownName::kParticipantName, breaks);
                line.amountMinor = largest(line.amountMinor);
            }
        }
        for (CapitalOwnershipVersion &version : capital.ownershipVersions) {
            for (CapitalOwnershipLine &line : version.entries)
                line.participantName = name(ShownName::kParticipantName, breaks);
        }
    }
    if (snapshot.dividends) {
        DividendState &dividends = *snapshot.dividends;
        for (DividendParticipant &participant : dividends.participants)
            participant.name = name(ShownName::kParticipantName, breaks);
        for (DividendBatch &batch : dividends.batches) {
            batch.period = name(CommandTextLimits::kShortText, breaks);
            batch.amountMinor = largest(batch.amountMinor);
            for (DividendLine &line : batch.lines) {
                line.participantName = name(ShownName::kParticipantName, breaks);
                line.amountMinor = largest(line.amountMinor);
            }
        }
        for (DividendMovement &movement : dividends.movements)
            movement.amountMinor = largest(movement.amountMinor);
    }
    // In the sweep each amount is replaced by itself, so totals stop agreeing: legs no longer add
    // up to balances, nor a batch's lines to the batch.
    for (LedgerTransaction &record : snapshot.transactions) {
        for (LedgerLeg &leg : record.legs)
            leg.amountMinor = largest(leg.amountMinor);
        if (!record.note.isEmpty())
            record.note = name(CommandTextLimits::kNote, breaks);
        if (record.participantName)
            record.participantName = name(ShownName::kParticipantName, breaks);
    }
    for (Attachment &attachment : snapshot.attachments)
        attachment.name = fileName(QStringLiteral(".pdf"));
}

// Both members take the earlier state before the body overwrites it. Scopes must end in reverse
// order of their start: a `none` scope inside a `words` scope puts `words` back when it ends.
Scope::Scope(Breaks breaks) : m_previous(activeBreaks), m_usesBefore(uses)
{
    activeBreaks = breaks;
}

Scope::~Scope()
{
    activeBreaks = m_previous;
}

// The count is never reset, so texts taken under an inner scope also count for the outer one.
bool Scope::used() const
{
    return uses > m_usesBefore;
}

std::optional<Breaks> active()
{
    return activeBreaks;
}

} // namespace GalleryLongest
