/*
 * Joins an answer's pieces, allocating once, and shares a lone piece uncopied.
 */
#include "AnswerText.h"

QByteArray AnswerText::joined() const
{
    if (m_pieces.size() == 1)
        return m_pieces.first();
    QByteArray out;
    out.reserve(m_size);
    for (const QByteArray &piece : m_pieces)
        out.append(piece);
    return out;
}
