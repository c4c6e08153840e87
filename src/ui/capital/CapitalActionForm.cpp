#include "capital/CapitalActionForm.h"

#include "dividends/DividendSheetReceipts.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h" // the picker header names its dialog inline
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"
#include "store/LedgerStore.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QSize capitalSheetSize(const QString &action)
{
    const bool settings = action == CapitalAction::kSetParticipant
        || action == CapitalAction::kSetBaseline || action == CapitalAction::kSetOwnership
        || action == CapitalAction::kCopyOwnership;
    return settings ? QSize(580, 540) : QSize(520, 460);
}

} // namespace

CapitalActionForm::CapitalActionForm(LedgerStore &store, CapitalFormRoute route, bool historyMode,
                                     QWidget *parent)
    : CommandSheet(parent, capitalSheetSize(route.action)),
      m_model(new CapitalActionFormModel(store, route, historyMode, this))
{
    setDismissal(Dismissal::never);
    const CapitalFormWords words{ store.locale() };
    m_restricted = words.dividends("writeRestricted");
    QList<Below> below;
    if (route.action == CapitalAction::kContribute)
        below = noteAndReceipts(store, words);
    QString hint;
    if (route.action == CapitalAction::kContribute)
        hint = words.capital("contributionHint");
    else if (route.action == CapitalAction::kSetBaseline)
        hint = words.capital("historyBasisHint");
    else if (route.action == CapitalAction::kSetOwnership)
        hint = words.capital("ownershipHint");
    QLabel *hintLabel = CapitalTextStyle::label(hint, CapitalTextStyle::Role::caption, true);
    hintLabel->setVisible(!hint.isEmpty());
    below.append(Below{ hintLabel });
    buildFrame(*m_model,
               { .title = m_model->title(),
                 .margins = QMargins(24, 16, 24, 16),
                 .spacing = 16,
                 .uncertainFirst = true,
                 .contentName = QStringLiteral("capitalContent"),
                 .reloadName = QStringLiteral("capitalReload"),
                 .bannerKey = historyMode ? QStringLiteral("historyMode")
                                          : QStringLiteral("contributionsDisabled"),
                 .rights = m_restricted,
                 .below = below,
                 .saveTitle = words.dividends("save") });
    // Made default anew now that it sits in the sheet: the dialog remembers the default it had
    // while the footer was still apart, and falls back to that whenever the focus leaves a
    // button, so Return would stop saving.
    footer()->saveButton()->setDefault(false);
    footer()->saveButton()->setDefault(true);

    watchCompany([this] { refresh(); });
    connect(&store, &LedgerStore::isBusyChanged, this, &CapitalActionForm::refresh);
    connect(m_model, &CapitalActionFormModel::changed, this, &CapitalActionForm::refresh);
}

QList<CommandSheet::Below> CapitalActionForm::noteAndReceipts(LedgerStore &store,
                                                              const CapitalFormWords &words)
{
    m_noteBlock = CapitalFormFields::group(8);
    m_note = textArea(words.capital("note"));
    m_note->setObjectName(QStringLiteral("capitalNote"));
    m_noteBlock->column()->addWidget(m_note);
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_model->state().note = m_note->toPlainText(); });

    CapitalFormState &state = m_model->state();
    m_receipts = new DividendSheetReceipts(
        store, QStringLiteral("capital"),
        { state.receiptsVisible, state.receiptIDs, state.receiptBusy }, [this] { refresh(); },
        this);
    return { Below{ m_noteBlock }, Below{ m_receipts->button(), Qt::AlignLeading },
             Below{ m_receipts->picker() } };
}

void CapitalActionForm::showEvent(QShowEvent *event)
{
    CommandSheet::showEvent(event);
    CapitalFormState &state = m_model->state();
    if (state.initialized)
        return;
    state.initialized = true;
    const QString before = state.currency;
    m_model->initialize(false);
    // The currency initialization picks counts as a change of the empty draft.
    if (state.currency != before)
        m_model->currencyChanged();
    // Seeding the drafts built the fields already, unless there was no book to seed them from.
    if (!body())
        rebuildBody();
}

void CapitalActionForm::askToDiscard()
{
    // Dismissed only: a company change before the sheet is gone still reports a held command.
    askDiscard(m_model->state().discard, [this] { dismiss(); });
}

void CapitalActionForm::save()
{
    closeWhenSaved(m_model->submit());
}

void CapitalActionForm::refresh()
{
    const CapitalActionFormModel &model = *m_model;
    const CapitalFormState &state = model.state();
    const bool held = state.pending.has_value();
    showNotices({ .error = state.errorMessage,
                  .held = held,
                  .needsReload = state.needsReload,
                  .reloadEnabled = !model.locked(),
                  .featureOff = !model.featureAllowsSubmission(),
                  .rights = model.capability() ? QString() : m_restricted });
    // The fields show the drafts they were built from; drafts seeded anew (a reload, another
    // baseline) or a command held instead need fields built anew, one row per participant.
    if (held != m_heldShown || (state.initialized && model.seedCount() != m_shownSeed)) {
        rebuildBody();
        return;
    }
    const bool editable = !model.locked() && model.capability();
    setBodyEditable(editable, held);
    if (m_noteBlock)
        m_noteBlock->setEnabled(editable);
    if (m_note && m_note->toPlainText() != state.note) {
        const QSignalBlocker block(m_note);
        m_note->setPlainText(state.note);
    }
    if (m_receipts) {
        const auto accounts = model.accounts();
        const bool accountListed
            = std::any_of(accounts.begin(), accounts.end(),
                          [&](const Account &a) { return a.id == state.accountID; });
        m_receipts->show(state.receiptsVisible,
                         !held && !state.saving && model.capability()
                             && model.featureAllowsSubmission() && accountListed,
                         model.locale());
        m_receipts->button()->setEnabled(editable);
    }
    if (m_fields)
        m_fields->follow();
    showFooter(model.busy(), model.allowed(), held);
}

void CapitalActionForm::rebuildBody()
{
    dropBody();
    m_heldShown = m_model->state().pending.has_value();
    m_shownSeed = m_model->seedCount();
    m_fields = CapitalFormFields::forState(*m_model, { this, [this] { refresh(); }, {} });
    setBody(m_fields);
    // The note and the receipt button were made before the fields: Tab goes from the last field
    // to them, not back to the top.
    if (m_noteBlock) {
        QWidget *last = nullptr;
        for (QWidget *child : m_fields->findChildren<QWidget *>()) {
            if (child->focusPolicy() & Qt::TabFocus)
                last = child;
        }
        if (last) {
            QWidget::setTabOrder(last, m_note);
            QWidget::setTabOrder(m_note, m_receipts->button());
        }
    }
    refresh();
}
