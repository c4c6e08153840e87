/*
 * Checks how CategoryDirectory orders, filters and names a list of categories. A category sorts by
 * its sortOrder or, when that is absent or negative, by its position among the categories of its
 * kind; equal keys keep list order. The directory is built once from the list and then queried,
 * and parent links change neither the order nor the names.
 */
#include "rules/CategoryDirectory.h"

#include "language/AppLanguage.h"
#include "support/RecordIds.h"

#include <gtest/gtest.h>

namespace {

Category category(const QString &id, const QString &kind, std::optional<qint64> sortOrder,
                  bool archived = false)
{
    Category c;
    c.id = id;
    c.kind = kind;
    // The prefix differs by language, so an expected name also shows which language was picked.
    c.names = { { "zh-CN", "中" + id }, { "en-US", "En " + id } };
    c.symbol = "tag";
    c.archived = archived;
    c.sortOrder = sortOrder;
    return c;
}

TEST(CategoryDirectoryTest, DisplayOrder)
{
    struct Case
    {
        const char *what;
        QList<std::optional<qint64>> sortOrders; // categories c0, c1, ... of one kind
        QList<QString> expected;
    };
    // In the first row c1 has no sortOrder and takes its index 1 as key, which puts it between c2
    // with 0 and c0 with 2. In the fourth, -1 turns into index 1, so c1 falls behind both zeros.
    const Case cases[] = {
        { "2, absent, 0 gives keys 2, 1, 0", { 2, std::nullopt, 0 }, { "c2", "c1", "c0" } },
        { "equal keys keep list order", { 5, 5, 1 }, { "c2", "c0", "c1" } },
        { "negative counts as absent", { -3, 0 }, { "c0", "c1" } },
        { "negative takes its position", { 0, -1, 0 }, { "c0", "c2", "c1" } },
        { "all absent keep list order", { std::nullopt, std::nullopt }, { "c0", "c1" } },
    };
    for (const Case &c : cases) {
        QList<Category> list;
        for (qsizetype i = 0; i < c.sortOrders.size(); ++i)
            list.append(category(QString("c%1").arg(i), "expense", c.sortOrders[i]));
        EXPECT_EQ(idsOf(CategoryDirectory(list).ordered(QString("expense"), true)), c.expected)
            << c.what;
    }
}

TEST(CategoryDirectoryTest, KeepsTheFirstOfRepeatedIds)
{
    // The repeat differs in sort order and name, so either one would reveal it. With the first "a"
    // the keys are a=1 and b=0, giving b, a; with the repeat both would be 0 and list order would
    // give a, b.
    Category repeat = category("a", "expense", 0);
    repeat.names = { { "en-US", "Second" } };
    const CategoryDirectory directory(
        { category("a", "expense", 1), category("b", "expense", 0), repeat });
    EXPECT_EQ(idsOf(directory.categories()), (QList<QString>{ "a", "b" }));
    EXPECT_EQ(idsOf(directory.ordered(std::nullopt, true)), (QList<QString>{ "b", "a" }));
    EXPECT_EQ(directory.pathName(directory.categories()[0], "en-US"), "En a");
}

TEST(CategoryDirectoryTest, KindsArchivedAndParents)
{
    Category child = category("child", "income", std::nullopt);
    child.parentID = "in1";
    // Positions count within a kind: ex1 is 0 and ex2 is 1, although in1 stands before them. ex3
    // has an explicit 0, so it ties with ex1 and follows it in list order, ahead of ex2. If the
    // archived ex1 gave up its position, ex2 would drop to 0 and come before ex3.
    const CategoryDirectory directory({
        category("in1", "income", std::nullopt),
        category("ex1", "expense", std::nullopt, true),
        category("ex2", "expense", std::nullopt),
        child,
        category("ex3", "expense", 0),
    });
    // Every expense before every income; a child sits among the top level of its kind.
    EXPECT_EQ(idsOf(directory.ordered(std::nullopt, true)),
              (QList<QString>{ "ex1", "ex3", "ex2", "in1", "child" }));
    // An archived category still holds its position number.
    EXPECT_EQ(idsOf(directory.selectable("expense")), (QList<QString>{ "ex3", "ex2" }));
    EXPECT_EQ(idsOf(directory.ordered(QString("expense"), false)),
              (QList<QString>{ "ex3", "ex2" }));
    // child names in1 as its parent, yet it is found under no parent and parent() gives nothing.
    EXPECT_TRUE(directory.siblings("income", QString("in1"), true).isEmpty());
    EXPECT_EQ(idsOf(directory.siblings("income", std::nullopt, true)),
              (QList<QString>{ "in1", "child" }));
    EXPECT_FALSE(directory.parent(child));
    EXPECT_TRUE(directory.selectable("transfer").isEmpty());
}

TEST(CategoryDirectoryTest, PathNameIsTheCategorysOwnName)
{
    Category child = category("child", "income", std::nullopt);
    child.parentID = "in1";
    const CategoryDirectory directory({ category("in1", "income", std::nullopt), child });
    for (const char *locale : { "en-US", "en-GB", "zh-CN", "fr-FR", "id-ID" })
        EXPECT_EQ(directory.pathName(child, locale), child.name(AppLanguage::resolve({ locale })))
            << locale;
    // The loop only compares two results with each other; these two fix the actual text, including
    // the Chinese name for a locale that has none of its own.
    EXPECT_EQ(directory.pathName(child, "en-GB"), "En child");
    EXPECT_EQ(directory.pathName(child, "fr-FR"), "中child");
}

} // namespace
