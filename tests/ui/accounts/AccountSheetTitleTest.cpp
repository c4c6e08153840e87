// The account settings sheet's title stands between Cancel and Save while its longest word fits
// there; where it does not (a narrow sheet at an accessibility text size), it goes under them
// with its words whole, rather than break inside them.
#include "AccountsFixture.h"

#include "accounts/AccountSettingsForm.h"
#include "foundation/AccessCopy.h"
#include "foundation/L.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

using AccountSheetTitleTest = AccountsStoreTest;

TEST_F(AccountSheetTitleTest, ATitleWhoseWordCannotStandBetweenTheButtonsGoesUnderThem)
{
    useApplicationStartup();
    store().setAppLanguage(QStringLiteral("id-ID"));
    const ScopedTextSize size(int(std::ceil(13 * LedgerTextSize::kAccessibilityFactor)));
    const Account account
        = *std::find_if(store().snapshot()->accounts.begin(), store().snapshot()->accounts.end(),
                        [](const Account &a) { return a.id == QLatin1String("emp"); });
    AccountSettingsForm form(store(), account);
    form.resize(300, 700);
    form.show();
    GalleryRenderer::settleLayouts();

    const QString locale = store().locale();
    QLabel *title = nullptr;
    for (QLabel *label : form.findChildren<QLabel *>()) {
        if (label->text() == AccessCopy::text(QStringLiteral("editAccount"), locale))
            title = label;
    }
    ASSERT_TRUE(title);
    const QFontMetrics metrics(title->font());
    for (const QString &word : title->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_LE(metrics.horizontalAdvance(word), title->width()) << word.toStdString();
    const int titleTop = title->mapTo(&form, QPoint()).y();
    const L l{ locale };
    for (QPushButton *button : form.findChildren<QPushButton *>()) {
        if (button->text() != l(QStringLiteral("cancel"))
            && button->text() != l(QStringLiteral("save")))
            continue;
        EXPECT_GE(titleTop, button->mapTo(&form, QPoint()).y() + button->height())
            << button->text().toStdString();
    }
}

} // namespace
