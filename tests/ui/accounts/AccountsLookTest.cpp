// The accounts page and its two forms look as they are drawn elsewhere in the product: their
// main actions on the accent fill, symbols given in points growing with the member's text size,
// currency rows with room above and below, switches titled in the form's text size, and the
// operator hint a row of its own.
#include "AccountsFixture.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountsView.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRenderer.h"
#include "shared/PermissionToggleRow.h"
#include "support/LabelShowing.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using AccountsLookTest = AccountsStoreTest;
using Kind = LedgerStyle::ButtonKind;

// Rounds to the nearest whole point, with halves going away from zero: 18 at a scale of 1.4 is
// 25.2 and gives 25, while 10 at 1.25 is 12.5 and gives 13.
int pointsAt(double points, double scale)
{
    return int(std::lround(points * scale));
}

// QPixmap::width() counts device pixels, so it is divided by the ratio: 36 pixels at a ratio of 2
// are 18 logical points. A null pixmap gives 0, so a label without its symbol fails the
// comparison.
int logicalWidth(const QPixmap &pixmap)
{
    return int(std::lround(pixmap.width() / pixmap.devicePixelRatio()));
}

// Positions and heights read from a widget mean something only after it is shown and its layouts
// have run, so the tests that measure call this first.
void settle(QWidget *widget)
{
    widget->show();
    GalleryRenderer::settleLayouts();
}

QFont bodyFont()
{
    return LedgerTextSize::font(LedgerTextSize::TextStyle::body);
}

// The part of the page named `name` that is shown now; parts of replaced blocks wait hidden for
// their deletion.
const QWidget *shownPart(const QWidget *page, const QString &name)
{
    // isVisibleTo(page) asks whether the part would show whenever the page does, so a hidden
    // leftover with the same object name is passed over. With no shown match the result is null,
    // which the callers assert against before use.
    for (const QWidget *part : page->findChildren<QWidget *>(name)) {
        if (part->isVisibleTo(page))
            return part;
    }
    return nullptr;
}

// The label that shows `text` under `parent`.
} // namespace

TEST_F(AccountsLookTest, TheMainActionsStandOnTheAccentFill)
{
    useApplicationStartup();
    QTemporaryDir folder;
    // The settings file lives in a temporary folder, which keeps the test away from the user's own
    // settings. The folder is declared first so that it is destroyed last, after QSettings has
    // written its pending changes.
    QSettings defaults(folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    AccountsView page(store(), defaults, false);
    AccountForm creation(store(), nullptr);
    AccountSettingsForm settings(store(), snapshot().accounts.at(0), nullptr);
    const struct
    {
        const char *name;
        QPushButton *button;
    } cases[] = {
        { "the page's create button", page.createButton() },
        { "the creation form's Close once its outcome is unknown", creation.closeButton() },
        { "the creation form's save button", creation.saveButton() },
        { "the settings form's Save", settings.saveButton() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A null button ends the test here, before buttonKind() is asked about it.
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(LedgerStyle::buttonKind(c.button), Kind::primary);
    }
}

TEST_F(AccountsLookTest, ThePagesSymbolsFollowTheTextSize)
{
    useApplicationStartup();
    QTemporaryDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor, 2.0 }) {
        SCOPED_TRACE(scale);
        // The text size is a whole number, so the scaled 13 is rounded up; a scale of 2.0 gives
        // 26. It must be set before the page is built, and being declared earlier it also outlives
        // the page in each round.
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        // Rounding the size up can make the scale in force differ from the one asked for, so the
        // expected widths are computed from the value read back.
        const double shown = LedgerTextSize::scale();
        AccountsView page(store(), defaults, false);
        page.resize(760, 900);
        settle(&page);

        const QWidget *block = shownPart(&page, QStringLiteral("account-ops"));
        ASSERT_NE(block, nullptr);
        const auto *symbol = block->findChild<QLabel *>(QStringLiteral("accountSymbol"));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(logicalWidth(symbol->pixmap()), pointsAt(18, shown));
        // Its frame is 24 by 28 until the symbol outgrows it.
        EXPECT_EQ(symbol->width(), std::max(24, pointsAt(18, shown)));
        // With a shown scale of 1.4 the symbol is 25, which widens the frame to 25 but leaves its
        // height at 28; at 2 the symbol is 36 and sets both.
        EXPECT_EQ(symbol->height(), std::max(28, pointsAt(18, shown)));

        const QToolButton *entry = page.entryMenu(QStringLiteral("ops"), QStringLiteral("CNY"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->iconSize().width(), pointsAt(16, shown));

        const QWidget *row = shownPart(&page, QStringLiteral("row-ops-CNY"));
        ASSERT_NE(row, nullptr);
        const auto *chevron = row->findChild<QLabel *>(QStringLiteral("chevron"));
        ASSERT_NE(chevron, nullptr);
        EXPECT_EQ(logicalWidth(chevron->pixmap()), pointsAt(10, shown));
    }
}

TEST_F(AccountsLookTest, ACurrencyRowHasTwoPointsAboveAndBelow)
{
    useApplicationStartup();
    QTemporaryDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    AccountsView page(store(), defaults, false);
    page.resize(760, 900);
    settle(&page);
    for (const char *name : { "row-ops-CNY", "row-ops-USD", "row-usd-USD" }) {
        SCOPED_TRACE(name);
        const QWidget *row = shownPart(&page, QString::fromLatin1(name));
        ASSERT_NE(row, nullptr);
        const auto *report = row->findChild<QPushButton *>();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->y(), 2);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in a row 48
        // high, a button at 2 with height 44 has its bottom at 45, and 48 - 45 - 1 leaves 2.
        EXPECT_EQ(row->height() - report->geometry().bottom() - 1, 2);
        EXPECT_GE(report->height(), 44);
    }
}

