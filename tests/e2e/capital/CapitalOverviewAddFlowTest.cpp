// The overview's "Add" menu end to end: each sheet it opens is filled in by typing, saved
// through the local service, and the overview's cards and sections then show the new figures.
#include "CapitalPageFixture.h"

#include "books/DividendSummary.h"
#include "dividends/DividendActionForm.h"
#include "money/Money.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Chooses the entry carrying `value` in whichever list of the sheet offers it, as a person
// picking from the list would.
bool addFlowPick(QWidget &sheet, const QString &value)
{
    QComboBox *found = nullptr;
    // The sheet fills its lists once it has read the book.
    (void)QTest::qWaitFor(
        [&] {
            for (QComboBox *box : sheet.findChildren<QComboBox *>()) {
                if (box->findData(value) > 0 && box->isVisibleTo(&sheet))
                    found = box;
            }
            return found != nullptr;
        },
        5'000);
    if (found)
        found->setCurrentIndex(found->findData(value));
    return found != nullptr;
}

// Picks the first account a money-moving dividend sheet offers when none is chosen yet.
void addFlowPickAccount(DividendActionForm &form)
{
    if (!form.model().state().accountID.isEmpty())
        return;
    auto *box = form.findChild<QComboBox *>(QStringLiteral("dividendAccountBox"));
    ASSERT_TRUE(box);
    ASSERT_GT(box->count(), 1);
    box->setCurrentIndex(1);
}

QStringList addFlowTexts(const QWidget *host)
{
    QStringList texts;
    if (host) {
        for (const QLabel *label : host->findChildren<QLabel *>())
            texts.append(label->text());
    }
    return texts;
}

class CapitalOverviewAddFlowTest : public CapitalPageFlowTest
{
protected:
    // Opens the "Add" menu and runs one of its items.
    void chooseFromAdd(const QString &action)
    {
        CapitalOverviewView *overview = page()->overview();
        ASSERT_TRUE(overview && overview->addButton());
        ASSERT_TRUE(chooseCreation(*overview, action));
        EXPECT_FALSE(overview->creationMenu()->isVisible());
        EXPECT_TRUE(page()->state().presentationActive());
    }

    DividendActionForm *dividendSheet() const
    {
        return qobject_cast<DividendActionForm *>(page()->overview()->dividendForm());
    }

    // Types an amount into the sheet's amount field (which a choice above it may have rebuilt).
    static void typeAmount(QWidget &sheet, const char *field, const QString &amount)
    {
        QCoreApplication::processEvents();
        auto *edit = sheet.findChild<QLineEdit *>(QLatin1String(field));
        ASSERT_TRUE(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, amount);
    }

    static void saveAndWait(LedgerSheet &sheet, QPushButton *save)
    {
        QPointer<LedgerSheet> held(&sheet);
        ASSERT_TRUE(save);
        ASSERT_TRUE(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_TRUE(closes(held));
    }

    // The dividend position of the whole history up to the overview's cutoff.
    DividendSummary dividendFigures(const QString &currency) const
    {
        return DividendSummary(*store->snapshot()->dividends, currency, std::nullopt,
                               CapitalOverview::cutoff(page()->state().period()));
    }

    QString money(qint64 minor, const QString &currency) const
    {
        return Money::format(minor, currency, QStringLiteral("en-US"));
    }
    qint64 minor(const char *typed, const QString &currency) const
    {
        return Money::parse(QLatin1String(typed), currency, QStringLiteral("en-US"));
    }
};

TEST_F(CapitalOverviewAddFlowTest, AContributionAnAdvanceAndAnAllocationFromAddMoveTheFigures)
{
    const LedgerSnapshot start = *store->snapshot();
    ASSERT_TRUE(start.dividends && !start.dividends->batches.isEmpty());
    // The sample's dividend currency is also one of its capital currencies.
    const QString currency = start.dividends->batches.first().currency;
    ASSERT_TRUE(start.capital->currencies.contains(currency));
    const CapitalParticipant contributor = start.capital->participants.first();
    const DividendParticipant investor = start.dividends->participants.last();
    page()->overview()->setCurrency(currency);
    drain();

    const DividendSummary before = dividendFigures(currency);
    ASSERT_EQ(cardText(currency, "cardUnpaid"), money(before.unpaidMinor, currency));
    ASSERT_EQ(sectionText(currency, "cutoffAdvance"), money(before.advanceMinor, currency));
    const QString nothing = money(0, currency);
    ASSERT_EQ(cardText(currency, "cardRecorded"), nothing);

    // The investor's breakdown stays open through every new snapshot below.
    const QString investorRow = QStringLiteral("dividendPerson-") + investor.id;
    auto *toggle = page()
                       ->findChild<QWidget *>(investorRow)
                       ->findChild<QToolButton *>(QStringLiteral("disclosure"));
    ASSERT_TRUE(toggle);
    QTest::mouseClick(toggle, Qt::LeftButton);
    drain();

    // A contribution: recorded on the card, in the period and on the contributor's row.
    chooseFromAdd(QStringLiteral("contribute"));
    CapitalActionForm *contribution = page()->overview()->form();
    ASSERT_TRUE(contribution);
    ASSERT_TRUE(QTest::qWaitFor([&] { return contribution->model().state().initialized; }, 10'000));
    ASSERT_TRUE(addFlowPick(*contribution, contributor.id));
    typeAmount(*contribution, "capitalAmount", QStringLiteral("500"));
    saveAndWait(*contribution, contribution->footer()->saveButton());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const QString contributed = money(minor("500", currency), currency);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cardText(currency, "cardRecorded") == contributed; }, 10'000));
    EXPECT_EQ(sectionText(currency, "periodContribution"), contributed);
    EXPECT_TRUE(addFlowTexts(
                    page()->findChild<QWidget *>(QStringLiteral("capitalPerson-") + contributor.id))
                    .contains(contributed));

    // An advance to the investor: only the unapplied advances grow.
    chooseFromAdd(QStringLiteral("advance"));
    DividendActionForm *advance = dividendSheet();
    ASSERT_TRUE(advance);
    ASSERT_TRUE(QTest::qWaitFor([&] { return advance->model().state().initialized; }, 10'000));
    EXPECT_EQ(advance->model().state().currency, currency);
    ASSERT_TRUE(addFlowPick(*advance, investor.id));
    QCoreApplication::processEvents();
    addFlowPickAccount(*advance);
    typeAmount(*advance, "dividendAmount", QStringLiteral("40"));
    saveAndWait(*advance, advance->footer()->saveButton());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const qint64 advanced = minor("40", currency);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return sectionText(currency, "cutoffAdvance")
                == money(before.advanceMinor + advanced, currency);
        },
        10'000));
    EXPECT_EQ(cardText(currency, "cardUnpaid"), money(before.unpaidMinor, currency));
    EXPECT_EQ(sectionText(currency, "cutoffUnpaid"), money(before.unpaidMinor, currency));

    // An allocation of this month by the book's ratios: the unpaid amounts grow by the whole
    // allocation, and the investor's open advance is not netted against it.
    chooseFromAdd(QStringLiteral("allocate"));
    DividendActionForm *allocation = dividendSheet();
    ASSERT_TRUE(allocation);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allocation->model().state().initialized; }, 10'000));
    typeAmount(*allocation, "dividendAmount", QStringLiteral("1000"));
    saveAndWait(*allocation, allocation->footer()->saveButton());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const qint64 allocated = minor("1000", currency);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return cardText(currency, "cardUnpaid")
                == money(before.unpaidMinor + allocated, currency);
        },
        10'000));
    EXPECT_EQ(sectionText(currency, "cutoffUnpaid"),
              money(before.unpaidMinor + allocated, currency));
    EXPECT_EQ(sectionText(currency, "cutoffAdvance"),
              money(before.advanceMinor + advanced, currency));
    EXPECT_EQ(sectionText(currency, "cutoffSettled"), money(before.settledMinor, currency));

    // The investor's row, still expanded, shows its own share and its own advance.
    const DividendSummary after = dividendFigures(currency);
    std::optional<DividendParticipantSummary> line;
    for (const DividendParticipantSummary &p : after.participants) {
        if (p.participantID == investor.id)
            line = p;
    }
    ASSERT_TRUE(line);
    std::optional<DividendParticipantSummary> earlier;
    for (const DividendParticipantSummary &p : before.participants) {
        if (p.participantID == investor.id)
            earlier = p;
    }
    ASSERT_TRUE(earlier);
    EXPECT_EQ(line->advanceMinor, earlier->advanceMinor + advanced);
    EXPECT_EQ(line->unpaidMinor, earlier->unpaidMinor + allocated * investor.ratioBps / 10000);
    QWidget *row = page()->findChild<QWidget *>(investorRow);
    ASSERT_TRUE(row);
    QWidget *details = row->findChild<QWidget *>(QStringLiteral("disclosureContent"));
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isVisibleTo(row));
    const QStringList shown = addFlowTexts(details);
    EXPECT_TRUE(shown.contains(money(line->advanceMinor, currency)))
        << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains(money(line->unpaidMinor, currency)))
        << shown.join('|').toStdString();
    // The row's "Unpaid at cutoff" caption stays on one line beside the name.
    const QString caption
        = CapitalAnalysisCopy::text(QStringLiteral("cutoffUnpaid"), QStringLiteral("en-US"));
    for (const QLabel *label : row->findChildren<QLabel *>()) {
        if (label->text() == caption && label->isVisibleTo(row)) {
            EXPECT_LT(label->height(), 2 * label->fontMetrics().height()) << label->width();
        }
    }
    // Capital figures are untouched by the dividend book.
    EXPECT_EQ(cardText(currency, "cardRecorded"), contributed);
    EXPECT_FALSE(page()->state().presentationActive());
}

} // namespace
