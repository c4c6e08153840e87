/*
 * Shows the dividend command sheet and keeps its widgets in step with the form model. The
 * constructor makes the lasting parts (tabs, note, receipts, footer), while rebuildBody makes the
 * field group that suits the current action. Edits are written to the model's state, then refresh
 * copies that state back into the widgets. When the action, a held command or the reload count has
 * changed, refresh hands over to rebuildBody, which records the new shape and calls refresh again.
 * The model decides what is allowed; the sheet only displays it.
 */
#include "dividends/DividendActionForm.h"

#include "dividends/DividendSheetReceipts.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h" // the picker header names its dialog inline
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The two creation tabs: equal width, the chosen one filled.
class DividendCreationTab : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // Paints the whole button without calling the base class, so the platform's own button look
    // never appears. An unchecked tab gets no background at all, just its text and the focus ring.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(LedgerTheme::selected(scheme));
            painter.drawRoundedRect(rect(), 7, 7);
        }
        QColor ink = LedgerTheme::ink(scheme);
        if (!isEnabled())
            ink = LedgerTheme::muted(scheme);
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignCenter | Qt::TextWordWrap, text());
        LedgerStyle::drawFocusRingFor(&painter, this, 7);
    }
};

} // namespace

DividendActionForm::DividendActionForm(LedgerStore &store, DividendActionRoute route,
                                       bool historyMode, bool creationMode, QWidget *parent)
    : CommandSheet(parent, QSize(520, 520)),
      m_model(new DividendActionFormModel(store, std::move(route), historyMode, creationMode, this))
{
    const DividendFormWords words{ store.locale() };
    setRequestedSize(m_model->sheetSize());
    setDismissal(Dismissal::unlessDirty);
    // The note block is made before buildFrame because the frame takes it as an argument, and
    // before the model can emit changed, since refresh uses the note, the receipts and the hint
    // without null checks.
    QWidget *note = noteBlock(store, words);
    if (creationMode)
        m_tabs = creationTabs(words);
    buildFrame(*m_model,
               { .title = m_model->title(),
                 .margins = QMargins(24, 8, 24, 20),
                 .spacing = 12,
                 .contentName = QStringLiteral("dividendContent"),
                 .reloadName = QStringLiteral("dividendReload"),
                 .bannerKey = historyMode ? QStringLiteral("historyMode")
                                          : QStringLiteral("dividendsDisabled"),
                 .top = m_tabs,
                 .below = { Below{ note } } });

    // A company change rebuilds the fields outright, because shownShape does not include the
    // company and refresh alone could keep the old choices.
    watchCompany([this] { rebuildBody(); });
    connect(&store, &LedgerStore::isBusyChanged, this, &DividendActionForm::refresh);
    // This connection has to precede initialize: the changed signal sent there runs refresh, which
    // finds m_shownShape still empty and so builds the first body.
    connect(m_model, &DividendActionFormModel::changed, this, &DividendActionForm::refresh);
    // Built at once so a page (or a test) sees the fields before the first paint.
    m_model->initialize();
    if (!body())
        rebuildBody();
}

QWidget *DividendActionForm::noteBlock(LedgerStore &store, const DividendFormWords &words)
{
    m_noteBlock = new SheetFieldGroup(12);
    QVBoxLayout *layout = m_noteBlock->column();
    m_note = textArea(words("note"));
    m_note->setObjectName(QStringLiteral("dividendNote"));
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        // The comparison stops a text that already matches the model from starting another
        // refresh.
        if (m_model->state().note != m_note->toPlainText()) {
            m_model->state().note = m_note->toPlainText();
            refresh();
        }
    });
    layout->addWidget(m_note);
    DividendFormState &state = m_model->state();
    // The callback runs refresh because receiptBusy and attachmentIDs feed the model's busy and
    // dirty answers, and the footer would otherwise show old ones.
    m_receipts = new DividendSheetReceipts(
        store, QStringLiteral("dividend"),
        { state.receiptsVisible, state.attachmentIDs, state.receiptBusy }, [this] { refresh(); },
        this);
    layout->addWidget(m_receipts->button(), 0, Qt::AlignLeading);
    layout->addWidget(m_receipts->picker());
    m_hint = CapitalTextStyle::label({}, CapitalTextStyle::Role::caption, true);
    layout->addWidget(m_hint);
    return m_noteBlock;
}

