// The question before an account is archived names the account on its confirming button: with a
// name as long as a name may be, in Chinese or without a space, the button's text wraps within
// the box instead of running past its edge. Qt's box picks its width from the screen, so ctest
// runs this on the offscreen screen and on a laptop's X display.
#include "AccountsFixture.h"

#include "accounts/AccountsPageData.h"
#include "accounts/AccountsView.h"
#include "gallery/GalleryRenderer.h"
#include "rules/ShownName.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AccountArchiveQuestionTest = AccountsStoreTest;

QString nameOf(const QString &piece, qsizetype length)
{
    return piece.repeated(int(length / piece.size() + 1)).left(length);
}

} // namespace

TEST_F(AccountArchiveQuestionTest, TheConfirmingButtonWrapsALongNameWithinTheBox)
{
    useApplicationStartup();
    QTemporaryDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    const struct
    {
        const char *what;
        QString name;
        QString locale;
    } cases[] = {
        { "sixty Chinese characters", nameOf(QStringLiteral("华南贸易有限公司结算专户"), 60),
          QStringLiteral("zh-CN") },
        { "a hundred letters without a space",
          nameOf(QStringLiteral("REKENINGOPERASIONAL"), ShownName::kAccountName),
          QStringLiteral("id-ID") },
        { "a hundred characters in words",
          nameOf(QStringLiteral("Tài khoản thanh toán "), ShownName::kAccountName).trimmed(),
          QStringLiteral("vi-VN") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LedgerSnapshot company = AccountsFixture::company();
        company.accounts[0].name = c.name;
        setSnapshot(company);
        store().setAppLanguage(c.locale);
        AccountsView page(store(), defaults, false);
        page.resize(760, 700);
        page.show();
        page.askToArchive(store().snapshot()->accounts[0]);
        QMessageBox *box = page.archiveConfirmation();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        GalleryRenderer::settleLayouts();

        auto *confirm = box->findChild<QPushButton *>(QStringLiteral("confirmArchive"));
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->text(),
                  AccountsPage::archiveConfirmTitle(store().snapshot()->accounts[0], c.locale));
        // The whole button lies inside the box, as tall as its lines there.
        const QRect placed(confirm->mapTo(box, QPoint(0, 0)), confirm->size());
        EXPECT_TRUE(box->rect().contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height()
            << " in " << box->width() << "x" << box->height();
        EXPECT_GE(confirm->height(), confirm->heightForWidth(confirm->width()));
        EXPECT_LE(confirm->minimumSizeHint().width(), confirm->width());
        EXPECT_TRUE(GalleryRenderer::clippedTexts(box).isEmpty())
            << GalleryRenderer::clippedTexts(box).join('\n').toStdString();
        // And the box stays on the screen.
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        box->reject();
        QApplication::processEvents();
    }
}
