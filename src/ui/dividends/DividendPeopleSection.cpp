/*
 * Fills a section with one clickable row per participant, laid out as table rows or as cards. The
 * constructor copies the dividend state and summaries, measures one width for all figure columns
 * and builds once, while the reported width is still 0. Each resize stores the new width and
 * queues another build when the choice between table and cards flips. A build throws the old body
 * away and creates all rows again from the copied state, but reads the locale and the member
 * snapshot from the store at that moment. The store is held by reference, so it must outlive the
 * section.
 */
#include "dividends/DividendPeopleSection.h"

#include "dividends/DividendRowButton.h"
#include "dividends/DividendsPageData.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The pixmap is drawn once, in the muted colour of the scheme current at this moment and for the
// parent's pixel ratio, so a symbol keeps both until the next build. The parent is dereferenced
// and must not be null.
QLabel *peopleSymbol(const QString &symbol, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(SymbolIcon::pixmap(symbol, QSize(size, size),
                                        LedgerTheme::muted(LedgerTheme::currentScheme()),
                                        parent->devicePixelRatioF()));
    return label;
}

QFrame *peopleRule(QWidget *parent)
{
    QFrame *line = ledgerDivider(parent);
    line->setObjectName(QStringLiteral("separator"));
    return line;
}

// Headings and figures share this helper, so both are right-aligned in the same fixed width. Text
// cannot widen its column, which is why the width has to be measured over all values beforehand.
QLabel *tableValue(const QString &text, double width, bool heading, QWidget *parent)
{
    QLabel *label = CapitalTextStyle::label(
        text, heading ? CapitalTextStyle::Role::caption : CapitalTextStyle::Role::subheadline,
        heading, parent);
    // A figure is drawn at the size its column was measured at.
    if (!heading)
        label->setFont(CapitalTextStyle::tableFigureFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(int(width));
    return label;
}

// A row of the section: as wide as the section, and never lower than its content at that width.
class PersonRowButton : public DividendRowButton
{
public:
    PersonRowButton(QWidget *content, QWidget *parent) : DividendRowButton(content, parent)
    {
        // Expanding takes the full width on offer, while Preferred lets the height follow the
        // content.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize minimumSizeHint() const override
    {
        // The height is computed for the current width, because a wrapped name needs more lines on
        // a narrow row. With the content's plain minimum height a layout could squeeze the row and
        // cut those lines off.
        return QSize(content()->minimumSizeHint().width(), heightForWidth(width()));
    }
};

} // namespace

// The base class is constructed before the members, so the title is put together from the
// parameters rather than from m_store and m_currency. The two summaries and the callback are moved
// into members, and the body must use those members, since the parameters no longer hold the
// values.
DividendPeopleSection::DividendPeopleSection(const LedgerStore &store, const DividendState &state,
                                             const QString &currency,
                                             std::optional<DividendSummary> current,
                                             std::optional<DividendSummary> period,
                                             std::function<void(const QString &)> openPerson,
                                             QWidget *parent)
    : DividendSection(DividendsCopy::text(QStringLiteral("participants"), store.locale())
                          + QStringLiteral(" · ") + currency,
                      0, parent),
      m_store(store), m_state(state), m_currency(currency), m_current(std::move(current)),
      m_period(std::move(period)), m_openPerson(std::move(openPerson))
{
    setObjectName(QStringLiteral("dividendPeople-") + currency);
    // Must run before build(), which uses the width both to choose the layout and to size the
    // columns. A missing summary is passed as null.
    m_valueWidth = CapitalTableSizing::valueWidth(
        DividendPeople::columnValues(m_current ? &*m_current : nullptr,
                                     m_period ? &*m_period : nullptr, m_currency, store.locale()),
        DividendPeople::headings(store.locale()), CapitalTextStyle::tableFigureSize());
    build();
}

void DividendPeopleSection::resizeEvent(QResizeEvent *event)
{
    DividendSection::resizeEvent(event);
    m_reportWidth = event->size().width();
    // Only a change of layout needs new widgets. While the choice stays the same, the existing
    // rows simply stretch or wrap.
    const bool table = DividendPeople::showsTable(m_valueWidth, m_reportWidth,
                                                  LedgerTextSize::isAccessibilitySize());
    // The build is queued because it deletes the body, which should not happen in the middle of a
    // resize. Qt drops the queued call if the section is destroyed first. Several flips may queue
    // several builds, but each one reads the latest m_reportWidth, so the last one matches the
    // final width.
    if (table != m_showsTable)
        QMetaObject::invokeMethod(
            this, [this] { build(); }, Qt::QueuedConnection);
}

void DividendPeopleSection::build()
{
    // Decided again here rather than passed in, since the width may have changed between queuing
    // and running, and the constructor calls this without any resize.
    m_showsTable = DividendPeople::showsTable(m_valueWidth, m_reportWidth,
                                              LedgerTextSize::isAccessibilitySize());
    // Deleting the body also deletes the row buttons, which are its children, so m_rows must be
    // cleared before anything can read the dangling pointers. On the first build m_body is null
    // and the delete does nothing.
    delete m_body;
    m_rows.clear();
    m_body = new QWidget(this);
    auto *body = edgeColumn(m_body, 0);
    const QString locale = m_store.locale();
    const DividendSummary *current = m_current ? &*m_current : nullptr;
    const DividendSummary *period = m_period ? &*m_period : nullptr;
    const QList<QString> headings = DividendPeople::headings(locale);
    const bool accessibility = LedgerTextSize::isAccessibilitySize();

    if (m_showsTable) {
        auto *header = new QWidget(m_body);
        // The spacing of 16, the name's minimum of 140 and its stretch of 1 repeat the values of
        // the rows below. Changing them in one place only would shift the headings against the
        // figures.
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(16);
        QLabel *name = CapitalTextStyle::label(CapitalCopy::text(QStringLiteral("name"), locale),
                                               CapitalTextStyle::Role::caption, true, header);
        name->setMinimumWidth(140);
        row->addWidget(name, 1);
        for (const QString &heading : headings)
            row->addWidget(tableValue(heading, m_valueWidth, true, header));
        row->addSpacing(10);
        body->addWidget(header);
        body->addWidget(peopleRule(m_body));
    }

    const auto &participants = m_state.participants;
    for (qsizetype i = 0; i < participants.size(); ++i) {
        const DividendParticipant &participant = participants.at(i);
        const DividendPeople::Figures figures
            = DividendPeople::figures(participant.id, current, period, m_currency, locale);

        // Created without a parent, because the layout chosen further down decides where it goes.
        auto *identity = new QWidget;
        auto *identityRow = edgeRow(identity, 8);
        identityRow->addWidget(peopleSymbol(QStringLiteral("person"), 15, identity), 0,
                               Qt::AlignTop);
        auto *names = new QVBoxLayout;
        names->setSpacing(4);
        // A name without spaces wraps inside itself rather than run under the figures.
        auto *nameLabel = CapitalTextStyle::nameLabel(
            participant.name, CapitalTextStyle::Role::subheadline, QFont::DemiBold, identity);
        names->addWidget(nameLabel);
        const QList<QString> badges = DividendPeople::badges(
            participant, m_store.snapshot() ? &*m_store.snapshot() : nullptr, locale);
        for (const QString &badge : badges) {
            // True for the first badge of the participant linked to the signed-in member, and only
            // with a snapshot loaded. If that participant has two different badges, the first gets
            // the accent colour and the second stays as it is; an unlinked participant gets no
            // accent.
            const bool me = participant.memberID && m_store.snapshot()
                && *participant.memberID == m_store.snapshot()->currentMember.id
                && badge == badges.first();
            QLabel *mark
                = CapitalTextStyle::label(badge, CapitalTextStyle::Role::caption2, !me, identity);
            if (me) {
                QPalette p = mark->palette();
                p.setColor(QPalette::WindowText, LedgerTheme::accent(LedgerTheme::currentScheme()));
                mark->setPalette(p);
                // Inside the row's button a label would otherwise paint in the button's text
                // colour.
                mark->setForegroundRole(QPalette::WindowText);
            }
            names->addWidget(mark);
        }
        identityRow->addLayout(names, 1);

        auto *content = new QWidget;
        if (m_showsTable) {
            // With a value width of 96 the content needs at least 140 + 3 × 96 + 10 for the
            // chevron + 4 gaps of 16 = 502 pixels across.
            auto *row = new QHBoxLayout(content);
            row->setContentsMargins(0, 4, 0, 4);
            row->setSpacing(16);
            identity->setMinimumWidth(140);
            // Centred as a whole, so the symbol stays on the name's line while the figures centre.
            row->addWidget(identity, 1, Qt::AlignVCenter);
            // The order paid, outstanding, unapplied has to match the order of
            // DividendPeople::headings, which the cards read by index 0, 1 and 2.
            row->addWidget(tableValue(figures.paid, m_valueWidth, false, content));
            row->addWidget(tableValue(figures.outstanding, m_valueWidth, false, content));
            row->addWidget(tableValue(figures.unapplied, m_valueWidth, false, content));
            QLabel *chevron = peopleSymbol(QStringLiteral("chevron.right"), 10, content);
            chevron->setFixedWidth(10);
            row->addWidget(chevron);
        } else {
            auto *card = new QVBoxLayout(content);
            card->setContentsMargins(0, 10, 0, 10);
            card->setSpacing(10);
            auto *paid = new QWidget;
            auto *paidRow = edgeRow(paid, 8);
            auto *paidStack = new QVBoxLayout;
            paidStack->setSpacing(4);
            QLabel *paidLabel = CapitalTextStyle::label(
                headings.at(0), CapitalTextStyle::Role::caption, true, paid);
            paidLabel->setAlignment(Qt::AlignRight);
            QLabel *paidAmount = CapitalTextStyle::label(
                figures.paid, CapitalTextStyle::Role::subheadline, false, paid);
            paidAmount->setFont(
                CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::DemiBold));
            paidAmount->setAlignment(Qt::AlignRight);
            paidStack->addWidget(paidLabel);
            paidStack->addWidget(paidAmount);
            paidRow->addLayout(paidStack);
            paidRow->addWidget(peopleSymbol(QStringLiteral("chevron.right"), 10, paid));
            // The pair receives both halves and arranges them, so neither is added to the card's
            // layout directly.
            card->addWidget(new LedgerAdaptivePair(identity, paid, 8, 6, content));

            const auto block = [&](const QString &label, const QString &value) {
                auto *w = new QWidget;
                auto *stack = edgeColumn(w, 4);
                stack->addWidget(
                    CapitalTextStyle::label(label, CapitalTextStyle::Role::caption, true, w));
                stack->addWidget(
                    CapitalTextStyle::label(value, CapitalTextStyle::Role::caption, true, w));
                // Side by side the two blocks share one height: the texts stay at its top.
                stack->addStretch(1);
                return w;
            };
            QWidget *outstanding = block(headings.at(1), figures.outstanding);
            QWidget *unapplied = block(headings.at(2), figures.unapplied);
            if (accessibility) {
                card->addWidget(outstanding);
                // The card already puts 10 between its widgets, so a spacer of 8 - 10 = -2 brings
                // the gap between these two blocks to 8.
                card->addSpacing(8 - 10);
                card->addWidget(unapplied);
            } else {
                auto *columns = new LedgerAdaptiveColumns(16, content);
                columns->addWidget(outstanding);
                columns->addWidget(unapplied);
                card->addWidget(columns);
            }
        }
        // The button is a child of m_body, so the next build removes it together with its
        // connection.
        auto *button = new PersonRowButton(content, m_body);
        button->setObjectName(QStringLiteral("dividendPerson-") + participant.id);
        button->setAccessibleName(participant.name);
        // The id is copied into the handler, which therefore does not depend on the loop's
        // reference. Without an openPerson callback a click does nothing.
        const QString id = participant.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            if (m_openPerson)
                m_openPerson(id);
        });
        m_rows.append(button);
        body->addWidget(button);
        // Rules go between rows only: three participants get two, and a single one gets none.
        if (i + 1 < participants.size())
            body->addWidget(peopleRule(m_body));
    }
    addWidget(m_body);
}
