// Arbitrary bytes as the body of an error answer: the client always ends with an APIError of
// that status, never an exception of another kind; a readable envelope keeps its code and
// message when written and read again, and an unreadable one becomes "HTTP_ERROR".
#include "service/APIError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qint64 status = size > 0 ? 400 + data[0] % 200 : 500;
    const QByteArrayView body(reinterpret_cast<const char *>(data), qsizetype(size));
    const APIError error = APIError::fromErrorAnswer(status, body);
    if (error.status() != status)
        std::abort();
    if (error.friendlyMessage(QStringLiteral("en-US")).isEmpty())
        std::abort();
    const APIError again
        = APIError::fromErrorAnswer(status, APIError::envelope(error.code(), error.message()));
    if (again.code() != error.code() || again.message() != error.message())
        std::abort();
    return 0;
}
