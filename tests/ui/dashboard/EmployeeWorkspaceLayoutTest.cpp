// The employee workspace's layout: the page's title above the company, and each currency row on
// one line (code, balance, chevron) while it fits and on two lines without the chevron after.
#include "dashboard/EmployeeWorkspaceView.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappedText.h"
#include "language/AppLanguage.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace SnapshotBuilders;

// The parts of a currency row: its code, its balance and its chevron, in the row's coordinates.
struct CurrencyRowParts
{
    QLabel *code = nullptr;
    QLabel *balance = nullptr;
    QLabel *chevron = nullptr;
};

CurrencyRowParts partsOf(QAbstractButton *row, const QString &currency)
{
    CurrencyRowParts parts;
    for (QLabel *label : row->findChildren<QLabel *>()) {
        if (label->text() == currency)
            parts.code = label;
        else if (label->objectName() == QLatin1String("balance"))
            parts.balance = label;
        else if (!label->pixmap().isNull())
            parts.chevron = label;
    }
    return parts;
}

QRect frameIn(const QWidget *widget, const QWidget *ancestor)
{
    return { widget->mapTo(ancestor, QPoint(0, 0)), widget->size() };
}

int baselineIn(const QLabel *label, const QWidget *ancestor)
{
    return frameIn(label, ancestor).top() + QFontMetrics(label->font()).ascent();
}

class EmployeeWorkspaceLayoutTest : public OfflineStoreTest
{
protected:
    void SetUp() override
    {
        Member employee = grantedMember("e1", { { "F", { "view", "expense" } } });
        employee.role = "employee";
        employee.permissions = QList<QString>{};
        LedgerSnapshot s = SnapshotBuilders::snapshot(employee);
        s.company.name = "Lotus Trading";
        s.accounts = { account("F", { "CNY" }, { { "CNY", 1234567 } }) };
        s.accounts[0].purpose = "employee";
        s.accounts[0].operatorMemberID = "e1";
        setSnapshot(s);
    }

    std::unique_ptr<EmployeeWorkspaceView> page(int width)
    {
        auto view = std::make_unique<EmployeeWorkspaceView>(
            store(), m_store.settings(),
            [](const QString &, const QString &, const std::optional<QString> &) {});
        view->resize(width, 2000);
        view->show();
        settle();
        return view;
    }
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
};

TEST_F(EmployeeWorkspaceLayoutTest, ThePageOpensWithItsTitleAboveTheCompany)
{
    useTestFonts();
    const auto view = page(760);
    QLabel *title = nullptr;
    QLabel *company = nullptr;
    for (QLabel *label : view->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("My bookkeeping"))
            title = label;
        if (label->text() == QLatin1String("Lotus Trading"))
            company = label;
    }
    ASSERT_TRUE(title);
    ASSERT_TRUE(company);
    EXPECT_TRUE(title->isVisible());
    const QRect above = frameIn(title, view.get());
    const QRect below = frameIn(company, view.get());
    EXPECT_EQ(below.top() - above.bottom() - 1, 6);
    EXPECT_EQ(above.left(), below.left());
    // The second title size at medium weight, above the company line's smaller text.
    EXPECT_EQ(title->font().weight(), QFont::Medium);
    EXPECT_GT(QFontInfo(title->font()).pixelSize(), QFontInfo(company->font()).pixelSize());
}

