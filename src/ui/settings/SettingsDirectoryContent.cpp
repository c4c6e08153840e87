/*
 * Builds the widgets for one SettingsDirectoryPlan and turns their clicks into signals. The
 * constructor stacks the header, one block per section, the optional sample block and the sign-out
 * link in a single column, and keeps a copy of the plan in m_plan. update() later finds rows and
 * links again by the object names given while building, so those names tie a plan's keys to the
 * widgets on screen. Row clicks read m_plan as well, which must therefore match what is drawn.
 */
#include "settings/SettingsDirectoryContent.h"

#include "foundation/EdgeLayouts.h"
#include "settings/SettingsDirectoryRows.h"
#include "shared/SignInLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SettingsDirectoryContent::SettingsDirectoryContent(const SettingsDirectoryPlan &plan,
                                                   QWidget *parent)
    : QWidget(parent), m_plan(plan)
{
    setObjectName(QStringLiteral("settingsDirectoryContent"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(20);
    column->addWidget(header(plan));
    for (const SettingsDirectorySection &part : plan.sections)
        column->addWidget(section(part));
    // The block exists only when the plan that built this widget asked for it. update() neither
    // adds nor removes blocks, so showing or hiding the sample takes a new
    // SettingsDirectoryContent.
    if (plan.showsSample)
        column->addWidget(sample(plan));

    auto *signOut = new SignInLink(LedgerTextSize::TextStyle::subheadline, this);
    signOut->setObjectName(QStringLiteral("signOut"));
    signOut->setTone(SignInTone::danger);
    signOut->setText(plan.signOutTitle);
    signOut->setMinimumHeight(44);
    signOut->setEnabled(plan.signOutEnabled);
    connect(signOut, &QAbstractButton::clicked, this, &SettingsDirectoryContent::signOutRequested);
    column->addWidget(signOut, 0, Qt::AlignLeading);
    // The stretch takes the spare height, so the blocks keep their own heights at the top when the
    // pane is taller than its content.
    column->addStretch(1);
}

bool SettingsDirectoryContent::update(const SettingsDirectoryPlan &plan)
{
    // Only enabled and selected states are written below, and those are the flags sameShape()
    // levels before it compares. Texts, symbols and the set of rows are fixed at construction, so
    // a plan that differs there has to be refused before anything changes.
    if (!plan.sameShape(m_plan))
        return false;
    // Replaced before the widgets are touched: the click handlers look their row up in m_plan, so
    // from here on a press reports the new plan's row.
    m_plan = plan;
    for (const SettingsDirectorySection &section : plan.sections) {
        for (const SettingsDirectoryRow &row : section.rows) {
            // findChild() searches the whole tree below this widget, which is needed because the
            // rows sit inside a card inside a section block. The name must be built exactly as
            // SettingsDirectoryRowButton's constructor builds it.
            if (auto *button = findChild<SettingsDirectoryRowButton *>(
                    QStringLiteral("settingsRow-") + row.key)) {
                button->setEnabled(row.enabled);
                button->setSelected(row.selected);
            }
        }
    }
    // These names repeat the ones set in header(), sample() and the constructor; renaming a link
    // in one place only would leave its enabled state frozen. Without a sample block there is no
    // "restartSample" child, and the null check below skips it.
    const std::pair<const char *, bool> links[] = { { "switchCompany", plan.switchCompanyEnabled },
                                                    { "restartSample", plan.sampleEnabled },
                                                    { "signOut", plan.signOutEnabled } };
    for (const auto &[name, enabled] : links) {
        if (auto *link = findChild<QAbstractButton *>(QLatin1String(name)))
            link->setEnabled(enabled);
    }
    return true;
}

QWidget *SettingsDirectoryContent::header(const SettingsDirectoryPlan &plan)
{
    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 3, 0, 3);
    headerRow->setSpacing(15);
    headerRow->addWidget(
        new SettingsSymbol(QStringLiteral("building.2"), 18, QSize(24, 28), header), 0,
        Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(7);
    auto *company
        = new SignInLabel(LedgerTextSize::TextStyle::title3, SignInTone::ink, true, header);
    company->setObjectName(QStringLiteral("settingsCompanyName"));
    company->setWeight(QFont::Medium);
    company->setText(plan.companyName);
    auto *member
        = new SignInLabel(LedgerTextSize::TextStyle::subheadline, SignInTone::muted, true, header);
    member->setObjectName(QStringLiteral("settingsMemberLine"));
    member->setText(plan.memberLine);
    auto *account
        = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, header);
    account->setObjectName(QStringLiteral("settingsAccountLine"));
    account->setText(plan.accountLine);
    account->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SignInLink *switchCompany
        = settingsLinkButton(QStringLiteral("switchCompany"), plan.switchCompanyTitle,
                             QStringLiteral("arrow.left.arrow.right"), header);
    switchCompany->setEnabled(plan.switchCompanyEnabled);
    connect(switchCompany, &QAbstractButton::clicked, this,
            &SettingsDirectoryContent::switchCompanyRequested);
    lines->addWidget(company);
    lines->addWidget(member);
    lines->addWidget(account);
    lines->addSpacing(5);
    lines->addWidget(switchCompany, 0, Qt::AlignLeading);
    headerRow->addLayout(lines, 1);
    return header;
}

QWidget *SettingsDirectoryContent::section(const SettingsDirectorySection &section)
{
    auto *block = new QWidget(this);
    block->setObjectName(QStringLiteral("settingsSection-") + section.key);
    auto *blockColumn = edgeColumn(block, 10);
    auto *label
        = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, block);
    label->setWeight(QFont::Medium);
    label->setText(section.label);
    label->setContentsMargins(2, 0, 2, 0);
    blockColumn->addWidget(label);
    auto *card = new SettingsCard(block);
    auto *rows = edgeColumn(card, 0);
    // A divider goes before each row but the first, so three rows get two dividers and a single
    // row gets none.
    for (qsizetype i = 0; i < section.rows.size(); ++i) {
        if (i > 0)
            rows->addWidget(new SettingsRowDivider(card));
        const SettingsDirectoryRow row = section.rows.at(i);
        auto *button = new SettingsDirectoryRowButton(row, card);
        // The key is captured by value because `row` ends with this pass of the loop. Looking it
        // up at press time gives the flags of the latest update(), not those the button was built
        // with; a key no longer in the plan emits nothing.
        connect(button, &QAbstractButton::clicked, this, [this, key = row.key] {
            // A copy: what the press starts may show a new plan.
            if (const SettingsDirectoryRow *now = m_plan.row(key))
                emit rowPressed(SettingsDirectoryRow(*now));
        });
        rows->addWidget(button);
    }
    blockColumn->addWidget(card);
    return block;
}

QWidget *SettingsDirectoryContent::sample(const SettingsDirectoryPlan &plan)
{
    auto *sample = new QWidget(this);
    sample->setObjectName(QStringLiteral("settingsSample"));
    auto *sampleColumn = edgeColumn(sample, 9);
    auto *title
        = new SignInLabel(LedgerTextSize::TextStyle::subheadline, SignInTone::ink, true, sample);
    title->setWeight(QFont::Medium);
    title->setText(plan.sampleTitle);
    auto *hint
        = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, sample);
    hint->setText(plan.sampleHint);
    SignInLink *restart
        = settingsLinkButton(QStringLiteral("restartSample"), plan.sampleButtonTitle,
                             QStringLiteral("arrow.clockwise"), sample);
    restart->setMinimumHeight(40);
    restart->setEnabled(plan.sampleEnabled);
    connect(restart, &QAbstractButton::clicked, this,
            &SettingsDirectoryContent::restartSampleRequested);
    sampleColumn->addWidget(title);
    sampleColumn->addWidget(hint);
    sampleColumn->addWidget(restart, 0, Qt::AlignLeading);
    return sample;
}
