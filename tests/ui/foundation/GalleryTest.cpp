/*
 * Checks the screen gallery from both sides: screens must come out whole in each context they are
 * drawn in, and the detectors in GalleryRenderer must fire on flaws built by hand. The rendering
 * tests draw a screen to an image and confirm that the application's palette and font are then as
 * they were. The detector tests put a known flaw next to sound neighbours and count the strings
 * returned, an empty list meaning nothing to report. The last test runs the gallery program as a
 * process of its own. Palette and font are shared through the one QApplication, so the in-process
 * tests start with useApplicationStartup() or useTestFonts().
 */
#include "foundation/ApplicationStartup.h"
#include "foundation/InterfaceFonts.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappingLabel.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(GalleryTest, FoundationScreensRenderWithoutCutText)
{
    useApplicationStartup();
    const GalleryRegistry &registry = GalleryRegistry::all();
    for (const char *name :
         { "foundation-sheet", "foundation-buttons", "foundation-controls", "foundation-language",
           "foundation-layouts", "foundation-layouts-wide", "foundation-file-chooser-save",
           "foundation-file-chooser-open" }) {
        // An unknown name gives null, and the ASSERT below then ends the whole test, because the
        // loop after it dereferences the screen.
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
    // Light to begin with, whatever a test run before it in this process left behind.
    ApplicationStartup::applyScheme(LedgerTheme::ColorScheme::light);
    const GalleryScreen *screen = GalleryRegistry::all().find(QStringLiteral("foundation-buttons"));
    ASSERT_NE(screen, nullptr);
    const QColor before = QApplication::palette().color(QPalette::Window);
    const QImage dark = GalleryRenderer::render(
        *screen, { QStringLiteral("en-US"), LedgerTheme::ColorScheme::dark });
    ASSERT_FALSE(dark.isNull());
    // If the render ignored the scheme, the palette check below would pass without proving a
    // thing. This pixel near the corner shows that dark was really drawn.
    EXPECT_NE(QColor(dark.pixel(1, 1)), before);
    // Widgets made after the gallery drew a dark screen still see the light palette.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), before);
}

TEST(GalleryTest, AScreenAtALargeTextSizeIsBuiltAtItAndLeavesTheFontAsItFoundIt)
{
    useApplicationStartup();
    const QFont before = QApplication::font();
    // Filled in by the screen's build function while the render is under way. The default of 0
    // pixels fails the size check, so a build function that is never called can't go unnoticed.
    struct Seen
    {
        bool accessibilitySize = false;
        int pixels = 0;
    };
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        Seen seen;
        const GalleryScreen screen{ QStringLiteral("test-text-size"),
                                    QSize(120, 40),
                                    [&seen](const GalleryContext &) {
                                        // Measured here and not after render() returns, because by
                                        // then the font has to be back to `before`, as the last
                                        // check in the loop demands.
                                        seen = { LedgerTextSize::isAccessibilitySize(),
                                                 QFontInfo(QApplication::font()).pixelSize() };
                                        return std::make_unique<QLabel>(QStringLiteral("Aa"));
                                    },
                                    {},
                                    scale };
        EXPECT_FALSE(GalleryRenderer::render(screen, { QStringLiteral("en-US") }).isNull());
        EXPECT_EQ(seen.accessibilitySize, scale > 1) << scale;
        // At 1.0 the build sees the ordinary size; at kAccessibilityFactor it sees 21 pixels.
        // QFontInfo gives the size of the font actually matched, so this also works for a font set
        // in points.
        EXPECT_EQ(seen.pixels, scale > 1 ? 21 : QFontInfo(before).pixelSize()) << scale;
        EXPECT_EQ(QApplication::font(), before) << scale;
    }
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
    // Standing in the application font's family list is what lets ordinary text fall back to the
    // emoji family; the loop then checks that it does.
    EXPECT_TRUE(QApplication::font().families().contains(InterfaceFonts::emojiFamily()));
    for (const QString &text :
         { QStringLiteral("Lunch \U0001F35C"), QStringLiteral("午餐 \U0001F95F"),
           QStringLiteral("Ăn trưa \U0001F389") }) {
        QTextLayout layout(text, QApplication::font());
        // Glyph runs exist only once a line has been laid out, so these three calls must come
        // before glyphRuns().
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList families;
        // A run holds glyphs of one font, so words mixed with an emoji can give several runs, and
        // the emoji family need only be among them.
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
    // Ends at 90 + 40 = 130 in a host 100 wide, so the label runs 30 pixels past its parent's edge
    // although "x" fits its own box.
    outside->setGeometry(90, 0, 40, 20);
    // A label with a buddy draws its "&" as an underline: at the width it asks for, it fits.
    auto *named = new QLabel("File &name:", &host);
    auto *field = new QLineEdit(&host);
    field->setGeometry(0, 40, 60, 20);
    // Must come before sizeHint() is read, because the buddy decides whether "&" is measured as a
    // character or as a mnemonic.
    named->setBuddy(field);
    named->setGeometry(0, 20, named->sizeHint().width(), 20);
    host.resize(100, 60);
    // The two are the overlong label and the one over the edge; a third entry would point to the
    // buddy label.
    EXPECT_EQ(GalleryRenderer::clippedTexts(&host).size(), 2)
        << GalleryRenderer::clippedTexts(&host).join('\n').toStdString();
}

// A word-wrapping QLabel breaks only between words: a name typed without spaces runs past its
// edge, tall enough or not. The product's wrapping label breaks inside the word and is fine.
TEST(GalleryTest, AWordWiderThanAWrappingLabelIsReported)
{
    useTestFonts();
    const QString unbroken(60, QLatin1Char('W'));
    QWidget host;
    host.resize(200, 400);
    auto *plain = new QLabel(QStringLiteral("Named ") + unbroken, &host);
    plain->setWordWrap(true);
    auto *words = new QLabel(QStringLiteral("Short words wrap over lines as they should"), &host);
    words->setWordWrap(true);
    auto *wrapping = new LedgerWrappingLabel(unbroken, &host);
    for (QLabel *label : { plain, words, static_cast<QLabel *>(wrapping) })
        label->setFixedWidth(120);
    plain->setGeometry(0, 0, 120, 100);
    // The two sound labels get the height they ask for at 120 wide, so a report about either would
    // be a false alarm.
    words->setGeometry(0, 100, 120, words->heightForWidth(120));
    wrapping->setGeometry(0, 200, 120, wrapping->heightForWidth(120));

    const QStringList problems = GalleryRenderer::clippedTexts(&host);
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("a word needs")))
        << problems.first().toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("Named"))) << problems.first().toStdString();
}

