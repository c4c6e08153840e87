/*
 * Builds the participant's page afresh from the store in rebuild(): it computes the figures,
 * stacks the header, the contributed amount, the ownership row, the dividend block and the records
 * in one content widget, and hands that to showContent(). The record list is the exception, a
 * single widget made in the constructor and moved from one content to the next, or parked on the
 * page itself while the page is locked. Two sheets can open from here, at most one of each kind,
 * and their guarded pointers turn null when a sheet is destroyed.
 */
#include "capital/CapitalPersonDetail.h"

#include "capital/CapitalActionFormModel.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalPageParts.h"
#include "capital/CapitalPersonData.h"
#include "capital/CapitalPersonRecordList.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "foundation/AccessCopy.h"
#include "foundation/LedgerDivider.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using CapitalTextStyle::Role;

CapitalPersonDetail::CapitalPersonDetail(LedgerStore &store, const QString &participantID,
                                         const QString &currency, bool historyMode,
                                         const std::optional<QString> &throughDay, QWidget *parent)
    : CapitalPage(store, QStringLiteral("capitalPerson"), parent), m_participantID(participantID),
      m_currency(currency), m_historyMode(historyMode), m_throughDay(throughDay),
      m_records(new CapitalPersonRecordList(store, this))
{
    // Hidden until rebuild() gives it a place, since a child outside any layout would otherwise
    // appear at the page's corner.
    m_records->hide();
    connect(m_records, &CapitalPersonRecordList::recordOpened, this,
            &CapitalPersonDetail::openContribution);
    // Called from this constructor, after the members it reads are set. A call from the base class
    // constructor would not reach this override.
    rebuild();
}

CapitalPersonDetail::~CapitalPersonDetail()
{
    // The sheets go first, while this object and its pointers to them are still whole.
    deleteSheets({ m_detail, m_dividends });
}

bool CapitalPersonDetail::presentationActive() const
{
    // A QPointer is null again once its sheet is destroyed, so no flag has to be reset when a
    // sheet closes.
    return m_detail || m_dividends;
}

CapitalContributionDetail *CapitalPersonDetail::contributionDetail() const
{
    return m_detail;
}

QDialog *CapitalPersonDetail::dividendSheet() const
{
    return m_dividends;
}

void CapitalPersonDetail::clear()
{
    if (m_detail)
        m_detail->dismiss();
    if (m_dividends)
        m_dividends->reject();
}

void CapitalPersonDetail::openContribution(const QString &contributionID)
{
    // A second request while a sheet is open is ignored, so the open record stays and no other
    // sheet is stacked on it.
    if (m_detail)
        return;
    present(m_detail, new CapitalContributionDetail(m_store, contributionID, this));
}

void CapitalPersonDetail::openDividends()
{
    // As with the record's sheet, a repeated click keeps the sheet that is already open.
    if (m_dividends)
        return;
    present(m_dividends,
            new DividendPersonDetail(m_store, m_participantID, m_currency, m_historyMode, this));
}

void CapitalPersonDetail::parkRecords()
{
    // Kept out of the page that goes next, which takes its children along.
    m_records->hide();
    m_records->setParent(this);
}

