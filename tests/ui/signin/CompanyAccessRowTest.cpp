// A company row of the company access sheet shows the company's whole name, as long as a company
// name may be, in words or without a space: the name wraps inside the row, the row grows to its
// lines, and the current company's check mark stays at the row's trailing edge inside the sheet.
#include "gallery/GalleryRenderer.h"
#include "rules/ShownName.h"
#include "signin/CompanyAccessView.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

TEST(CompanyAccessRowTest, ALongCompanyNameWrapsWithinItsRow)
{
    useApplicationStartup();
    LedgerSnapshot current = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
    current.company.id = QStringLiteral("c1");
    OfflineStore store(current, QStringLiteral("vi-VN"));
    CompanyAccessView sheet(*store);
    sheet.resize(520, 580);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.form().busy; }, 5000));

    const QString inWords = QStringLiteral("Công ty Thương mại Hoàng Long ")
                                .repeated(8)
                                .left(ShownName::kCompanyName);
    const QString unbroken
        = QStringLiteral("HOANGLONGPHUONGNAM").repeated(12).left(ShownName::kCompanyName);
    CompanyAccessForm form = sheet.form();
    form.companies = { { QStringLiteral("c1"), unbroken },
                       { QStringLiteral("c2"), inWords.trimmed() },
                       { QStringLiteral("c3"), QStringLiteral("Mai") } };
    sheet.setForm(form);
    GalleryRenderer::settleLayouts();

    ASSERT_EQ(sheet.companyRows().size(), 3);
    const auto *scroll = sheet.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(sheet.width(), 520);
    for (const QPushButton *row : sheet.companyRows()) {
        const QLabel *name = nullptr;
        for (const QLabel *label : row->findChildren<const QLabel *>()) {
            if (!label->text().isEmpty())
                name = label;
        }
        ASSERT_NE(name, nullptr);
        SCOPED_TRACE(name->text().left(20).toStdString());
        EXPECT_LE(row->mapTo(scroll->viewport(), QPoint(row->width(), 0)).x(),
                  scroll->viewport()->width());
        EXPECT_LE(name->mapTo(row, QPoint(name->width(), 0)).x(), row->width());
        EXPECT_GE(name->height(), name->heightForWidth(name->width()));
        EXPECT_LE(name->mapTo(row, QPoint(0, name->height())).y(), row->height());
        if (name->text().size() == ShownName::kCompanyName)
            EXPECT_GT(name->height(), 2 * name->fontMetrics().height());
        else
            EXPECT_EQ(row->height(), 36) << "a short name keeps the row's own height";
    }
    // The current company's check mark stays beside its name, inside the row.
    const QPushButton *first = sheet.companyRows().first();
    const auto *check = first->findChild<QLabel *>(QStringLiteral("checkmark"));
    ASSERT_NE(check, nullptr);
    EXPECT_LE(check->geometry().right(), first->width());
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&sheet).isEmpty())
        << GalleryRenderer::clippedTexts(&sheet).join('\n').toStdString();
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&sheet, QSize(520, 580)).isEmpty())
        << GalleryRenderer::overflowingWidgets(&sheet, QSize(520, 580)).join('\n').toStdString();
}
