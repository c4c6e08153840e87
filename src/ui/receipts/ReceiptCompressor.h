#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <exception>

// What a receipt file becomes before it is uploaded.
struct PreparedReceipt
{
    QByteArray data;
    QString name;
    QString mime;
    qint64 originalByteCount = 0; // of the input, whatever branch was taken

    friend bool operator==(const PreparedReceipt &, const PreparedReceipt &) = default;
};

// Why a receipt could not be prepared. The interface shows one message for every case.
class ReceiptCompressionError : public std::exception
{
public:
    enum class Case {
        unreadableImage, // no decodable picture at some step of the ladder
        outputFailed, // the JPEG could not be written
        tooLarge, // empty, over 40 MiB, a PDF over 10 MiB, or no result within 10 MiB
    };

    explicit ReceiptCompressionError(Case errorCase) noexcept : m_case(errorCase) { }

    [[nodiscard]] Case errorCase() const noexcept { return m_case; }
    const char *what() const noexcept override;

    friend bool operator==(const ReceiptCompressionError &a,
                           const ReceiptCompressionError &b) noexcept
    {
        return a.m_case == b.m_case;
    }

private:
    Case m_case;
};

size_t qHash(const ReceiptCompressionError &error, size_t seed = 0) noexcept;

// Fits a receipt under the upload limit before it leaves the client: PDF files and small camera
// images go as they are, every other photo or screenshot is re-encoded as an upright JPEG down a
// fixed ladder of sizes and qualities until it is small enough. Stateless and synchronous; it
// may take long on large images, so callers run it off the interface thread. Nothing is written
// to disk.
namespace ReceiptCompressor {

inline constexpr qint64 kMaxInputBytes = 41'943'040; // 40 MiB
inline constexpr qint64 kMaxResultBytes = 10'485'760; // 10 MiB, also the largest PDF
inline constexpr qint64 kMaxKeptCameraBytes = 512'000; // JPEG and HEIC/HEIF at most this stay
inline constexpr qint64 kTargetBytes = 1'228'800; // the ladder stops at or below this

struct LadderRow
{
    int longestSide;
    double quality;
};
inline constexpr std::array<LadderRow, 4> kLadder{
    { { 2600, 0.84 }, { 2400, 0.80 }, { 2200, 0.76 }, { 1900, 0.72 } }
};

// The MIME type is compared exactly ("image/JPEG" is not JPEG and passes through). Throws
// ReceiptCompressionError and nothing else.
[[nodiscard]] PreparedReceipt prepare(const QByteArray &data, const QString &name,
                                      const QString &mime);

// The file name of a re-encoded receipt: the name without its last extension ("Receipt" when
// nothing is left), then ".jpg".
[[nodiscard]] QString jpegName(const QString &name);

} // namespace ReceiptCompressor
