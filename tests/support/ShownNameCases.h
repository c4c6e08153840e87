#pragma once

#include "support/CodePointText.h"

#include <QList>
#include <QString>

// Names for the rule of every name other members see (ShownName), shared by the tests of the
// rule, of the service's routes and of the client's forms.
struct ShownNameCase
{
    const char *label;
    QString name;
};

// Names in the four languages and the characters real text needs: the joiners of emoji and of
// Persian, accents typed as combining marks, a direction mark.
inline QList<ShownNameCase> acceptedShownNames()
{
    return {
        { "Chinese", QStringLiteral("北京某某贸易有限公司") },
        { "Vietnamese", QStringLiteral("Công ty Nguyễn Văn An") },
        { "Vietnamese, accents typed as combining marks",
          QStringLiteral("Nguye\u0302\u0303n Thi\u0323 Thu\u031bo\u031b\u0300ng") },
        { "Indonesian", QStringLiteral("PT Sinar Jaya Abadi") },
        { "English", QStringLiteral("Mai Trading Ltd.") },
        { "a family joined by zero-width joiners",
          QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467 Family Shop") },
        { "a zero-width non-joiner inside a Persian word",
          QString::fromUtf8("\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645") },
        { "a left-to-right mark", QStringLiteral("Mai\u200e (Hà Nội)") },
        { "a right-to-left mark", QString::fromUtf8("\u05de\u05d0\u05d9\u200f Trading") },
        { "an Arabic letter mark", QString::fromUtf8("\u0645\u064a\u061c 2024") },
        { "white space around it", QStringLiteral(" \tMai Trading\r\n") },
    };
}

// What the rule refuses whatever the limit: the name counts as empty (blank) or holds a character
// no name may hold.
struct RefusedShownName
{
    const char *label;
    QString name;
    bool blank; // nothing a reader can see: treated as an empty name
};

inline QList<RefusedShownName> refusedShownNames()
{
    QList<RefusedShownName> cases;
    const auto inside = [](char32_t c) {
        return QStringLiteral("Mai") + codePointText(c) + QStringLiteral("Trading");
    };
    const struct
    {
        const char *label;
        char32_t c;
    } characters[] = {
        { "line feed", u'\n' },
        { "carriage return", u'\r' },
        { "tab", u'\t' },
        { "NUL", u'\0' },
        { "escape (terminal escapes)", 0x1b },
        { "DEL", 0x7f },
        { "C1 next line", 0x85 },
        { "C1 control sequence introducer", 0x9b },
        { "line separator", 0x2028 },
        { "paragraph separator", 0x2029 },
        { "left-to-right embedding", 0x202a },
        { "right-to-left embedding", 0x202b },
        { "pop directional formatting", 0x202c },
        { "left-to-right override", 0x202d },
        { "right-to-left override", 0x202e },
        { "left-to-right isolate", 0x2066 },
        { "right-to-left isolate", 0x2067 },
        { "first strong isolate", 0x2068 },
        { "pop directional isolate", 0x2069 },
    };
    for (const auto &c : characters)
        cases.append({ c.label, inside(c.c), false });
    cases.append({ "only a zero-width space", QStringLiteral("\u200b"), true });
    cases.append({ "zero-width spaces and spaces", QStringLiteral(" \u200b \u200b\u00a0"), true });
    cases.append({ "only a zero-width joiner", QStringLiteral("\u200d"), true });
    cases.append({ "only a Hangul filler", QStringLiteral("\u3164"), true });
    cases.append({ "only a byte-order mark", QStringLiteral("\ufeff"), true });
    cases.append({ "only a right-to-left override", QStringLiteral("\u202e"), true });
    cases.append({ "only a line feed", QStringLiteral("\n"), true });
    cases.append({ "only a line separator", QStringLiteral("\u2028"), true });
    cases.append({ "only a C1 next line", QStringLiteral("\u0085"), true });
    cases.append(
        { "only line breaks and separators", QStringLiteral("\r\n\u2028\u2029\u0085"), true });
    // Characters that draw nothing though they are no default-ignorable code points, and marks
    // with no letter to sit on.
    cases.append({ "only a braille blank", QStringLiteral("\u2800"), true });
    cases.append({ "only braille blanks and spaces", QStringLiteral("\u2800 \u2800"), true });
    cases.append({ "only a Khitan filler", codePointText(0x16fe4), true });
    cases.append({ "only an object replacement character", QStringLiteral("\ufffc"), true });
    cases.append({ "only a combining acute accent", QStringLiteral("\u0301"), true });
    cases.append({ "only combining marks", QStringLiteral("\u0301\u0323\u0308"), true });
    return cases;
}

// One character to a reader, yet `marks` + 1 code units to store: a letter heaped with combining
// marks (20,000 of them take 40 KB).
inline QString heapedLetter(qsizetype marks = 20000)
{
    return QStringLiteral("a") + QString(marks, QChar(0x0301));
}
