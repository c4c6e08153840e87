// The gallery's check judges every widget that draws text by what the widget asks for, whatever
// its class: a widget given less height than it asks at its width, a one-line text narrower than
// its text, a wrapping text with a piece it cannot break wider than its line, and a row drawn by
// its list's own delegate given less height than it asks. Each case is named; the same widget
// given its room is not.
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/LineLimitedText.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

const QString kLongName = QStringLiteral(
    "Kwitansi pembayaran sewa kantor cabang Surabaya bulan Desember 2026 lunas.pdf");
const QString kUnbroken = QStringLiteral("CONGTYTRACHNHIEMHUUHANTHUONGMAIDICHVUXUATNHAPKHAU");

// A window of `width` holding what `fill` puts in its column, shown and settled.
struct Window
{
    QWidget window;

    Window(int width, const std::function<void(QWidget *, QVBoxLayout *)> &fill)
    {
        auto *column = new QVBoxLayout(&window);
        fill(&window, column);
        column->addStretch();
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(width, 400);
        window.show();
        GalleryRenderer::settleLayouts();
    }

    [[nodiscard]] QStringList findings() const { return GalleryRenderer::clippedTexts(&window); }
};

// A widget of a class the gallery has never heard of that draws its text on lines of its width
// and asks for their height: what a custom-painted text is.
class PaintedText : public QWidget
{
public:
    PaintedText(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) { }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return fontMetrics()
            .boundingRect(QRect(0, 0, width, 10000), Qt::TextWrapAnywhere, m_text)
            .height();
    }
    [[nodiscard]] QSize sizeHint() const override { return { 200, heightForWidth(200) }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::TextWrapAnywhere, m_text);
    }

private:
    QString m_text;
};

// A widget of an unknown class that draws its text on one line and asks for that line's width.
class PaintedLine : public QWidget
{
public:
    PaintedLine(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) { }

    [[nodiscard]] QSize sizeHint() const override { return minimumSizeHint(); }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        return { fontMetrics().horizontalAdvance(m_text), fontMetrics().height() };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

TEST(TextDrawingWidgetsTest, ALineLimitedLabelInAButtonHeldToOneLineIsNamed)
{
    useTestFonts();
    for (const bool held : { true, false }) {
        LineLimitedLabel *name = nullptr;
        Window shown(260, [&](QWidget *window, QVBoxLayout *column) {
            auto *button = new QPushButton(window);
            auto *inside = new QHBoxLayout(button);
            inside->setContentsMargins(6, 4, 6, 4);
            name = new LineLimitedLabel(window->font(), 2, button);
            name->setText(kLongName);
            inside->addWidget(name);
            // The button's height fixed once, from the name on one line; or following the
            // name's lines.
            if (held)
                button->setFixedHeight(name->fontMetrics().lineSpacing() + 8);
            else
                button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            column->addWidget(button);
        });
        ASSERT_EQ(name->lines().size(), 2);
        const QStringList findings = shown.findings();
        if (held) {
            ASSERT_EQ(findings.size(), 1) << findings.join('\n').toStdString();
            EXPECT_TRUE(findings[0].startsWith(QStringLiteral("LineLimitedLabel \"\": needs ")))
                << findings[0].toStdString();
        } else {
            EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
        }
    }
}

TEST(TextDrawingWidgetsTest, AWidgetOfAnyClassGivenLessHeightThanItAsksIsNamed)
{
    useTestFonts();
    for (const bool held : { true, false }) {
        Window shown(200, [&](QWidget *window, QVBoxLayout *column) {
            auto *text = new PaintedText(kLongName, window);
            if (held)
                text->setFixedHeight(text->fontMetrics().height());
            column->addWidget(text);
        });
        const QStringList findings = shown.findings();
        EXPECT_EQ(findings.size(), held ? 1 : 0) << findings.join('\n').toStdString();
    }
}

TEST(TextDrawingWidgetsTest, AOneLineWidgetOfAnyClassNarrowerThanItsLineIsNamed)
{
    useTestFonts();
    for (const bool held : { true, false }) {
        Window shown(held ? 200 : 600, [&](QWidget *window, QVBoxLayout *column) {
            auto *line = new PaintedLine(kLongName, window);
            line->setMinimumWidth(0);
            line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            column->addWidget(line);
        });
        const QStringList findings = shown.findings();
        EXPECT_EQ(findings.size(), held ? 1 : 0) << findings.join('\n').toStdString();
    }
}

// The product's style ends a choice its field cannot hold in an ellipsis, which is no finding
// unless the ellipsis cuts into a figure; a style that cuts the choice at the field's edge is
// named.
TEST(TextDrawingWidgetsTest, AComboBoxNarrowerThanItsChoiceIsNamedUnlessItShowsAnEllipsis)
{
    useTestFonts();
    LedgerStyle product;
    const std::unique_ptr<QStyle> cutting(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString figure = QStringLiteral("IDR 1,234,567,890,123,456,789,012,345,678,901");
    struct Case
    {
        const char *what;
        int width;
        QString choice;
        QStyle *style;
        bool named;
    };
    const Case cases[] = {
        { "a name ending in an ellipsis", 240, kLongName, &product, false },
        { "a name with its room", 900, kLongName, &product, false },
        { "a figure cut by its ellipsis", 200, figure, &product, true },
        { "a name cut at the edge", 240, kLongName, cutting.get(), true },
        { "a name cut at the edge, given its room", 900, kLongName, cutting.get(), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Window shown(c.width, [&](QWidget *window, QVBoxLayout *column) {
            auto *picker = new QComboBox(window);
            picker->setStyle(c.style);
            picker->addItems({ c.choice, QStringLiteral("Rent") });
            picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            column->addWidget(picker);
        });
        const QStringList findings = shown.findings();
        ASSERT_EQ(findings.size(), c.named ? 1 : 0) << findings.join('\n').toStdString();
        if (c.named) {
            EXPECT_TRUE(findings[0].startsWith(QStringLiteral("QComboBox \"") + c.choice))
                << findings[0].toStdString();
        }
    }
}

TEST(TextDrawingWidgetsTest, ACheckBoxNarrowerThanItsTextIsNamed)
{
    useTestFonts();
    for (const bool held : { true, false }) {
        Window shown(held ? 240 : 700, [&](QWidget *window, QVBoxLayout *column) {
            auto *check = new QCheckBox(kLongName, window);
            check->setMinimumWidth(0);
            check->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            column->addWidget(check);
        });
        const QStringList findings = shown.findings();
        EXPECT_EQ(findings.size(), held ? 1 : 0) << findings.join('\n').toStdString();
    }
}

// A rich text label breaks only where its document lays out a line break: a name without a
// space in it runs past the label's edge.
TEST(TextDrawingWidgetsTest, AWrappingLabelWithAPieceWiderThanItsLineIsNamed)
{
    useTestFonts();
    for (const Qt::TextFormat format : { Qt::PlainText, Qt::RichText }) {
        for (const bool unbroken : { true, false }) {
            Window shown(240, [&](QWidget *window, QVBoxLayout *column) {
                const QString name = unbroken ? kUnbroken : kLongName;
                auto *label = new QLabel(
                    format == Qt::RichText ? QStringLiteral("<b>%1</b> · closing").arg(name) : name,
                    window);
                label->setTextFormat(format);
                label->setWordWrap(true);
                // Held to its place's width, as a form that does not scroll sideways holds it.
                label->setMinimumWidth(1);
                column->addWidget(label);
            });
            const QStringList findings = shown.findings();
            ASSERT_EQ(findings.size(), unbroken ? 1 : 0) << findings.join('\n').toStdString();
            if (unbroken) {
                EXPECT_TRUE(findings[0].contains(QStringLiteral(": a word needs ")))
                    << findings[0].toStdString();
            }
        }
    }
}

// Draws each cell's text over as many lines as it takes and asks for their height.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect box = option.fontMetrics.boundingRect(QRect(0, 0, option.rect.width(), 10000),
                                                          Qt::TextWrapAnywhere,
                                                          index.data(Qt::DisplayRole).toString());
        return { option.rect.width(), box.height() };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->drawText(option.rect, Qt::TextWrapAnywhere,
                          index.data(Qt::DisplayRole).toString());
    }
};