TEST_F(EmployeeWorkspaceLayoutTest, ACurrencyRowStacksWithoutItsChevronWhereItsLineDoesNotFit)
{
    for (int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        const auto view = page(1000);
        ASSERT_EQ(view->currencyRows().size(), 1);
        QAbstractButton *row = view->currencyRows().first();
        const CurrencyRowParts parts = partsOf(row, "CNY");
        ASSERT_TRUE(parts.code && parts.balance && parts.chevron);
        // The line needs the code, 12 points, room of at least 8, 12 points, the balance, 12
        // points and the chevron.
        const int needed = parts.code->sizeHint().width() + 12 + 8 + 12
            + parts.balance->sizeHint().width() + 12 + parts.chevron->sizeHint().width();
        const int margin = view->width() - row->width();

        struct Width
        {
            const char *name;
            int row;
            bool oneLine;
        } widths[] = {
            { "wide", 900, true },
            { "exactly the line", needed, true },
            { "a point short", needed - 1, false },
            { "narrow", std::max(parts.code->sizeHint().width(), parts.balance->sizeHint().width()),
              false },
        };
        for (const Width &w : widths) {
            SCOPED_TRACE(w.name);
            view->resize(w.row + margin, 2000);
            settle();
            ASSERT_EQ(row->width(), w.row);
            const QRect code = frameIn(parts.code, row);
            const QRect balance = frameIn(parts.balance, row);
            EXPECT_EQ(parts.chevron->isVisible(), w.oneLine);
            if (w.oneLine) {
                const QRect chevron = frameIn(parts.chevron, row);
                EXPECT_EQ(chevron.right(), row->rect().right());
                EXPECT_EQ(chevron.left() - balance.right() - 1, 12);
                EXPECT_GE(balance.left() - code.right() - 1, 12 + 8 + 12);
                EXPECT_EQ(baselineIn(parts.code, row), baselineIn(parts.balance, row));
            } else {
                EXPECT_EQ(balance.left(), code.left());
                EXPECT_EQ(balance.top() - code.bottom() - 1, 4);
            }
            EXPECT_GE(row->height(), 44);
        }
    }
}

// The balance stands at 22 interface points, grown with the member's text size like every other
// text: points of the interface are pixels, as the styles around it measure them.
TEST_F(EmployeeWorkspaceLayoutTest, TheBalanceIsTwentyTwoPointsGrownWithTheText)
{
    for (int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        const auto view = page(760);
        ASSERT_EQ(view->currencyRows().size(), 1);
        const CurrencyRowParts parts = partsOf(view->currencyRows().first(), "CNY");
        ASSERT_TRUE(parts.balance);
        EXPECT_EQ(QFontInfo(parts.balance->font()).pixelSize(),
                  std::lround(22 * LedgerTextSize::scale()));
    }
}

// At an accessibility text size in a 240-point column, in every language, the page keeps to its
// column: the balances, the actions and the recent records with their heading give way, and
// nothing holds the content wider than the scroll area that shows it.
TEST_F(EmployeeWorkspaceLayoutTest, ANarrowPageAtALargeTextSizeKeepsToItsColumn)
{
    useTestFonts();
    LedgerSnapshot s = snapshot();
    s.accounts[0].currencies = { "CNY", "VND" };
    s.accounts[0].balances = QMap<QString, qint64>{ { "CNY", 281600 }, { "VND", 7'500'000 } };
    s.transactions = { SnapshotBuilders::record("t1", "expense", "2026-12-17",
                                                { SnapshotBuilders::leg("F", "CNY", -18400) }) };
    setSnapshot(s);
    const ScopedTextSize size(int(std::ceil(13 * LedgerTextSize::kAccessibilityFactor)));
    for (const QString &locale : AppLanguage::supportedLocales()) {
        SCOPED_TRACE(locale.toStdString());
        store().setAppLanguage(locale);
        const auto view = page(240);
        ASSERT_EQ(view->width(), 240);
        auto *scroll = view->findChild<QScrollArea *>();
        ASSERT_TRUE(scroll && scroll->widget());
        ASSERT_EQ(view->recentRows().size(), 1);
        const int column = scroll->viewport()->width();
        EXPECT_LE(scroll->widget()->width(), column);
        for (const QWidget *widget : scroll->widget()->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(scroll->widget()) || widget->size().isEmpty())
                continue;
            const QRect at = frameIn(widget, scroll->viewport());
            const auto *label = qobject_cast<const QLabel *>(widget);
            EXPECT_LE(at.right(), column - 1)
                << widget->metaObject()->className() << " "
                << (label ? label->text() : widget->objectName()).toStdString();
        }
    }
}

