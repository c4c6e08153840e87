/*
 * Gives tests the application's fonts or full startup look, and a text size that lasts for a
 * scope; without BRINVALE_HAVE_UI both functions do nothing.
 */
#include "support/TestFonts.h"

#ifdef BRINVALE_HAVE_UI
#include "foundation/ApplicationStartup.h"
#include "foundation/InterfaceFonts.h"

#include <QApplication>
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

void useTestFonts()
{
#ifdef BRINVALE_HAVE_UI
    // Installed once per process; later calls check the remembered result, so a failed install
    // fails every calling test.
    static const bool loaded = InterfaceFonts::install();
    ASSERT_TRUE(loaded) << "install fonts-dejavu-core, fonts-noto-cjk and fonts-noto-color-emoji "
                           "(scripts/install-deps)";
#endif
}

void useApplicationStartup()
{
#ifdef BRINVALE_HAVE_UI
    // Null under a plain QCoreApplication, so the check below must precede the dereference.
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    ASSERT_TRUE(ApplicationStartup::apply(*application))
        << "install fonts-dejavu-core, fonts-noto-cjk and fonts-noto-color-emoji "
           "(scripts/install-deps)";
#endif
}

#ifdef BRINVALE_HAVE_UI
ScopedTextSize::ScopedTextSize(int pixels)
{
    // The bundled fonts first, so that they are what comes back.
    useTestFonts();
    m_previous = QGuiApplication::font();
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    QGuiApplication::setFont(font);
}

ScopedTextSize::~ScopedTextSize()
{
    // Nested scopes must end innermost first, or a resized font stays behind.
    QGuiApplication::setFont(m_previous);
}
#endif
