/*
 * Builds the features page once in the constructor and redraws it from the model in render().
 * Input goes to the model, whose changed() signal leads back to render(), so the widgets hold no
 * state of their own that matters. The history sheet follows the model's history flag: render()
 * opens or dismisses it, and the sheet clears the flag when it finishes. The constructor has to
 * create the widgets before finishBuilding(), because that call draws the page for the first time.
 */
#include "settings/FinancialSettingsView.h"

#include "capital/CapitalPageSheet.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "settings/FinancialSettingsModel.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/SignInLabel.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Style = LedgerTextSize::TextStyle;

// The colour and pixel ratio come from `owner`, since the new label has no parent yet; it gets one
// when its layout is placed in a widget. The fixed 22 by 22 box around a 20 by 20 pixmap keeps the
// rows aligned.
QLabel *featuresSymbol(const QString &name, const QWidget *owner)
{
    auto *symbol = new QLabel;
    symbol->setFixedSize(22, 22);
    symbol->setPixmap(SymbolIcon::pixmap(name, QSize(20, 20),
                                         LedgerTheme::accent(LedgerTheme::scheme(owner->palette())),
                                         owner->devicePixelRatioF()));
    return symbol;
}

// One switch row: the symbol, the title over its hint, and the switch, whose own label is
// hidden because the title names it.
QHBoxLayout *featureRow(QLabel *symbol, SignInLabel *title, SignInLabel *hint, QCheckBox *toggle)
{
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title);
    texts->addWidget(hint);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // The texts take all spare width, while the symbol and the switch keep theirs and stay level
    // with the title when the hint wraps.
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(toggle, 0, Qt::AlignTop);
    return row;
}

} // namespace

