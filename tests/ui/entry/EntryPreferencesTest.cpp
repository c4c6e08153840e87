/*
 * Checks what the entry sheet remembers for a company and member, and the rules for pinning
 * categories. The record tests write to an ini file in a temporary folder, through save() or as
 * raw values, and read it back with load(); key() decides which record both of them touch. The
 * pinning tests need no settings: they pass plain lists of pins and categories to EntryPinning and
 * compare the outcome and the new list.
 */
#include "entry/EntryPreferences.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EntryPreferencesTest : public ::testing::Test
{
protected:
    // Must stay above m_settings: the file path is taken from the folder when m_settings is built,
    // and in the reverse order of destruction the settings write out their changes before the
    // folder is removed.
    QTemporaryDir m_folder;
    QSettings m_settings{ m_folder.filePath("prefs.ini"), QSettings::IniFormat };
};

// A record reads whole or not at all. A missing currency also drops the pin "x" that could have
// been read, and the first stored text is refused for its type alone, since its JSON is complete.
TEST_F(EntryPreferencesTest, StoredValuesThatDoNotReadGiveTheDefaultRecord)
{
    struct Case
    {
        QVariant stored;
        const char *what;
    } cases[] = {
        { QVariant(), "nothing stored" },
        { QVariant(QStringLiteral(R"({"pinnedCategoryIDs":[],"accountID":"A","currency":"USD"})")),
          "a text, not bytes" },
        { QVariant(QByteArray("not json")), "not JSON" },
        { QVariant(QByteArray(R"({"pinnedCategoryIDs":["x"],"accountID":"A"})")),
          "currency missing" },
        { QVariant(QByteArray(R"({"pinnedCategoryIDs":["x"],"accountID":7,"currency":"USD"})")),
          "account id a number" },
        { QVariant(QByteArray(R"(["x"])")), "an array" },
    };
    for (const Case &c : cases) {
        // Each row starts from an absent key, so a value left by the row before cannot answer for
        // it.
        m_settings.remove(EntryPreferences::key("c1", "m1"));
        if (c.stored.isValid())
            m_settings.setValue(EntryPreferences::key("c1", "m1"), c.stored);
        EXPECT_EQ(EntryPreferences::load(m_settings, "c1", "m1"), EntryPreferences{}) << c.what;
    }
    // A field the record does not know, here "v", does not spoil the rest.
    m_settings.setValue(
        EntryPreferences::key("c1", "m1"),
        QByteArray(R"({"pinnedCategoryIDs":["x","y"],"accountID":"A","currency":"USD","v":2})"));
    EXPECT_EQ(EntryPreferences::load(m_settings, "c1", "m1"),
              (EntryPreferences{ { "x", "y" }, "A", "USD" }));
}

// The second and third records each share one half of the key with the first, so a key that left
// out the company or the member would overwrite it.
TEST_F(EntryPreferencesTest, EachCompanyAndMemberKeepsItsOwnRecord)
{
    const EntryPreferences first{ { "p1" }, "A", "USD" };
    const EntryPreferences second{ { "p2" }, "B", "IDR" };
    first.save(m_settings, "c1", "m1");
    second.save(m_settings, "c1", "m2");
    EntryPreferences{ { "p3" }, "C", "VND" }.save(m_settings, "c2", "m1");
    EXPECT_EQ(EntryPreferences::load(m_settings, "c1", "m1"), first);
    EXPECT_EQ(EntryPreferences::load(m_settings, "c1", "m2"), second);
    // The stored type matters as much as the content: load() gives the default record for the same
    // JSON held as text. The bytes are compared exactly, so field order and the lack of blanks are
    // fixed too.
    EXPECT_EQ(m_settings.value(EntryPreferences::key("c1", "m1")).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(m_settings.value(EntryPreferences::key("c1", "m1")).toByteArray(),
              QByteArray(R"({"pinnedCategoryIDs":["p1"],"accountID":"A","currency":"USD"})"));
}

// QSettings reads a slash as a group separator and does not take a backslash in keys reliably, and
// the key itself is parted by dots. Such signs inside an id have to be replaced, and differently
// for each, or two pairs of ids could end at one key.
TEST_F(EntryPreferencesTest, IdsWithSeparatorsNeverReachAnotherKey)
{
    EXPECT_EQ(EntryPreferences::key("co_1-A", "M-2"), "ledger.entry.co_1-A.M-2");
    const std::pair<const char *, const char *> ids[] = {
        { "c1", "m1" },    { "c1.m1", "" },  { "c1", "m1.x" }, { "c1/m1", "x" },
        { "c1\\m1", "x" }, { "c1", "m1/x" }, { "c1.", "m1" },  { "c1%2Em1", "x" },
    };
    QSet<QString> keys;
    for (const auto &[company, member] : ids) {
        const QString key = EntryPreferences::key(company, member);
        EXPECT_FALSE(key.contains('/') || key.contains('\\')) << key.toStdString();
        // These are the dots of ledger.entry.company.member; a fourth would have come from an id.
        EXPECT_EQ(key.count('.'), 3) << key.toStdString();
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), qsizetype(std::size(ids)));

    // Taken as a path, this member id would lead to the record of m2.
    EntryPreferences{ { "mine" }, "A", "USD" }.save(m_settings, "c1", "m1/../m2");
    EXPECT_EQ(EntryPreferences::load(m_settings, "c1", "m2"), EntryPreferences{});
    EXPECT_EQ(EntryPreferences::load(m_settings, "c1", "m1/../m2").pinnedCategoryIDs,
              QList<QString>{ "mine" });
}

