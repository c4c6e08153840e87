// The gallery's check judges the text any widget paints itself, whatever its class: a line whose
// ellipsis drops a figure is named, one whose ellipsis drops part of a name is not, and a line
// drawn past the widget's edge or its painter's clip without an ellipsis is named. A figure
// drawn short, dropped or broken across lines is named, with an ellipsis or without. A table's
// headings, an open menu's entries and an open choice list's entries are each drawn whole.
#include "foundation/WrappingHeaderView.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A widget of a class the gallery has never heard of that paints one line of text in its
// width, ended in an ellipsis or not, and tells its whole text as its accessible name or not.
class ShortenedLine : public QWidget
{
public:
    ShortenedLine(const QString &text, bool elide, bool named, int clipped, QWidget *parent)
        : QWidget(parent), m_text(text), m_elide(elide), m_clipped(clipped)
    {
        if (named)
            setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Drawn where the painter is moved to, through a clip that may take off its right part.
        painter.translate(4, 0);
        const QRect room(0, 0, width() - 8, height());
        painter.setClipRect(room.adjusted(0, 0, -m_clipped, 0));
        const QString shown
            = m_elide ? fontMetrics().elidedText(m_text, Qt::ElideRight, room.width()) : m_text;
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }

private:
    QString m_text;
    bool m_elide;
    int m_clipped;
};

TEST(PaintedTextTest, APaintedLineThatLosesAFigureOrRunsPastItsEdgeIsNamed)
{
    useTestFonts();
    const QString date = QStringLiteral("Tuần 1: 29 thg 12, 2025 – 4 thg 1, 2026");
    const QString name = QStringLiteral("Perusahaan Dagang Sumber Makmur Sejahtera Abadi Sentosa");
    const QString file = QStringLiteral("LaporanKeuanganTahunan2026CabangSurabayaLunas.pdf");
    const QString dated = QStringLiteral(
        "Kwitansi pembayaran sewa kantor cabang Surabaya bulan Desember 2026 lunas.pdf");
    struct Case
    {
        const char *what;
        QString text;
        int width;
        bool elide;
        bool named; // tells its whole text
        int clipped;
        const char *finding; // empty: none
    };
    const Case cases[] = {
        { "a date elided, its whole text told", date, 190, true, true, 0,
          "drawn without the figures 4, 1, 2026" },
        { "a date elided into its digits, its whole text untold", date, 150, true, false, 0,
          "figure elided" },
        { "a date given its room", date, 600, true, true, 0, "" },
        { "a name elided", name, 190, true, true, 0, "" },
        { "a file name elided inside its digits", file, 190, true, true, 0, "" },
        { "a name elided before the year it holds", dated, 190, true, true, 0, "" },
        { "a name painted past the edge", name, 190, false, true, 0, "px past its right edge" },
        { "a name painted past its clip", name, 600, false, true, 300, "px past its right edge" },
        { "a name painted with its room", name, 600, false, true, 0, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *line = new ShortenedLine(c.text, c.elide, c.named, c.clipped, &window);
        line->setFixedSize(c.width, line->fontMetrics().height() + 8);
        column->addWidget(line);
        column->addStretch();
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(700, 200);
        window.show();
        GalleryRenderer::settleLayouts();
        const QStringList findings = GalleryRenderer::clippedTexts(&window);
        if (QLatin1String(c.finding).isEmpty()) {
            EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(findings.size(), 1) << findings.join('\n').toStdString();
        EXPECT_TRUE(findings[0].contains(QLatin1String(c.finding))) << findings[0].toStdString();
    }
}

// A widget that draws the lines it is given, one under another, and tells `whole` as its
// accessible name: what a card drawing an amount or a choice drawing "‹period› · ‹date›" does.
class DrawnLines : public QWidget
{
public:
    DrawnLines(const QString &whole, QStringList drawn, QWidget *parent)
        : QWidget(parent), m_drawn(std::move(drawn))
    {
        setAccessibleName(whole);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        int top = 2;
        for (const QString &line : std::as_const(m_drawn)) {
            painter.drawText(QPoint(2, top + fontMetrics().ascent()), line);
            top += fontMetrics().height();
        }
    }

private:
    QStringList m_drawn;
};

// Findings of `root` shown and settled in a window of its own.
QStringList findingsOf(QWidget &window)
{
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    GalleryRenderer::settleLayouts();
    return GalleryRenderer::clippedTexts(&window);
}

void expectFinding(const QStringList &findings, const char *finding)
{
    if (QLatin1String(finding).isEmpty()) {
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
        return;
    }
    EXPECT_TRUE(std::any_of(findings.cbegin(), findings.cend(), [&](const QString &f) {
        return f.contains(QLatin1String(finding));
    })) << findings.join('\n').toStdString();
}

TEST(PaintedTextTest, AFigureDrawnShortDroppedOrBrokenIsNamedWithAnEllipsisOrWithout)
{
    useTestFonts();
    const QString amount = QStringLiteral("VND 400,987,654,321");
    const QString income = QStringLiteral("IDR 4,009,876,543.23");
    const QString choice = QStringLiteral("Kỳ chia cổ tức quý bốn năm nay · 31 thg 12, 2026");
    struct Case
    {
        const char *what;
        QString whole;
        QStringList drawn;
        const char *finding; // empty: none
    };
    const Case cases[] = {
        { "an amount drawn whole", amount, { amount }, "" },
        { "an amount a digit short, no ellipsis",
          amount,
          { QStringLiteral("VND 400,987,654,32") },
          "drawn without the figures 400,987,654,321" },
        { "an amount cut into its digits with an ellipsis",
          amount,
          { QStringLiteral("VND 400,987,6…") },
          "drawn without the figures 400,987,654,321" },
        { "an amount broken inside the figure",
          income,
          { QStringLiteral("IDR 4,"), QStringLiteral("009,876,543.23") },
          "drawn with the figures 4,009,876,543.23 broken across lines" },
        { "an amount broken before the figure",
          income,
          { QStringLiteral("IDR"), QStringLiteral("4,009,876,543.23") },
          "" },
        { "a period's name shortened, its date whole",
          choice,
          { QStringLiteral("Kỳ chia cổ tức… · 31 thg 12, 2026") },
          "" },
        { "a period's date dropped after an ellipsis in its name",
          choice,
          { QStringLiteral("Kỳ chia cổ tức quý…") },
          "drawn without the figures 31, 12, 2026" },
        { "a period's date dropped without an ellipsis",
          choice,
          { QStringLiteral("Kỳ chia cổ tức quý bốn năm nay ·") },
          "drawn without the figures 31, 12, 2026" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *lines = new DrawnLines(c.whole, c.drawn, &window);
        lines->setFixedSize(600, 3 * lines->fontMetrics().height());
        column->addWidget(lines);
        window.resize(700, 200);
        expectFinding(findingsOf(window), c.finding);
    }
}

// A header that draws each heading whole on one line wherever it ends, past its section.
class UnclippedHeader : public QHeaderView
{
public:
    UnclippedHeader() : QHeaderView(Qt::Horizontal) { }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->drawText(rect.topLeft() + QPoint(4, fontMetrics().ascent() + 2),
                          model()->headerData(logicalIndex, orientation()).toString());
    }
};

TEST(PaintedTextTest, ATableHeadingShortenedOrDrawnPastItsSectionIsNamed)
{
    useApplicationStartup();
    const QString heading = QStringLiteral("Tài khoản / thành viên");
    struct Case
    {
        const char *what;
        std::function<QHeaderView *()> header;
        int width;
        const char *finding;
    };
    const Case cases[] = {
        { "the standard header, its column narrower than the heading",
          [] { return new QHeaderView(Qt::Horizontal); }, 60, "heading drawn" },
        { "the standard header, its column wide enough",
          [] { return new QHeaderView(Qt::Horizontal); }, 300, "" },
        { "a heading drawn past its section", [] { return new UnclippedHeader; }, 60,
          "px past its right edge" },
        { "the wrapping header", [] { return new WrappingHeaderView; }, 60, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({ heading, QStringLiteral("Số tiền") });
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *table = new QTableView(&window);
        table->setHorizontalHeader(c.header());
        table->setModel(&model);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setColumnWidth(0, c.width);
        table->setColumnWidth(1, 200);
        column->addWidget(table);
        window.resize(700, 300);
        expectFinding(findingsOf(window), c.finding);
    }
}

// A menu that draws each entry shortened to a narrow room, whatever its width.
class ShorteningMenu : public QMenu
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (QAction *action : actions()) {
            const QRect place = actionGeometry(action);
            painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(action->text(), Qt::ElideMiddle, 80));
        }
    }
};

