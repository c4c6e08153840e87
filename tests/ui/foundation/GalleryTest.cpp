#include "foundation/InterfaceFonts.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(GalleryTest, FoundationScreensRenderWithoutCutText)
{
    useApplicationStartup();
    const GalleryRegistry &registry = GalleryRegistry::all();
    for (const char *name :
         { "foundation-sheet", "foundation-buttons", "foundation-controls", "foundation-language",
           "foundation-layouts", "foundation-layouts-wide" }) {
        const GalleryScreen *screen = registry.find(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr) << name;
        for (const GalleryRendering &r : renderEveryContext(*screen)) {
            ASSERT_FALSE(r.image.isNull()) << r.where;
            EXPECT_GE(r.image.width(), screen->size.width()) << r.where;
            EXPECT_GT(sampledColours(r.image), 8) << r.where << " looks blank";
            EXPECT_TRUE(r.problems.isEmpty()) << r.where << "\n"
                                              << r.problems.join('\n').toStdString();
        }
    }
}

TEST(GalleryTest, ADarkScreenLeavesThePaletteAsItFoundIt)
{
    useApplicationStartup();
    const GalleryScreen *screen = GalleryRegistry::all().find(QStringLiteral("foundation-buttons"));
    ASSERT_NE(screen, nullptr);
    const QColor before = QApplication::palette().color(QPalette::Window);
    const QImage dark = GalleryRenderer::render(
        *screen, { QStringLiteral("en-US"), LedgerTheme::ColorScheme::dark });
    ASSERT_FALSE(dark.isNull());
    EXPECT_NE(QColor(dark.pixel(1, 1)), before);
    // Widgets made after the gallery drew a dark screen still see the light palette.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), before);
}

TEST(GalleryTest, ChineseTextUsesTheCjkFont)
{
    useTestFonts();
    const QRawFont chinese
        = QRawFont::fromFont(QApplication::font(), QFontDatabase::SimplifiedChinese);
    EXPECT_EQ(chinese.familyName(), InterfaceFonts::chineseFamily());
}

// An emoji in a note or a name is drawn from the colour emoji font, whichever interface text it
// stands in, rather than as the empty box of a family that lacks it.
TEST(GalleryTest, EmojiDrawFromTheColourEmojiFont)
{
    useTestFonts();
    EXPECT_TRUE(QApplication::font().families().contains(InterfaceFonts::emojiFamily()));
    for (const QString &text :
         { QStringLiteral("Lunch \U0001F35C"), QStringLiteral("午餐 \U0001F95F"),
           QStringLiteral("Ăn trưa \U0001F389") }) {
        QTextLayout layout(text, QApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList families;
        for (const QGlyphRun &run : layout.glyphRuns())
            families.append(run.rawFont().familyName());
        EXPECT_TRUE(families.contains(InterfaceFonts::emojiFamily()))
            << text.toStdString() << ": " << families.join(", ").toStdString();
    }
}

TEST(GalleryTest, CutTextIsReported)
{
    useTestFonts();
    QWidget host;
    auto *label = new QLabel("A label far too long for its room", &host);
    label->setGeometry(0, 0, 40, 20);
    auto *outside = new QLabel("x", &host);
    outside->setGeometry(90, 0, 40, 20);
    host.resize(100, 20);
    EXPECT_EQ(GalleryRenderer::clippedTexts(&host).size(), 2);
}

TEST(GalleryTest, ASymbolOnlyButtonWithoutANameIsReported)
{
    useTestFonts();
    QWidget host;
    auto *unnamed = new QToolButton(&host);
    unnamed->setObjectName(QStringLiteral("unnamed"));
    unnamed->setIcon(QIcon(QPixmap(16, 16)));
    auto *named = new QToolButton(&host);
    named->setIcon(QIcon(QPixmap(16, 16)));
    named->setAccessibleName(QStringLiteral("Refresh"));
    new QPushButton(QStringLiteral("Save"), &host);
    auto *unreachable = new QToolButton(&host);
    unreachable->setFocusPolicy(Qt::NoFocus);
    auto *hidden = new QToolButton(&host);
    hidden->hide();
    const QStringList problems = GalleryRenderer::unnamedControls(&host);
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("unnamed")));
}

TEST(GalleryTest, GalleryProgramWritesEveryLanguageAndScheme)
{
    const QString program = QStringLiteral(BRINVALE_BINARY_DIR "/gallery/brinvale-gallery");
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "brinvale-gallery is not built";
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    QProcess gallery;
    gallery.start(program, { output.path(), "foundation-sheet", "foundation-layouts" });
    ASSERT_TRUE(gallery.waitForFinished(60000));
    EXPECT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();
    const QStringList files = QDir(output.path()).entryList({ "*.png" }, QDir::Files);
    EXPECT_EQ(files.size(), 2 * 4 * 2);
    for (const QString &file : files)
        EXPECT_GT(QFileInfo(QDir(output.path()).filePath(file)).size(), 1000) << file.toStdString();
    EXPECT_TRUE(files.contains("foundation-layouts.zh-Hans.dark.png"));

    QProcess unknown;
    unknown.start(program, { output.path(), "no-such-screen" });
    ASSERT_TRUE(unknown.waitForFinished(60000));
    EXPECT_EQ(unknown.exitCode(), 1);
}

} // namespace