TEST(GalleryTest, ClippedFiguresAreReported)
{
    useTestFonts();
    QWidget host;
    host.resize(400, 300);
    // Fits its room, but only because the figure was elided to fit.
    auto *elided = new QLabel(QStringLiteral("Rp 125.000.…"), &host);
    elided->setGeometry(0, 0, 300, 20);
    // An ellipsis after words is no figure.
    auto *waiting = new QLabel(QStringLiteral("Loading…"), &host);
    waiting->setGeometry(0, 20, 300, 20);
    auto *amount = new QLineEdit(QStringLiteral("125000000000.00"), &host);
    amount->setGeometry(0, 40, 60, 30);
    auto *roomy = new QLineEdit(QStringLiteral("125"), &host);
    roomy->setGeometry(0, 70, 200, 30);
    auto *placeholder = new QLineEdit(&host);
    placeholder->setPlaceholderText(QStringLiteral("A hint far longer than the field"));
    placeholder->setGeometry(0, 100, 80, 30);
    auto *model = new QStandardItemModel(1, 2, &host);
    model->setItem(0, 0, new QStandardItem(QStringLiteral("Company main account")));
    model->setItem(0, 1, new QStandardItem(QStringLiteral("1,234,567,890.00")));
    auto *table = new QTableView(&host);
    table->setModel(model);
    table->setGeometry(0, 130, 300, 120);
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 40);
    // The table places its columns and cells during layout, so it is shown and pending events are
    // run before anything is measured.
    host.show();
    QApplication::processEvents();

    const QStringList problems = GalleryRenderer::clippedTexts(&host);
    // The four are the elided label, the amount, the placeholder and the table's amount. The
    // checks below name each one, since a bare count could hide a false alarm standing in for a
    // miss.
    EXPECT_EQ(problems.size(), 4) << problems.join('\n').toStdString();
    const QString all = problems.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Rp 125.000.…"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("125000000000.00"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("A hint far longer"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("1,234,567,890.00"))) << all.toStdString();

    // Widened, the figure column has room and nothing is left to report but the label and hint.
    table->setColumnWidth(1, 200);
    // Going from 60 to 300 pixels clears the amount field's report too, so with the table's gone 4
    // - 2 = 2 remain.
    amount->setGeometry(0, 40, 300, 30);
    EXPECT_EQ(GalleryRenderer::clippedTexts(&host).size(), 2);
}

