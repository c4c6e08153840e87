// The capital page's notices (a member who may see neither capital nor dividends, the features
// switched off, a tab the member may not view), each in the language the interface is in at
// every moment.
#include "CapitalFormFixture.h"

#include "capital/CapitalTabPolicy.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerSurfaces.h"
#include "shared/CapitalCopy.h"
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

// The page's other notices, the features switched off and a tab the member may not view, made
// while the page shows in one language: each follows every later language change.
TEST_F(CapitalFormTest, ThePagesNoticesFollowTheLanguageWhileTheyShow)
{
    struct Case
    {
        const char *name;
        const char *notice;
        const char *titleKey;
        bool featuresOn;
        QList<QString> permissions;
        std::optional<CapitalTab> pressed;
    };
    const Case cases[] = {
        { "features off",
          "capitalFeaturesDisabled",
          "featuresDisabled",
          false,
          { "viewCompany", "viewCapital", "viewDividends" },
          std::nullopt },
        { "a locked tab",
          "capitalLockedNotice",
          "viewPermissionRequired",
          true,
          { "viewCompany", "viewDividends" },
          CapitalTab::contributions },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store().setAppLanguage(QStringLiteral("en-US"));
        LedgerSnapshot s = CapitalFormFixtureData::capitalSnapshot();
        FinancialSettings features;
        features.contributionsEnabled = c.featuresOn;
        features.dividendsEnabled = c.featuresOn;
        features.bookkeepingStartDate = QStringLiteral("2026-01-01");
        s.financialSettings = features;
        s.currentMember.permissions = c.permissions;
        s.members = { s.currentMember };
        setSnapshot(s);

        CapitalView::Options options;
        options.embeddedInWorkspace = true;
        CapitalView view(store(), options);
        view.resize(1200, 800);
        view.show();
        drain();
        if (c.pressed) {
            for (LedgerSectionTab *tab : view.tabButtons()) {
                if (tab->objectName()
                    == QStringLiteral("capitalTab-") + CapitalTabs::rawValue(*c.pressed))
                    tab->click();
            }
            drain();
        }
        for (const char *locale : { "vi-VN", "zh-CN", "id-ID", "en-US" }) {
            store().setAppLanguage(QString::fromLatin1(locale));
            drain();
            // The notice on screen; one it replaced may not be deleted yet.
            const EmptyLedgerView *notice = nullptr;
            for (const EmptyLedgerView *each :
                 view.findChildren<EmptyLedgerView *>(QString::fromLatin1(c.notice))) {
                if (each->isVisibleTo(&view))
                    notice = each;
            }
            ASSERT_TRUE(notice) << locale;
            const QString title
                = CapitalCopy::text(QString::fromLatin1(c.titleKey), QString::fromLatin1(locale));
            EXPECT_TRUE(visibleTexts(*notice).contains(title))
                << locale << ": " << visibleTexts(*notice).toStdString();
        }
    }
}