// At the accessibility sizes up to the largest, in a 240-point column, the largest balances give
// way too: a balance wider than the column stands smaller, whole, on its own line, and no row
// reaches past the column's edge.
TEST_F(EmployeeWorkspaceLayoutTest, TheLargestBalancesKeepToANarrowColumnAtTheLargestTextSize)
{
    useTestFonts();
    const struct
    {
        const char *currency;
        qint64 balance;
    } balances[]
        = { { "VND", 123'456'789 }, { "IDR", 5'500'000'000'000 }, { "VND", 9'000'000'000'000 } };
    for (const double scale : { LedgerTextSize::kAccessibilityFactor, 1.8 }) {
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        for (const auto &b : balances) {
            SCOPED_TRACE(std::to_string(scale) + " " + b.currency);
            LedgerSnapshot s = snapshot();
            s.accounts[0].currencies = { b.currency };
            s.accounts[0].balances = QMap<QString, qint64>{ { b.currency, b.balance } };
            setSnapshot(s);
            const auto view = page(240);
            auto *scroll = view->findChild<QScrollArea *>();
            ASSERT_TRUE(scroll && scroll->widget());
            const int column = scroll->viewport()->width();
            EXPECT_LE(scroll->widget()->width(), column);
            ASSERT_EQ(view->currencyRows().size(), 1);
            const CurrencyRowParts parts
                = partsOf(view->currencyRows().first(), QString::fromLatin1(b.currency));
            ASSERT_TRUE(parts.balance);
            // The figure stands whole on its line.
            EXPECT_LE(QFontMetrics(parts.balance->font()).horizontalAdvance(parts.balance->text()),
                      parts.balance->contentsRect().width());
            EXPECT_GE(parts.balance->height(),
                      parts.balance->heightForWidth(parts.balance->width()));
            for (const QWidget *widget : scroll->widget()->findChildren<QWidget *>()) {
                if (!widget->isVisibleTo(scroll->widget()) || widget->size().isEmpty())
                    continue;
                const auto *label = qobject_cast<const QLabel *>(widget);
                EXPECT_LE(frameIn(widget, scroll->viewport()).right(), column - 1)
                    << widget->metaObject()->className() << " "
                    << (label ? label->text() : widget->objectName()).toStdString();
            }
        }
    }
}

