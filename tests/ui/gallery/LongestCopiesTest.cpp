// Every gallery screen whose data holds a member's text is drawn again with every such text at
// its limit, made from the screen itself: a copy whose fixtures give it no such text is named,
// and so is a screen said to hold none that gives some.
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "model/LedgerSnapshot.h"
#include "money/Money.h"
#include "support/TestFonts.h"

#include <QLabel>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(LongestCopiesTest, EveryScreenHoldingAMembersTextHasItsLongestCopies)
{
    const GalleryRegistry &registry = GalleryRegistry::all();
    QSet<QString> names;
    int bases = 0;
    for (const GalleryScreen &screen : registry.screens()) {
        EXPECT_FALSE(names.contains(screen.name)) << screen.name.toStdString();
        names.insert(screen.name);
        if (screen.longest)
            continue;
        const GalleryScreen *longest = registry.find(QStringLiteral("longest-") + screen.name);
        const GalleryScreen *unbroken = registry.find(QStringLiteral("unbroken-") + screen.name);
        const GalleryScreen *large = registry.find(QStringLiteral("large-longest-") + screen.name);
        if (!screen.memberText) {
            EXPECT_TRUE(!longest || !longest->longest) << screen.name.toStdString();
            continue;
        }
        ++bases;
        ASSERT_TRUE(longest && unbroken) << screen.name.toStdString();
        EXPECT_EQ(longest->longest, GalleryLongest::Breaks::words);
        EXPECT_EQ(unbroken->longest, GalleryLongest::Breaks::none);
        EXPECT_EQ(longest->size, screen.size);
        if (screen.textScale < LedgerTextSize::kAccessibilityFactor) {
            ASSERT_TRUE(large) << screen.name.toStdString();
            EXPECT_EQ(large->textScale, LedgerTextSize::kAccessibilityFactor);
        }
        // A page or window has its copies at the laptop's room too.
        if (const GalleryScreen *laptop = registry.find(GalleryRoom::laptopName(screen.name))) {
            EXPECT_TRUE(registry.find(QStringLiteral("unbroken-") + laptop->name))
                << screen.name.toStdString();
        }
    }
    // The advanced permissions sheet, which no list named, is among them.
    EXPECT_TRUE(registry.find(QStringLiteral("unbroken-members-form-advanced")));
    EXPECT_GT(bases, 100);
}

// A screen whose text is what `given` makes of "Dewi Lestari".
GalleryScreen labelScreen(bool memberText, bool throughLongest)
{
    GalleryScreen screen{ QStringLiteral("name-label"), QSize(300, 100),
                          [throughLongest](const GalleryContext &) {
                              const QString name = QStringLiteral("Dewi Lestari");
                              auto label = std::make_unique<QLabel>(
                                  throughLongest ? GalleryLongest::text(name, 120) : name);
                              label->setWordWrap(true);
                              return label;
                          } };
    screen.memberText = memberText;
    return screen;
}

TEST(LongestCopiesTest, ACopyGivenNoMembersTextAndAScreenSaidToHoldNoneThatGivesSomeAreNamed)
{
    useApplicationStartup();
    const GalleryContext context{ QStringLiteral("en-US") };
    struct Case
    {
        bool memberText;
        bool throughLongest;
        std::optional<GalleryLongest::Breaks> longest;
        const char *finding; // nullptr: none
    };
    for (const Case &c : {
             Case{ true, true, GalleryLongest::Breaks::words, nullptr },
             Case{ true, false, GalleryLongest::Breaks::words,
                   "the screen shows no text a member gives at its limit" },
             Case{ false, false, std::nullopt, nullptr },
             Case{ false, true, std::nullopt, "the screen's registration says it holds no text" },
         }) {
        GalleryScreen screen = labelScreen(c.memberText, c.throughLongest);
        screen.longest = c.longest;
        QStringList problems;
        GalleryRenderer::render(screen, context, &problems);
        if (!c.finding) {
            EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
            continue;
        }
        EXPECT_TRUE(std::any_of(problems.cbegin(), problems.cend(), [&c](const QString &p) {
            return p.startsWith(QLatin1String(c.finding));
        })) << problems.join('\n').toStdString();
    }
}

TEST(LongestCopiesTest, TheLongestTextsAreAtTheirLimits)
{
    EXPECT_EQ(GalleryLongest::address().size(), GalleryLongest::kAddress);
    EXPECT_EQ(GalleryLongest::address().indexOf(u'@'), 64);
    EXPECT_EQ(GalleryLongest::fileName(QStringLiteral(".pdf")).size(), GalleryLongest::kFileName);
    EXPECT_EQ(GalleryLongest::text(QStringLiteral("Dewi"), 120), QStringLiteral("Dewi"));
    const GalleryLongest::Scope scope(GalleryLongest::Breaks::none);
    EXPECT_FALSE(scope.used());
    const QString name = GalleryLongest::text(QStringLiteral("Dewi"), 120);
    EXPECT_EQ(name.size(), 120);
    EXPECT_FALSE(name.contains(u' '));
    EXPECT_TRUE(scope.used());
}

