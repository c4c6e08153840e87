// A list whose delegate draws its rows itself without telling the gallery which texts it cuts:
// a row's text wider than the whole row is named, one that fits is not.
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

namespace {

// Draws each row's text on one line, as a row of a custom list would, cutting what does not fit.
class OneLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // As wide as the list makes the row, as tall as a line.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return { 0, option.fontMetrics.height() + 8 };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    }
};

TEST(ListRowTextTest, ARowWiderThanItsListIsNamedWhenItsDelegateDoesNotSay)
{
    useTestFonts();
    QStringListModel model(
        { QStringLiteral("Rent"),
          QStringLiteral("CONGTYTRACHNHIEMHUUHANTHUONGMAIDICHVUXUATNHAPKHAUHOANGLONG") });
    QListView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setModel(&model);
    view.setItemDelegate(new OneLineDelegate(&view));
    view.resize(200, 120);
    view.show();
    GalleryRenderer::settleLayouts();
    view.doItemsLayout();
    ASSERT_TRUE(view.visualRect(model.index(1)).isValid());

    const QStringList problems = GalleryRenderer::clippedTexts(&view);
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral(
        "QListView \"CONGTYTRACHNHIEMHUUHANTHUONGMAIDICHVUXUATNHAPKHAUHOANGLONG\": ")))
        << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral(" draws row 1 whole on no line")))
        << problems[0].toStdString();
}

} // namespace
