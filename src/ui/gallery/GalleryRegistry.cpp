/*
 * Collects the gallery's screens into one list and derives further variants from them. On the
 * first call of all() the areas register their screens, pages and windows gaining a laptop twin on
 * the way in, and addLongestCopies then multiplies the finished list. The every-state flag is read
 * during that pass, so it decides for good which large-text copies exist.
 */
#include "gallery/GalleryRegistry.h"

#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"

#include <cmath>

void GalleryRegistry::add(GalleryScreen screen)
{
    // Names are the key find() looks up and part of each image's file name, so a duplicate would
    // hide behind the first. Checked only where asserts are compiled in.
    Q_ASSERT(!find(screen.name));
    m_screens.append(std::move(screen));
}

void GalleryRegistry::addPage(GalleryScreen screen)
{
    addWithLaptop(std::move(screen), GalleryRoom::kLaptopPage);
}

void GalleryRegistry::addWindow(GalleryScreen screen)
{
    addWithLaptop(std::move(screen), GalleryRoom::kLaptopWindow);
}

void GalleryRegistry::addWithLaptop(GalleryScreen screen, QSize laptopSize)
{
    // Copied before `screen` is moved from below. The twin keeps memberText, so it gets
    // longest-text copies of its own.
    GalleryScreen laptop = screen;
    laptop.name = GalleryRoom::laptopName(screen.name);
    laptop.size = laptopSize;
    laptop.room = true;
    add(std::move(screen));
    add(std::move(laptop));
}

void GalleryRegistry::addLongestCopies()
{
    // A snapshot, because add() appends to m_screens during the loop: iterating that list directly
    // would risk dangling references and visit the new copies.
    const QList<GalleryScreen> bases = m_screens;
    const auto copy = [this](const GalleryScreen &base, const QString &prefix,
                             GalleryLongest::Breaks breaks, double textScale, QList<int> contexts) {
        GalleryScreen longest = base;
        longest.name = prefix + base.name;
        longest.textScale = textScale;
        longest.longest = breaks;
        longest.contexts = std::move(contexts);
        // Built with the longest texts by whoever builds it, the renderer or a test.
        longest.build = [build = base.build, breaks](const GalleryContext &context) {
            // Lives until the build returns, so the texts are at their limit even when no renderer
            // holds a scope.
            const GalleryLongest::Scope scope(breaks);
            return build(context);
        };
        add(std::move(longest));
    };
    const QList<double> &scales = GalleryTextSizes::kLarger;
    const int contexts = int(GalleryRenderer::allContexts().size());
    int index = 0;
    for (const GalleryScreen &base : bases) {
        if (!base.memberText || base.longest)
            continue;
        copy(base, QStringLiteral("longest-"), GalleryLongest::Breaks::words, base.textScale, {});
        copy(base, QStringLiteral("unbroken-"), GalleryLongest::Breaks::none, base.textScale, {});
        // A screen drawn at a larger text size already is its own large copy.
        if (base.textScale >= LedgerTextSize::kAccessibilityFactor) {
        } else if (!GalleryEveryState::on()) {
            copy(base, QStringLiteral("large-longest-"), GalleryLongest::Breaks::words,
                 LedgerTextSize::kAccessibilityFactor, {});
        } else {
            for (qsizetype step = 0; step < scales.size(); ++step) {
                for (const auto breaks :
                     { GalleryLongest::Breaks::words, GalleryLongest::Breaks::none }) {
                    const int turn = breaks == GalleryLongest::Breaks::words ? 0 : 1;
                    // Rotates through the contexts: for index 3, step 2 and unbroken names the sum
                    // is 3 + 4 + 1 = 8, which wraps to 0 if there are 8 contexts.
                    const int context = (index + 2 * int(step) + turn) % contexts;
                    copy(base, GalleryTextSizes::prefix(scales.at(step), breaks), breaks,
                         scales.at(step), { context });
                }
            }
        }
        // Skipped screens do not count, so they leave no gap in the rotation.
        ++index;
    }
}

namespace {
bool everyStateSwept = false;
} // namespace

bool GalleryEveryState::on()
{
    return everyStateSwept;
}

void GalleryEveryState::set(bool on)
{
    everyStateSwept = on;
}

QString GalleryTextSizes::prefix(double scale, GalleryLongest::Breaks breaks)
{
    const bool words = breaks == GalleryLongest::Breaks::words;
    // An exact comparison: only a scale equal to the constant shares the default run's name.
    if (words && scale == LedgerTextSize::kAccessibilityFactor)
        return QStringLiteral("large-longest-");
    // Rounded, since 1.15 * 100 falls just below 115 in floating point and truncating would give
    // "x114".
    return QStringLiteral("%1-x%2-")
        .arg(words ? QStringLiteral("longest") : QStringLiteral("unbroken"))
        .arg(int(std::lround(scale * 100)));
}

GalleryScreen withoutMemberText(GalleryScreen screen)
{
    screen.memberText = false;
    return screen;
}

QString GalleryRoom::laptopName(const QString &screen)
{
    return QStringLiteral("laptop-") + screen;
}

// The pointer refers into m_screens, so a later add() may invalidate it; null when no name
// matches.
const GalleryScreen *GalleryRegistry::find(const QString &name) const
{
    for (const GalleryScreen &screen : m_screens) {
        if (screen.name == name)
            return &screen;
    }
    return nullptr;
}

const GalleryRegistry &GalleryRegistry::all()
{
    // A page area adds its screens with one line here.
    static const GalleryRegistry registry = [] {
        GalleryRegistry screens;
        registerFoundationScreens(screens);
        registerLedgerScreens(screens);
        registerShellScreens(screens);
        registerSignInScreens(screens);
        registerMemberScreens(screens);
        registerEntryScreens(screens);
        registerSettingsScreens(screens);
        registerFinancialSettingsScreens(screens);
        registerReceiptScreens(screens);
        registerCapitalScreens(screens);
        registerDividendScreens(screens);
        registerDividendFormScreens(screens);
        registerAccountScreens(screens);
        registerReportScreens(screens);
        registerCategoryScreens(screens);
        registerDashboardScreens(screens);
        registerSummaryScreens(screens);
        registerExchangeScreens(screens);
        // Must come last: screens registered after it would get no copies.
        screens.addLongestCopies();
        return screens;
    }();
    return registry;
}
