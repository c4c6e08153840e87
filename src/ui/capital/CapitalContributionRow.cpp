#include "capital/CapitalContributionRow.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel *contributionRowText(const QString &text, CapitalTextStyle::Role role, bool muted,
                            QFont::Weight weight = QFont::Normal)
{
    QLabel *label = CapitalTextStyle::label(text, role, muted);
    label->setFont(CapitalTextStyle::font(role, weight));
    return label;
}

QLabel *tinted(QLabel *label, const QColor &color)
{
    // The application's style sheet colours labels; only a sheet of the label's own wins.
    label->setStyleSheet(QStringLiteral("color: %1").arg(color.name(QColor::HexArgb)));
    return label;
}

} // namespace

CapitalContributionRow::CapitalContributionRow(
    const LedgerStore &store, const CapitalContribution &contribution,
    const std::optional<CapitalContributionColumns> &columns, double tableFontSize, QWidget *parent)
    : QAbstractButton(parent), m_contribution(contribution), m_table(columns.has_value())
{
    using Role = CapitalTextStyle::Role;
    const QString locale = store.locale();
    const QMap<QString, QString> choices = companyTransactionColors(store.snapshot());
    const bool negative = CapitalContributions::isNegative(contribution);
    m_color
        = LedgerTheme::transaction(negative ? QStringLiteral("expense") : QStringLiteral("income"),
                                   LedgerTheme::currentScheme(), choices);
    m_symbol = contribution.reversalOf ? QStringLiteral("arrow.uturn.backward")
                                       : QStringLiteral("tray.and.arrow.down");

    // Identity: symbol, participant and the reversal marks.
    auto *identity = new QWidget;
    auto *identityRow = edgeRow(identity, 8);
    auto *icon = new QLabel;
    const int iconSize = qRound(15 * CapitalTextStyle::scale());
    icon->setPixmap(
        SymbolIcon::pixmap(m_symbol, QSize(iconSize, iconSize), m_color, devicePixelRatioF()));
    identityRow->addWidget(icon, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(
        contributionRowText(contribution.participantName, Role::subheadline, false, QFont::Medium));
    if (contribution.reversedBy)
        m_marks.append(DividendsCopy::text(QStringLiteral("reversed"), locale));
    if (contribution.reversalOf)
        m_marks.append(DividendsCopy::text(QStringLiteral("reversal"), locale));
    for (const QString &mark : std::as_const(m_marks))
        names->addWidget(contributionRowText(mark, Role::caption, true));
    identityRow->addLayout(names, 1);

    const QString day = LedgerDatePresentation::day(contribution.date, locale);
    const QString account = CapitalContributions::accountName(store, contribution);
    m_amount = new QLabel(CapitalContributions::amountText(contribution, locale));
    m_amount->setTextFormat(Qt::PlainText);
    tinted(m_amount, m_color);

    if (columns) {
        // Measured by the page at this very size: the column fits the widest amount.
        m_amount->setFont(ShellFonts::sized(QApplication::font(), tableFontSize, QFont::Medium));
        m_amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(int(columns->spacing));
        QLabel *dayLabel = contributionRowText(day, Role::caption, true);
        m_account = contributionRowText(account, Role::subheadline, false);
        dayLabel->setFixedWidth(int(columns->date));
        identity->setFixedWidth(int(columns->person));
        m_account->setFixedWidth(int(columns->account));
        m_amount->setFixedWidth(int(columns->amount));
        line->addWidget(dayLabel);
        line->addWidget(identity);
        line->addWidget(m_account);
        line->addWidget(m_amount);
        line->addStretch(1);
        setMinimumHeight(48);
    } else {
        m_amount->setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
        auto *leading = new QWidget;
        auto *stack = edgeColumn(leading, 5);
        stack->addWidget(identity);
        m_account = contributionRowText(day + QStringLiteral(" · ") + account, Role::caption, true);
        stack->addWidget(m_account);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 6, 0, 6);
        layout->addWidget(new LedgerAdaptivePair(leading, m_amount, 12, 6));
        setMinimumHeight(68);
    }
    // The row is one button: its texts never take the click.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(contribution.participantName + QStringLiteral(", ") + day
                      + QStringLiteral(", ") + m_amount->text());
}

QString CapitalContributionRow::amountText() const
{
    return m_amount->text();
}

QString CapitalContributionRow::accountText() const
{
    return m_account->text();
}

QStringList CapitalContributionRow::marks() const
{
    return m_marks;
}

void CapitalContributionRow::paintEvent(QPaintEvent *)
{
    if (!underMouse() && !isDown() && !hasFocus())
        return;
    QPainter painter(this);
    QColor shade = LedgerTheme::selected(LedgerTheme::scheme(palette()));
    if (!isDown())
        shade.setAlphaF(shade.alphaF() * 0.5f);
    painter.fillRect(rect(), shade);
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}