// The gallery's every-state sweep, on for the life of the object only.
struct EveryStateSweep
{
    EveryStateSweep() { GalleryEveryState::set(true); }
    ~EveryStateSweep() { GalleryEveryState::set(false); }
    EveryStateSweep(const EveryStateSweep &) = delete;
    EveryStateSweep &operator=(const EveryStateSweep &) = delete;
};

// The application's screens with their longest copies made again, with the sweep on or off.
GalleryRegistry registryOf(bool everyState)
{
    GalleryRegistry registry;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (!screen.longest)
            registry.add(screen);
    }
    std::optional<EveryStateSweep> sweep;
    if (everyState)
        sweep.emplace();
    registry.addLongestCopies();
    return registry;
}

// Without the every-state sweep the gallery the tests and CI draw holds each screen's copies
// with the longest texts at the standard and the accessibility size only, each in every
// language and scheme, with the fixtures' own amounts, and a laptop's room grows with its
// content; the sweep is asked for, never on by itself.
TEST(LongestCopiesTest, WithoutTheEveryStateSweepTheGalleryDrawsTheStatesCiHoldsItTo)
{
    useApplicationStartup();
    EXPECT_FALSE(GalleryEveryState::on());
    const GalleryRegistry &registry = GalleryRegistry::all();
    for (const GalleryScreen &screen : registry.screens()) {
        EXPECT_TRUE(screen.contexts.isEmpty()) << screen.name.toStdString();
        if (screen.longest && !screen.name.startsWith(QLatin1String("large-longest-"))) {
            EXPECT_TRUE(screen.name.startsWith(QLatin1String("longest-"))
                        || screen.name.startsWith(QLatin1String("unbroken-")))
                << screen.name.toStdString();
        }
    }
    EXPECT_EQ(registryOf(false).screens().size(), registry.screens().size());

    struct Case
    {
        bool everyState;
        qint64 amount;
        int height;
    };
    for (const Case &c : { Case{ false, 125'000, 0 }, Case{ true, Money::maximumMinor, 60 } }) {
        SCOPED_TRACE(c.everyState ? "with the sweep" : "without it");
        std::optional<EveryStateSweep> sweep;
        if (c.everyState)
            sweep.emplace();
        LedgerSnapshot snapshot;
        Account account;
        account.balances.insert(QStringLiteral("IDR"), 125'000);
        snapshot.accounts.append(account);
        GalleryLongest::lengthen(snapshot, GalleryLongest::Breaks::words);
        EXPECT_EQ(snapshot.accounts.first().balances.value(QStringLiteral("IDR")), c.amount);

        // A wrapping text in a room too short for it.
        GalleryScreen room{ QStringLiteral("room"), QSize(120, 60), [](const GalleryContext &) {
                               auto label = std::make_unique<QLabel>(
                                   QStringLiteral("A text that needs many more lines than the "
                                                  "room has for it at this width"));
                               label->setWordWrap(true);
                               return label;
                           } };
        room.memberText = false;
        room.room = true;
        const QImage image = GalleryRenderer::render(room, { QStringLiteral("en-US") });
        if (c.height)
            EXPECT_EQ(image.height(), c.height);
        else
            EXPECT_GT(image.height(), 60);
    }
}

// The copies at the larger text sizes reach the largest size the application follows in steps of
// at most 0.15 times the standard size, and across the screens each size, with names broken
// between words and unbroken, is drawn in every language and scheme; each copy in one of them.
TEST(LongestCopiesTest, TheEveryStateSweepDrawsEveryLargerTextSizeInEveryLanguageAndScheme)
{
    const QList<double> &scales = GalleryTextSizes::kLarger;
    ASSERT_FALSE(scales.isEmpty());
    EXPECT_DOUBLE_EQ(scales.last(), 1.8);
    double previous = 1;
    for (const double scale : scales) {
        EXPECT_LE(scale - previous, 0.15 + 1e-9) << scale;
        previous = scale;
    }
    const qsizetype contexts = GalleryRenderer::allContexts().size();
    const GalleryRegistry registry = registryOf(true);
    EXPECT_FALSE(GalleryEveryState::on());
    for (const double scale : scales) {
        for (const auto breaks : { GalleryLongest::Breaks::words, GalleryLongest::Breaks::none }) {
            const QString prefix = GalleryTextSizes::prefix(scale, breaks);
            QSet<int> seen;
            for (const GalleryScreen &screen : registry.screens()) {
                if (!screen.name.startsWith(prefix))
                    continue;
                EXPECT_EQ(screen.textScale, scale) << screen.name.toStdString();
                EXPECT_EQ(screen.longest, breaks) << screen.name.toStdString();
                ASSERT_EQ(screen.contexts.size(), 1) << screen.name.toStdString();
                seen.insert(screen.contexts.first());
            }
            EXPECT_EQ(seen.size(), contexts) << prefix.toStdString();
        }
    }
}

} // namespace
