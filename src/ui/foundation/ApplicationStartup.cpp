#include "foundation/ApplicationStartup.h"

#include "foundation/BlockedWindowInput.h"
#include "foundation/FocusRingVisibility.h"
#include "foundation/InterfaceFonts.h"
#include "foundation/LedgerStyle.h"
#include "foundation/PickerWheelGuard.h"

#include <QApplication>
#include <QFont>

namespace ApplicationStartup {

bool apply(QApplication &application)
{
    // The desktop's own palette and font say whether it is set to a dark appearance or to large
    // text; both are read before the interface's own replace them.
    const LedgerTheme::ColorScheme desktop = LedgerTheme::scheme(QApplication::palette());
    const bool fonts = InterfaceFonts::install(InterfaceFonts::pixelSizeFor(QApplication::font()));
    application.setStyle(new LedgerStyle);
    FocusRingVisibility::install(application);
    PickerWheelGuard::install(application);
    BlockedWindowInput::install(application);
    applyScheme(desktop);
    return fonts;
}

void applyScheme(LedgerTheme::ColorScheme scheme)
{
    QApplication::setPalette(LedgerTheme::palette(scheme));
}

} // namespace ApplicationStartup
