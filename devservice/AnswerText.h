#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

// The text of an answer as the pieces it was put together from; joined, they are the answer. A
// large company's snapshot is tens of megabytes and differs from the one before mostly near the
// end of its transaction list, so the encoder hands out the unchanged parts as the very arrays
// it keeps (shared, not copied), and the front end writes them to the socket one by one.
class AnswerText
{
public:
    AnswerText() = default;
    // Implicit: every answer but a snapshot is one array, and routes return it as it is.
    AnswerText(QByteArray whole) { append(std::move(whole)); }

    // Adds a piece at the end; an empty one is left out.
    void append(QByteArray piece)
    {
        if (piece.isEmpty())
            return;
        m_size += piece.size();
        m_pieces.append(std::move(piece));
    }

    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    [[nodiscard]] const QList<QByteArray> &pieces() const { return m_pieces; }
    // The answer in one array: the piece itself when there is only one.
    [[nodiscard]] QByteArray joined() const;

private:
    QList<QByteArray> m_pieces;
    qsizetype m_size = 0;
};
