// The gallery's check judges the text any widget paints itself, whatever its class: a line whose
// ellipsis drops a figure is named, one whose ellipsis drops part of a name is not, and a line
// drawn past the widget's edge or its painter's clip without an ellipsis is named.
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QPainter>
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

} // namespace
