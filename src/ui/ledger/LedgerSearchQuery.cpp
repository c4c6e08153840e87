/*
 * Tests texts for one search, ignoring case. The constructor folds the search and decides whether
 * foundIn() may scan unit by unit or must hand over to Qt; foundIn() changes nothing, so one query
 * serves text after text.
 */
#include "ledger/LedgerSearchQuery.h"

#include <algorithm>

namespace {

// The folding Qt's case-insensitive search compares unit by unit; ASCII letters without the
// table lookup.
inline char16_t folded(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    return QChar::toCaseFolded(unit);
}

} // namespace

LedgerSearchQuery::LedgerSearchQuery(const QString &search) : m_search(search)
{
    m_unitWise = std::none_of(search.cbegin(), search.cend(),
                              [](QChar unit) { return unit.isSurrogate(); });
    m_folded.resize(search.size());
    std::transform(search.cbegin(), search.cend(), m_folded.begin(),
                   [](QChar unit) { return QChar(folded(unit.unicode())); });
}

bool LedgerSearchQuery::foundIn(QStringView text) const
{
    if (!m_unitWise)
        return text.contains(m_search, Qt::CaseInsensitive);
    const qsizetype length = m_folded.size();
    // Answered before query[0] is read as the first unit to look for.
    if (length == 0)
        return true;
    if (length > text.size())
        return false;
    const char16_t *query = reinterpret_cast<const char16_t *>(m_folded.constData());
    const char16_t *units = text.utf16();
    const char16_t first = query[0];
    // The last start that leaves room for the whole query: 5 units of text and 3 of query give
    // starts 0 to 2. The length check above keeps this from going negative.
    const qsizetype last = text.size() - length;
    for (qsizetype at = 0; at <= last; ++at) {
        if (folded(units[at]) != first)
            continue;
        qsizetype matched = 1;
        while (matched < length && folded(units[at + matched]) == query[matched])
            ++matched;
        if (matched == length)
            return true;
    }
    return false;
}