TEST_F(AccountsLookTest, TheFormsSwitchesAreTitledInTheBodyStyle)
{
    useApplicationStartup();
    // The employee account: its funding members are listed, each with a switch.
    const Account employee = snapshot().accounts.at(2);
    AccountSettingsForm settings(store(), employee, nullptr);
    settle(&settings);
    const QFont body = bodyFont();

    QList<std::pair<QString, PermissionToggleRow *>> rows{
        { QStringLiteral("currency access"), settings.currencyAccessSwitch() },
        { QStringLiteral("handover"), settings.handoverSwitch() },
    };
    for (const char *member : { "boss", "fin" }) {
        const QCheckBox *box = settings.funding()->memberSwitch(QString::fromLatin1(member));
        ASSERT_NE(box, nullptr) << member;
        // The section hands out the check box, while the title belongs to the row around it. If
        // the parent is not a PermissionToggleRow the cast gives null, and the assertion in the
        // loop below reports it under the member's name.
        rows.append({ QString::fromLatin1(member),
                      qobject_cast<PermissionToggleRow *>(box->parentWidget()) });
    }
    for (const auto &[name, row] : rows) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(row, nullptr);
        // One known title for every row lets labelShowing() find the title label whatever text or
        // language the form gave it.
        row->setTitle(QStringLiteral("Title"));
        const QLabel *title = labelShowing(*row, QStringLiteral("Title"));
        ASSERT_NE(title, nullptr);
        // QFontInfo resolves both fonts to pixels, so they compare even if one was set in points,
        // where QFont::pixelSize() would return -1.
        EXPECT_EQ(QFontInfo(title->font()).pixelSize(), QFontInfo(body).pixelSize());
        EXPECT_EQ(title->font().weight(), body.weight());
    }
}

TEST_F(AccountsLookTest, TheOperatorHintStandsARowApartFromItsPicker)
{
    useApplicationStartup();
    AccountForm creation(store(), nullptr);
    AccountSettingsForm settings(store(), snapshot().accounts.at(2), nullptr);
    for (LedgerSheet *sheet :
         { static_cast<LedgerSheet *>(&creation), static_cast<LedgerSheet *>(&settings) }) {
        SCOPED_TRACE(sheet->metaObject()->className());
        settle(sheet);
        const AccountAssignmentFields *fields = sheet->findChild<AccountAssignmentFields *>();
        ASSERT_NE(fields, nullptr);
        const QComboBox *picker = fields->operatorPicker();
        const auto *hint = fields->findChild<QLabel *>(QStringLiteral("operatorHint"));
        // Both positions are relative to the parent widget, so the gap is right only while hint
        // and picker share one. A picker at 40 with height 30 has its bottom at 69, and a hint at
        // 80 then gives 80 - 69 - 1 = 10.
        ASSERT_NE(hint, nullptr);
        // Ten points between the rows of the section, as between the purpose and the operator.
        EXPECT_EQ(hint->y() - picker->geometry().bottom() - 1, 10);
    }
}
