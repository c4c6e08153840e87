#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include "csv/LedgerImportCSV.h"
#include "exchange/LedgerImportView.h"
#include "gallery/GalleryRenderer.h"

#include <QApplication>
#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

namespace {

class LedgerImportLayoutTest : public OfflineStoreTest
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        setSnapshot(SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
    }

    // The page as a sheet of its own after reading a file named `name`.
    std::unique_ptr<LedgerImportView>
    loaded(const QString &name,
           const QString &rows = QStringLiteral("2024-01-02,income,Kas,IDR,1000,,,,,"))
    {
        auto view = std::make_unique<LedgerImportView>(store(), false);
        view->resize(620, 360);
        view->show();
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write((LedgerImportCSV::templateText() + rows).toUtf8());
        file.close();
        QCoro::waitFor(view->load(path));
        // The nested layouts settle one level per turn of the event loop.
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
        return view;
    }

    QTemporaryDir m_folder;
};

// The file name stands in the plan card in at most two lines, breaking where it must, also
// inside a name without spaces, and ending with an ellipsis on its second line when it needs
// more; it never widens the page or is cut at the card's edge.
TEST_F(LedgerImportLayoutTest, TheFileNameTakesAtMostTwoLinesAndNeverWidensThePage)
{
    struct Case
    {
        const char *name;
        QString filename;
        int lines;
        bool elided;
    } cases[] = {
        { "short", QStringLiteral("riwayat-2026.csv"), 1, false },
        { "112 characters without spaces", QString(108, QLatin1Char('r')) + ".csv", 2, false },
        { "255 characters without spaces", QString(251, QLatin1Char('r')) + ".csv", 2, true },
        { "three lines with spaces",
          QStringLiteral("riwayat buku kas ").repeated(12) + QStringLiteral("2026.csv"), 2, true },
    };
    for (const Case &c : cases) {
        auto view = loaded(c.filename);
        ASSERT_TRUE(view->plan()) << c.name;
        EXPECT_EQ(view->width(), 620) << c.name;
        EXPECT_EQ(GalleryRenderer::clippedTexts(view.get()), QStringList()) << c.name;
        QWidget *name = view->findChild<QWidget *>(QStringLiteral("importFilename"));
        ASSERT_NE(name, nullptr) << c.name;
        const QRect at(name->mapTo(view.get(), QPoint(0, 0)), name->size());
        EXPECT_GE(at.left(), 0) << c.name;
        EXPECT_LT(at.right(), 620) << c.name;
        const QStringList lines = name->property("lines").toStringList();
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        EXPECT_EQ(name->height(), c.lines * name->fontMetrics().lineSpacing()) << c.name;
        for (const QString &line : lines)
            EXPECT_LE(name->fontMetrics().horizontalAdvance(line), name->width()) << c.name;
        EXPECT_EQ(lines.last().endsWith(QStringLiteral("…")), c.elided) << c.name;
        // What is shown is the name from its start, whole when nothing is left out.
        QString shown = lines.join(QString());
        if (c.elided)
            shown.chop(1);
        QString whole = c.filename;
        whole.remove(QLatin1Char(' '));
        EXPECT_TRUE(whole.startsWith(QString(shown).remove(QLatin1Char(' ')))) << c.name;
        if (!c.elided) {
            EXPECT_EQ(shown, c.filename) << c.name;
        }
    }
}

// The plan card's parts stand 12 apart, each line of an issue as one of them.
TEST_F(LedgerImportLayoutTest, ThePlanCardsPartsAndIssueLinesStandTwelveApart)
{
    auto view = loaded(QStringLiteral("riwayat.csv"),
                       QStringLiteral("2024-01-02,income,Kas,IDR,1000,,,,,\n"
                                      "2024-01-03,income,Bank,IDR,abc,,,,,\n"
                                      "tanggal,income,Kas,IDR,1000,,,,,"));
    ASSERT_TRUE(view->plan());
    ASSERT_GE(view->plan()->issues.size(), 2);
    QWidget *card = view->findChild<QWidget *>(QStringLiteral("importPlanCard"));
    ASSERT_NE(card, nullptr);
    const auto at = [&card](const QWidget *part) {
        return QRect(part->mapTo(card, QPoint(0, 0)), part->size());
    };
    QList<QRect> parts{ at(view->findChild<QWidget *>(QStringLiteral("importFilename"))),
                        at(view->findChild<QWidget *>(QStringLiteral("importVerdict"))) };
    for (const QWidget *issue : view->findChildren<QWidget *>(QStringLiteral("importIssue")))
        parts.append(at(issue));
    ASSERT_EQ(parts.size(), 2 + view->plan()->issues.size());
    for (qsizetype i = 1; i < parts.size(); ++i)
        EXPECT_EQ(parts[i].top() - parts[i - 1].bottom() - 1, 12) << i;
}

} // namespace