// The cast of pageModel() holds because the base is given a FinancialSettingsModel just before.
// Labels and buttons are created without text; render() fills them in.
FinancialSettingsView::FinancialSettingsView(LedgerStore &store, bool embeddedInSettings,
                                             QWidget *parent)
    : FinancialPageFrame(store, new FinancialSettingsModel(store), embeddedInSettings,
                         QStringLiteral("financial"), QStringLiteral("financialSave"), parent),
      m_model(static_cast<FinancialSettingsModel *>(&pageModel())),
      m_featuresHint(new SignInLabel(Style::subheadline, SignInTone::muted, true)),
      m_contributionsTitle(new SignInLabel(Style::headline, SignInTone::ink, true)),
      m_contributionsHint(new SignInLabel(Style::caption, SignInTone::muted, true)),
      m_contributions(new QCheckBox),
      m_dividendsTitle(new SignInLabel(Style::headline, SignInTone::ink, true)),
      m_dividendsHint(new SignInLabel(Style::caption, SignInTone::muted, true)),
      m_dividends(new QCheckBox), m_navigationSymbol(nullptr),
      m_navigation(new SignInLabel(Style::subheadline, SignInTone::ink, true)),
      m_navigationHint(new SignInLabel(Style::caption, SignInTone::muted, true)),
      m_legacy(new SignInLabel(Style::caption, SignInTone::muted, true)),
      m_historyButton(new QPushButton),
      m_historyHint(new SignInLabel(Style::caption, SignInTone::muted, true)),
      m_cashUnchanged(new SignInLabel(Style::caption, SignInTone::muted, true)),
      m_review(new QWidget), m_latest(new SignInLabel(Style::caption, SignInTone::ink, true)),
      m_reviewHint(new SignInLabel(Style::caption, SignInTone::muted, true)),
      m_loadLatest(new QPushButton)
{
    setObjectName(QStringLiteral("financialSettings"));
    setPageSize(620, 570);
    m_contributions->setObjectName(QStringLiteral("contributionsSwitch"));
    m_dividends->setObjectName(QStringLiteral("dividendsSwitch"));
    m_historyButton->setObjectName(QStringLiteral("historyButton"));
    m_review->setObjectName(QStringLiteral("reviewBox"));
    m_loadLatest->setObjectName(QStringLiteral("loadLatest"));
    // A full-width row: the symbol and title at the leading end, a chevron at the trailing end.
    m_historyButton->setFlat(true);
    m_historyButton->setMinimumHeight(44);
    m_historyTitle = new SignInLabel(Style::subheadline, SignInTone::ink, false);
    // The button has no text of its own. A layout inside it carries the symbol, title and chevron,
    // which is why render() sets an accessible name on it.
    auto *historyRow = new QHBoxLayout(m_historyButton);
    historyRow->setContentsMargins(4, 0, 4, 0);
    historyRow->setSpacing(8);
    QLabel *clock = featuresSymbol(QStringLiteral("clock.arrow.circlepath"), this);
    QLabel *chevron = featuresSymbol(QStringLiteral("chevron.right"), this);
    clock->setObjectName(QStringLiteral("historyClock"));
    chevron->setObjectName(QStringLiteral("historyChevron"));
    m_historyTitle->setObjectName(QStringLiteral("historyTitle"));
    // Mouse events pass through the parts to the button, so the whole row acts as one target. The
    // casts give the list a single element type.
    for (QWidget *part : { static_cast<QWidget *>(clock), static_cast<QWidget *>(m_historyTitle),
                           static_cast<QWidget *>(chevron) })
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    historyRow->addWidget(clock);
    m_historyTitle->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    historyRow->addWidget(m_historyTitle, 1, Qt::AlignVCenter);
    historyRow->addWidget(chevron);
    // Qt makes push buttons in a dialog auto-default, so Return could open the history or replace
    // the member's choice; this turns that off.
    for (QPushButton *button : { m_historyButton, m_loadLatest })
        button->setAutoDefault(false);

    QVBoxLayout *column = contentColumn();
    column->addWidget(m_featuresHint);
    column->addLayout(featureRow(featuresSymbol(QStringLiteral("arrow.down.to.line"), this),
                                 m_contributionsTitle, m_contributionsHint, m_contributions));
    column->addWidget(ledgerDivider());
    column->addLayout(featureRow(featuresSymbol(QStringLiteral("chart.pie"), this),
                                 m_dividendsTitle, m_dividendsHint, m_dividends));
    auto *navigationRow = new QHBoxLayout;
    navigationRow->setSpacing(8);
    m_navigationSymbol = featuresSymbol(QStringLiteral("sidebar.left"), this);
    navigationRow->addWidget(m_navigationSymbol, 0, Qt::AlignTop);
    navigationRow->addWidget(m_navigation, 1);
    auto *navigation = new QVBoxLayout;
    navigation->setSpacing(6);
    navigation->addLayout(navigationRow);
    navigation->addWidget(m_navigationHint);
    navigation->addWidget(m_legacy);
    column->addLayout(navigation);
    column->addWidget(ledgerDivider());
    auto *history = new QVBoxLayout;
    history->setSpacing(6);
    history->addWidget(m_historyButton);
    history->addWidget(m_historyHint);
    history->addWidget(m_cashUnchanged);
    column->addLayout(history);

    // The review box is not added to the scrolling column. finishBuilding() places it in the
    // footer between the message and the buttons, where it stays in view during a conflict.
    auto *reviewColumn = edgeColumn(m_review, 6);
    reviewColumn->addWidget(m_latest);
    reviewColumn->addWidget(m_reviewHint);
    reviewColumn->addWidget(m_loadLatest, 0, Qt::AlignLeading);

    // toggled() also fires when code changes a switch, which is why render() blocks signals while
    // it sets them.
    connect(m_contributions, &QCheckBox::toggled, m_model,
            &FinancialSettingsModel::setContributions);
    connect(m_dividends, &QCheckBox::toggled, m_model, &FinancialSettingsModel::setDividends);
    // clicked() carries a checked flag, which is false for this button, so a direct connection to
    // setHistory() would ask to hide the history.
    connect(m_historyButton, &QPushButton::clicked, this, [this] { m_model->setHistory(true); });
    connect(m_loadLatest, &QPushButton::clicked, m_model, &FinancialSettingsModel::loadLatest);
    // Comes last, since it calls for a first drawing that uses the widgets and connections made
    // above.
    finishBuilding(m_review);
}

CapitalPageSheet *FinancialSettingsView::historySheet() const
{
    return m_historySheet;
}

