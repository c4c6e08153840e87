#pragma once

#include "model/LedgerSnapshot.h"
#include "rules/ShownName.h"

#include <QStringList>

// The pieces the gallery's sample companies are made of. Each page area's gallery puts together
// the company its screens show; these keep the records of every sample the same shape.
namespace GallerySample {

// The company "c1" named `name` with `members`; the first of them is signed in.
[[nodiscard]] LedgerSnapshot company(const QString &name, const QList<Member> &members);

// An active member.
[[nodiscard]] Member member(const QString &id, const QString &userID, const QString &name,
                            const QString &role);

// Dewi Lestari (member "m1", user "u1"), active in `role`: whom most screens show signed in.
[[nodiscard]] Member dewi(const QString &role);

// An active member with a user and mail box named after the member ("user-<id>",
// "<id>@<mailDomain>"), working in `locale`.
[[nodiscard]] Member person(const QString &id, const QString &name, const QString &role,
                            const QString &mailDomain, const QString &locale);

// An account in `currencies` without balances; `purpose` stays unstated unless given.
[[nodiscard]] Account account(const QString &id, const QString &name,
                              const QList<QString> &currencies,
                              const std::optional<QString> &purpose = std::nullopt);

// A record by `memberID`, created at nine in the morning (UTC) of its day.
[[nodiscard]] LedgerTransaction record(const QString &id, const QString &kind, const QString &date,
                                       const QString &memberID, const QList<LedgerLeg> &legs);

// A movement of the dividend book, recorded at `createdAt`.
[[nodiscard]] DividendMovement movement(const QString &id, const QString &kind,
                                        const QString &participantID, const QString &currency,
                                        qint64 amountMinor, const QString &date,
                                        const QString &createdAt);

// The catalog's categories among `presetIDs` ("cat-<preset>"), numbered in the catalog's order
// as a company that took them from it keeps them.
[[nodiscard]] QList<Category> catalogCategories(const QStringList &presetIDs);

// Adds every leg of the company's records to its account's balance in the leg's currency, so the
// balances are the ones the service would state for those records.
void addRecordedBalances(LedgerSnapshot &snapshot);

} // namespace GallerySample

// The longest texts a member can give, for the copies of the gallery's screens that check that a
// layout gives way to them: names at the limit of their field, with spaces between words or as
// one unbroken run, notes and periods at their limits, e-mail addresses as long as mail allows, a
// file name as long as a file system allows, every currency on one account. A screen's fixtures
// pass every such text through here (the store's snapshot through `lengthen`, a text typed or
// shown without a store through `text` or `address`), so that the copies show them at their
// limits without a list of their own.
namespace GalleryLongest {

// How a long text may be broken across lines: between its words, or nowhere.
enum class Breaks { words, none };

// The service's limit of an account's name, as ShownName counts it; the other names' limits are
// ShownName's own.
inline constexpr qsizetype kAccountName = ShownName::kAccountName;
// The longest file name a file system allows.
inline constexpr qsizetype kFileName = 255;
// The longest e-mail address mail carries.
inline constexpr qsizetype kAddress = 254;

// A name of exactly `length` characters: Vietnamese words, or (without breaks) the same words
// in capitals run together, wider still.
[[nodiscard]] QString name(qsizetype length, Breaks breaks);

// A file name of 255 characters without a space or any other place to break, ending in `suffix`.
[[nodiscard]] QString fileName(const QString &suffix);

// An e-mail address of 254 characters, a local part and a domain of the longest labels mail
// allows: it holds no place to break but the dots and the "@".
[[nodiscard]] QString address();

// What a screen shows or types of a member's text with a limit of `limit` characters: `given`,
// or while a scope lives, a name of exactly `limit` characters broken as the scope asks.
[[nodiscard]] QString text(const QString &given, qsizetype limit);
// An e-mail address a screen shows or types: `given`, or while a scope lives, `address()`.
[[nodiscard]] QString address(const QString &given);
// A file name a screen shows or types: `given`, or while a scope lives, `fileName` with the
// suffix of `given`.
[[nodiscard]] QString file(const QString &given);

// Every member's text in `snapshot` at its limit: the company's name, the members' names and
// addresses, the accounts, the categories in every language, the capital and dividend
// participants and the names their records keep, the records' notes, the allocations' periods
// and the receipts' file names; the first account also holds every currency there is. In the
// every-state sweep (GalleryEveryState) every amount (a balance, a record's legs, a
// contribution, an allocation and its lines, a payment) stands at the largest the money rules
// allow (Money::maximumMinor), on its own side of zero.
void lengthen(LedgerSnapshot &snapshot, Breaks breaks);

// While a scope lives, every gallery store shows its snapshot lengthened, and `text` and
// `address` give the longest texts, so that a screen built from any of the areas' fixtures shows
// the longest texts.
class Scope
{
public:
    explicit Scope(Breaks breaks);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    // Whether anything built while the scope lived took a text from it: a screen built without
    // any shows no text a member gives.
    [[nodiscard]] bool used() const;

private:
    std::optional<Breaks> m_previous;
    qsizetype m_usesBefore = 0;
};

// The breaks the innermost living scope asks for, if any.
[[nodiscard]] std::optional<Breaks> active();

} // namespace GalleryLongest
