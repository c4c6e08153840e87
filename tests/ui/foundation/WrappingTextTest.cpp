// Labels and buttons whose text gives way to their place: a wrapping label breaks between words
// and, where one word is longer than a line, inside it; a wrapping button grows taller. None of
// them widens the window it sits in, whatever the text.
#include "foundation/FieldError.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/LedgerWrappingLabel.h"
#include "gallery/GalleryRenderer.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A name at a field's limit with no place to break, and the same with spaces.
const QString kUnbroken = QString(QStringLiteral("HOANGLONGPHUONGNAM")).repeated(11).left(200);
const QString kSentence
    = QString(QStringLiteral("Hoang Long Phuong Nam trading company ")).repeated(5).trimmed();

// A window `width` wide laying `content` out in a column, as a sheet does.
struct Column
{
    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);

    explicit Column(int width, QWidget *content)
    {
        layout->addWidget(content);
        layout->addStretch();
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(width, window.hasHeightForWidth() ? window.heightForWidth(width) : 200);
        window.show();
        GalleryRenderer::settleLayouts();
    }
};

// The columns of `image` in which some pixel differs from the background at its top-left.
std::pair<int, int> inkedColumns(const QImage &image)
{
    const QRgb background = image.pixel(0, 0);
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
        }
    }
    return { first, last };
}

TEST(WrappingTextTest, LinesBreakBetweenWordsAndInsideAWordOnlyWhereItIsLongerThanALine)
{
    useTestFonts();
    const QFont font = QApplication::font();
    const LedgerWrappedText::Lines words(kSentence, font, 200);
    EXPECT_GT(words.lineCount(), 1);
    EXPECT_LE(words.size().width(), 200);
    EXPECT_FALSE(words.breaksInsideWord());

    const LedgerWrappedText::Lines unbroken(kUnbroken, font, 200);
    EXPECT_GT(unbroken.lineCount(), 1);
    EXPECT_LE(unbroken.size().width(), 200);
    EXPECT_TRUE(unbroken.breaksInsideWord());

    // A text's own line breaks stay, and one line is as wide as the text.
    EXPECT_EQ(
        LedgerWrappedText::Lines(QStringLiteral("one\ntwo"), font, LedgerWrappedText::kUnbounded)
            .lineCount(),
        2);
    EXPECT_EQ(LedgerWrappedText::naturalWidth(QStringLiteral("one\ntwo"), font),
              std::max(LedgerWrappedText::naturalWidth(QStringLiteral("one"), font),
                       LedgerWrappedText::naturalWidth(QStringLiteral("two"), font)));
}

struct WidthCase
{
    const char *name;
    QString text;
};

class WrappingLabelWidthTest : public testing::TestWithParam<WidthCase>
{
};

TEST_P(WrappingLabelWidthTest, ALongTextWrapsInsideANarrowWindowInsteadOfWideningIt)
{
    useTestFonts();
    for (const auto ideal :
         { LedgerWrappingLabel::IdealWidth::oneLine, LedgerWrappingLabel::IdealWidth::paragraph })
        for (const int width : { 120, 300, 460 }) {
            auto *label = new LedgerWrappingLabel(GetParam().text, nullptr, ideal);
            Column column(width, label);
            EXPECT_LE(column.window.minimumSizeHint().width(), width) << width;
            EXPECT_EQ(column.window.width(), width);
            EXPECT_LE(label->geometry().right(), width - 1) << width;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << width;
            EXPECT_TRUE(
                GalleryRenderer::overflowingWidgets(&column.window, QSize(width, 10000)).isEmpty())
                << width;
            EXPECT_TRUE(GalleryRenderer::clippedTexts(&column.window).isEmpty()) << width;
            // What it draws stays inside it.
            const auto [first, last] = inkedColumns(label->grab().toImage());
            EXPECT_GE(first, 0);
            EXPECT_LT(last, label->width()) << width;
        }
}

INSTANTIATE_TEST_SUITE_P(Texts, WrappingLabelWidthTest,
                         testing::Values(WidthCase{ "unbroken", kUnbroken },
                                         WidthCase{ "words", kSentence }),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WrappingTextTest, APlainWrappingLabelWithTheSameUnbrokenTextWidensItsWindow)
{
    // What the wrapping label is for: QLabel keeps its longest word on one line.
    useTestFonts();
    auto *label = new QLabel(kUnbroken);
    label->setWordWrap(true);
    Column column(300, label);
    EXPECT_GT(column.window.minimumSizeHint().width(), 300);
}

