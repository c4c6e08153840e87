/*
 * Shows the offsets of a settlement context as a column of text blocks under a rule and a heading.
 * refresh() does all the work: it asks DistributionSettlementContext for the current snapshot's
 * answer, hides the section when there is none, and otherwise builds the content anew. The
 * constructor calls it once, and each snapshotChanged calls it again. showsSection() and texts()
 * report what the last refresh() left.
 */
#include "ledger/DistributionSettlementSection.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappingLabel.h"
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

using Style = LedgerTextSize::TextStyle;

// Each text wraps inside a word that is wider than the pane too: an allocation's period is free
// text and may run on without a space.
QLabel *sectionLabel(const QString &text, QWidget *parent, Style style = Style::body,
                     QFont::Weight weight = QFont::Normal, bool secondary = false)
{
    auto *label = new LedgerWrappingLabel(text, parent, LedgerWrappingLabel::IdealWidth::paragraph);
    label->setFont(LedgerTextSize::font(label->font(), style, weight));
    // A palette role instead of a fixed colour lets the label follow a change of palette.
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    return sectionLabel(text, parent, Style::caption, QFont::Normal, true);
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
    // The signal tells only of later changes, so the first content comes from the direct call
    // below.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &DistributionSettlementSection::refresh);
    refresh();
}

QStringList DistributionSettlementSection::texts() const
{
    QStringList texts;
    if (!m_content)
        return texts;
    // The search goes through the whole tree under m_content, so it also finds the labels inside
    // the offsets' blocks.
    for (const QLabel *label : m_content->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

void DistributionSettlementSection::refresh()
{
    // The content is replaced, not updated. The pointer is cleared at once because the early
    // return below leaves no content, and texts() and the next refresh() both read it.
    delete m_content;
    m_content = nullptr;
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    // A store without a snapshot is treated like a record without a context: the section hides.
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
                                   Style::subheadline, QFont::DemiBold));
    column->addWidget(
        captionLabel(word(context->sameBatch ? "sameBatchHint" : "nonCash"), m_content));
    // An empty list does not hide the section; the heading and hint stay, with a line saying there
    // is nothing.
    if (context->entries.isEmpty())
        column->addWidget(captionLabel(word("none"), m_content));
    const QString none = QStringLiteral("—");
    for (const DistributionSettlementContext::Entry &entry : context->entries) {
        auto *block = new QWidget(m_content);
        // An offset with the id "x1" gets the object name "offset-x1", so its block can be found
        // by the movement's id.
        block->setObjectName(QStringLiteral("offset-") + entry.id());
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 4, 0, 4);
        blockColumn->setSpacing(4);
        QLabel *day = sectionLabel(LedgerDatePresentation::day(entry.movement.date, locale), block);
        QLabel *amount = sectionLabel(
            Money::format(entry.movement.amountMinor, entry.movement.currency, locale), block);
        // The digits' font is derived from the one sectionLabel() has already set, so the style
        // set there is the starting point.
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The offsets' amounts stand one under another; their digits line up.
        amount->setFont(LedgerTextSize::monospacedDigits(amount->font()));
        blockColumn->addWidget(new LedgerAdaptivePair(day, amount, 12, 6, block));
        // The caption is drawn even when the period is unknown, with a dash in its place, so the
        // blocks keep the same lines.
        blockColumn->addWidget(captionLabel(
            word("batch") + QStringLiteral(" · ")
                + (entry.batchPeriod ? LedgerDatePresentation::month(*entry.batchPeriod, locale)
                                     : none),
            block));
        blockColumn->addWidget(captionLabel(
            word("advanceDate") + QStringLiteral(" · ")
                + (entry.advanceDate ? LedgerDatePresentation::day(*entry.advanceDate, locale)
                                     : none),
            block));
        // A reversed offset stays in the list and is only marked as such.
        if (entry.movement.reversedBy)
            blockColumn->addWidget(
                captionLabel(DividendsCopy::text(QStringLiteral("reversed"), locale), block));
        column->addWidget(block);
    }
    // The previous content left the layout when it was deleted, so m_column holds one content
    // widget at most.
    m_column->addWidget(m_content);
}
