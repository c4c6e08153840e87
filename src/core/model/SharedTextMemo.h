#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// Remembers an answer about a string by the text block it points to, so a pass over many records
// asks the real question (a hash lookup, a parse) once per shared block rather than once per
// record. A decoded snapshot shares one block between equal short values (account ids, currency
// codes, days: see Json::StringCacheScope), so repeats are answered without reading their text.
//
// Two strings pointing at one block with one length hold the same text while both are alive and
// neither is written to. The memo may therefore only be asked about strings that outlive it and
// stay unchanged meanwhile (the fields of a snapshot being read); never about temporaries, whose
// block may be freed and handed to another text.
template <class Value, std::size_t Slots = 256> class SharedTextMemo
{
    static_assert((Slots & (Slots - 1)) == 0, "a power of two");

public:
    // `compute(text)` gives the answer for a text not seen yet (or pushed out of its slot).
    template <class Compute> Value get(const QString &text, Compute &&compute)
    {
        const QChar *data = text.constData();
        Slot &slot = m_slots[slotOf(data)];
        if (slot.data == data && slot.size == text.size())
            return slot.value;
        slot.value = compute(text);
        slot.data = data;
        slot.size = text.size();
        return slot.value;
    }

private:
    struct Slot
    {
        const QChar *data = nullptr;
        qsizetype size = -1;
        Value value{};
    };

    static std::size_t slotOf(const QChar *data)
    {
        // Blocks are at least 8-byte aligned; the multiply spreads neighbouring blocks apart.
        const auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(data)) >> 3;
        return std::size_t((address * 0x9E3779B97F4A7C15ull) >> 40) & (Slots - 1);
    }

    std::array<Slot, Slots> m_slots{};
};
