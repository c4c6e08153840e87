// Every text of the signed-out pages and of the company access sheet follows the member's text
// size: built at the standard size and again at a larger one, each text grows by the same factor,
// as the ramp's styles do; only the product name keeps its own size.
#include "signin/AuthProductIntroduction.h"
#include "signin/CompanyAccessView.h"
#include "signin/PendingApplicationView.h"
#include "signin/SignInView.h"
#include "ui/OfflineStore.h"
#include "ui/TextSizeSampling.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TextSizeSampling::expectEveryTextFollowsTheTextSize;
using TextSizeSampling::textSizes;

bool isProductName(const QWidget *widget)
{
    const auto *panel = qobject_cast<const AuthProductIntroduction *>(widget->parentWidget());
    return panel && panel->nameLabel() == widget;
}

TEST(SignInTextSizeTest, EveryTextOfTheSignedOutPagesFollowsTheMembersTextSize)
{
    useTestFonts();
    for (const SignInMode mode :
         { SignInMode::login, SignInMode::registration, SignInMode::join, SignInMode::reset }) {
        SCOPED_TRACE(int(mode));
        expectEveryTextFollowsTheTextSize([mode] {
            OfflineStore store;
            SignInView view(*store);
            view.resize(1160, 900);
            view.setMode(mode);
            view.show();
            QApplication::processEvents();
            return textSizes(view, isProductName);
        });
    }
    expectEveryTextFollowsTheTextSize([] {
        OfflineStore store;
        PendingApplicationView page(*store);
        return textSizes(page);
    });
    expectEveryTextFollowsTheTextSize([] {
        OfflineStore store;
        CompanyAccessView sheet(*store);
        return textSizes(sheet);
    });
}

TEST(SignInTextSizeTest, TheProductNameKeepsItsSizeWhileTheHeroGrows)
{
    useTestFonts();
    for (const int pixels : { 13, 20, 24 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        const AuthProductIntroduction expanded(QStringLiteral("en-US"), true);
        EXPECT_EQ(QFontInfo(expanded.nameLabel()->font()).pixelSize(), 26);
        EXPECT_EQ(QFontInfo(expanded.heroLabel()->font()).pixelSize(),
                  std::max(32, int(std::lround(32.0 * pixels / 13))));
    }
}

} // namespace