// A recent record's day stays on its title's line, at the trailing end, however long the title:
// the title wraps beside it.
TEST_F(EmployeeWorkspaceLayoutTest, ARecentRecordsDayStaysOnItsTitlesLine)
{
    useTestFonts();
    LedgerSnapshot s = snapshot();
    Category category;
    category.id = "long";
    category.kind = "expense";
    category.names = { { "en-US",
                         "Office rent, cleaning, security, parking and building service "
                         "charges for the whole of the first quarter" } };
    category.symbol = "tag";
    s.categories = { category };
    s.transactions = { SnapshotBuilders::categorised(
        SnapshotBuilders::record("t1", "expense", "2026-12-17",
                                 { SnapshotBuilders::leg("F", "CNY", -18400) }),
        "long") };
    setSnapshot(s);
    for (const int width : { 240, 420, 760 }) {
        SCOPED_TRACE(width);
        const auto view = page(width);
        ASSERT_EQ(view->recentRows().size(), 1);
        QAbstractButton *row = view->recentRows().first();
        auto *title = row->findChild<QLabel *>(QStringLiteral("recentTitle"));
        auto *day = row->findChild<QLabel *>(QStringLiteral("recentDay"));
        ASSERT_TRUE(title && day);
        const QRect titleAt = frameIn(title, row);
        const QRect dayAt = frameIn(day, row);
        EXPECT_LT(dayAt.top(), titleAt.top() + QFontMetrics(title->font()).lineSpacing());
        EXPECT_GT(dayAt.left(), titleAt.right());
        EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    }
    // In a narrow column at the largest text size the title still breaks between its words only.
    const ScopedTextSize size(int(std::ceil(13 * 1.8)));
    const auto view = page(240);
    ASSERT_EQ(view->recentRows().size(), 1);
    auto *title = view->recentRows().first()->findChild<QLabel *>(QStringLiteral("recentTitle"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(
        LedgerWrappedText::Lines(title->text(), title->font(), title->contentsRect().width())
            .breaksInsideWord());
}

// A recent record's amounts are figures: in a 240-point column at the larger text sizes the
// largest of them stand smaller, whole, rather than break inside their digits or run past the
// label's edge.
TEST_F(EmployeeWorkspaceLayoutTest, ARecentRecordsLargestAmountsStandWholeInANarrowColumn)
{
    useTestFonts();
    LedgerSnapshot s = snapshot();
    s.transactions = {
        SnapshotBuilders::record("t1", "expense", "2026-12-17",
                                 { SnapshotBuilders::leg("F", "CNY", -9'000'000'000'000) }),
        SnapshotBuilders::record("t2", "income", "2026-12-16",
                                 { SnapshotBuilders::leg("F", "CNY", 9'000'000'000'000) }),
    };
    setSnapshot(s);
    static const QRegularExpression figure(QStringLiteral("\\d(?:[\\d.,']*\\d)?"));
    for (const double scale : { 1.45, LedgerTextSize::kAccessibilityFactor, 1.8 }) {
        SCOPED_TRACE(scale);
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        const auto view = page(240);
        ASSERT_EQ(view->recentRows().size(), 2);
        const QList<QLabel *> amounts = view->findChildren<QLabel *>(QStringLiteral("amountLine"));
        ASSERT_EQ(amounts.size(), 2);
        for (const QLabel *amount : amounts) {
            SCOPED_TRACE(amount->text().toStdString());
            const int width = amount->contentsRect().width();
            const QFontMetrics metrics(amount->font());
            for (auto match = figure.globalMatch(amount->text()); match.hasNext();)
                EXPECT_LE(metrics.horizontalAdvance(match.next().captured()), width);
            EXPECT_FALSE(
                LedgerWrappedText::Lines(amount->text(), amount->font(), width).breaksInsideWord());
            EXPECT_GE(amount->height(), amount->heightForWidth(amount->width()));
        }
    }
}

} // namespace

namespace {

// Where a label's first line stands on: its frame, its inner margin and its font's rise.
int firstBaselineIn(const QLabel *label, const QWidget *ancestor)
{
    return frameIn(label, ancestor).top() + label->contentsRect().top()
        + QFontMetrics(label->font()).ascent();
}

} // namespace

// An account's title line stands on the first baseline of its name: the archived tag beside it
// on the same baseline, the symbol before it centred on the height of its capitals above that
// baseline.
TEST_F(EmployeeWorkspaceLayoutTest, AnAccountTitleStandsOnItsNamesFirstBaseline)
{
    useTestFonts();
    LedgerSnapshot s = snapshot();
    s.accounts[0].archived = true;
    s.accounts[0].name = "Field office reserve for the northern warehouses";
    setSnapshot(s);
    for (int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        const auto view = page(320);
        auto *block = view->findChild<QWidget *>(QStringLiteral("account-F"));
        ASSERT_TRUE(block);
        QLabel *name = nullptr;
        QLabel *symbol = nullptr;
        for (QLabel *label : block->findChildren<QLabel *>()) {
            if (label->text() == s.accounts[0].name)
                name = label;
            else if (!symbol && !label->pixmap().isNull())
                symbol = label;
        }
        auto *tag = block->findChild<QLabel *>(QStringLiteral("archivedTag"));
        ASSERT_TRUE(name && tag && symbol);
        ASSERT_GT(name->height(), 2 * QFontMetrics(name->font()).height())
            << "the name wraps in this column, so its first line is not its middle";
        const int baseline = firstBaselineIn(name, block);
        EXPECT_EQ(firstBaselineIn(tag, block), baseline);

        const int side = int(std::lround(LedgerTextSize::scaled(16)));
        const QFont symbolFont = LedgerTextSize::sized(QApplication::font(), 16, QFont::Normal);
        const int middle = frameIn(symbol, block).top() + symbol->contentsRect().top() + side / 2;
        EXPECT_NEAR(middle, baseline - QFontMetrics(symbolFont).capHeight() / 2, 1);
    }
}

// An action row starts at the leading edge, under the row's code, with 16 points between its
// buttons; where it does not fit its line, its buttons stand one under the other with no room
// between them: their own tap heights keep them apart.
TEST_F(EmployeeWorkspaceLayoutTest, ActionsStartAtTheLeadingEdgeAndStackWithoutRoomBetweenThem)
{
    useTestFonts();
    Member employee = grantedMember("e1", { { "F", { "view", "expense", "income" } } });
    employee.role = "employee";
    employee.permissions = QList<QString>{};
    LedgerSnapshot s = snapshot();
    s.currentMember = employee;
    s.members = { employee };
    setSnapshot(s);
    const auto buttonsOf = [](QWidget *actions) {
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : actions->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(actions))
                buttons.append(button);
        }
        return buttons;
    };
    {
        const auto view = page(760);
        auto *actions = view->findChild<QWidget *>(QStringLiteral("actions-F:CNY"));
        ASSERT_TRUE(actions);
        const QList<QAbstractButton *> buttons = buttonsOf(actions);
        ASSERT_EQ(buttons.size(), 2);
        const QRect first = frameIn(buttons[0], actions);
        const QRect second = frameIn(buttons[1], actions);
        ASSERT_EQ(first.top(), second.top()) << "the buttons stand on one line";
        EXPECT_EQ(first.left(), 0);
        EXPECT_EQ(second.left() - first.right() - 1, 16);
    }
    const ScopedTextSize size(21);
    const auto view = page(240);
    auto *actions = view->findChild<QWidget *>(QStringLiteral("actions-F:CNY"));
    ASSERT_TRUE(actions);
    const QList<QAbstractButton *> buttons = buttonsOf(actions);
    ASSERT_EQ(buttons.size(), 2);
    const QRect first = frameIn(buttons[0], actions);
    const QRect second = frameIn(buttons[1], actions);
    ASSERT_EQ(first.left(), second.left()) << "the buttons stand one under the other";
    EXPECT_EQ(second.top() - first.bottom() - 1, 0);
}

// The account's symbol is drawn as the system font's 16 points and a currency row's chevron as
// its 11 points, both grown with the member's text size.
TEST_F(EmployeeWorkspaceLayoutTest, TheAccountAndRowSymbolsGrowWithTheTextSize)
{
    for (int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        const auto view = page(760);
        auto *symbol = view->findChild<QLabel *>(QStringLiteral("accountSymbol"));
        ASSERT_TRUE(symbol);
        const int side = int(std::lround(LedgerTextSize::scaled(16)));
        EXPECT_EQ(symbol->pixmap().deviceIndependentSize().toSize(), QSize(side, side));
        ASSERT_EQ(view->currencyRows().size(), 1);
        const CurrencyRowParts parts = partsOf(view->currencyRows().first(), "CNY");
        ASSERT_TRUE(parts.chevron);
        const int chevron = int(std::lround(LedgerTextSize::scaled(11)));
        EXPECT_EQ(parts.chevron->pixmap().deviceIndependentSize().toSize(),
                  QSize(chevron, chevron));
    }
}
