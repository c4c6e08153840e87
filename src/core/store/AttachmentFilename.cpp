#include "store/AttachmentFilename.h"

#include "language/AppLanguage.h"
#include "rules/TextCharacters.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The finished name stays within common file-system limits (255 bytes) with room to spare.
constexpr qsizetype kMaxStemAndExtension = 239;
constexpr qsizetype kMaxExtension = 16;

struct ReceiptType
{
    QString extension; // used when the name's own is not accepted
    QStringList accepted; // lower case
};

// The receipt types the client previews itself; the type is matched without regard to case.
std::optional<ReceiptType> receiptType(const std::optional<QString> &mime)
{
    if (!mime)
        return std::nullopt;
    const QString type = mime->toLower();
    if (type == u"application/pdf")
        return ReceiptType{ QStringLiteral("pdf"), { QStringLiteral("pdf") } };
    if (type == u"image/jpeg")
        return ReceiptType{ QStringLiteral("jpg"),
                            { QStringLiteral("jpg"), QStringLiteral("jpeg"),
                              QStringLiteral("jpe") } };
    if (type == u"image/png")
        return ReceiptType{ QStringLiteral("png"), { QStringLiteral("png") } };
    if (type == u"image/heic" || type == u"image/heif")
        return ReceiptType{ QStringLiteral("heic"),
                            { QStringLiteral("heic"), QStringLiteral("heif") } };
    return std::nullopt;
}

bool isRemoved(char32_t scalar)
{
    // Control characters (line and paragraph separators among them) and format characters
    // (bidirectional overrides among them) could disguise the name.
    return scalar == U':' || TextCharacters::isControl(scalar) || TextCharacters::isFormat(scalar);
}

QString withoutRemovedScalars(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const char32_t scalar : text.toUcs4()) {
        if (!isRemoved(scalar))
            kept.append(QString::fromUcs4(&scalar, 1));
    }
    return kept;
}

bool isPlaceholder(const QString &text)
{
    return text.isEmpty() || text == u"." || text == u"..";
}

bool isAsciiAlphanumeric(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    });
}

qsizetype utf8Length(QStringView text)
{
    return text.toUtf8().size();
}

// The longest start of `stem` made of whole grapheme clusters within `limit` UTF-8 bytes.
QString shortened(const QString &stem, qsizetype limit)
{
    if (utf8Length(stem) <= limit)
        return stem;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, stem);
    qsizetype end = 0;
    qsizetype bytes = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        const qsizetype clusterBytes = utf8Length(QStringView(stem).mid(end, next - end));
        if (bytes + clusterBytes > limit)
            break;
        bytes += clusterBytes;
        end = next;
    }
    return stem.left(end);
}

} // namespace

namespace AttachmentFilename {

QString defaultBaseName(const QString &locale)
{
    const QString language = AppLanguage::resolve({ locale });
    if (language == AppLanguage::kIndonesian)
        return QStringLiteral("Bukti");
    if (language == AppLanguage::kVietnamese)
        return QStringLiteral("Chứng từ");
    if (language == AppLanguage::kEnglish)
        return QStringLiteral("Receipt");
    return QStringLiteral("凭证");
}

QString safeBasename(const std::optional<QString> &name, const std::optional<QString> &mime,
                     const QString &locale)
{
    const QString fallback = defaultBaseName(locale);
    const std::optional<ReceiptType> type = receiptType(mime);
    // Any other type keeps an extension of its own that has the right shape: receipts are only
    // ever shown inside the client or saved as a copy, never opened by another program, so the
    // extension picks nothing.
    const QString defaultExtension = type ? type->extension : QStringLiteral("bin");

    const QString given = name.value_or(QString());
    const qsizetype separator
        = std::max(given.lastIndexOf(QLatin1Char('/')), given.lastIndexOf(QLatin1Char('\\')));
    const QString lastPiece = separator < 0 ? given : given.mid(separator + 1);
    const QString cleaned = withoutRemovedScalars(lastPiece).trimmed();
    const QString candidate = isPlaceholder(cleaned) ? fallback : cleaned;

    QString stem = candidate;
    QString extension = defaultExtension;
    const qsizetype dot = candidate.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString own = candidate.mid(dot + 1);
        const qsizetype length = utf8Length(own);
        if (length >= 1 && length <= kMaxExtension && isAsciiAlphanumeric(own)
            && (!type || type->accepted.contains(own.toLower()))) {
            extension = own;
            stem = candidate.left(dot);
        }
    }
    if (isPlaceholder(stem))
        stem = fallback;
    stem = shortened(stem, kMaxStemAndExtension - utf8Length(extension));
    if (stem.isEmpty())
        stem = fallback;
    return stem + QLatin1Char('.') + extension;
}

} // namespace AttachmentFilename
