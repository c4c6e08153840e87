#include "ledger/DistributionSettlementSection.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/ShellFonts.h"
#include "ledger/DistributionSettlementContext.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DistributionSettlementCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Each text wraps inside a word that is wider than the pane too: an allocation's period is free
// text and may run on without a space.
QLabel *sectionLabel(const QString &text, QWidget *parent, double scale = 1.0,
                     QFont::Weight weight = QFont::Normal, bool secondary = false)
{
    auto *label = new LedgerWrappingLabel(text, parent, LedgerWrappingLabel::IdealWidth::paragraph);
    QFont font = ShellFonts::scaled(label->font(), scale);
    font.setWeight(weight);
    label->setFont(font);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

DistributionSettlementSection::DistributionSettlementSection(LedgerStore &store,
                                                             const QString &transactionID,
                                                             QWidget *parent)
    : QWidget(parent), m_store(store), m_transactionID(transactionID),
      m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("distributionSettlement"));
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_store, &LedgerStore::snapshotChanged, this, &DistributionSettlementSection::refresh);
    refresh();
}

QStringList DistributionSettlementSection::texts() const
{
    QStringList texts;
    if (!m_content)
        return texts;
    for (const QLabel *label : m_content->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

void DistributionSettlementSection::refresh()
{
    delete m_content;
    m_content = nullptr;
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const std::optional<DistributionSettlementContext> context
        = snapshot ? DistributionSettlementContext::make(m_transactionID, *snapshot) : std::nullopt;
    m_shows = context.has_value();
    setVisible(m_shows);
    if (!context)
        return;

    const QString locale = m_store.locale();
    auto word = [&](const char *key) {
        return DistributionSettlementCopy::text(QString::fromLatin1(key), locale);
    };
    m_content = new QWidget(this);
    auto *column = edgeColumn(m_content, 8);
    column->addWidget(dividendRule(m_content));
    column->addWidget(sectionLabel(word(context->sameBatch ? "sameBatch" : "related"), m_content,
                                   0.95, QFont::DemiBold));
    column->addWidget(sectionLabel(word(context->sameBatch ? "sameBatchHint" : "nonCash"),
                                   m_content, 0.85, QFont::Normal, true));
    if (context->entries.isEmpty())
        column->addWidget(sectionLabel(word("none"), m_content, 0.85, QFont::Normal, true));
    const QString none = QStringLiteral("—");
    for (const DistributionSettlementContext::Entry &entry : context->entries) {
        auto *block = new QWidget(m_content);
        block->setObjectName(QStringLiteral("offset-") + entry.id());
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 4, 0, 4);
        blockColumn->setSpacing(4);
        QLabel *day = sectionLabel(LedgerDatePresentation::day(entry.movement.date, locale), block);
        QLabel *amount = sectionLabel(
            Money::format(entry.movement.amountMinor, entry.movement.currency, locale), block);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        blockColumn->addWidget(new LedgerAdaptivePair(day, amount, 12, 6, block));
        blockColumn->addWidget(sectionLabel(
            word("batch") + QStringLiteral(" · ")
                + (entry.batchPeriod ? LedgerDatePresentation::month(*entry.batchPeriod, locale)
                                     : none),
            block, 0.85, QFont::Normal, true));
        blockColumn->addWidget(sectionLabel(
            word("advanceDate") + QStringLiteral(" · ")
                + (entry.advanceDate ? LedgerDatePresentation::day(*entry.advanceDate, locale)
                                     : none),
            block, 0.85, QFont::Normal, true));
        if (entry.movement.reversedBy)
            blockColumn->addWidget(
                sectionLabel(DividendsCopy::text(QStringLiteral("reversed"), locale), block, 0.85,
                             QFont::Normal, true));
        column->addWidget(block);
    }
    m_column->addWidget(m_content);
}
