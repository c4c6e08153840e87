// The new-account sheet keeps to its 520 points with every currency chosen and the longest names,
// in every language and at an accessibility text size: the currencies stand in as many columns
// of at least 140 points as the sheet holds, their names wrapping in the subheadline size, and
// nothing of the form reaches past the sheet's edge.
#include "AccountsFixture.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountFormModel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerTextSize.h"
#include "language/AppLanguage.h"
#include "model/CommandTextLimits.h"
#include "rules/ShownName.h"
#include "money/CurrencyInfo.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <set>

namespace {

using AccountFormLayoutTest = AccountsStoreTest;

void settleAccountForm()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

QString describeFormPart(const QWidget *widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
        + widget->objectName();
}

// A name of `length` characters, in words or as one run without a space.
QString longAccountFormName(qsizetype length, bool spaced)
{
    QString name;
    while (name.size() < length)
        name += spaced && name.size() % 9 == 8 ? QLatin1Char(' ') : QLatin1Char('W');
    return name;
}

} // namespace

TEST_F(AccountFormLayoutTest, EveryCurrencyAndTheLongestNamesStayWithinTheSheet)
{
    useApplicationStartup();
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        for (const bool spaced : { true, false }) {
            // An employee account, so the funding switches show the members' names too.
            LedgerSnapshot company = AccountsFixture::company();
            for (Member &member : company.members)
                member.name = longAccountFormName(CommandTextLimits::kShortText, spaced);
            company.currentMember.name = company.members.first().name;
            setSnapshot(company);
            for (const QString &locale : AppLanguage::supportedLocales()) {
                SCOPED_TRACE(locale.toStdString() + " at " + std::to_string(scale)
                             + (spaced ? " in words" : " without spaces"));
                store().setAppLanguage(locale);
                SheetWindow window;
                AccountForm form(store(), &window);
                form.open();
                QApplication::setActiveWindow(&form);
                settleAccountForm();
                AccountFormModel &model = form.model();
                model.setName(longAccountFormName(ShownName::kAccountName, spaced));
                model.setMultiple(true);
                for (const CurrencyInfo &currency : CurrencyInfo::supported())
                    model.chooseCurrency(currency.code);
                model.setPurpose(QStringLiteral("employee"));
                settleAccountForm();
                ASSERT_EQ(model.currencies().size(), CurrencyInfo::supported().size());

                EXPECT_EQ(form.width(), 520);
                QScrollArea *scroll = enclosingScrollArea(form.nameField());
                ASSERT_TRUE(scroll);
                EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
                const QRect shown = scroll->viewport()->rect();
                for (const QWidget *part : scroll->widget()->findChildren<QWidget *>()) {
                    if (!part->isVisibleTo(&form))
                        continue;
                    const QRect placed(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
                    EXPECT_LE(placed.right(), shown.right())
                        << describeFormPart(part).toStdString();
                    EXPECT_GE(placed.left(), shown.left()) << describeFormPart(part).toStdString();
                }

                // The grid: cells of at least 140 points, as many columns as the width holds,
                // each name wrapping at full height in the subheadline size.
                const QWidget *grid = nullptr;
                std::set<int> columns;
                for (const CurrencyInfo &currency : CurrencyInfo::supported()) {
                    QAbstractButton *row = form.currencyRow(currency.code);
                    ASSERT_TRUE(row) << currency.code.toStdString();
                    EXPECT_TRUE(row->isChecked());
                    EXPECT_GE(row->width(), 140);
                    EXPECT_GE(row->height(), 44);
                    grid = row->parentWidget();
                    columns.insert(row->x());
                    const QLabel *title = row->findChild<QLabel *>();
                    EXPECT_TRUE(title) << currency.code.toStdString();
                    if (!title)
                        continue;
                    EXPECT_EQ(title->font().pixelSize(),
                              int(std::lround(
                                  LedgerTextSize::points(LedgerTextSize::TextStyle::subheadline))));
                    EXPECT_LE(title->heightForWidth(title->width()), title->height())
                        << title->text().toStdString();
                    EXPECT_LE(title->geometry().right(), row->rect().right());
                }
                ASSERT_TRUE(grid);
                EXPECT_EQ(int(columns.size()), std::min((grid->width() + 12) / (140 + 12), 18));
                EXPECT_GE(columns.size(), 3u);
            }
        }
    }
}
