/*
 * Hashes all the bytes in one call, so equal bytes give equal digests.
 */
#include "model/AnswerDigest.h"

#include <xxhash.h>

AnswerDigest AnswerDigest::of(QByteArrayView bytes)
{
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), std::size_t(bytes.size()));
    return AnswerDigest{ hash.low64, hash.high64, bytes.size() };
}
