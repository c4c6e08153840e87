#include "rules/EmailAddress.h"

#include "rules/TextCharacters.h"

#include <QList>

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

// The address normalized, its domain's labels as U-labels.
QString withUnicodeDomain(const QString &address)
{
    const QString written = normalized(address);
    const qsizetype at = written.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return written;
    return written.first(at + 1) + normalizedBy(nfc(), unicodeDomain(written.sliced(at + 1)));
}

// Unicode's simple case folding, code point by code point: unlike the full folding it never
// turns one character into several ("ß" stays "ß").
QString simplyFolded(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    TextCharacters::forEachCodePoint(text, [&](char32_t codePoint, qsizetype, qsizetype) {
        folded.append(
            QChar::fromUcs4(char32_t(u_foldCase(UChar32(codePoint), U_FOLD_CASE_DEFAULT))));
        return true;
    });
    return folded;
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

// The skeleton of an ASCII character, each worked out once: most of an address is ASCII.
const QString &asciiSkeleton(char16_t ascii)
{
    static const std::array<QString, 0x80> skeletons = [] {
        std::array<QString, 0x80> all;
        for (char16_t c = 0; c < 0x80; ++c)
            all[c] = skeleton(QString(QChar(c)));
        return all;
    }();
    return skeletons[ascii];
}

bool isAscii(QStringView text)
{
    return std::ranges::all_of(text, [](QChar unit) { return unit.unicode() < 0x80; });
}

bool endsSoftDotted(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char32_t last = QChar::isLowSurrogate(text.back().unicode()) && text.size() > 1
        ? QChar::surrogateToUcs4(text.at(text.size() - 2), text.back())
        : text.back().unicode();
    return u_hasBinaryProperty(UChar32(last), UCHAR_SOFT_DOTTED);
}

constexpr char16_t kCombiningDotAbove = 0x0307;

// The text without a dot above that follows a letter which has its dot already ("i", "j"): it
// draws nothing new. Small "i̇" is what "İ" becomes in small letters.
QString withoutSecondDots(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar unit : text) {
        if (unit.unicode() != kCombiningDotAbove || !endsSoftDotted(kept))
            kept.append(unit);
    }
    return kept;
}

// One character of an address as a reading sees it: what it reads as, and whether it is ASCII
// (in small letters), which only another ASCII character may be told apart from.
struct Piece
{
    QString reading;
    std::optional<char16_t> ascii; // the character in small letters; none when not ASCII
};

enum class Reading {
    caseless, // a capital as its small letter
    asWritten, // each character in its own case
};

// What a non-ASCII character reads as without regard to case: its small form's prototype when
// that is plain ASCII ("İ", "І", "А" as "i", "i", "a"), else the small form of its own prototype's
// when that is ("М" as "rn", the prototype of "m"; "Ꭲ" as "t"), else its small form's prototype.
QString caselessReading(const QString &character)
{
    const QString small = skeleton(withoutSecondDots(lowerCased(character)));
    if (isAscii(small))
        return small;
    const QString capital = skeleton(lowerCased(skeleton(character)));
    return isAscii(capital) ? capital : small;
}

QList<Piece> pieces(const QString &address, Reading reading)
{
    QList<Piece> read;
    QString soFar; // what the reading has read, for a dot above after an "i"
    TextCharacters::forEachCodePoint(
        address, [&](char32_t codePoint, qsizetype start, qsizetype length) {
            if (TextCharacters::drawsNothing(codePoint))
                return true;
            Piece piece;
            if (codePoint < 0x80) {
                const char16_t character = char16_t(codePoint);
                piece.ascii = QChar(character).toLower().unicode();
                piece.reading
                    = asciiSkeleton(reading == Reading::caseless ? *piece.ascii : character);
            } else {
                // Full-width and mathematical letters as the plain ones they stand for.
                const QString character = normalizedBy(nfkc(), address.sliced(start, length));
                piece.reading = reading == Reading::caseless ? caselessReading(character)
                                                             : skeleton(character);
                if (reading == Reading::caseless && endsSoftDotted(soFar))
                    piece.reading = withoutSecondDots(soFar.back() + piece.reading).sliced(1);
            }
            if (!piece.reading.isEmpty()) {
                soFar += piece.reading;
                read.append(piece);
            }
            return true;
        });
    return read;
}

QString joined(const QList<Piece> &read)
{
    QString text;
    for (const Piece &piece : read)
        text += piece.reading;
    return text;
}

// Whether two readings of the same text differ somewhere only between ASCII characters. The text
// is cut where both readings have a character boundary; a stretch that is ASCII on both sides and
// not the same characters (without regard to case) is a difference the reader sees.
bool differInAsciiOnly(const QList<Piece> &first, const QList<Piece> &second)
{
    bool differ = false;
    qsizetype i = 0, j = 0;
    qsizetype read1 = 0, read2 = 0;
    while (i < first.size() || j < second.size()) {
        const qsizetype from1 = i, from2 = j;
        do {
            if ((read1 <= read2 && i < first.size()) || j >= second.size())
                read1 += first.at(i++).reading.size();
            else
                read2 += second.at(j++).reading.size();
        } while (read1 != read2 && (i < first.size() || j < second.size()));
        const auto stretch1 = first.sliced(from1, i - from1);
        const auto stretch2 = second.sliced(from2, j - from2);
        const auto ascii = [](const Piece &piece) {
            return piece.ascii.has_value();
        };
        const bool allAscii
            = std::ranges::all_of(stretch1, ascii) && std::ranges::all_of(stretch2, ascii);
        const bool same = std::ranges::equal(stretch1, stretch2, {}, &Piece::ascii, &Piece::ascii);
        differ = (allAscii && !same) || differ;
    }
    return differ;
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
    // Folding case can undo the normal form (a folded letter meets the mark after it anew).
    return normalizedBy(nfc(), simplyFolded(withUnicodeDomain(address)));
}

QStringList lookAlikeForms(const QString &address)
{
    const QString written = withUnicodeDomain(address);
    QStringList forms{ joined(pieces(written, Reading::caseless)),
                       joined(pieces(written, Reading::asWritten)) };
    forms.removeDuplicates();
    return forms;
}

bool looksAlike(const QString &first, const QString &second)
{
    const QString written1 = withUnicodeDomain(first);
    const QString written2 = withUnicodeDomain(second);
    bool alike = false;
    for (const Reading reading : { Reading::caseless, Reading::asWritten }) {
        const QList<Piece> read1 = pieces(written1, reading);
        const QList<Piece> read2 = pieces(written2, reading);
        alike = (joined(read1) == joined(read2) && !differInAsciiOnly(read1, read2)) || alike;
    }
    return alike && comparisonKey(first) != comparisonKey(second);
}

} // namespace EmailAddress
