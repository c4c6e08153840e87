#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

// The shared text of a present OptionalText; kept outside the class, so that comparisons of its
// pointers never look at OptionalText's own.
struct OptionalTextBlock : QSharedData
{
    explicit OptionalTextBlock(QString t) : text(std::move(t)) { }
    QString text;
};

class OptionalText;

namespace OptionalTextDetail {

template <class U>
concept Other = !std::same_as<std::remove_cvref_t<U>, OptionalText>
    && !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>
    && !std::same_as<std::remove_cvref_t<U>, std::optional<QString>>;

// What a present text is made from.
template <class U>
concept TextSource = Other<U> && std::constructible_from<QString, U &&>;

// What a present text is compared with.
template <class U>
concept ComparableText = Other<U> && requires(const QString &text, const U &other) {
    { text == other } -> std::convertible_to<bool>;
};

} // namespace OptionalTextDetail

// An optional text in one pointer: absent is a null pointer, a present text lives in a small
// shared block that copies of the record share. A record with many optional texts that are
// almost always absent (a transaction's links to reversals, refunds and the books) keeps each in
// eight bytes instead of the thirty-two of std::optional<QString>, which for a snapshot of
// 100,000 transactions is more than 20 MB. It reads, compares and is assigned as
// std::optional<QString> is; the text itself is only read through it, never changed in place.
class OptionalText
{
public:
    using value_type = QString;

    OptionalText() = default;
    OptionalText(std::nullopt_t) { }
    OptionalText(const std::optional<QString> &text)
    {
        if (text)
            m_block = new Block(*text);
    }
    OptionalText(std::optional<QString> &&text)
    {
        if (text)
            m_block = new Block(std::move(*text));
    }
    // Anything a QString is made from, as std::optional<QString> takes it.
    template <OptionalTextDetail::TextSource U>
    OptionalText(U &&text) : m_block(new Block(QString(std::forward<U>(text))))
    {
    }

    [[nodiscard]] bool has_value() const noexcept { return bool(m_block); }
    explicit operator bool() const noexcept { return bool(m_block); }
    const QString &operator*() const noexcept { return m_block->text; }
    const QString *operator->() const noexcept { return &m_block->text; }
    const QString &value() const
    {
        if (!m_block)
            throw std::bad_optional_access();
        return m_block->text;
    }
    [[nodiscard]] QString value_or(const QString &fallback) const
    {
        return m_block ? m_block->text : fallback;
    }
    void reset() noexcept { m_block.reset(); }

    operator std::optional<QString>() const
    {
        return m_block ? std::optional<QString>(m_block->text) : std::nullopt;
    }

    friend bool operator==(const OptionalText &a, const OptionalText &b)
    {
        if (a.m_block.data() == b.m_block.data())
            return true;
        return a.m_block && b.m_block && a.m_block->text == b.m_block->text;
    }
    friend bool operator==(const OptionalText &a, std::nullopt_t) noexcept { return !a.m_block; }
    friend bool operator==(const OptionalText &a, const std::optional<QString> &b)
    {
        return a.has_value() == b.has_value() && (!a.m_block || a.m_block->text == *b);
    }
    template <OptionalTextDetail::ComparableText U>
    friend bool operator==(const OptionalText &a, const U &b)
    {
        return a.m_block && a.m_block->text == b;
    }

private:
    using Block = OptionalTextBlock;

    QExplicitlySharedDataPointer<Block> m_block;
};