// A sheet that asks for another size when its second view is chosen, as a form switching kinds
// would.
class SwitchingSheet : public LedgerSheet
{
public:
    // Both variants hold the same three buttons; `resizes` alone decides whether a click on
    // "Third" asks for 650 by 350 instead of the starting 420 by 300. The steady one thus shows
    // that switching views is no fault in itself.
    explicit SwitchingSheet(bool resizes) : LedgerSheet(nullptr, QSize(420, 300), true)
    {
        auto *column = new QVBoxLayout(this);
        auto *first = new QRadioButton(QStringLiteral("First"), this);
        auto *second = new QRadioButton(QStringLiteral("Second"), this);
        auto *kind = new QPushButton(QStringLiteral("Third"), this);
        kind->setProperty(LedgerSheet::kSwitchesViewProperty, true);
        first->setChecked(true);
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(kind);
        if (resizes)
            connect(kind, &QPushButton::clicked, this,
                    [this] { setRequestedSize(QSize(650, 350)); });
    }
};

TEST(GalleryTest, ASheetThatChangesSizeWithItsViewIsReported)
{
    useTestFonts();
    SwitchingSheet steady(false);
    steady.show();
    EXPECT_TRUE(GalleryRenderer::resizingSheets(&steady).isEmpty());

    SwitchingSheet resizing(true);
    resizing.show();
    const QStringList problems = GalleryRenderer::resizingSheets(&resizing);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QStringLiteral("Third")))
        << problems.first().toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("650"))) << problems.first().toStdString();

    // A sheet inside a screen is found as well.
    QWidget host;
    auto *inner = new SwitchingSheet(true);
    // Qt::Widget turns the sheet into an ordinary child, which the host then owns. setParent()
    // leaves a widget hidden, so the host is shown after it.
    inner->setParent(&host, Qt::Widget);
    host.show();
    EXPECT_EQ(GalleryRenderer::resizingSheets(&host).size(), 1);
}

TEST(GalleryTest, AScrollAreaScrollingInsideAnotherInASheetIsReported)
{
    useTestFonts();
    LedgerSheet sheet(nullptr, QSize(300, 200), false);
    auto *outer = new QScrollArea(&sheet);
    // The outer area shows 200 of its content's 600 pixels and the inner one 150 of 900, so both
    // scroll, one within the other.
    outer->setGeometry(0, 0, 300, 200);
    auto *content = new QWidget;
    content->resize(280, 600);
    auto *inner = new QScrollArea(content);
    inner->setObjectName(QStringLiteral("inner"));
    inner->setGeometry(0, 0, 280, 150);
    auto *tall = new QWidget;
    tall->resize(260, 900);
    inner->setWidget(tall);
    outer->setWidget(content);
    sheet.show();
    QApplication::processEvents();
    const QStringList problems = GalleryRenderer::nestedScrolling(&sheet);
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("inner")));

    // An area its layout holds at one height is a bounded window on purpose.
    inner->setFixedHeight(150);
    QApplication::processEvents();
    EXPECT_TRUE(GalleryRenderer::nestedScrolling(&sheet).isEmpty());
    // Undoes setFixedHeight(), which had put both limits at 150; the geometry call then restores
    // the area's first position and size.
    inner->setMinimumHeight(0);
    inner->setMaximumHeight(QWIDGETSIZE_MAX);
    inner->setGeometry(0, 0, 280, 150);
    QApplication::processEvents();
    // The report has to come back before the next step, or the empty list there could be due to
    // the fixed height and not to the shorter content.
    ASSERT_EQ(GalleryRenderer::nestedScrolling(&sheet).size(), 1);

    // Once the inner area shows all it holds, only the sheet's own area scrolls.
    tall->resize(260, 100);
    // The inner content is now 100 pixels tall in an area of 150, while the outer area still has
    // 600 to show in 200.
    QApplication::processEvents();
    EXPECT_TRUE(GalleryRenderer::nestedScrolling(&sheet).isEmpty());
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
    // This button and the hidden one below have no name either, but the check must pass over
    // controls that take no focus or are hidden. The host is never shown, so only the explicit
    // hide() tells the last one apart.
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
    // Waits up to a minute (60000 ms). False also covers a program that failed to start, and the
    // exit code means nothing until the process has ended.
    ASSERT_TRUE(gallery.waitForFinished(60000));
    EXPECT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();
    const QStringList files = QDir(output.path()).entryList({ "*.png" }, QDir::Files);
    // Two screens named on the command line, four languages and two schemes give 16 images, named
    // by screen, language and scheme as in the check below.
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
