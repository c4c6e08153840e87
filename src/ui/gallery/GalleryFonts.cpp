/*
 * Sets one fixed application font from named files, so that text is measured and drawn alike
 * wherever those files are installed.
 */
#include "gallery/GalleryFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace GalleryFonts {

QString latinFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString chineseFamily()
{
    return QStringLiteral("Noto Sans CJK SC");
}

bool install()
{
    static const QStringList files{
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"),
    };
    bool loaded = true;
    // The load stands before `&& loaded`, so a file that fails, with the id -1, does not keep the
    // later ones from being tried.
    for (const QString &file : files)
        loaded = QFontDatabase::addApplicationFont(file) >= 0 && loaded;
    QFont font;
    // The order matters: the Chinese family serves only characters the Latin one lacks.
    font.setFamilies({ latinFamily(), chineseFamily() });
    // A size in pixels does not vary with the screen's resolution, as one in points would.
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
    return loaded;
}

} // namespace GalleryFonts
