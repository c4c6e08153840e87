/*
 * Turns a chosen CSV file into an import plan, shows the plan on a card and sends its rows through
 * the store. The choose step passes the picked path to load, which reads and plans in the
 * background; askToImport puts a question before runImport, which sends the rows and words the
 * outcome. Each of these steps changes a few state members and then calls refresh, which rewrites
 * the widgets from that state. The m_loading and m_importing flags keep a read and a run from
 * overlapping, since load and runImport both leave at once when either is set. After a co_await,
 * members are touched only once a QPointer has shown that the page still exists.
 */
#include "exchange/LedgerImportView.h"

#include "csv/LedgerImportFile.h"
#include "exchange/ExchangeCard.h"
#include "exchange/ExchangeSymbolLabel.h"
#include "exchange/LedgerImportCopy.h"
#include "exchange/LedgerImportPageText.h"
#include "foundation/FileChooser.h"
#include "foundation/FileChooserName.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LineLimitedText.h"
#include "foundation/SymbolIcon.h"
#include "service/ShortBalance.h"
#include "shared/InsufficientFunds.h"
#include "shared/SettingsNavigationLayout.h"
#include "shared/SheetQuestionLook.h"
#include "store/BackgroundWork.h"
#include "store/LedgerStore.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using Style = LedgerTextSize::TextStyle;

namespace {

// What reading and planning a file gives back to the interface thread.
struct ImportFileOutcome
{
    // Stays empty when the file was too large. Any other failure leaves the work as an exception
    // and does not show up in this struct.
    std::optional<LedgerImportPlan> plan;
    // load tests this before it moves the plan out, because a true value means that there is no
    // plan to take.
    bool tooLarge = false;
};

} // namespace

// Members are initialised in the order of their declaration, so m_card and m_issueBox must stay
// declared before the layouts that are built on them. The widgets get no text here; the refresh at
// the end of the body supplies it.
LedgerImportView::LedgerImportView(LedgerStore &store, bool embeddedInSettings, QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store),
      m_purpose(new ExchangeSymbolLabel(QStringLiteral("clock.arrow.circlepath"), Style::headline,
                                        false)),
      m_rules(ledgerLabel(Style::subheadline, true, true)),
      m_startRule(ledgerLabel(Style::caption, true, true)), m_choose(new QPushButton),
      m_card(new ExchangeCard(false)), m_cardLayout(new QVBoxLayout(m_card)),
      m_cardName(new LineLimitedLabel(ledgerFont(Style::headline), 2)),
      m_verdict(
          new ExchangeSymbolLabel(QStringLiteral("checkmark.circle.fill"), Style::body, false)),
      m_progress(new QProgressBar), m_progressText(ledgerLabel(Style::caption, true, true)),
      m_import(new QPushButton), m_issueBox(new QWidget),
      m_issueLayout(new QVBoxLayout(m_issueBox)),
      m_status(ledgerLabel(Style::subheadline, true, true)), m_close(new QPushButton)
{
    setObjectName(QStringLiteral("ledgerImport"));
    setPageSize(620, 360);
    m_choose->setObjectName(QStringLiteral("importChoose"));
    m_import->setObjectName(QStringLiteral("importRun"));
    m_close->setObjectName(QStringLiteral("importClose"));
    m_card->setObjectName(QStringLiteral("importPlanCard"));
    m_cardName->setObjectName(QStringLiteral("importFilename"));
    m_verdict->setObjectName(QStringLiteral("importVerdict"));
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progressText->setObjectName(QStringLiteral("importProgressText"));
    m_issueBox->setObjectName(QStringLiteral("importIssues"));
    m_status->setObjectName(QStringLiteral("importStatus"));
    m_startRule->setObjectName(QStringLiteral("importStartRule"));
    LedgerStyle::setButtonKind(m_choose, LedgerStyle::ButtonKind::primary);
    LedgerStyle::setButtonKind(m_import, LedgerStyle::ButtonKind::primary);
    // In a dialog an auto-default button is pressed by Return as soon as it has the focus.
    // Switching that off keeps a stray Return from opening the chooser, starting an import or
    // closing the page.
    for (QPushButton *button : { m_choose, m_import, m_close })
        button->setAutoDefault(false);
    m_progress->setTextVisible(false);

    auto *intro = new QVBoxLayout;
    intro->setSpacing(8);
    intro->addWidget(m_purpose);
    intro->addWidget(m_rules);
    auto *guides = new QVBoxLayout;
    guides->setSpacing(6);
    // refresh pairs these symbols with its guideKeys by position. A symbol added, removed or moved
    // here needs the same change there, or a guide shows the wrong text or the loop reads past the
    // key array.
    for (const char *symbol : { "arrow.down.arrow.up", "arrow.left.arrow.right",
                                "arrow.triangle.2.circlepath", "flag" }) {
        auto *guide = new ExchangeSymbolLabel(QString::fromLatin1(symbol), Style::caption, true);
        m_guides.append(guide);
        guides->addWidget(guide);
    }
    intro->addLayout(guides);
    intro->addWidget(m_startRule);

    m_cardLayout->setContentsMargins(16, 16, 16, 16);
    m_cardLayout->setSpacing(12);
    m_cardLayout->addWidget(m_cardName);
    m_cardLayout->addWidget(m_verdict);
    m_cardLayout->addWidget(m_progress);
    m_cardLayout->addWidget(m_progressText);
    // The alignment keeps the button at its own width at the leading edge; without it the layout
    // would stretch it across the card.
    m_cardLayout->addWidget(m_import, 0, Qt::AlignLeading);
    m_issueLayout->setContentsMargins(0, 0, 0, 0);
    // Each issue line is a part of the card, as far from the next as the card's other parts.
    m_issueLayout->setSpacing(m_cardLayout->spacing());
    m_cardLayout->addWidget(m_issueBox);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("importContent"));
    QVBoxLayout *column = settingsPageColumn(content, 20);
    column->addLayout(intro);
    column->addWidget(m_choose, 0, Qt::AlignLeading);
    column->addWidget(m_card);
    column->addWidget(m_status);
    // The stretch takes the spare height, so a page without a card keeps its parts together at the
    // top.
    column->addStretch(1);

    setContent(verticalScroll(content));
    setActions({ { m_close, SettingsActionPlacement::cancellation } });

    connect(m_choose, &QPushButton::clicked, this, &LedgerImportView::choose);
    connect(m_import, &QPushButton::clicked, this, &LedgerImportView::askToImport);
    connect(m_close, &QPushButton::clicked, this, &SettingsNavigationContainer::dismiss);
    // The buttons depend on whether the store is busy and the start rule depends on the snapshot,
    // so either change has to redraw the page even when the import itself did nothing.
    connect(&m_store, &LedgerStore::isBusyChanged, this, &LedgerImportView::refresh);
    connect(&m_store, &LedgerStore::snapshotChanged, this, &LedgerImportView::refresh);
    // Gives the widgets their first texts and hides the card and the status line, as there is
    // neither a plan nor a message yet.
    refresh();
}

