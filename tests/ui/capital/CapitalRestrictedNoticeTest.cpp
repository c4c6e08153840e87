// The capital page of a member who may see neither capital nor dividends: one notice, in the
// language the interface is in at every moment.
#include "CapitalFormFixture.h"

#include "capital/CapitalView.h"
#include "foundation/LedgerSurfaces.h"
#include "support/QStringPrinting.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// The texts of the labels shown inside `root`, in the order they were made, joined by " | ".
QString visibleTexts(const QWidget &root)
{
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&root) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts.join(QStringLiteral(" | "));
}

void drain()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST_F(CapitalFormTest, WithoutCapitalAccessOnlyTheRestrictedNoticeShowsInTheCurrentLanguage)
{
    LedgerSnapshot s = snapshot();
    s.currentMember.permissions = QList<QString>{ "viewCompany" };
    s.members = { s.currentMember };
    setSnapshot(s);
    ASSERT_FALSE(store().canAccessCapital());

    CapitalView::Options options;
    options.embeddedInWorkspace = true;
    CapitalView view(store(), options);
    view.resize(1200, 800);
    view.show();
    drain();

    auto *notice = view.findChild<EmptyLedgerView *>(QStringLiteral("capitalRestricted"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisibleTo(&view));
    EXPECT_EQ(notice->symbol(), QStringLiteral("lock"));
    EXPECT_FALSE(view.findChild<QWidget *>(QStringLiteral("capitalMain"))->isVisibleTo(&view));
    EXPECT_TRUE(view.tabButtons().isEmpty());

    // The language changes while the notice is on screen: its title follows, and no other
    // notice's title takes its place.
    struct Case
    {
        const char *locale;
        const char *title;
        const char *other;
    };
    const Case cases[] = {
        { "en-US", "No permission to view dividends", "Viewing permission required" },
        { "zh-CN", "无权查看分红", "需要查阅权限" },
        { "id-ID", "Tidak ada izin melihat dividen", "Perlu izin melihat" },
        { "vi-VN", "Không có quyền xem cổ tức", "Cần quyền xem" },
        { "en-US", "No permission to view dividends", "Viewing permission required" },
    };
    for (const Case &c : cases) {
        store().setAppLanguage(QString::fromLatin1(c.locale));
        drain();
        EXPECT_EQ(visibleTexts(*notice), QString::fromUtf8(c.title)) << c.locale;
        EXPECT_FALSE(visibleTexts(view).contains(QString::fromUtf8(c.other))) << c.locale;
    }
}