TEST(WrappingTextTest, AWrappingLabelAsksForAboutACharacterAtLeastAndAShortTextForItsOwnWidth)
{
    useTestFonts();
    LedgerWrappingLabel longLabel(kUnbroken);
    const int character = longLabel.fontMetrics().height();
    EXPECT_EQ(longLabel.minimumSizeHint().width(), character);
    EXPECT_EQ(longLabel.minimumSizeHint().height(),
              LedgerWrappedText::Lines(kUnbroken, longLabel.font(), LedgerWrappedText::kUnbounded)
                  .size()
                  .height());

    LedgerWrappingLabel shortLabel(QStringLiteral("i"));
    EXPECT_EQ(shortLabel.minimumSizeHint().width(),
              LedgerWrappedText::naturalWidth(QStringLiteral("i"), shortLabel.font()));
    EXPECT_LT(shortLabel.minimumSizeHint().width(), character);

    // Margins count as QLabel counts them.
    LedgerWrappingLabel framed(kUnbroken);
    framed.setMargin(5);
    framed.setContentsMargins(3, 0, 3, 0);
    EXPECT_EQ(framed.minimumSizeHint().width(), character + 2 * 5 + 2 * 3);
}

TEST(WrappingTextTest, AWrappingLabelTakesTheHeightOfItsLinesAtEachWidth)
{
    useTestFonts();
    LedgerWrappingLabel label(kUnbroken);
    const int lineHeight
        = LedgerWrappedText::Lines(QStringLiteral("H"), label.font(), LedgerWrappedText::kUnbounded)
              .size()
              .height();
    int previous = 0;
    for (const int width : { 600, 300, 150, 60 }) {
        const int height = label.heightForWidth(width);
        EXPECT_EQ(height, LedgerWrappedText::Lines(kUnbroken, label.font(), width).size().height());
        EXPECT_GT(height, previous) << width;
        EXPECT_EQ(height % lineHeight, 0) << width;
        previous = height;
    }
    EXPECT_TRUE(label.hasHeightForWidth());
    // Also where a page sets a size policy without height for width.
    label.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    EXPECT_TRUE(label.hasHeightForWidth());
}

TEST(WrappingTextTest, AParagraphLabelPrefersTheWidthQLabelPrefersForAWrappingText)
{
    useTestFonts();
    for (const QString &text : { QStringLiteral("Record"),
                                 QStringLiteral("A short sentence of a few words."), kSentence }) {
        LedgerWrappingLabel wrapping(text, nullptr, LedgerWrappingLabel::IdealWidth::paragraph);
        QLabel plain(text);
        plain.setWordWrap(true);
        EXPECT_NEAR(wrapping.sizeHint().width(), plain.sizeHint().width(), 2) << text.toStdString();
        EXPECT_NEAR(wrapping.sizeHint().height(), plain.sizeHint().height(), 2)
            << text.toStdString();
    }
    // Never wider than QLabel's widest choice, however long its words.
    LedgerWrappingLabel unbroken(kUnbroken, nullptr, LedgerWrappingLabel::IdealWidth::paragraph);
    EXPECT_LE(unbroken.sizeHint().width(), unbroken.fontMetrics().averageCharWidth() * 80);
}

TEST(WrappingTextTest, AWrappingLabelKeepsQLabelsTextInkAlignmentAndAccessibleName)
{
    useTestFonts();
    LedgerWrappingLabel label(kUnbroken);
    label.setAttribute(Qt::WA_DontShowOnScreen);
    label.setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 255));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.setForegroundRole(QPalette::PlaceholderText);
    label.resize(300, label.heightForWidth(300));
    label.show();
    EXPECT_EQ(label.text(), kUnbroken);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_TRUE(label.wordWrap());
    const QImage image = label.grab().toImage();
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y) {
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixelColor(x, y) == QColor(0, 0, 255);
    }
    EXPECT_TRUE(inked);
    // The last, shorter line ends at the right edge.
    const LedgerWrappedText::Lines lines(kUnbroken, label.font(), 300);
    const QImage lastLine = image.copy(0, lines.size().height() - label.fontMetrics().height() + 2,
                                       300, label.fontMetrics().ascent() - 4);
    const auto [first, last] = inkedColumns(lastLine);
    EXPECT_GT(first, 30);
    EXPECT_GE(last, 300 - 4);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), kUnbroken);
}

TEST(WrappingTextTest, ASelectableWrappingLabelSelectsWithTheMouseAndCopies)
{
    useTestFonts();
    LedgerWrappingLabel label(kUnbroken);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    label.setAttribute(Qt::WA_DontShowOnScreen);
    label.resize(200, label.heightForWidth(200));
    label.show();
    GalleryRenderer::settleLayouts();
    const int line = label.fontMetrics().height();
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(1, line / 2));
    QTest::mouseMove(&label, QPoint(199, line + line / 2));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(199, line + line / 2));
    ASSERT_TRUE(label.hasSelectedText());
    // From the start over the whole first line into the second: the break inside the word
    // selects across it.
    const LedgerWrappedText::Lines lines(kUnbroken, label.font(), label.contentsRect().width());
    EXPECT_TRUE(kUnbroken.startsWith(label.selectedText()));
    EXPECT_GT(label.selectedText().size(), kUnbroken.size() / lines.lineCount());
    QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), label.selectedText());
    QTest::keyClick(&label, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(label.selectedText(), kUnbroken);
    // A new text leaves nothing selected.
    label.setText(QStringLiteral("Another"));
    EXPECT_FALSE(label.hasSelectedText());
}

