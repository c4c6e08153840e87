#include "rules/EmailAddress.h"

#include "rules/TextCharacters.h"

#include <QList>
#include <QSet>

#include <unicode/uchar.h>
#include <unicode/uidna.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace EmailAddress {

namespace {

const UChar *utf16(const QString &text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

// `text` through one of ICU's normalizers; the text unchanged when ICU cannot give the form
// (only on running out of memory).
QString normalizedBy(const UNormalizer2 *normalizer, const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    if (!normalizer)
        return text;
    if (unorm2_isNormalized(normalizer, utf16(text), int32_t(text.size()), &status)
        && U_SUCCESS(status))
        return text;
    status = U_ZERO_ERROR;
    const int32_t length
        = unorm2_normalize(normalizer, utf16(text), int32_t(text.size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return text;
    QString result(length, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    unorm2_normalize(normalizer, utf16(text), int32_t(text.size()),
                     reinterpret_cast<UChar *>(result.data()), length, &status);
    return U_SUCCESS(status) ? result : text;
}

const UNormalizer2 *nfc()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *normalizer = unorm2_getNFCInstance(&status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

const UNormalizer2 *nfd()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *normalizer = unorm2_getNFDInstance(&status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

const UNormalizer2 *nfkc()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *normalizer = unorm2_getNFKCInstance(&status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

bool followsVirama(const QList<char32_t> &points, qsizetype at)
{
    constexpr uint8_t kVirama = 9; // the canonical combining class of every virama
    return at > 0 && u_getCombiningClass(UChar32(points.at(at - 1))) == kVirama;
}

int joiningType(char32_t codePoint)
{
    return u_getIntPropertyValue(UChar32(codePoint), UCHAR_JOINING_TYPE);
}

// RFC 5892, appendix A.1 and A.2: a zero-width joiner only after a virama; a non-joiner after a
// virama too, or between a letter that joins on its left and one that joins on its right, with
// only marks that let joining through (joining type T) between them and it. Such words (Persian,
// the Indic scripts) are written with them and cannot do without.
bool contextAllowsJoiner(const QList<char32_t> &points, qsizetype at)
{
    if (followsVirama(points, at))
        return true;
    if (points.at(at) != 0x200c)
        return false;
    qsizetype before = at - 1;
    while (before >= 0 && joiningType(points.at(before)) == U_JT_TRANSPARENT)
        --before;
    if (before < 0)
        return false;
    const int left = joiningType(points.at(before));
    if (left != U_JT_LEFT_JOINING && left != U_JT_DUAL_JOINING)
        return false;
    qsizetype after = at + 1;
    while (after < points.size() && joiningType(points.at(after)) == U_JT_TRANSPARENT)
        ++after;
    if (after >= points.size())
        return false;
    const int right = joiningType(points.at(after));
    return right == U_JT_RIGHT_JOINING || right == U_JT_DUAL_JOINING;
}

bool refusedInNewAddress(const QList<char32_t> &points, qsizetype at)
{
    const char32_t codePoint = points.at(at);
    if (TextCharacters::isControl(codePoint) || QChar::isSurrogate(codePoint))
        return true;
    if (codePoint == 0x200c || codePoint == 0x200d)
        return !contextAllowsJoiner(points, at);
    return TextCharacters::isFormat(codePoint) || TextCharacters::drawsNothing(codePoint);
}

struct SpoofCheckerClose
{
    void operator()(USpoofChecker *checker) const { uspoof_close(checker); }
};

// One checker for the process: computing a skeleton only reads it, from any thread.
const USpoofChecker *spoofChecker()
{
    static const std::unique_ptr<USpoofChecker, SpoofCheckerClose> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker *opened = uspoof_open(&status);
        if (U_FAILURE(status)) {
            uspoof_close(opened);
            opened = nullptr;
        }
        return std::unique_ptr<USpoofChecker, SpoofCheckerClose>(opened);
    }();
    return checker.get();
}

struct IdnaClose
{
    void operator()(UIDNA *idna) const { uidna_close(idna); }
};

// UTS #46 processing that keeps the deviation characters ("ß", the joiners) as IDNA2008 does.
const UIDNA *uts46()
{
    static const std::unique_ptr<UIDNA, IdnaClose> idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        UIDNA *opened = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_UNICODE, &status);
        if (U_FAILURE(status)) {
            uidna_close(opened);
            opened = nullptr;
        }
        return std::unique_ptr<UIDNA, IdnaClose>(opened);
    }();
    return idna.get();
}

// What one of ICU's UTF-16 transforms writes for `text`; none when it fails.
template <typename Transform>
std::optional<QString> transformed(const QString &text, Transform transform)
{
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = transform(utf16(text), int32_t(text.size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    QString result(length, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    transform(utf16(text), int32_t(text.size()), reinterpret_cast<UChar *>(result.data()), length,
              &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return result;
}

// A domain or one label of it through UTS #46 ToUnicode; none when ToUnicode finds an error.
std::optional<QString> toUnicode(const QString &text, bool wholeName)
{
    const UIDNA *idna = uts46();
    if (!idna)
        return std::nullopt;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const auto convert = [&](const UChar *source, int32_t length, UChar *target, int32_t capacity,
                             UErrorCode *status) {
        info = UIDNA_INFO_INITIALIZER;
        return wholeName
            ? uidna_nameToUnicode(idna, source, length, target, capacity, &info, status)
            : uidna_labelToUnicode(idna, source, length, target, capacity, &info, status);
    };
    std::optional<QString> result = transformed(text, convert);
    if (info.errors != 0)
        return std::nullopt;
    return result;
}

// The domain with its A-labels as U-labels. ToUnicode takes the whole domain when it can; where
// it finds an error, each label it can take is taken alone and the others are kept as written.
QString unicodeDomain(const QString &domain)
{
    if (const std::optional<QString> whole = toUnicode(domain, true))
        return *whole;
    QStringList labels = domain.split(QLatin1Char('.'));
    for (QString &label : labels)
        label = toUnicode(label, false).value_or(label);
    return labels.join(QLatin1Char('.'));
}

QString lowerCased(const QString &text)
{
    const auto lower = [](const UChar *source, int32_t length, UChar *target, int32_t capacity,
                          UErrorCode *status) {
        // The root locale: no language's own rules (Turkish "I") for an address.
        return u_strToLower(target, capacity, source, length, "", status);
    };
    return transformed(text, lower).value_or(text);
}

// The parts of an address that name its mailbox, each in the one form two spellings of the same
// mailbox share. The local part is the receiving server's to read: it is kept as typed but for
// letter case, which mail servers ignore, lowered by the Unicode lower-case mapping (unlike case
// folding, that keeps "ς" apart from "σ" and "ſ" from "s", as "ß" stays apart from "ss") and
// with no compatibility mapping. The domain is a DNS name: its A-labels are turned into U-labels
// (UTS #46 ToUnicode, nontransitional, whose mapping lowers it), in small letters, without the
// trailing dot that names the same host.
struct MailboxName
{
    QString local;
    QString domain;
    bool hasDomain = false;
};

MailboxName mailboxOf(const QString &address)
{
    const QString written = normalized(address);
    const qsizetype at = written.lastIndexOf(QLatin1Char('@'));
    MailboxName mailbox;
    mailbox.local = at < 0 ? written : written.first(at);
    mailbox.hasDomain = at >= 0;
    if (at < 0)
        return mailbox;
    QString domain = normalizedBy(nfc(), lowerCased(unicodeDomain(written.sliced(at + 1))));
    if (domain.size() > 1 && domain.endsWith(QLatin1Char('.')))
        domain.chop(1);
    mailbox.domain = domain;
    return mailbox;
}

// The UTS #39 skeleton of a text; the text itself when ICU cannot give one.
QString skeleton(const QString &text)
{
    const USpoofChecker *checker = spoofChecker();
    if (!checker)
        return text;
    const auto skeletonOf = [checker](const UChar *source, int32_t length, UChar *target,
                                      int32_t capacity, UErrorCode *status) {
        return uspoof_getSkeleton(checker, 0, source, length, target, capacity, status);
    };
    return transformed(text, skeletonOf).value_or(text);
}

// What a character reads as, without regard to case: its own prototype, in small letters. A
// character the confusables list gives no prototype of its own (a full-width capital "Ｗ") reads
// as the character it is a compatibility form of: only then, since that form can read otherwise
// than the character itself (the long s "ſ" reads as the "f" it looks like, its form "s" does
// not).
QString prototype(const QString &character)
{
    const QString own = skeleton(character);
    if (own != normalizedBy(nfd(), character))
        return lowerCased(own);
    return lowerCased(skeleton(normalizedBy(nfkc(), character)));
}

// One character of an address as a reader sees it: what it may read as, and whether it is ASCII
// (in small letters), which only another ASCII character may be told apart from.
struct Piece
{
    QStringList readings;
    std::optional<char16_t> ascii; // the character in small letters; none when not ASCII
};

// What an ASCII character may read as. An ASCII letter names the same mailbox in either case, so
// it reads as the prototype of each of its cases: "i" as "i", as the "l" its capital "I" reads
// as, and as the "l̇" of "İ", the capital of "i" in Turkish and Azeri; "m" as "m" and as "rn".
const QStringList &asciiReadings(char16_t ascii)
{
    static const std::array<QStringList, 0x80> readings = [] {
        std::array<QStringList, 0x80> all;
        for (char16_t c = 0; c < 0x80; ++c) {
            const QChar character(c);
            QStringList cases{ QString(character.toLower()), QString(character.toUpper()) };
            if (character.toLower() == QLatin1Char('i'))
                cases << QString(QChar(0x0130)) << QString(QChar(0x0131));
            for (const QString &form : cases) {
                const QString reading = prototype(form);
                if (!all[c].contains(reading))
                    all[c].append(reading);
            }
        }
        return all;
    }();
    return readings[ascii];
}

// The address as it is read for look-alikes: its local part as typed, its domain as the name the
// mail goes to, every character that draws nothing left out.
QList<Piece> pieces(const QString &address)
{
    const MailboxName mailbox = mailboxOf(address);
    const QString read
        = mailbox.hasDomain ? mailbox.local + QLatin1Char('@') + mailbox.domain : mailbox.local;
    QList<Piece> all;
    TextCharacters::forEachCodePoint(
        read, [&](char32_t codePoint, qsizetype start, qsizetype length) {
            if (TextCharacters::drawsNothing(codePoint))
                return true;
            Piece piece;
            if (codePoint < 0x80) {
                piece.ascii = QChar(char16_t(codePoint)).toLower().unicode();
                piece.readings = asciiReadings(char16_t(codePoint));
            } else if (const QString reading = prototype(read.sliced(start, length));
                       !reading.isEmpty()) {
                piece.readings = { reading };
            }
            if (!piece.readings.isEmpty())
                all.append(piece);
            return true;
        });
    return all;
}

// The key under which a reading is filed: each reading of one character files under the same
// key, so two addresses that can read alike share one (the capital "I" reads as "l" and the "m"
// as "rn", so "i" files as "l", "m" as "rn", and a dot above as nothing).
QString filed(const QString &reading)
{
    QString key;
    key.reserve(reading.size());
    for (const QChar unit : reading) {
        if (unit == QLatin1Char('i'))
            key += QLatin1Char('l');
        else if (unit == QLatin1Char('m'))
            key += QLatin1StringView("rn");
        else if (unit.unicode() != 0x0307)
            key += unit;
    }
    return key;
}

// Whether some reading of each piece of `first` and of `second` makes the two the same text, where
// no stretch between two places both readings break at holds ASCII characters alone on both sides
// that differ (a reader tells "corn" from "com": an ASCII character is never taken for another).
bool readAlike(const QList<Piece> &first, const QList<Piece> &second)
{
    // How far each side is read, what one side has read beyond the other, and where the stretch
    // since both last broke together began.
    struct State
    {
        qsizetype i = 0, j = 0;
        QString ahead;
        bool firstAhead = false;
        qsizetype fromI = 0, fromJ = 0;
    };
    const auto differInAscii = [&](const State &at, qsizetype i, qsizetype j) {
        const auto a = first.sliced(at.fromI, i - at.fromI);
        const auto b = second.sliced(at.fromJ, j - at.fromJ);
        const auto isAscii = [](const Piece &piece) {
            return piece.ascii.has_value();
        };
        return std::ranges::all_of(a, isAscii) && std::ranges::all_of(b, isAscii)
            && !std::ranges::equal(a, b, {}, &Piece::ascii, &Piece::ascii);
    };
    QList<State> open{ State{} };
    QSet<QString> seen;
    while (!open.isEmpty()) {
        const State at = open.takeLast();
        const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                .arg(at.i)
                                .arg(at.j)
                                .arg(at.firstAhead)
                                .arg(at.fromI)
                                .arg(at.fromJ)
                                .arg(at.ahead);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // Either side's next reading against what the other has read ahead, or both sides' next.
        const auto step = [&](qsizetype i, qsizetype j, const QString &a, const QString &b) {
            if (a == b) {
                if (!differInAscii(at, i, j))
                    open.append(State{ i, j, {}, false, i, j });
            } else if (a.startsWith(b)) {
                open.append(State{ i, j, a.sliced(b.size()), true, at.fromI, at.fromJ });
            } else if (b.startsWith(a)) {
                open.append(State{ i, j, b.sliced(a.size()), false, at.fromI, at.fromJ });
            }
        };
        if (at.ahead.isEmpty()) {
            if (at.i == first.size() && at.j == second.size())
                return true;
            if (at.i == first.size() || at.j == second.size())
                continue;
            for (const QString &a : first.at(at.i).readings) {
                for (const QString &b : second.at(at.j).readings)
                    step(at.i + 1, at.j + 1, a, b);
            }
        } else if (at.firstAhead && at.j < second.size()) {
            for (const QString &b : second.at(at.j).readings)
                step(at.i, at.j + 1, at.ahead, b);
        } else if (!at.firstAhead && at.i < first.size()) {
            for (const QString &a : first.at(at.i).readings)
                step(at.i + 1, at.j, a, at.ahead);
        }
    }
    return false;
}

} // namespace

QString normalized(const QString &address)
{
    return normalizedBy(nfc(), address.trimmed());
}

bool holdsRefusedCharacter(const QString &address, Use use)
{
    const QList<char32_t> points = TextCharacters::codePoints(normalized(address));
    for (qsizetype at = 0; at < points.size(); ++at) {
        const bool refused = use == Use::existingAccount ? TextCharacters::isControl(points.at(at))
                                                         : refusedInNewAddress(points, at);
        if (refused)
            return true;
    }
    return false;
}

QString comparisonKey(const QString &address)
{
    const MailboxName mailbox = mailboxOf(address);
    // Lowering case can undo the normal form (a lowered letter meets the mark after it anew).
    const QString local = normalizedBy(nfc(), lowerCased(mailbox.local));
    return mailbox.hasDomain ? local + QLatin1Char('@') + mailbox.domain : local;
}

QString lookAlikeKey(const QString &address)
{
    QString key;
    for (const Piece &piece : pieces(address))
        key += filed(piece.readings.constFirst());
    return key;
}

bool looksAlike(const QString &first, const QString &second)
{
    const bool alike = readAlike(pieces(first), pieces(second));
    return alike && comparisonKey(first) != comparisonKey(second);
}

} // namespace EmailAddress
