/*
 * Shows one currency of the capital overview, either as a small summary card or as a full section
 * with a contribution panel and a dividend panel. The constructor works out the figures once, and
 * the chosen builder turns them into labels, so the widgets show the data as it was at
 * construction. Afterwards two things still change: the direction of the panels, which follows the
 * width, and the open rows, whose state is written to a set owned by the caller. Clicking a
 * participant's contribution row emits a request with the person, currency and cutoff.
 */
#include "capital/CapitalOverviewCurrencySection.h"

#include "capital/CapitalPageParts.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerTextSize.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DashboardPanel.h"
#include "shared/DividendsCopy.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using CapitalTextStyle::Role;

namespace {

// Trailing alignment follows the layout direction, so amounts move to the left edge in
// right-to-left languages.
QLabel *capitalOverviewAmount(const QString &text)
{
    auto *amount = new CapitalAmount(text, false);
    amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    return amount;
}

} // namespace

// The book and the snapshot are only read during construction, but the store reference and the
// expanded pointer are kept, so both have to outlive this widget. The pointer may be null.
CapitalOverviewCurrencySection::CapitalOverviewCurrencySection(
    LedgerStore &store, const CapitalState &book, const LedgerSnapshot &snapshot,
    const QString &currency, const LedgerPeriod &period, bool summaryOnly, QSet<QString> *expanded,
    QWidget *parent)
    : QWidget(parent), m_store(store), m_currency(currency), m_period(period), m_expanded(expanded)
{
    // For USD the name is capitalCurrency-USD in the full form and capitalCurrency-card-USD in the
    // summary form, so both can exist side by side and still be found apart.
    setObjectName(QStringLiteral("capitalCurrency-%1%2")
                      .arg(summaryOnly ? QStringLiteral("card-") : QString(), currency));
    // The dividend permission goes into the figures here, and full() later asks them which
    // dividend panel to build.
    const CapitalSectionFigures figures(book, snapshot, store.canViewDividends(), currency, period);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summaryOnly ? card(figures) : full(figures, book));
}

QString CapitalOverviewCurrencySection::text(const char *key) const
{
    return CapitalAnalysisCopy::text(QLatin1String(key), m_store.locale());
}

QWidget *CapitalOverviewCurrencySection::card(const CapitalSectionFigures &figures)
{
    const QString locale = m_store.locale();
    auto *card = new CapitalCurrencyCard(m_currency);
    auto *recorded = CapitalPageParts::stack(8);
    recorded->layout()->addWidget(
        CapitalTextStyle::label(text("contributed"), Role::caption, true));
    // Without a capital summary an empty optional is passed on instead of a zero, which leaves it
    // to amountText to tell "no figure" from "nothing contributed". The other amounts in this
    // class follow the same rule.
    const std::optional<qint64> total
        = figures.capital() ? std::optional(figures.capital()->recordedMinor()) : std::nullopt;
    auto *amount = new CapitalAmount(figures.amountText(total, locale), true);
    amount->setObjectName(QStringLiteral("cardRecorded"));
    recorded->layout()->addWidget(amount);
    if (figures.historyMissing())
        recorded->layout()->addWidget(
            CapitalTextStyle::label(text("historyMissing"), Role::caption, true));
    card->addWidget(recorded);
    // Without the permission the card leaves the unpaid line out, divider included, while full()
    // has a locked panel for that case.
    if (m_store.canViewDividends()) {
        card->addWidget(ledgerDivider());
        const std::optional<qint64> unpaid
            = figures.dividend() ? std::optional(figures.dividend()->unpaidMinor) : std::nullopt;
        QLabel *value = capitalOverviewAmount(figures.amountText(unpaid, locale));
        value->setObjectName(QStringLiteral("cardUnpaid"));
        card->addWidget(new LedgerAdaptivePair(
            CapitalTextStyle::label(text("cutoffUnpaid"), Role::caption, true), value, 12, 6));
    }
    return card;
}

