#pragma once

#include "foundation/LedgerTheme.h"
#include "gallery/GallerySamples.h"
#include "period/LedgerClock.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// What a gallery screen is built for: one interface locale and one colour scheme.
struct GalleryContext
{
    QString locale;
    LedgerTheme::ColorScheme scheme = LedgerTheme::ColorScheme::light;
};

// One screen of the gallery: a widget built from fixture data, laid out at `size` (a widget
// with height-for-width grows to the height it needs at that width, except in a room; an empty
// size leaves the widget at the size it gives itself).
struct GalleryScreen
{
    QString name; // used in file names: lower case, digits and '-'
    QSize size;
    std::function<std::unique_ptr<QWidget>(const GalleryContext &)> build;
    // What happens once the screen is shown and active, such as moving the keyboard focus.
    std::function<void(QWidget *)> afterShow = {};
    // The member's text size as a multiple of the standard size while the screen is built and
    // drawn: LedgerTextSize::kAccessibilityFactor shows how a page holds at an accessibility size.
    double textScale = 1;
    // The clock in force while the screen is built, shown and drawn, for a screen whose pages
    // read the day: a page that asks again once shown (as the reports do, to move on past
    // midnight) then draws the same day whatever day the gallery runs on.
    std::optional<LedgerClock::Override::Values> clock = std::nullopt;
    // Whether the screen's data holds text a member gives (a name, a note, a period, an address, a
    // file name). The registry then renders it again with every such text at its limit; a
    // screen of the product's own words and figures alone says false, and the renderer holds it
    // to that.
    bool memberText = true;
    // On the registry's copies with the longest texts: how those texts break. The texts come
    // from a GalleryLongest::Scope the renderer keeps while it builds, shows and judges the copy.
    std::optional<GalleryLongest::Breaks> longest = std::nullopt;
    // Whether `size` is the room a window or a page has on a screen (a laptop's): in the
    // every-state sweep the screen is laid out at that size and never grown for its content,
    // which must scroll within it.
    bool room = false;
    // The contexts the screen is rendered in, by their index in GalleryRenderer::allContexts();
    // empty: every one.
    QList<int> contexts = {};
};

// `screen` as one whose data holds no text a member gives: it shows the product's own words and
// figures only, and gets no copies with the longest texts.
[[nodiscard]] GalleryScreen withoutMemberText(GalleryScreen screen);

// The room a laptop's 1366×768 screen leaves the application: its window at the first size it
// takes there, below a 32-point panel with a window manager's frame of 1, 20, 1 and 5 points
// around it (1160×711), and in that window the room its workspace leaves a page beside the
// sidebar of an owner's pages, inside the panel's margins and below the page header.
namespace GalleryRoom {
inline constexpr QSize kLaptopWindow{ 1160, 711 };
inline constexpr QSize kLaptopPage{ 1064, 635 };
// What the laptop's copy of a page or window screen is called: "laptop-<screen>".
[[nodiscard]] QString laptopName(const QString &screen);
} // namespace GalleryRoom

// The screens the gallery renders. Each page area has one registration function that adds its
// screens; `all()` calls every area's function once.
class GalleryRegistry
{
public:
    void add(GalleryScreen screen);
    // A page as the workspace shows it, or the whole window: added as given and once more at
    // the room a laptop leaves it (GalleryRoom), where a layout meant for a desktop's room must
    // give way too.
    void addPage(GalleryScreen screen);
    void addWindow(GalleryScreen screen);
    // For every screen added so far whose data holds a member's text, and each laptop's copy of
    // one, copies built with the longest texts a member can give (GalleryLongest):
    // "longest-<screen>" with names that break between words, "unbroken-<screen>" with names
    // that break nowhere, and "large-longest-<screen>" with names that break between words at
    // the accessibility text size; in the every-state sweep the same at each larger text size
    // (GalleryTextSizes) instead, each of those in one context. `all()` adds them once every
    // area has added its screens.
    void addLongestCopies();
    [[nodiscard]] const QList<GalleryScreen> &screens() const { return m_screens; }
    [[nodiscard]] const GalleryScreen *find(const QString &name) const;

    // Every registered screen of the application.
    static const GalleryRegistry &all();

private:
    // The screen, and a copy named for the laptop at `laptopSize`.
    void addWithLaptop(GalleryScreen screen, QSize laptopSize);

    QList<GalleryScreen> m_screens;
};

// Whether the gallery sweeps every state a member can bring a screen to, beyond the copies of its
// default run: its copies with the longest texts at every
// larger text size (GalleryTextSizes) and with the largest amounts, each list and menu open, each
// field typed to its limit, and the laptop's rooms never grown for their content. Off unless the
// gallery tool is run with --every-state; set before the registry is first read (`all()` makes
// its copies once).
namespace GalleryEveryState {
[[nodiscard]] bool on();
void set(bool on);
} // namespace GalleryEveryState

// The member's text sizes the gallery's copies with the longest texts are drawn at besides the
// standard one in the every-state sweep (GalleryEveryState): from just above it to the largest
// the application follows (1.8 times the standard size), no step larger than 0.15 times it. Each
// screen's copy at each of them, with names that break between words and with names that break
// nowhere, is drawn in one language and scheme only, the next one along for each size and each
// screen, so that across the screens every size is seen in every language and scheme while a
// screen costs about what its four copies at the standard and the accessibility size did in all
// of them. Without the sweep a screen has one copy at a larger size, the accessibility size with
// names that break between words, drawn in every language and scheme.
namespace GalleryTextSizes {
inline const QList<double> kLarger{ 1.15, 1.3, 1.45, 1.6, 1.75, 1.8 };
// What a copy at `scale` is called before its screen's name: "longest-x130-", "unbroken-x180-";
// at the accessibility size with names broken between words, "large-longest-".
[[nodiscard]] QString prefix(double scale, GalleryLongest::Breaks breaks);
} // namespace GalleryTextSizes

// One registration function per page area (the area's own file defines it).
void registerFoundationScreens(GalleryRegistry &registry);
void registerLedgerScreens(GalleryRegistry &registry);
void registerDashboardScreens(GalleryRegistry &registry);
void registerCapitalScreens(GalleryRegistry &registry);
void registerDividendScreens(GalleryRegistry &registry);
void registerDividendFormScreens(GalleryRegistry &registry);
void registerShellScreens(GalleryRegistry &registry);
void registerSignInScreens(GalleryRegistry &registry);
void registerMemberScreens(GalleryRegistry &registry);
void registerEntryScreens(GalleryRegistry &registry);
void registerSettingsScreens(GalleryRegistry &registry);
void registerFinancialSettingsScreens(GalleryRegistry &registry);
void registerReceiptScreens(GalleryRegistry &registry);
void registerAccountScreens(GalleryRegistry &registry);
void registerReportScreens(GalleryRegistry &registry);
void registerCategoryScreens(GalleryRegistry &registry);
void registerSummaryScreens(GalleryRegistry &registry);
void registerExchangeScreens(GalleryRegistry &registry);
