#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// A fingerprint of the bytes of an answer: a fast 128-bit hash (XXH3) of the whole text and its
// length. Two answers with equal digests are taken to hold the same text; it is no protection
// against a text made to collide on purpose, only a cheap way to tell that an answer repeats one
// already read.
struct AnswerDigest
{
    quint64 low = 0;
    quint64 high = 0;
    qint64 size = 0;

    [[nodiscard]] static AnswerDigest of(QByteArrayView bytes);

    friend bool operator==(const AnswerDigest &, const AnswerDigest &) = default;
};