QWidget *CapitalOverviewCurrencySection::full(const CapitalSectionFigures &figures,
                                              const CapitalState &book)
{
    const QString locale = m_store.locale();
    auto *section = CapitalPageParts::stack(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    QLabel *title
        = CapitalTextStyle::label(EntryWords::currency(m_currency, locale), Role::headline);
    title->setFont(CapitalTextStyle::font(Role::headline));
    // The stretch gives the title all spare width and pushes the cutoff day to the trailing edge,
    // where it stays on one line because wrapping is off.
    header->addWidget(title, 1);
    QLabel *day = CapitalTextStyle::label(LedgerDatePresentation::day(figures.cutoff(), locale),
                                          Role::caption, true);
    day->setObjectName(QStringLiteral("sectionCutoff"));
    day->setWordWrap(false);
    header->addWidget(day);
    // QLayout itself has no addLayout, so the cast relies on stack() installing a QVBoxLayout.
    static_cast<QVBoxLayout *>(section->layout())->addLayout(header);

    // The panels get a widget of their own so that arrange() can turn their direction without
    // touching the header above. They start stacked with a spacing of 16, the same state arrange()
    // uses for narrow widths.
    auto *panels = new QWidget;
    m_panels = new QBoxLayout(QBoxLayout::TopToBottom, panels);
    m_panels->setContentsMargins(0, 0, 0, 0);
    m_panels->setSpacing(16);
    m_panels->addWidget(dashboardPanel(contributions(figures, book)), 1);
    // A new enumerator needs its own case, or a null widget reaches dashboardPanel. A missing
    // dividend book shares the settlements case because settlements() copes with it: the totals
    // get empty amounts and the list becomes a note.
    QWidget *dividends = nullptr;
    switch (figures.dividendPanel()) {
    case CapitalSectionFigures::DividendPanel::settlements:
    case CapitalSectionFigures::DividendPanel::noBook:
        dividends = settlements(figures);
        break;
    case CapitalSectionFigures::DividendPanel::locked:
        dividends = locked();
        break;
    }
    m_panels->addWidget(dashboardPanel(dividends), 1);
    section->layout()->addWidget(panels);
    return section;
}

// Rows come from the book's participants, not from the computed lines, so a person without a
// capital line still gets a row, with an empty amount. Archived people are listed too and marked
// as such.
QWidget *CapitalOverviewCurrencySection::contributions(const CapitalSectionFigures &figures,
                                                       const CapitalState &book)
{
    const QString locale = m_store.locale();
    auto *panel = CapitalPageParts::stack(14);
    panel->setObjectName(QStringLiteral("contributionPanel"));
    QLayout *layout = panel->layout();
    QLabel *title = CapitalTextStyle::label(text("contributionPosition"), Role::headline);
    layout->addWidget(title);
    layout->addWidget(CapitalTextStyle::label(text("contributionHint"), Role::caption, true));
    // This figure covers the period, while the rows below show each person's recorded amount, so
    // the rows need not add up to it.
    const std::optional<qint64> period
        = figures.capital() ? std::optional(figures.capital()->periodMinor()) : std::nullopt;
    QLabel *periodAmount = capitalOverviewAmount(figures.amountText(period, locale));
    periodAmount->setObjectName(QStringLiteral("periodContribution"));
    layout->addWidget(new LedgerAdaptivePair(
        CapitalTextStyle::label(text("periodContribution"), Role::subheadline), periodAmount, 12,
        6));
    layout->addWidget(ledgerDivider());
    if (book.participants.isEmpty())
        layout->addWidget(empty(QStringLiteral("noCapitalPeople")));
    for (const CapitalParticipant &person : book.participants) {
        // The click handler outlives both the loop and the caller's book, so it captures a copy of
        // the ID and not the reference to the person.
        const QString id = person.id;
        auto *row = new CapitalPageParts::OpeningRow(56, [this, id] {
            emit personRequested({ id, m_currency, CapitalOverview::cutoff(m_period) });
        });
        row->setObjectName(QStringLiteral("capitalPerson-") + id);
        row->setAccessibleName(person.name);
        auto *column = edgeColumn(row, 8);
        // Centred in the row's least height by stretches, not by the layout's own alignment,
        // which would hold the column at its one-line height when a long name wraps.
        column->addStretch(1);
        QLabel *name = CapitalTextStyle::label(person.name, Role::subheadline);
        name->setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
        auto *trailing = new QWidget;
        auto *amountRow = edgeRow(trailing, 8);
        // Under a name too long to share its line, the amount keeps its chevron beside it at the
        // trailing edge.
        amountRow->addStretch(1);
        const std::optional<CapitalParticipantSummary> line = figures.capitalLine(id);
        amountRow->addWidget(capitalOverviewAmount(
            figures.amountText(line ? std::optional(line->recordedMinor) : std::nullopt, locale)));
        amountRow->addWidget(CapitalPageParts::symbol(QStringLiteral("chevron.right"), 10));
        column->addWidget(new LedgerAdaptivePair(name, trailing, 12, 6));
        column->addWidget(
            CapitalTextStyle::label(figures.ownershipText(id, locale), Role::caption, true));
        if (person.archived)
            column->addWidget(CapitalTextStyle::label(
                DividendsCopy::text(QStringLiteral("archived"), locale), Role::caption, true));
        column->addStretch(1);
        layout->addWidget(row);
        // Dividers go between rows only: p1, p2 and p3 give two, after p1 and after p2. The test
        // compares IDs, so it depends on them being unique within the book.
        if (id != book.participants.last().id)
            layout->addWidget(ledgerDivider());
    }
    return panel;
}

QWidget *CapitalOverviewCurrencySection::settlements(const CapitalSectionFigures &figures)
{
    const QString locale = m_store.locale();
    auto *panel = CapitalPageParts::stack(14);
    panel->setObjectName(QStringLiteral("dividendPanel"));
    QLayout *layout = panel->layout();
    layout->addWidget(CapitalTextStyle::label(text("dividendPosition"), Role::headline));
    layout->addWidget(CapitalTextStyle::label(text("dividendHint"), Role::caption, true));
    const std::optional<DividendSummary> &summary = figures.dividend();
    // The member pointer lets one lambda read whichever total is asked for, and a missing summary
    // yields an empty optional for all three.
    const auto figure = [&](qint64 DividendSummary::*field) -> std::optional<qint64> {
        return summary ? std::optional((*summary).*field) : std::nullopt;
    };
    // Each key serves twice, as the lookup key of the caption and as the object name of the amount
    // label. Renaming one changes both.
    const std::pair<const char *, std::optional<qint64>> totals[] = {
        { "cutoffSettled", figure(&DividendSummary::settledMinor) },
        { "cutoffUnpaid", figure(&DividendSummary::unpaidMinor) },
        { "cutoffAdvance", figure(&DividendSummary::advanceMinor) },
    };
    for (const auto &[key, amount] : totals) {
        QLabel *value = capitalOverviewAmount(figures.amountText(amount, locale));
        value->setObjectName(QLatin1String(key));
        layout->addWidget(new LedgerAdaptivePair(
            CapitalTextStyle::label(text(key), Role::subheadline, true), value, 12, 6));
    }
    layout->addWidget(ledgerDivider());
    // No book and a book without people end up the same here, as an empty list that shows the
    // note.
    const QList<DividendParticipant> people = figures.dividendBook()
        ? figures.dividendBook()->participants
        : QList<DividendParticipant>{};
    if (people.isEmpty())
        layout->addWidget(empty(QStringLiteral("noDividendPeople")));
    for (const DividendParticipant &person : people) {
        layout->addWidget(dividendRow(figures, person));
        if (person.id != people.last().id)
            layout->addWidget(ledgerDivider());
    }
    return panel;
}

// The name and unpaid amount stay visible, and the toggle opens the three detail amounts beneath
// them. The unpaid amount appears again in the details, read from the same field, so the two
// agree. If the person has no summary line, each amount is passed on as empty.
QWidget *CapitalOverviewCurrencySection::dividendRow(const CapitalSectionFigures &figures,
                                                     const DividendParticipant &person)
{
    const QString locale = m_store.locale();
    const std::optional<DividendParticipantSummary> line = figures.dividendLine(person.id);
    const auto figure = [&](qint64 DividendParticipantSummary::*field) {
        return figures.amountText(line ? std::optional((*line).*field) : std::nullopt, locale);
    };
    auto *row = CapitalPageParts::stack(0);
    row->setObjectName(QStringLiteral("dividendPerson-") + person.id);

    auto *toggle = new QToolButton;
    // The toggle and the details have the same object names in every row; only the row's own name
    // carries the participant ID, so look them up through the row.
    toggle->setObjectName(QStringLiteral("disclosure"));
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setAccessibleName(person.name);
    auto *labelRow = new QWidget;
    labelRow->setMinimumHeight(52);
    auto *header = edgeRow(labelRow, 6);
    // On the line of the name, which heads the pair, not midway down the two-line amount.
    header->addWidget(toggle, 0, Qt::AlignTop);
    QLabel *name = CapitalTextStyle::label(person.name, Role::subheadline);
    name->setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
    auto *unpaid = CapitalPageParts::stack(3);
    static_cast<QVBoxLayout *>(unpaid->layout())->setAlignment(Qt::AlignTrailing);
    QLabel *unpaidLabel = CapitalTextStyle::label(text("cutoffUnpaid"), Role::caption2, true);
    unpaidLabel->setAlignment(Qt::AlignTrailing);
    // A short caption: a wrapping label would report a narrow size hint and break it in two.
    unpaidLabel->setWordWrap(false);
    unpaid->layout()->addWidget(unpaidLabel);
    unpaid->layout()->addWidget(
        capitalOverviewAmount(figure(&DividendParticipantSummary::unpaidMinor)));
    header->addWidget(new LedgerAdaptivePair(name, unpaid, 12, 6), 1);
    row->layout()->addWidget(labelRow);

    auto *details = CapitalPageParts::stack(10, 24, 8, 0, 8);
    details->setObjectName(QStringLiteral("disclosureContent"));
    const std::pair<const char *, qint64 DividendParticipantSummary::*> rows[] = {
        { "cutoffSettled", &DividendParticipantSummary::settledMinor },
        { "cutoffUnpaid", &DividendParticipantSummary::unpaidMinor },
        { "cutoffAdvance", &DividendParticipantSummary::advanceMinor },
    };
    for (const auto &[key, field] : rows)
        details->layout()->addWidget(
            new LedgerAdaptivePair(CapitalTextStyle::label(text(key), Role::subheadline, true),
                                   capitalOverviewAmount(figure(field)), 12, 6));
    row->layout()->addWidget(details);

    const QString id = person.id;
    // Captured by value because the toggled handler keeps a copy after this method returns. Both
    // widgets sit inside the row, so they go away together with it.
    const auto show = [toggle, details](bool open) {
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        details->setVisible(open);
    };
    // With no set to consult, rows start closed and still open on a click, but a rebuilt section
    // forgets them. The set holds participant IDs without the currency, so sections given the same
    // set start with the same people open.
    const bool open = m_expanded && m_expanded->contains(id);
    toggle->setChecked(open);
    // Called directly because toggled fires only on a change: a row that starts closed would get
    // neither its arrow nor its hidden details. Connecting after this point also keeps the
    // restored state from being written back to the set.
    show(open);
    connect(toggle, &QToolButton::toggled, this, [this, id, show](bool checked) {
        if (m_expanded) {
            if (checked)
                m_expanded->insert(id);
            else
                m_expanded->remove(id);
        }
        show(checked);
    });
    return row;
}

// Takes no figures, so the panel can show nothing but the title and the permission text.
QWidget *CapitalOverviewCurrencySection::locked()
{
    auto *panel = CapitalPageParts::stack(12);
    panel->setObjectName(QStringLiteral("lockedPanel"));
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(CapitalPageParts::symbol(QStringLiteral("lock"), 14));
    title->addWidget(CapitalTextStyle::label(text("dividendPosition"), Role::headline), 1);
    static_cast<QVBoxLayout *>(panel->layout())->addLayout(title);
    panel->layout()->addWidget(
        CapitalTextStyle::label(text("dividendPermissionHelp"), Role::subheadline, true));
    return panel;
}

// The key selects only the title; the hint below is the same for the capital and the dividend
// list. The key is already a QString, so the lookup bypasses text(), which takes a plain literal.
QWidget *CapitalOverviewCurrencySection::empty(const QString &key)
{
    auto *note = CapitalPageParts::stack(8, 0, 16, 0, 16);
    note->setObjectName(QStringLiteral("emptyNote"));
    QLabel *title = CapitalTextStyle::label(CapitalAnalysisCopy::text(key, m_store.locale()),
                                            Role::subheadline);
    title->setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
    note->layout()->addWidget(title);
    note->layout()->addWidget(
        CapitalTextStyle::label(text("setupPeopleHint"), Role::caption, true));
    return note;
}

// Qt delivers a pending resize before a widget is first shown, so the panels are already arranged
// for the real width when they appear.
void CapitalOverviewCurrencySection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void CapitalOverviewCurrencySection::arrange()
{
    // The summary card never creates the panels, yet it receives resize events as well.
    if (!m_panels)
        return;
    // One layout switches direction, so the panels (and each row's disclosure) keep their
    // identity across the threshold.
    m_sideBySide
        = CapitalSectionFigures::sideBySide(width(), LedgerTextSize::isAccessibilitySize());
    m_panels->setDirection(m_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_panels->setSpacing(m_sideBySide ? 20 : 16);
}
