/*
 * Holds LedgerSearchQuery to the results of Qt's own case-insensitive contains. The first test
 * crosses chosen texts with chosen searches, and the second goes through each 16-bit unit.
 * Expected answers are not written down anywhere: both sides are computed, so a failure says that
 * they differ and for which input.
 */
#include "ledger/LedgerSearchQuery.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// What the page's search has always meant by "contains".
bool qtContains(const QString &text, const QString &search)
{
    return text.contains(search, Qt::CaseInsensitive);
}

TEST(LedgerSearchQueryTest, FindsWhatACaseInsensitiveContainsFinds)
{
    // The repeated part is 19 units long, so the tail starts only after 760. The search "invoice
    // ét" can match just at that last seam, and "INVOICE PEMBAYARAN" only across two repeats.
    const QString longText
        = QStringLiteral("Pembayaran invoice ").repeated(40) + QStringLiteral("ÉTÉ Straße ΣΟΦΙΑ");
    // Beside plain words these hold letters where folding is easy to get wrong: the long s and the
    // Kelvin sign fold to s and k, the forms of sigma fold together, and a Deseret letter takes
    // two UTF-16 units.
    const QStringList texts{
        QString(),
        QStringLiteral("a"),
        QStringLiteral("Office RENT March"),
        QStringLiteral("Sewa kantor bulan Maret"),
        QStringLiteral("USD \u22129,50 -9.50 USD 9,50 9.50"),
        QStringLiteral("Rekening 1 → Rekening 2"),
        QStringLiteral("Straße STRASSE ẞ"),
        QStringLiteral("ſtop \u212A5 Kelvin"), // long s, Kelvin sign
        QStringLiteral("ΟΔΥΣΣΕΥΣ ὀδυσσεύς"),
        QStringLiteral("İstanbul ıi"),
        QStringLiteral("\u13A0\u13A1 \uAB70\uAB71"), // Cherokee folds to its capitals
        QStringLiteral("Ａｂｃ ａＢＣ"),
        QStringLiteral("\U00010400\U00010428 deseret"),
        QStringLiteral("Tiền điện tháng 3 — chi nhánh Quận 1"),
        QStringLiteral("打印纸和墨盒 (两箱)"),
        QStringLiteral("ÀÉÎÕÜ àéîõü ǅ ǆ Ǆ"),
        longText,
    };
    // The lone surrogates are halves of the Deseret letters in the texts: both letters begin with
    // 0xD801, and 0xDC28 ends the small one. The last search begins like a whole text but runs on
    // past its end.
    const QStringList searches{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("rent"),
        QStringLiteral("RENT march"),
        QStringLiteral("sewa"),
        QStringLiteral("9.50"),
        QStringLiteral("\u22129,5"),
        QStringLiteral("-9"),
        QStringLiteral("1 → r"),
        QStringLiteral("ss"),
        QStringLiteral("ß"),
        QStringLiteral("ẞ"),
        QStringLiteral("s"),
        QStringLiteral("k"),
        QStringLiteral("\u212A"),
        QStringLiteral("σ"),
        QStringLiteral("ς"),
        QStringLiteral("Σ"),
        QStringLiteral("odysseus"),
        QStringLiteral("i"),
        QStringLiteral("I"),
        QStringLiteral("ı"),
        QStringLiteral("i̇"),
        QStringLiteral("\u13A0"),
        QStringLiteral("\uAB70\uAB71"),
        QStringLiteral("ａｂｃ"),
        QStringLiteral("ABC"),
        QStringLiteral("\U00010428"),
        QStringLiteral("\U00010400"),
        QString(QChar(0xD801)), // a lone high surrogate
        QString(QChar(0xDC28)), // a lone low surrogate
        QStringLiteral("ĐIỆN"),
        QStringLiteral("điện tháng"),
        QStringLiteral("纸和"),
        QStringLiteral("éTé"),
        QStringLiteral("àéîõü ǆ"),
        QStringLiteral("ǅ"),
        QStringLiteral("INVOICE PEMBAYARAN"),
        QStringLiteral("invoice ét"),
        QStringLiteral("straße σοφια"),
        QStringLiteral("Office RENT March and more"),
    };
    for (const QString &text : texts) {
        for (const QString &search : searches) {
            EXPECT_EQ(LedgerSearchQuery(search).foundIn(text), qtContains(text, search))
                << qPrintable(text.left(40)) << " / " << qPrintable(search);
        }
    }
}

// Every UTF-16 unit, in a text and as the search, against the forms it may be written in: the
// search folds each unit exactly as Qt's comparison does.
TEST(LedgerSearchQueryTest, EveryUnitFoldsAsQtFoldsIt)
{
    // Counted and checked once at the end, as a check per comparison could print hundreds of
    // thousands of failures.
    int differences = 0;
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QChar unit{ char16_t(code) };
        const QString text = QStringLiteral("x") + unit + QStringLiteral("y");
        const QChar forms[]
            = { unit, unit.toUpper(), unit.toLower(), unit.toTitleCase(), unit.toCaseFolded() };
        for (const QChar form : forms) {
            // The added capital Y has to match the small y that follows the unit, so the
            // comparison must carry on correctly after it.
            for (const QString &search : { QString(form), QString(form) + QStringLiteral("Y") }) {
                // The second comparison swaps the roles, which also covers a search of three units
                // in a text of one or two.
                if (LedgerSearchQuery(search).foundIn(text) != qtContains(text, search)
                    || LedgerSearchQuery(text).foundIn(search) != qtContains(search, text))
                    ++differences;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

} // namespace
