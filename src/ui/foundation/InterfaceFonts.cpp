#include "foundation/InterfaceFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace InterfaceFonts {

QString latinFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString chineseFamily()
{
    return QStringLiteral("Noto Sans CJK SC");
}

QString emojiFamily()
{
    return QStringLiteral("Noto Color Emoji");
}

namespace {

// Desktops are usually set to 9 to 11 points; 16 points and more is a large-text setting.
constexpr qreal kLargeTextPoints = 16;
constexpr qreal kUsualPoints = 10;

} // namespace

int pixelSizeFor(const QFont &desktopFont)
{
    const qreal points = desktopFont.pointSizeF();
    if (points < kLargeTextPoints)
        return kBasePixelSize;
    return qRound(kBasePixelSize * points / kUsualPoints);
}

bool isLargeText(const QFont &applicationFont)
{
    const int pixels = QFontInfo(applicationFont).pixelSize();
    return pixels >= qRound(kBasePixelSize * kLargeTextPoints / kUsualPoints);
}

bool install(int pixelSize)
{
    // Adding a file twice would register its families twice.
    static const bool loaded = [] {
        const QStringList files{
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
            QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
            QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"),
            QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"),
        };
        bool all = true;
        for (const QString &file : files)
            all = QFontDatabase::addApplicationFont(file) >= 0 && all;
        return all;
    }();
    QFont font;
    // Emoji in names and notes come last: neither text family has them, and without a colour
    // emoji family in the list they would draw as empty boxes.
    font.setFamilies({ latinFamily(), chineseFamily(), emojiFamily() });
    font.setPixelSize(pixelSize);
    QGuiApplication::setFont(font);
    return loaded;
}

} // namespace InterfaceFonts