QLabel *FinancialSettingsView::latestSettings() const
{
    return m_latest;
}

void FinancialSettingsView::render()
{
    // The locale is read and the texts are set on each drawing, so a redraw after a change of
    // language translates the page too.
    const QString locale = m_store.locale();
    auto word = [&](const QString &key) {
        return FinancialSettingsCopy::text(key, locale);
    };
    const FinancialSettingsModel &model = *m_model;

    setTitle(word(QStringLiteral("features")));
    m_featuresHint->setText(word(QStringLiteral("featuresHint")));
    m_contributionsTitle->setText(word(QStringLiteral("contributions")));
    m_contributionsHint->setText(word(QStringLiteral("contributionsHint")));
    m_dividendsTitle->setText(word(QStringLiteral("dividends")));
    m_dividendsHint->setText(word(QStringLiteral("dividendsHint")));
    // The switches show no label, so screen readers get the title next to them as the name.
    m_contributions->setAccessibleName(m_contributionsTitle->text());
    m_dividends->setAccessibleName(m_dividendsTitle->text());
    {
        // Keeps a value that came from the model from being sent back as the member's input. The
        // block ends with this scope, so later clicks are reported again.
        const QSignalBlocker c(m_contributions);
        const QSignalBlocker d(m_dividends);
        m_contributions->setChecked(model.contributions());
        m_dividends->setChecked(model.dividends());
    }
    // Uses the same condition under which the model's setters ignore a change, so a switch cannot
    // be flipped to a value the model does not take.
    m_contributions->setEnabled(!model.switchesLocked());
    m_dividends->setEnabled(!model.switchesLocked());

    m_navigation->setText(word(model.navigationKey()));
    m_navigationHint->setText(word(QStringLiteral("navigationHint")));
    m_legacy->setText(word(QStringLiteral("legacyFeaturesHint")));
    m_legacy->setVisible(model.showsLegacyHint());
    m_historyTitle->setText(word(QStringLiteral("history")));
    m_historyButton->setAccessibleName(m_historyTitle->text());
    // Without capital access the model would refuse to show the history, so the button is hidden
    // as well.
    m_historyButton->setVisible(m_store.canAccessCapital());
    m_historyHint->setText(word(QStringLiteral("historyHint")));
    m_cashUnchanged->setText(word(QStringLiteral("cashUnchanged")));
    // Hidden while a command is held, even after a conflict, because the held command has to be
    // settled first.
    m_review->setVisible(model.showsReview());
    m_latest->setText(model.latestSettingsDescription());
    m_reviewHint->setText(word(QStringLiteral("reviewSelection")));
    m_loadLatest->setText(word(QStringLiteral("loadLatest")));
    // Matches the guard in loadLatest(), which does nothing while a save is running.
    m_loadLatest->setEnabled(!model.saving());
    renderFrame();

    // render() runs on many changes, so the check for an existing sheet keeps a second one from
    // opening on top of it.
    if (model.history() && !m_historySheet)
        showHistory();
    // Reached when the flag falls without the member closing the sheet, for example when capital
    // access is lost. The sheet's own finish then finds the flag already false and causes no
    // further redraw.
    if (!model.history() && m_historySheet)
        m_historySheet->dismiss();
}

void FinancialSettingsView::closeSheets()
{
    if (m_historySheet)
        m_historySheet->dismiss();
}

void FinancialSettingsView::showHistory()
{
    // The capital page in history mode: the records of switched-off features stay reachable.
    CapitalPageState::Inputs inputs;
    inputs.historyMode = true;
    auto *sheet = new CapitalPageSheet(m_store, inputs, this);
    sheet->setObjectName(QStringLiteral("capitalHistorySheet"));
    // Each opening creates a new sheet, which deletes itself on closing; as a child of the page it
    // also goes when the page does.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Without clearing the flag, the next render() after the member closes the sheet would open it
    // again. With the model as context, the connection ends if the model is destroyed first.
    connect(sheet, &QDialog::finished, m_model, [model = m_model] { model->setHistory(false); });
    // Stored before open(), so a redraw during opening already finds the sheet.
    m_historySheet = sheet;
    sheet->open();
}
