// The lock of the capital pages: the page a member may not see, or that has no capital book to
// show, reads "No permission to view dividends" in the interface's language of the moment; and
// the lock of a tab the member may not view follows the palette when the desktop turns dark.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionsView.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalPersonDetail.h"
#include "capital/CapitalSettingsView.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QLabel>

#include <functional>
#include <memory>

using namespace CapitalFormFixtureData;

namespace {

// Shows capital pages to a member without the needed right, or without a capital book, and
// inspects the lock that stands in for the content. One test builds a page anew for each language,
// another keeps a single page through the changes, and the third reads the colour of a locked
// tab's icon under changing palettes. A change of language or palette reaches shown widgets
// through the event loop, so those tests drain it between the change and the check.
void lockDrain()
{
    // Handling one batch of events can queue further ones, such as layout after a text change, so
    // several passes are made.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The texts of the labels shown inside `root`.
QStringList lockShownTexts(const QWidget &root)
{
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        // Visibility is judged relative to root, so a label hidden inside it is skipped whether or
        // not root itself is on screen.
        if (label->isVisibleTo(&root) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

LedgerPeriod lockMonth()
{
    // A fixed day in the middle of a month keeps the pages independent of today's date, and no
    // time zone moves it into another month.
    return LedgerPeriod(LedgerPeriodKind::month,
                        QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
}

const char *const kLockLocales[] = { "zh-CN", "id-ID", "vi-VN", "en-US" };

} // namespace

TEST_F(CapitalFormTest, TheCapitalPagesLockReadsRestrictedInEveryLanguage)
{
    LedgerSnapshot withoutRight = snapshot();
    withoutRight.currentMember.permissions->removeAll(QStringLiteral("viewCapital"));
    // The member stands in the snapshot twice, as the current member and in the list; the list is
    // rebuilt after the right is removed so that both copies agree.
    withoutRight.members = { withoutRight.currentMember };
    LedgerSnapshot withoutBook = snapshot();
    withoutBook.capital.reset();
    struct Case
    {
        const char *name;
        LedgerSnapshot snapshot;
        // A factory and not a finished page, because the page must be built after the row's
        // snapshot and language are in the store.
        std::function<std::unique_ptr<QWidget>(LedgerStore &)> make;
    };
    const Case cases[] = {
        { "contributions without the view right", withoutRight,
          [](LedgerStore &store) {
              return std::make_unique<CapitalContributionsView>(store, QString(), lockMonth(),
                                                                false);
          } },
        { "overview without a capital book", withoutBook,
          [](LedgerStore &store) {
              return std::make_unique<CapitalOverviewView>(store, QString(), lockMonth(), false);
          } },
        { "participant without the view right", withoutRight,
          [](LedgerStore &store) {
              return std::make_unique<CapitalPersonDetail>(
                  store, QStringLiteral("p1"), QStringLiteral("CNY"), false, std::nullopt);
          } },
        { "settings without the view right", withoutRight,
          [](LedgerStore &store) {
              return std::make_unique<CapitalSettingsView>(store, QString(), false);
          } },
    };
    for (const Case &c : cases) {
        setSnapshot(c.snapshot);
        for (const char *locale : kLockLocales) {
            SCOPED_TRACE(std::string(c.name) + " " + locale);
            // Set before the page is built, so this test covers the text a page starts with; the
            // next one covers a change while it shows.
            store().setAppLanguage(QString::fromLatin1(locale));
            const std::unique_ptr<QWidget> page = c.make(store());
            page->resize(900, 700);
            page->show();
            lockDrain();
            const auto *lock = page->findChild<EmptyLedgerView *>();
            ASSERT_TRUE(lock);
            EXPECT_EQ(lock->symbol(), QStringLiteral("lock"));
            // Reads the labels inside the lock alone, so a matching text elsewhere on the page
            // cannot satisfy the check.
            const QStringList texts = lockShownTexts(*lock);
            const QString restricted
                = DividendsCopy::text(QStringLiteral("restricted"), QString::fromLatin1(locale));
            EXPECT_TRUE(texts.contains(restricted)) << texts.join(" | ").toStdString();
            // The capital texts have a permission message of their own; the lock must show the
            // dividends one in its place.
            EXPECT_FALSE(texts.contains(CapitalCopy::text(QStringLiteral("viewPermissionRequired"),
                                                          QString::fromLatin1(locale))));
        }
    }
}

TEST_F(CapitalFormTest, ALockedPageFollowsTheLanguageWhileItShows)
{
    LedgerSnapshot s = snapshot();
    s.currentMember.permissions->removeAll(QStringLiteral("viewCapital"));
    s.members = { s.currentMember };
    setSnapshot(s);
    // Built once, outside the loop, so that each new language has to reach a page already on
    // screen.
    CapitalContributionsView page(store(), QString(), lockMonth(), false);
    page.resize(900, 700);
    page.show();
    lockDrain();
    for (const char *locale : kLockLocales) {
        store().setAppLanguage(QString::fromLatin1(locale));
        lockDrain();
        // Looked up again in each language, since a page that rebuilds its content may replace the
        // lock, and a pointer kept from before would dangle.
        const auto *lock = page.findChild<EmptyLedgerView *>();
        ASSERT_TRUE(lock) << locale;
        EXPECT_TRUE(lockShownTexts(*lock).contains(
            DividendsCopy::text(QStringLiteral("restricted"), QString::fromLatin1(locale))))
            << locale;
    }
}

TEST_F(CapitalFormTest, ALockedTabsLockTakesTheColourOfTheNewPalette)
{
    useApplicationStartup();
    // A known starting point: the loop below goes to dark first and then back to light, so both
    // turns are real changes of palette.
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
    // Capital may be viewed, dividends not: the dividends tab is locked.
    LedgerSnapshot s = snapshot();
    // Both features are switched on, so the tab is locked for want of the member's right and not
    // because dividends are off.
    FinancialSettings features;
    features.revision = 1;
    features.contributionsEnabled = true;
    features.dividendsEnabled = true;
    s.financialSettings = features;
    // Replaces the whole list; viewDividends is absent, which is what locks the tab.
    s.currentMember.permissions = QList<QString>{ "viewCompany", "viewCapital", "postCapital" };
    s.members = { s.currentMember };
    setSnapshot(s);
    CapitalView::Options options;
    options.embeddedInWorkspace = true;
    CapitalView view(store(), options);
    view.resize(1200, 800);
    view.show();
    lockDrain();
    const auto *lock = view.findChild<QLabel *>(QStringLiteral("tabLock"));
    ASSERT_TRUE(lock);

    // The colour the lock is drawn in: its darkest opaque pixel's.
    const auto drawnIn = [&] {
        // The pixmap is fetched on each call, since a new palette has to give the label a new one.
        const QImage image = lock->pixmap().toImage();
        QColor found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Pixels on a smoothed edge are partly transparent and are passed over; the first
                // fully opaque one, going row by row from the top, gives the colour.
                if (pixel.alpha() == 255) {
                    found = pixel;
                    break;
                }
            }
            // The inner break leaves just the row, so the outer loop needs its own stop.
            if (found.isValid())
                break;
        }
        return found;
    };
    for (const auto scheme : { LedgerTheme::ColorScheme::dark, LedgerTheme::ColorScheme::light }) {
        QApplication::setPalette(LedgerTheme::palette(scheme));
        lockDrain();
        const QColor drawn = drawnIn();
        // Stays invalid when no pixel is fully opaque, so a blank icon fails here and not as a
        // wrong colour.
        ASSERT_TRUE(drawn.isValid());
        // rgb() leaves transparency out, so the colours alone are compared.
        EXPECT_EQ(drawn.rgb(), LedgerTheme::palette(scheme).color(QPalette::PlaceholderText).rgb())
            << (scheme == LedgerTheme::ColorScheme::dark ? "dark" : "light");
    }
}