QWidget *DividendActionForm::creationTabs(const DividendFormWords &words)
{
    auto *group = new SheetFieldGroup(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (const QString &key : { DividendAction::kAllocate, DividendAction::kAdvance }) {
        auto *tab = new DividendCreationTab(words(key.toLatin1().constData()));
        tab->setObjectName(QStringLiteral("dividendTab-") + key);
        // showTabs reads this property back to learn which action a tab stands for, so the object
        // name stays free of logic.
        tab->setProperty("dividendTab", key);
        tab->setCheckable(true);
        tab->setMinimumHeight(44);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Qt toggles a checkable button on each click, even when the model refuses the switch or
        // the tab was already chosen. The explicit refresh sets the check marks from the model
        // again; a refused switch emits no changed signal that would do it.
        connect(tab, &QPushButton::clicked, this, [this, key] {
            m_model->switchCreation(key);
            refresh();
        });
        row->addWidget(tab, 1);
    }
    group->column()->addLayout(row);
    group->column()->addWidget(CapitalTextStyle::label(
        DividendCreationCopy::text(QStringLiteral("retained"), words.locale),
        CapitalTextStyle::Role::caption, true));
    return group;
}

bool DividendActionForm::holdsUnsavedWork() const
{
    // Busy counts as well, so a command being sent or a receipt in progress holds the sheet open
    // even with empty drafts.
    return m_model->dirty() || m_model->busy();
}

void DividendActionForm::showEvent(QShowEvent *event)
{
    CommandSheet::showEvent(event);
    if (!m_model->state().initialized) {
        m_model->initialize();
        rebuildBody();
    }
}

void DividendActionForm::askToDiscard()
{
    // Creation mode and allocations are dirty from the start, so Cancel asks there even when
    // nothing was typed.
    if (!m_model->dirty()) {
        dismiss();
        return;
    }
    askDiscard(m_model->state().discard, [this] { closeForGood(); });
}

void DividendActionForm::save()
{
    // finishSubmission reports true only for Answer::saved, so a held or refused command does not
    // count as a reason to close.
    closeWhenSaved(m_model->submit());
}

void DividendActionForm::refresh()
{
    const DividendActionFormModel &model = *m_model;
    const DividendFormState &state = model.state();
    const bool held = state.pending.has_value();
    const QString action = model.action();
    const DividendFormWords words{ model.locale() };
    // Field groups follow the action, the held command and the choices they list; a reload may
    // bring other choices and pick others, so its fields are built anew too.
    if (shownShape() != m_shownShape) {
        // rebuildBody stores the new shape before it calls refresh, so that nested call passes
        // this test and does the rest of the work. Going on here would only repeat it.
        rebuildBody();
        return;
    }
    const QString notice = model.rightsNotice();
    // The reload button follows the same condition as beginReload, so it is not offered when a
    // reload could not start.
    showNotices({ .error = state.errorMessage,
                  .held = held,
                  .needsReload = state.needsReload,
                  .reloadEnabled = !state.submitting && !model.store().isBusy(),
                  .featureOff = !model.featureAllowsSubmission(),
                  .rights = notice.isEmpty() ? QString() : words(notice.toLatin1().constData()) });
    // A held command makes locked() true, so its fields are read-only while it waits to be sent
    // again.
    setBodyEditable(!model.locked() && model.capability(), held);

    const bool movesMoney = DividendAction::movesMoney(action);
    m_noteBlock->setVisible(movesMoney);
    m_noteBlock->setEnabled(!model.locked() && model.capability());
    // setPlainText resets the cursor and the undo history, so it runs only on a real difference.
    // The blocker keeps textChanged from calling refresh from inside refresh.
    if (m_note->toPlainText() != state.note) {
        const QSignalBlocker block(m_note);
        m_note->setPlainText(state.note);
    }
    m_receipts->show(movesMoney && state.receiptsVisible, model.allowed() && !held, words.locale);
    m_hint->setText(action == DividendAction::kReturn ? words("returnHint") : words("actualOnly"));
    showTabs(action);

    // Drafts written by the model (a reload, a page preparing the sheet) reach their fields.
    for (auto *field : body() ? body()->findChildren<QLineEdit *>() : QList<QLineEdit *>{}) {
        const QString name = field->objectName();
        // Starting from the field's own text leaves fields with other names alone. The prefix
        // dividendRatio- has 14 characters, so mid(14) gives the participant id that keys
        // state.ratios.
        QString text = field->text();
        if (name == QLatin1String("dividendAmount"))
            text = state.amount;
        else if (name == QLatin1String("dividendPeriod"))
            text = state.period;
        else if (name.startsWith(QLatin1String("dividendRatio-")))
            text = state.ratios.value(name.mid(14));
        // A focused field is skipped so that the user's cursor and half-typed text survive; it is
        // compared again on the next refresh.
        if (field->text() != text && !field->hasFocus())
            field->setText(text);
    }
    if (m_fields)
        m_fields->follow();

    setDirty(model.dirty());
    setBusy(model.busy());
    footer()->setLocale(words.locale);
    footer()->setTitle(action == DividendAction::kAllocate ? words("confirm") : words("save"));
    showFooter(model.busy(), model.allowed(), held);
}

void DividendActionForm::showTabs(const QString &action)
{
    if (!m_tabs)
        return;
    for (auto *tab : m_tabs->findChildren<QPushButton *>()) {
        const QString key = tab->property("dividendTab").toString();
        tab->setChecked(key == action);
        tab->setEnabled(m_model->canSwitchCreation(key));
        tab->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline,
                                            key == action ? QFont::DemiBold : QFont::Normal));
    }
}