TEST(TextDrawingWidgetsTest, APaintedRowGivenLessHeightThanItsDelegateAsksIsNamed)
{
    useTestFonts();
    for (const bool held : { true, false }) {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), kLongName);
        QTableView view;
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.setModel(&model);
        view.setItemDelegate(new WrappingDelegate(&view));
        view.resize(260, 300);
        view.show();
        view.setColumnWidth(0, 200);
        view.setRowHeight(0, held ? view.fontMetrics().height() : 200);
        GalleryRenderer::settleLayouts();
        const QStringList findings = GalleryRenderer::clippedTexts(&view);
        ASSERT_EQ(findings.size(), held ? 1 : 0) << findings.join('\n').toStdString();
        if (held) {
            EXPECT_TRUE(findings[0].contains(QStringLiteral(" px height for row 0 column 0, has ")))
                << findings[0].toStdString();
        }
    }
}

} // namespace

// A label that breaks inside a word wider than its line still keeps a figure whole: an amount
// wider than the line is named, even in the product's wrapping label; the same amount with its
// room, or a name as wide broken inside, is not.
TEST(TextDrawingWidgetsTest, AWrappingLabelBreakingInsideAFigureIsNamed)
{
    useTestFonts();
    const QString amount = QStringLiteral("IDR 84,916,904,255,120,447,390.51");
    struct Case
    {
        const char *what;
        int width;
        QString text;
        bool named;
    };
    const Case cases[] = {
        { "an amount wider than its line", 160, amount, true },
        { "the amount with its room", 700, amount, false },
        { "a name wider than its line", 160, kUnbroken, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Window shown(c.width, [&](QWidget *window, QVBoxLayout *column) {
            column->addWidget(new LedgerWrappingLabel(c.text, window));
        });
        const QStringList findings = shown.findings();
        ASSERT_EQ(findings.size(), c.named ? 1 : 0) << findings.join('\n').toStdString();
        if (c.named) {
            EXPECT_TRUE(findings[0].contains(QStringLiteral("the figure 84,916")))
                << findings[0].toStdString();
        }
    }
}