Category pinCategory(const QString &id, const char *kind, bool archived = false)
{
    Category c;
    c.id = id;
    c.kind = kind;
    c.archived = archived;
    return c;
}

// The limit is counted over active pins of the kind being toggled, and it holds back adding only,
// never removing.
TEST(EntryPinningTest, AtMostEightActivePinsPerKind)
{
    QList<Category> categories;
    QList<QString> eightExpense;
    for (int i = 0; i < 10; ++i)
        categories.append(pinCategory(QStringLiteral("e%1").arg(i), "expense"));
    for (int i = 0; i < 8; ++i)
        eightExpense.append(QStringLiteral("e%1").arg(i));
    for (int i = 0; i < 4; ++i)
        categories.append(pinCategory(QStringLiteral("i%1").arg(i), "income"));
    categories.append(pinCategory("gone", "expense", true));
    // Twelve pins in all, but eight count for expense and three for income: "gone" is archived.
    // Hence e8 is refused while i3 still fits.
    const QList<QString> pinned = eightExpense + QList<QString>{ "i0", "i1", "i2", "gone" };

    using Outcome = EntryPinning::Result::Outcome;
    struct Case
    {
        const char *id;
        const char *kind;
        QList<QString> pins;
        Outcome outcome;
        // Stays empty unless the outcome is updated; the comparison below covers both fields, so a
        // refusal must not carry a list.
        QList<QString> updated;
        const char *what;
    } cases[] = {
        { "e8", "expense", pinned, Outcome::full, {}, "a ninth expense pin" },
        { "i3", "income", pinned, Outcome::updated, pinned + QList<QString>{ "i3" },
          "pins of the other kind do not count" },
        { "e0", "expense", pinned, Outcome::updated, pinned.mid(1), "unpinning at the limit" },
        { "gone", "expense", pinned, Outcome::unavailable, {}, "an archived pin stays" },
        { "e9", "income", {}, Outcome::unavailable, {}, "a category of another kind" },
        { "nope", "expense", {}, Outcome::unavailable, {}, "an unknown id" },
        { "e1", "expense", { "e1", "e2", "e1" }, Outcome::updated, { "e2" }, "every copy goes" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntryPinning::toggling(c.id, c.pins, categories, c.kind),
                  (EntryPinning::Result{ c.outcome, c.updated }))
            << c.what;

    // One pinned category archived: seven active, so an eighth is taken.
    categories[0].archived = true;
    EXPECT_EQ(EntryPinning::toggling("e8", pinned, categories, "expense").outcome,
              Outcome::updated);
    // Ten active pins stay ten; more are refused, fewer allowed.
    QList<QString> ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("e%1").arg(i));
    // With e0 active again all ten pins count, two above the limit, as a stored list may hold
    // them.
    categories[0].archived = false;
    categories.append(pinCategory("e10", "expense"));
    // The second e3 is dropped and the first keeps its place, so the list comes back as the
    // original ten.
    EXPECT_EQ(EntryPinning::activeIDs(ten + QList<QString>{ "e3" }, categories, "expense"), ten);
    EXPECT_EQ(EntryPinning::toggling("e10", ten, categories, "expense").outcome, Outcome::full);
    EXPECT_EQ(EntryPinning::toggling("e4", ten, categories, "expense").outcome, Outcome::updated);
}

} // namespace