void CapitalPersonDetail::rebuild()
{
    const QString locale = m_store.locale();
    const auto capital = [&](const char *key) {
        return CapitalCopy::text(QLatin1String(key), locale);
    };
    const auto dividends = [&](const char *key) {
        return DividendsCopy::text(QLatin1String(key), locale);
    };
    // The references taken below to the person, the dividend line and the records point into this
    // object, so it has to live until the end of the method.
    const CapitalPersonFigures figures(m_store, m_participantID, m_currency, m_throughDay);
    if (!figures.person()) {
        // The list has to leave the old content before that is replaced, or it would be destroyed
        // with it and m_records would dangle at the next rebuild.
        parkRecords();
        showLocked();
        return;
    }
    const CapitalParticipant &person = *figures.person();
    // A missing amount becomes a dash, so that it can't be taken for a recorded zero.
    const auto money = [&](const std::optional<qint64> &amount) {
        return amount ? Money::format(*amount, m_currency, locale) : QStringLiteral("—");
    };

    auto *content = CapitalPageParts::stack(24, 24, 8, 24, 20);
    QLayout *column = content->layout();

    auto *header = CapitalPageParts::stack(6);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    QLabel *name = CapitalTextStyle::nameLabel(person.name, Role::title3, QFont::DemiBold);
    name->setObjectName(QStringLiteral("personName"));
    // The name takes the row's width, so a long name wraps at the panel's edge, not halfway.
    nameRow->addWidget(name, 1);
    if (person.archived)
        nameRow->addWidget(CapitalTextStyle::label(dividends("archived"), Role::caption, true));
    // QLayout itself has no addLayout(), so the cast relies on stack() giving its widget a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(header->layout())->addLayout(nameRow);
    header->layout()->addWidget(CapitalTextStyle::label(
        m_currency + QStringLiteral(" · ") + capital("scope") + QLatin1Char(' ')
            + LedgerDatePresentation::day(figures.pageDay(), locale),
        Role::caption, true));
    column->addWidget(header);

    auto *recorded = CapitalPageParts::stack(8);
    recorded->layout()->addWidget(
        CapitalTextStyle::label(capital("contributed"), Role::caption, true));
    auto *amount = new CapitalAmount(money(figures.recordedMinor()), true);
    amount->setObjectName(QStringLiteral("personRecorded"));
    recorded->layout()->addWidget(amount);
    // The note can stand under a real amount: a summary may carry a line for the participant and
    // still report its history as unknown.
    if (figures.historyMissing())
        recorded->layout()->addWidget(
            CapitalTextStyle::label(capital("historyMissing"), Role::caption, true));
    column->addWidget(recorded);
    column->addWidget(ledgerDivider());
    auto *ownership = new CapitalReadOnlyRow(capital("ownership"), figures.ownershipText(locale));
    ownership->setObjectName(QStringLiteral("personOwnership"));
    ownership->setTextStyle(Role::subheadline);
    column->addWidget(ownership);

    if (figures.showsDividends()) {
        auto *block = CapitalPageParts::stack(12);
        block->setObjectName(QStringLiteral("personDividends"));
        const std::optional<DividendParticipantSummary> &line = figures.dividendLine();
        // Picks one amount of the dividend line by member pointer, so that the three money rows
        // share the same check. Without a line each of them shows the dash.
        const auto field = [&](qint64 DividendParticipantSummary::*member) {
            return money(line ? std::optional((*line).*member) : std::nullopt);
        };
        // Unlike the money rows, a missing ratio would read as the percent text of 0, not as a
        // dash.
        auto *ratio = new CapitalReadOnlyRow(
            capital("dividendRatio"),
            CapitalActionFormModel::percentText(figures.dividendRatioBps().value_or(0)));
        ratio->setObjectName(QStringLiteral("personRatio"));
        block->layout()->addWidget(ratio);
        auto *settled = new CapitalReadOnlyRow(capital("settledDividend"),
                                               field(&DividendParticipantSummary::settledMinor));
        block->layout()->addWidget(settled);
        auto *unpaid = new CapitalReadOnlyRow(capital("unpaid"),
                                              field(&DividendParticipantSummary::unpaidMinor));
        unpaid->setObjectName(QStringLiteral("personUnpaid"));
        block->layout()->addWidget(unpaid);
        auto *advance = new CapitalReadOnlyRow(dividends("unapplied"),
                                               field(&DividendParticipantSummary::advanceMinor));
        block->layout()->addWidget(advance);
        // The block's figures are read down its column, so their digits line up.
        for (CapitalReadOnlyRow *row : { ratio, settled, unpaid, advance }) {
            row->setTextStyle(Role::subheadline);
            row->setMonospacedDigits();
        }
        // openDividends() doesn't pass the page's day on to the sheet, so a page bound to a day
        // gets a caption of its own for the button.
        const QString title = m_throughDay
            ? CapitalAnalysisCopy::text(QStringLiteral("openCurrentDividends"), locale)
            : AccessCopy::text(QStringLiteral("openDividend"), locale);
        QPushButton *open = CapitalPageParts::textButton(title, QStringLiteral("openDividends"));
        open->setMinimumHeight(32);
        connect(open, &QPushButton::clicked, this, &CapitalPersonDetail::openDividends);
        block->layout()->addWidget(open);
        column->addWidget(block);
    }
    column->addWidget(ledgerDivider());

    const QList<CapitalContribution> &records = figures.records();
    auto *section = new CapitalSection(capital("contributions") + QStringLiteral(" · ")
                                           + QLocale::system().toString(records.size()),
                                       std::nullopt, 12);
    section->setObjectName(QStringLiteral("personRecords"));
    // This text stands in for the list, which is hidden further down when there are no records.
    if (records.isEmpty())
        section->addWidget(
            CapitalTextStyle::label(capital("noContributions"), Role::subheadline, true));
    // The one list lives on from page to page: a new snapshot resets its rows, and the keyboard
    // stays on the record it was on.
    const bool focused = m_records->hasFocus();
    m_records->setAccessibleName(capital("contributions"));
    m_records->setRecords(records, locale);
    section->addWidget(m_records);
    // Done after the list has its new parent, because Qt hides a widget that changes parent. It
    // also undoes the hiding by the constructor or parkRecords().
    m_records->setVisible(!records.isEmpty());
    column->addWidget(section);
    // The stretch takes the spare height, so a short page keeps its parts together at the top.
    static_cast<QVBoxLayout *>(column)->addStretch(1);
    showContent(content);
    // Moving the list to another parent costs it the focus, which is why that was noted beforehand
    // and is given back only when the new content is in place. An empty list is hidden and can't
    // take it.
    if (focused && !records.isEmpty())
        m_records->setFocus(Qt::OtherFocusReason);
}