void LedgerImportView::choose()
{
    // These are the conditions under which refresh disables the button, tested again here so that
    // the method holds by itself.
    if (m_importing || m_loading || m_store.isBusy())
        return;
    FileChoice choice;
    choice.mode = FileChoice::Mode::openOne;
    choice.objectName = QStringLiteral("importChooser");
    choice.title = LedgerImportCopy::text(QStringLiteral("choose"), m_store.locale());
    choice.contentType = QStringLiteral("text/csv");
    choice.nameFilters
        = { FileChooserName::typeFilter(choice.contentType, m_store.locale()),
            QStringLiteral("%1 (*.txt)")
                .arg(LedgerImportCopy::text(QStringLiteral("textFiles"), m_store.locale())) };
    choice.locale = m_store.locale();
    // Without a path nothing is started, and the earlier plan and message stay as they were. The
    // path is captured by value because the list belongs to the chooser's callback.
    chooseFiles(this, choice, [this](const QStringList &paths) {
        if (!paths.isEmpty())
            ledgerTask([this, path = paths.first()]() { return load(path); });
    });
}

// The path is taken by value so that the coroutine keeps its own copy across the suspension; a
// reference could outlive the caller's string.
QCoro::Task<> LedgerImportView::load(QString path)
{
    if (m_loading || m_importing)
        co_return;
    // Only the message and the count of the last run are cleared. m_plan and m_filename stay until
    // a new plan is ready, so the earlier card remains visible during the read, with its import
    // button disabled by m_loading.
    m_message.reset();
    m_completed = 0;
    // Rows are checked against the snapshot, so without one there is nothing to plan with. The
    // refresh still takes the old message off the page.
    if (path.isEmpty() || !m_store.snapshot()) {
        refresh();
        co_return;
    }
    // The background work gets its own copy of the snapshot and does not read the store, which may
    // change on the interface thread meanwhile.
    const LedgerSnapshot snapshot = *m_store.snapshot();
    const QString locale = m_store.locale();
    // Set before the first suspension, so a second call that arrives during the read finds it and
    // leaves.
    m_loading = true;
    refresh();
    QPointer<LedgerImportView> self(this);
    std::optional<ImportFileOutcome> outcome;
    std::exception_ptr failure;
    // Reading up to 5 MiB and checking every row stays off the interface thread. The work and
    // the task are named locals: GCC 12 mishandles temporaries that live across a suspension.
    auto work = [path, snapshot]() {
        ImportFileOutcome result;
        // Too large a file has its own wording, so it comes back as a flag. Other exceptions pass
        // on to the catch around the co_await, which keeps them for ledgerError.
        try {
            result.plan = LedgerImportCSV::plan(LedgerImportFile::read(path), snapshot);
        } catch (const LedgerImportFile::TooLarge &) {
            result.tooLarge = true;
        }
        return result;
    };
    try {
        QCoro::Task<ImportFileOutcome> reading
            = BackgroundWork::run(BackgroundWork::Priority::UserInitiated, std::move(work));
        outcome = co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
    }
    // The page may have been destroyed during the wait. From here on each member access, even
    // clearing m_loading, depends on this test.
    if (!self)
        co_return;
    m_loading = false;
    // The failure is tested first because outcome has a value only when the wait did not throw;
    // the branches after it dereference outcome.
    if (failure) {
        m_message = ledgerError(failure, locale);
    } else if (outcome->tooLarge) {
        m_message = LedgerImportCopy::text(QStringLiteral("tooLarge"), locale);
    } else {
        // The name and the plan change together, so the card does not show a new name over an old
        // plan. A plan with issues is kept too, since the card is where they are listed.
        m_filename = QFileInfo(path).fileName();
        m_plan = std::move(outcome->plan);
    }
    refresh();
}

