#include "capital/CapitalPersonDetail.h"

#include "capital/CapitalActionFormModel.h"
#include "capital/CapitalContributionAmount.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalPageParts.h"
#include "capital/CapitalPersonData.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "foundation/AccessCopy.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerTheme.h"
#include "foundation/TransactionColors.h"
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
      m_currency(currency), m_historyMode(historyMode), m_throughDay(throughDay)
{
    rebuild();
}

CapitalPersonDetail::~CapitalPersonDetail()
{
    deleteSheets({ m_detail, m_dividends });
}

bool CapitalPersonDetail::presentationActive() const
{
    return m_detail || m_dividends;
}

CapitalContributionDetail *CapitalPersonDetail::contributionDetail() const
{
    return m_detail;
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
    if (m_detail)
        return;
    present(m_detail, new CapitalContributionDetail(m_store, contributionID, this));
}

void CapitalPersonDetail::openDividends()
{
    if (m_dividends)
        return;
    present(m_dividends,
            new DividendPersonDetail(m_store, m_participantID, m_currency, m_historyMode, this));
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
    const CapitalPersonFigures figures(m_store, m_participantID, m_currency, m_throughDay);
    if (!figures.person()) {
        showLocked();
        return;
    }
    const CapitalParticipant &person = *figures.person();
    const auto money = [&](const std::optional<qint64> &amount) {
        return amount ? Money::format(*amount, m_currency, locale) : QStringLiteral("—");
    };

    auto *content = CapitalPageParts::stack(24, 24, 8, 24, 20);
    QLayout *column = content->layout();

    auto *header = CapitalPageParts::stack(6);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    QLabel *name = CapitalTextStyle::label(person.name, Role::headline);
    name->setObjectName(QStringLiteral("personName"));
    // The name takes the row's width, so a long name wraps at the panel's edge, not halfway.
    nameRow->addWidget(name, 1);
    if (person.archived)
        nameRow->addWidget(CapitalTextStyle::label(dividends("archived"), Role::caption, true));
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
    if (figures.historyMissing())
        recorded->layout()->addWidget(
            CapitalTextStyle::label(capital("historyMissing"), Role::caption, true));
    column->addWidget(recorded);
    column->addWidget(ledgerDivider());
    auto *ownership = new CapitalReadOnlyRow(capital("ownership"), figures.ownershipText(locale));
    ownership->setObjectName(QStringLiteral("personOwnership"));
    column->addWidget(ownership);

    if (figures.showsDividends()) {
        auto *block = CapitalPageParts::stack(12);
        block->setObjectName(QStringLiteral("personDividends"));
        const std::optional<DividendParticipantSummary> &line = figures.dividendLine();
        const auto field = [&](qint64 DividendParticipantSummary::*member) {
            return money(line ? std::optional((*line).*member) : std::nullopt);
        };
        auto *ratio = new CapitalReadOnlyRow(
            capital("dividendRatio"),
            CapitalActionFormModel::percentText(figures.dividendRatioBps().value_or(0)));
        ratio->setObjectName(QStringLiteral("personRatio"));
        block->layout()->addWidget(ratio);
        block->layout()->addWidget(new CapitalReadOnlyRow(
            capital("settledDividend"), field(&DividendParticipantSummary::settledMinor)));
        auto *unpaid = new CapitalReadOnlyRow(capital("unpaid"),
                                              field(&DividendParticipantSummary::unpaidMinor));
        unpaid->setObjectName(QStringLiteral("personUnpaid"));
        block->layout()->addWidget(unpaid);
        block->layout()->addWidget(new CapitalReadOnlyRow(
            dividends("unapplied"), field(&DividendParticipantSummary::advanceMinor)));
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
    if (records.isEmpty())
        section->addWidget(
            CapitalTextStyle::label(capital("noContributions"), Role::subheadline, true));
    const QMap<QString, QString> colors = companyTransactionColors(m_store.snapshot());
    auto *list = CapitalPageParts::stack(0);
    for (const CapitalContribution &record : records) {
        const QString id = record.id;
        auto *row = new CapitalPageParts::OpeningRow(48, [this, id] { openContribution(id); });
        row->setObjectName(QStringLiteral("personRecord-") + id);
        auto *rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 12, 0, 12);
        rowColumn->setSpacing(5);
        QLabel *date = CapitalTextStyle::label(LedgerDatePresentation::day(record.date, locale),
                                               Role::caption, true);
        QLabel *value = CapitalTextStyle::label(CapitalContributionAmount::text(record, locale),
                                                Role::subheadline);
        value->setObjectName(QStringLiteral("recordAmount"));
        value->setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        QPalette tinted = value->palette();
        const bool reversal = record.reversalOf.has_value();
        tinted.setColor(QPalette::WindowText,
                        LedgerTheme::transaction(reversal ? QStringLiteral("expense")
                                                          : QStringLiteral("income"),
                                                 LedgerTheme::currentScheme(), colors));
        value->setPalette(tinted);
        rowColumn->addWidget(new LedgerAdaptivePair(date, value, 8, 6));
        auto *kindRow = new QHBoxLayout;
        kindRow->setSpacing(6);
        kindRow->addWidget(CapitalPageParts::symbol(reversal
                                                        ? QStringLiteral("arrow.uturn.backward")
                                                        : QStringLiteral("tray.and.arrow.down"),
                                                    13));
        QString kind
            = reversal ? dividends("reversal") : L{ locale }(QStringLiteral("capitalContribution"));
        if (record.reversedBy)
            kind += QStringLiteral(" · ") + dividends("reversed");
        QLabel *kindText = CapitalTextStyle::label(kind, Role::caption, true);
        kindText->setObjectName(QStringLiteral("recordKind"));
        kindRow->addWidget(kindText, 1);
        kindRow->addWidget(CapitalPageParts::symbol(QStringLiteral("chevron.right"), 10));
        rowColumn->addLayout(kindRow);
        list->layout()->addWidget(row);
        if (id != records.last().id)
            list->layout()->addWidget(ledgerDivider());
    }
    section->addWidget(list);
    column->addWidget(section);
    static_cast<QVBoxLayout *>(column)->addStretch(1);
    showContent(content);
}
