// The application and the screen gallery start through the same code: the sign-in page the
// window shows on a first start is, pixel for pixel, the gallery's image of it.
#include "foundation/ApplicationStartup.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "service/SessionCredentialStore.h"
#include "shell/LedgerWindow.h"
#include "shell/RootView.h"
#include "store/LedgerStore.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QSettings>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NothingSaved final : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

// The sign-in page as the application's window shows it after a start without a saved session,
// with the window at `size` (the gallery's), whatever the test's screen made of its first size.
QImage windowImage(const QString &locale, const QSize &size)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    LedgerStore store(QUrl(QStringLiteral("http://127.0.0.1:48731")), settings,
                      std::make_unique<NothingSaved>());
    store.setAppLanguage(locale);
    LedgerWindow window(store, settings);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(size);
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.rootView()->isRestoring(); }, 10000));
    EXPECT_EQ(window.rootView()->content(), RootContent::signIn);
    QApplication::processEvents();
    return window.rootView()->grab().toImage();
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

TEST(ApplicationStartupTest, WindowAndGalleryDrawTheSignInPageAlike)
{
    useApplicationStartup();
    // A steady caret, so the focused field looks the same whenever it is drawn.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const GalleryScreen *screen = GalleryRegistry::all().find(QStringLiteral("signin-login-wide"));
    ASSERT_NE(screen, nullptr);
    for (const GalleryContext &context :
         { GalleryContext{ QStringLiteral("en-US"), LedgerTheme::ColorScheme::light },
           GalleryContext{ QStringLiteral("vi-VN"), LedgerTheme::ColorScheme::dark } }) {
        const QImage gallery = GalleryRenderer::render(*screen, context);
        ApplicationStartup::applyScheme(context.scheme);
        const QImage window = windowImage(context.locale, gallery.size());
        ASSERT_EQ(window.size(), gallery.size()) << context.locale.toStdString();
        EXPECT_EQ(differingPixels(window, gallery), 0) << context.locale.toStdString();
    }
    ApplicationStartup::applyScheme(LedgerTheme::ColorScheme::light);
}

} // namespace
