#include "rules/EmailAddress.h"

#include "rules/TextCharacters.h"

#include <QList>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <memory>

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

const UNormalizer2 *nfkcCasefold()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *normalizer = unorm2_getNFKCCasefoldInstance(&status);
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
    if (TextCharacters::isControl(codePoint) || QChar::isSurrogate(codePoint)
        || u_isUWhiteSpace(UChar32(codePoint)))
        return true;
    if (codePoint == 0x200c || codePoint == 0x200d)
        return !contextAllowsJoiner(points, at);
    return TextCharacters::isFormat(codePoint) || TextCharacters::isDefaultIgnorable(codePoint);
}

QString withoutDefaultIgnorables(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    TextCharacters::forEachCodePoint(text, [&](char32_t codePoint, qsizetype at, qsizetype length) {
        if (!TextCharacters::isDefaultIgnorable(codePoint))
            kept.append(QStringView(text).sliced(at, length));
        return true;
    });
    return kept;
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

// The UTS #39 skeleton of a text; the text itself when ICU cannot give one.
QString skeleton(const QString &text)
{
    const USpoofChecker *checker = spoofChecker();
    if (!checker)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length
        = uspoof_getSkeleton(checker, 0, utf16(text), int32_t(text.size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return text;
    QString result(length, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    uspoof_getSkeleton(checker, 0, utf16(text), int32_t(text.size()),
                       reinterpret_cast<UChar *>(result.data()), length, &status);
    return U_SUCCESS(status) ? result : text;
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
    return normalizedBy(nfc(), normalized(address).toCaseFolded());
}

QStringList skeletons(const QString &address)
{
    const QString written = normalized(address);
    // NFKC_Casefold drops the default-ignorable code points itself.
    return { skeleton(withoutDefaultIgnorables(written)),
             skeleton(normalizedBy(nfkcCasefold(), written)) };
}

bool isPlainAscii(const QString &address)
{
    const QString written = normalized(address);
    return std::ranges::all_of(written, [](QChar unit) { return unit.unicode() < 0x80; });
}

} // namespace EmailAddress