// A choice list that draws each entry shortened in its middle, as two long names then read alike.
class ShorteningDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->drawText(
            option.rect, Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideMiddle, 80));
    }
};

TEST(PaintedTextTest, AnOpenMenusOrChoiceListsEntryNotDrawnWholeIsNamed)
{
    useApplicationStartup();
    const QString name = QStringLiteral("Công ty Trách nhiệm Hữu hạn Thương mại Hoàng Long");
    struct Case
    {
        const char *what;
        bool menu;
        bool shortens;
        const char *finding;
        // How many times the long name stands in its entry.
        int repeats = 1;
    };
    const Case cases[] = {
        { "a menu drawing its entries whole", true, false, "" },
        { "a menu shortening its entries", true, true, "entry drawn shortened" },
        { "a choice list drawing its entries whole", false, false, "" },
        { "a choice list shortening its entries", false, true, "choice drawn shortened" },
        // Opened as on a screen: held to the screen's width, its long entry on more lines.
        { "a choice list with an entry wider than the screen", false, false, "", 20 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        if (c.menu) {
            auto *button = new QPushButton(QStringLiteral("Tài khoản"), &window);
            QMenu *menu = c.shortens ? new ShorteningMenu : new QMenu;
            menu->setParent(button, menu->windowFlags());
            menu->addAction(name);
            menu->addAction(QStringLiteral("Tiền mặt"));
            button->setMenu(menu);
            column->addWidget(button);
        } else {
            auto *combo = new QComboBox(&window);
            combo->addItems(
                { QStringLiteral("Tiền mặt"), QStringList(c.repeats, name).join(u' ') });
            if (c.shortens)
                combo->setItemDelegate(new ShorteningDelegate(combo));
            column->addWidget(combo);
        }
        window.resize(700, 200);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        GalleryRenderer::settleLayouts();
        expectFinding(GalleryRenderer::openLists(&window), c.finding);
    }
}

} // namespace