TEST(WrappingTextTest, ALabelThatIsNotSelectableSelectsNothing)
{
    useTestFonts();
    LedgerWrappingLabel label(kSentence);
    label.setAttribute(Qt::WA_DontShowOnScreen);
    label.resize(200, label.heightForWidth(200));
    label.show();
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(1, 5));
    QTest::mouseMove(&label, QPoint(150, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_FALSE(label.hasSelectedText());
}

TEST(WrappingTextTest, WithoutWordWrapAWrappingLabelIsAPlainQLabel)
{
    useTestFonts();
    LedgerWrappingLabel wrapping(kSentence);
    wrapping.setWordWrap(false);
    QLabel plain(kSentence);
    EXPECT_EQ(wrapping.sizeHint(), plain.sizeHint());
    EXPECT_EQ(wrapping.minimumSizeHint(), plain.minimumSizeHint());
    EXPECT_FALSE(wrapping.hasHeightForWidth());
}

TEST(WrappingTextTest, LedgerLabelsThatWrapAreWrappingLabels)
{
    useTestFonts();
    const std::unique_ptr<QLabel> wrapping(
        ledgerLabel(LedgerTextSize::TextStyle::body, false, true));
    const std::unique_ptr<QLabel> oneLine(
        ledgerLabel(LedgerTextSize::TextStyle::body, false, false));
    const std::unique_ptr<QLabel> surface(
        ledgerSurfaceLabel(LedgerTextSize::TextStyle::caption, true, true));
    EXPECT_NE(dynamic_cast<LedgerWrappingLabel *>(wrapping.get()), nullptr);
    EXPECT_NE(dynamic_cast<LedgerWrappingLabel *>(surface.get()), nullptr);
    // They keep the width a wrapping QLabel asked for, which the pages are laid out around.
    QLabel plain(kSentence);
    plain.setWordWrap(true);
    wrapping->setText(kSentence);
    EXPECT_NEAR(wrapping->sizeHint().width(), plain.sizeHint().width(), 2);
    // And are named as the QLabel they behave as.
    EXPECT_STREQ(wrapping->metaObject()->className(), "QLabel");
    EXPECT_EQ(dynamic_cast<LedgerWrappingLabel *>(oneLine.get()), nullptr);
    EXPECT_FALSE(oneLine->wordWrap());
    EXPECT_EQ(surface->foregroundRole(), QPalette::PlaceholderText);
}

// A field's error quoting a name typed without spaces breaks inside it, as every wrapping label
// does, instead of widening the form.
TEST(WrappingTextTest, AFieldErrorBreaksAWordLongerThanItsLine)
{
    useTestFonts();
    auto *error = new FieldError;
    error->setMessage(kUnbroken);
    Column column(200, error);
    EXPECT_EQ(column.window.width(), 200);
    EXPECT_LE(error->geometry().right(), 199);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), kUnbroken);
    EXPECT_GE(error->height(), error->heightForWidth(error->width()));
    EXPECT_GT(error->height(), 2 * error->fontMetrics().height());
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&column.window).isEmpty());
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&column.window, QSize(200, 10000)).isEmpty());
}

TEST(WrappingTextTest, AWrappingButtonGrowsTallerInANarrowPlaceInsteadOfWidening)
{
    useTestFonts();
    const QString text = QStringLiteral("Restore the default colour of this kind of record");
    auto *button = new LedgerWrappingButton(text);
    Column column(160, button);
    EXPECT_EQ(column.window.width(), 160);
    EXPECT_LE(button->geometry().right(), 159);
    EXPECT_GE(button->height(), button->heightForWidth(button->width()));
    QPushButton oneLine(text);
    EXPECT_GT(button->height(), oneLine.sizeHint().height());
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&column.window).isEmpty());
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&column.window, QSize(160, 10000)).isEmpty());
    // Where there is room it asks for one line, as a push button does.
    EXPECT_EQ(button->sizeHint().width(), oneLine.sizeHint().width());
    EXPECT_EQ(button->heightForWidth(button->sizeHint().width()), oneLine.sizeHint().height());
    EXPECT_LT(button->minimumSizeHint().width(), 160);
}