void LedgerImportView::askToImport()
{
    // The question is asked only for a plan that could be sent right now. runImport tests the plan
    // and both flags again, because they may have changed while the question was open.
    if (m_importing || m_loading || m_store.isBusy() || !m_plan || !m_plan->isValid())
        return;
    const QString locale = m_store.locale();
    auto words = [&locale](const char *key) {
        return LedgerImportCopy::text(QString::fromLatin1(key), locale);
    };
    const SheetQuestionTexts texts{ .title = words("confirmTitle"),
                                    .informative = words("confirmHint"),
                                    .confirm = words("confirm"),
                                    .keep = words("cancel"),
                                    .icon = QMessageBox::Question,
                                    .destructive = false };
    const SheetQuestionLook look{ .boxName = QStringLiteral("importConfirmation"),
                                  .confirmName = QStringLiteral("importConfirm"),
                                  .keepName = QStringLiteral("importCancel"),
                                  .confirmIsDefault = true };
    askSheetQuestion(this, texts, look, [this] {
        // The run reports its own outcome in the status line and never throws.
        ledgerTask([this]() { return runImport(); });
    });
}

QCoro::Task<> LedgerImportView::runImport()
{
    if (m_importing || m_loading || !m_plan || !m_plan->isValid())
        co_return;
    // The copy lives in the coroutine's frame. The rows being sent and the line numbers that the
    // replay callback looks up therefore stay valid even if the page and its m_plan are gone.
    const LedgerImportPlan plan = *m_plan;
    const QString locale = m_store.locale();
    // Set before the first suspension: from here until the end of the run load and runImport
    // refuse to start, and the refresh below disables the buttons.
    m_importing = true;
    m_completed = 0;
    m_message.reset();
    refresh();
    QPointer<LedgerImportView> self(this);
    QList<int> replayed;
    std::exception_ptr failure;
    // Each call replaces m_completed with the number of rows done so far and does not add to it.
    // The QPointer lets the run go on after the page is destroyed, when there is no progress left
    // to show.
    std::function<void(qint64)> progress = [self](qint64 done) {
        if (self) {
            self->m_completed = done;
            self->refresh();
        }
    };
    // The index counts the plan's inputs, while the member knows the lines of the file; inputLines
    // translates one into the other. The references point into this coroutine's frame, which
    // outlasts the awaited sending.
    std::function<void(qsizetype)> replay = [&replayed, &plan](qsizetype index) {
        replayed.append(plan.inputLines.value(index));
    };
    try {
        QCoro::Task<void> sending
            = m_store.importTransactions(plan.inputs, std::move(progress), std::move(replay));
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Stays empty after a full run, which tells runOutcome that nothing stopped it.
    std::optional<QString> told;
    if (failure) {
        // The rows before the failing one were all accepted; a short balance is that row's
        // account's.
        const LedgerSnapshot *current = m_store.snapshot() ? &*m_store.snapshot() : nullptr;
        // m_completed is also the position of the first row that was not accepted: after three
        // accepted rows, inputs.at(3) is the fourth, the one that failed. The size test covers a
        // failure after the last row, for which there is no such input.
        const Account *account = current && m_completed < plan.inputs.size()
            ? ShortBalance::drawnAccount(plan.inputs.at(m_completed), *current)
            : nullptr;
        told = InsufficientFunds::message(failure, account, locale);
    }
    // Rows the service already held were confirmed but not recorded by this run.
    const qint64 recorded = m_completed - replayed.size();
    // With ten rows confirmed and two of them replayed, eight are reported as recorded and the two
    // file lines are named apart.
    m_message = LedgerImportPageText::runOutcome(recorded, replayed, told, locale);
    // Cleared just before the last refresh, which then enables the buttons and shows the message
    // in one go.
    m_importing = false;
    refresh();
}

// Rewrites the page from the state members and the store, and changes none of that state itself.
// This makes it fit to be called from any step, from the store's signals and for each progress
// report.
void LedgerImportView::refresh()
{
    const QString locale = m_store.locale();
    const auto words = [&locale](const char *key, const QStringList &arguments = {}) {
        return LedgerImportCopy::text(QString::fromLatin1(key), locale, arguments);
    };
    setTitle(words("title"));
    m_purpose->setText(words("purpose"));
    m_rules->setText(words("rules"));
    // The order matches the symbols that the constructor appends to m_guides.
    const char *guideKeys[]
        = { "incomeExpenseGuide", "transferGuide", "exchangeGuide", "openingGuide" };
    for (int i = 0; i < m_guides.size(); ++i)
        m_guides[i]->setText(words(guideKeys[i]));
    m_startRule->setText(LedgerImportPageText::startRule(m_store.snapshot(), locale));
    m_choose->setText(words("choose"));
    m_choose->setIcon(SymbolIcon::icon(QStringLiteral("doc.badge.plus"),
                                       LedgerTheme::onAccent(LedgerTheme::scheme(palette()))));
    m_close->setText(words("close"));
    const bool busy = m_store.isBusy();
    m_choose->setEnabled(!m_importing && !m_loading && !busy);
    m_close->setEnabled(!m_importing);
    // Both follow m_importing, so a run holds the page until the last refresh in runImport lets it
    // go. The navigation lock is asked for only when the page is embedded in the settings.
    publishNavigationLock(isEmbedded() && m_importing);
    setDismissalBlocked(m_importing);

    rebuildCard();
    m_status->setVisible(m_message.has_value());
    m_status->setText(m_message.value_or(QString()));
    placeActions();
    // Comes last, so a listener that looks at the page finds the widgets and the state in
    // agreement.
    emit stateChanged();
}

// Called by refresh alone. It builds the issue lines anew each time and updates the other parts of
// the card in place.
void LedgerImportView::rebuildCard()
{
    m_card->setVisible(m_plan.has_value());
    if (!m_plan)
        return;
    const QString locale = m_store.locale();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    m_cardName->setText(m_filename);

    // The look of the card rests on the issue list alone, while the import button further down
    // also asks isValid.
    const bool clean = m_plan->issues.isEmpty();
    // The verdict counts rows when there are no issues and issues otherwise: 40 faultless rows
    // give "40", and 40 rows with three issues give "3".
    const QString count = QString::number(clean ? m_plan->inputs.size() : m_plan->issues.size());
    m_verdict->setSymbol(clean ? QStringLiteral("checkmark.circle.fill")
                               : QStringLiteral("exclamationmark.triangle.fill"));
    m_verdict->setText(LedgerImportCopy::text(
        clean ? QStringLiteral("ready") : QStringLiteral("invalid"), locale, { count }));
    // Ready reads in the palette's green, the income kind's own colour whatever the company
    // chose for income; issues read in the theme's red.
    m_verdict->setColor(clean ? LedgerTheme::transaction(QStringLiteral("income"), scheme, {})
                              : LedgerTheme::danger(scheme));

    const QString total = QString::number(m_plan->inputs.size());
    m_progress->setVisible(clean && m_importing);
    m_progressText->setVisible(clean && m_importing);
    // A QProgressBar whose minimum and maximum are both zero shows a moving busy bar, so the
    // maximum is at least one even for a plan without rows.
    m_progress->setRange(0, int(std::max<qsizetype>(1, m_plan->inputs.size())));
    m_progress->setValue(int(m_completed));
    m_progressText->setText(LedgerImportCopy::text(QStringLiteral("progress"), locale,
                                                   { QString::number(m_completed), total }));
    m_import->setVisible(clean);
    m_import->setText(LedgerImportCopy::text(QStringLiteral("import"), locale, { total }));
    // Takes the same conditions as askToImport, so the button is enabled exactly when a click
    // would lead to the question.
    m_import->setEnabled(!m_importing && !m_loading && !m_store.isBusy() && m_plan->isValid());

    // takeAt hands over the layout item but leaves its widget alive, so both are deleted, the
    // widget first because it is reached through the item. This also runs for a clean plan, which
    // clears the lines of an earlier one.
    while (QLayoutItem *item = m_issueLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_issueBox->setVisible(!clean);
    if (!clean) {
        for (const QString &line : LedgerImportPageText::issueLines(*m_plan, locale)) {
            QLabel *label = ledgerLabel(Style::caption, true, true, m_issueBox);
            label->setObjectName(QStringLiteral("importIssue"));
            label->setText(line);
            m_issueLayout->addWidget(label);
        }
    }
}