QString DividendActionForm::shownShape() const
{
    // For an action x with a held command after two reloads this gives x|held|2. Typing an amount
    // leaves it unchanged, so ordinary edits keep their widgets and the focus.
    return m_model->action() + (m_model->state().pending ? QStringLiteral("|held") : QString())
        + QLatin1Char('|') + QString::number(m_model->reloadCount());
}

void DividendActionForm::rebuildBody()
{
    dropBody();
    const DividendFormWords words{ m_model->locale() };
    const DividendFormState &state = m_model->state();
    const QString action = m_model->action();
    // Must be stored before the refresh at the end, or refresh would see a difference and call
    // back here without end.
    m_shownShape = shownShape();
    SheetFieldHooks hooks;
    hooks.sheet = this;
    hooks.edited = [this] {
        refresh();
    };
    // Unlike edited, this replaces the fields even if the shape is the same, for edits that alter
    // which fields are needed.
    hooks.rebuild = [this] {
        rebuildBody();
    };
    if (action == DividendAction::kAllocate) {
        // A held allocation is drawn from the copy kept when it was sent, not from the drafts.
        // Without that copy there are no fields, and the unknown label takes their place.
        if (!state.pending)
            m_fields = DividendFormFields::allocation(*m_model, hooks);
        else if (state.pendingAllocation)
            m_fields = DividendFormFields::heldAllocation(*m_model, *state.pendingAllocation);
        else
            m_fields = nullptr;
    } else if (action == DividendAction::kReverse || action == DividendAction::kCancelBatch) {
        // Corrections are chosen before the held test, so a held reversal or cancellation uses
        // this same group.
        m_fields = DividendFormFields::correction(*m_model, hooks);
    } else if (state.pending) {
        m_fields = DividendFormFields::heldMovement(*m_model, *state.pending, hooks);
    } else {
        m_fields = DividendFormFields::movement(*m_model, hooks);
    }
    auto *column = new SheetFieldGroup(12);
    if (m_fields)
        column->column()->addWidget(m_fields);
    else
        column->column()->addWidget(
            CapitalTextStyle::label(words("unknown"), CapitalTextStyle::Role::subheadline, true));
    setBody(column);
    // The fields are rebuilt after the note and the footer were made, so Qt would put them last
    // in the focus chain: Tab from the amount would leave for the sheet's edge. Top to bottom.
    chainFocus({ m_tabs, reloadButton(), body(), m_note, m_receipts->button(), m_receipts->picker(),
                 footer()->cancelButton(), footer()->saveButton() });
    refresh();
}