TEST(WrappingTextTest, AWrappingCheckBoxWrapsItsLabelBesideTheBoxAndTakesClicksOnEveryLine)
{
    useTestFonts();
    auto *toggle = new LedgerWrappingCheckBox(kUnbroken);
    Column column(300, toggle);
    EXPECT_EQ(column.window.width(), 300);
    EXPECT_LE(toggle->geometry().right(), 299);
    EXPECT_GE(toggle->height(), toggle->heightForWidth(toggle->width()));
    EXPECT_GT(toggle->height(), 2 * toggle->fontMetrics().height());
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&column.window).isEmpty());
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&column.window, QSize(300, 10000)).isEmpty());
    // A click on the last line's text toggles it.
    QTest::mouseClick(toggle, Qt::LeftButton, {},
                      QPoint(toggle->width() / 2, toggle->height() - 4));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), kUnbroken);
}

// The gallery holds a wrapping push button and a wrapping tool button to the height of their
// lines.
TEST(WrappingTextTest, TheGalleryNamesAWrappingButtonShorterThanItsLines)
{
    useTestFonts();
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<QAbstractButton>()> make;
    } cases[] = {
        { "push button",
          [] {
              return std::make_unique<LedgerWrappingButton>(kSentence);
          } },
        { "tool button",
          [] {
              auto button = std::make_unique<LedgerWrappingToolButton>();
              button->setText(kSentence);
              return button;
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QAbstractButton> button = c.make();
        button->setAttribute(Qt::WA_DontShowOnScreen);
        button->resize(160, button->sizeHint().height());
        button->show();
        const QStringList problems = GalleryRenderer::clippedTexts(button.get());
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems.first().contains(QStringLiteral("height")))
            << problems.first().toStdString();
    }
}

// A menu's label showing a name at its field's limit: its lines wrap beside the icon in a narrow
// place, and where there is room it keeps to its one line instead of stretching.
TEST(WrappingTextTest, AWrappingToolButtonWrapsBesideItsIconAndKeepsToItsLineWhereThereIsRoom)
{
    useTestFonts();
    for (const QString &text : { kUnbroken, kSentence }) {
        auto *button = new LedgerWrappingToolButton;
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QPixmap chevron(12, 12);
        chevron.fill(Qt::black);
        button->setIcon(QIcon(chevron));
        button->setText(text);
        Column column(240, button);
        EXPECT_EQ(column.window.width(), 240);
        EXPECT_LE(button->geometry().right(), 239);
        EXPECT_GE(button->height(), button->heightForWidth(button->width()));
        EXPECT_GT(button->height(), 2 * button->fontMetrics().height());
        EXPECT_TRUE(GalleryRenderer::clippedTexts(&column.window).isEmpty());
        EXPECT_TRUE(
            GalleryRenderer::overflowingWidgets(&column.window, QSize(240, 10000)).isEmpty());
        EXPECT_LT(button->minimumSizeHint().width(), 60);

        QToolButton oneLine;
        oneLine.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        oneLine.setIcon(QIcon(chevron));
        oneLine.setText(QStringLiteral("Kas"));
        auto *shortName = new LedgerWrappingToolButton;
        shortName->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        shortName->setIcon(QIcon(chevron));
        shortName->setText(QStringLiteral("Kas"));
        Column wide(600, shortName);
        EXPECT_EQ(shortName->width(), shortName->sizeHint().width());
        EXPECT_EQ(shortName->sizeHint(), oneLine.sizeHint());
    }
}

// A wrapping tool button draws its text in as many lines as it measured at its width: it lays the
// lines out in the room it counted for them, a space's room either side of the text included.
TEST(WrappingTextTest, AWrappingToolButtonDrawsTheLinesItMeasuredAtEveryWidth)
{
    // The product's style draws the lines.
    useApplicationStartup();
    // Letters of the x-height only, so that lines drawn one under another never touch.
    const QString text
        = QStringLiteral("oxen carve a score near us on a cream canvas ").repeated(3);
    LedgerWrappingToolButton button;
    button.setAutoRaise(true);
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button.setText(text);
    button.setAttribute(Qt::WA_DontShowOnScreen);
    button.show();
    const int around = button.around(QSize(1000, 0)).width() - 1000;
    for (int width = 60; width <= 400; width += 3) {
        SCOPED_TRACE(width);
        const int measured
            = LedgerWrappedText::Lines(text, button.font(), width - around).lineCount();
        button.resize(width, button.heightForWidth(width));
        QImage image(button.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int drawn = 0;
        bool inLine = false;
        for (int y = 0; y < image.height(); ++y) {
            bool inked = false;
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 0;
            drawn += inked && !inLine ? 1 : 0;
            inLine = inked;
        }
        EXPECT_EQ(drawn, measured);
    }
}

} // namespace
