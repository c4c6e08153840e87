#include "capital/CapitalActionForm.h"

#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "model/LedgerDay.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h" // the picker header names its dialog inline
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <QCoroTask>

namespace {

bool isSettingsAction(const QString &action)
{
    return action == CapitalAction::kSetParticipant || action == CapitalAction::kSetBaseline
        || action == CapitalAction::kSetOwnership || action == CapitalAction::kCopyOwnership;
}

QSize capitalSheetSize(const QString &action)
{
    return isSettingsAction(action) ? QSize(580, 540) : QSize(520, 460);
}

QPlainTextEdit *capitalTextArea(const QString &placeholder)
{
    auto *edit = new QPlainTextEdit;
    edit->setPlaceholderText(placeholder);
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setMinimumHeight(2 * line + 12);
    edit->setMaximumHeight(4 * line + 12);
    return edit;
}

QWidget *capitalGroup(int spacing, QVBoxLayout **layout)
{
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("capitalGroup"));
    *layout = new QVBoxLayout(group);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return group;
}

} // namespace

CapitalActionForm::CapitalActionForm(LedgerStore &store, CapitalFormRoute route, bool historyMode,
                                     QWidget *parent)
    : LedgerSheet(parent, capitalSheetSize(route.action), false), m_store(store),
      m_model(new CapitalActionFormModel(store, route, historyMode, this)),
      m_error(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption)),
      m_uncertain(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption)),
      m_reloadBlock(new QWidget), m_reload(new QPushButton), m_banner(nullptr),
      m_rights(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption, true)),
      m_hint(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption, true)),
      m_footer(new DividendEditorFooter(store.locale()))
{
    setDismissal(Dismissal::never);
    setWindowTitle(m_model->title());
    const QString locale = store.locale();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    for (QLabel *danger : { m_error, m_uncertain }) {
        QPalette p = danger->palette();
        p.setColor(QPalette::WindowText, LedgerTheme::danger(scheme));
        danger->setPalette(p);
    }

    auto *title = CapitalTextStyle::label(m_model->title(), CapitalTextStyle::Role::headline);
    title->setAlignment(Qt::AlignCenter);
    title->setContentsMargins(12, 12, 12, 4);

    auto *reloadLayout = new QVBoxLayout(m_reloadBlock);
    reloadLayout->setContentsMargins(0, 0, 0, 0);
    reloadLayout->setSpacing(8);
    reloadLayout->addWidget(
        CapitalTextStyle::label(dividendCopy("reloadHint"), CapitalTextStyle::Role::caption, true));
    m_reload->setText(dividendCopy("reloadLatest"));
    m_reload->setObjectName(QStringLiteral("capitalReload"));
    reloadLayout->addWidget(m_reload, 0, Qt::AlignLeading);
    connect(m_reload, &QPushButton::clicked, this, [this] {
        auto task = m_model->reload();
        Q_UNUSED(task);
    });

    m_banner = new CapitalFeatureBanner(locale,
                                        historyMode ? QStringLiteral("historyMode")
                                                    : QStringLiteral("contributionsDisabled"),
                                        QStringLiteral("disabledDraftHint"));
    m_rights->setText(dividendCopy("writeRestricted"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("capitalContent"));
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(24, 16, 24, 16);
    stack->setSpacing(16);
    stack->addWidget(m_error);
    stack->addWidget(m_uncertain);
    m_uncertain->setText(dividendCopy("uncertain"));
    stack->addWidget(m_reloadBlock);
    stack->addWidget(m_banner);
    stack->addWidget(m_rights);
    m_bodyHost = new QVBoxLayout;
    m_bodyHost->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(m_bodyHost);
    if (route.action == CapitalAction::kContribute) {
        QVBoxLayout *noteLayout = nullptr;
        m_noteBlock = capitalGroup(8, &noteLayout);
        m_note = capitalTextArea(copy("note"));
        m_note->setObjectName(QStringLiteral("capitalNote"));
        noteLayout->addWidget(m_note);
        connect(m_note, &QPlainTextEdit::textChanged, this,
                [this] { m_model->state().note = m_note->toPlainText(); });
        stack->addWidget(m_noteBlock);

        m_receiptButton = new QPushButton;
        m_receiptButton->setObjectName(QStringLiteral("capitalReceiptButton"));
        m_receiptButton->setFlat(true);
        m_receiptButton->setIcon(
            SymbolIcon::icon(QStringLiteral("paperclip"), palette().color(QPalette::ButtonText)));
        connect(m_receiptButton, &QPushButton::clicked, this, [this] {
            m_model->state().receiptsVisible = !m_model->state().receiptsVisible;
            showReceipts();
        });
        stack->addWidget(m_receiptButton, 0, Qt::AlignLeading);
        m_receipts = new ReceiptPicker(&store);
        m_receipts->setObjectName(QStringLiteral("capital-receipts"));
        m_receipts->setExistingCount(0);
        m_receipts->setAttachmentIDs(m_model->state().receiptIDs);
        m_receipts->setOnBusyChange([this](bool busy) {
            m_model->state().receiptBusy = busy;
            refresh();
        });
        connect(m_receipts, &ReceiptPicker::attachmentIDsChanged, this,
                [this](const QList<QString> &ids) {
                    m_model->state().receiptIDs = ids;
                    refresh();
                });
        m_receipts->setVisible(false);
        stack->addWidget(m_receipts);
    }
    if (route.action == CapitalAction::kContribute)
        m_hint->setText(copy("contributionHint"));
    else if (route.action == CapitalAction::kSetBaseline)
        m_hint->setText(copy("historyBasisHint"));
    else if (route.action == CapitalAction::kSetOwnership)
        m_hint->setText(copy("ownershipHint"));
    m_hint->setVisible(!m_hint->text().isEmpty());
    stack->addWidget(m_hint);
    stack->addStretch(1);

    auto *scroll = new QScrollArea;
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    QPalette surface = content->palette();
    surface.setColor(QPalette::Window, LedgerTheme::surface(scheme));
    content->setPalette(surface);
    content->setAutoFillBackground(true);

    m_footer->setTitle(dividendCopy("save"));
    m_footer->setShowsCancel(true);
    connect(m_footer, &DividendEditorFooter::cancelRequested, this,
            &CapitalActionForm::askToDiscard);
    connect(m_footer, &DividendEditorFooter::saveRequested, this, &CapitalActionForm::save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_footer);
    // Made default anew now that it sits in the sheet: the dialog remembers the default it had
    // while the footer was still apart, and falls back to that whenever the focus leaves a
    // button, so Return would stop saving.
    m_footer->saveButton()->setDefault(false);
    m_footer->saveButton()->setDefault(true);

    m_identity = m_model->identity();
    m_couldView = store.canViewCapital();
    connect(&store, &LedgerStore::snapshotChanged, this, &CapitalActionForm::onStoreChanged);
    connect(&store, &LedgerStore::isBusyChanged, this, &CapitalActionForm::refresh);
    connect(m_model, &CapitalActionFormModel::changed, this, &CapitalActionForm::refresh);
}

QString CapitalActionForm::copy(const char *key) const
{
    return CapitalCopy::text(QString::fromLatin1(key), m_store.locale());
}

QString CapitalActionForm::dividendCopy(const char *key) const
{
    return DividendsCopy::text(QString::fromLatin1(key), m_store.locale());
}

void CapitalActionForm::showEvent(QShowEvent *event)
{
    LedgerSheet::showEvent(event);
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
    if (!m_body)
        rebuildBody();
}

void CapitalActionForm::onStoreChanged()
{
    if (m_closing)
        return;
    const bool canView = m_store.canViewCapital();
    const bool lostView = m_couldView && !canView;
    m_couldView = canView;
    if (m_model->identity() != m_identity || lostView) {
        forceClose();
        return;
    }
    refresh();
}

void CapitalActionForm::forceClose()
{
    m_closing = true;
    // A held command would otherwise vanish with the sheet: say so where the page can see it,
    // next to (not over) a message that is already shown.
    if (m_model->state().pending) {
        const QString text = dividendCopy("uncertainClose");
        if (!m_store.errorMessage())
            m_store.setErrorMessage(text);
        else if (*m_store.errorMessage() != text && !m_store.noticeMessage())
            m_store.setNoticeMessage(text);
    }
    m_model->clearDrafts();
    dismiss();
}

void CapitalActionForm::askToDiscard()
{
    m_model->state().discard = true;
    DividendSheetClosing::confirmDiscard(
        this, m_store.locale(), m_model->state().pending.has_value(), [this] { dismiss(); },
        [this] { m_model->state().discard = false; });
}

void CapitalActionForm::showReceipts()
{
    refresh();
    if (!m_model->state().receiptsVisible)
        return;
    // Once laid out, the picker is brought into sight at the bottom of the visible area.
    QPointer<CapitalActionForm> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_receipts && self->m_receipts->isVisible())
                self->m_scroll->ensureWidgetVisible(self->m_receipts, 0, 0);
        },
        Qt::QueuedConnection);
}

void CapitalActionForm::save()
{
    // The model guards itself against the sheet going away while the store works.
    auto run
        = [](QPointer<CapitalActionForm> self, CapitalActionFormModel *model) -> QCoro::Task<> {
        const bool dismissed = co_await model->submit();
        if (self && dismissed) {
            self->m_closing = true;
            self->accept();
        }
    };
    auto task = run(QPointer<CapitalActionForm>(this), m_model);
    Q_UNUSED(task);
}

void CapitalActionForm::refresh()
{
    const CapitalActionFormModel &model = *m_model;
    const CapitalFormState &state = model.state();
    const bool held = state.pending.has_value();
    m_error->setText(state.errorMessage.value_or(QString()));
    m_error->setVisible(state.errorMessage.has_value());
    m_uncertain->setVisible(held);
    m_reloadBlock->setVisible(state.needsReload && !held);
    m_reload->setEnabled(!model.locked());
    m_banner->setVisible(!model.featureAllowsSubmission());
    m_rights->setVisible(!model.capability());
    // The fields show the drafts they were built from; drafts seeded anew (a reload, another
    // baseline) or a command held instead need fields built anew, one row per participant.
    if (held != m_heldShown || (state.initialized && model.seedCount() != m_shownSeed)) {
        rebuildBody();
        return;
    }
    const bool editable = !model.locked() && model.capability();
    if (m_body)
        m_body->setEnabled(editable || held);
    if (m_noteBlock)
        m_noteBlock->setEnabled(editable);
    if (m_note && m_note->toPlainText() != state.note) {
        const QSignalBlocker block(m_note);
        m_note->setPlainText(state.note);
    }
    if (m_receiptButton) {
        const qsizetype count = state.receiptIDs.size();
        m_receiptButton->setText(count > 0 ? dividendCopy("receipt") + QStringLiteral(" · ")
                                         + QString::number(count)
                                           : dividendCopy("receipt"));
        m_receiptButton->setEnabled(editable);
        const auto accounts = model.accounts();
        const bool accountListed
            = std::any_of(accounts.begin(), accounts.end(),
                          [&](const Account &a) { return a.id == state.accountID; });
        m_receipts->setVisible(state.receiptsVisible);
        m_receipts->setEnabled(!held && !state.saving && model.capability()
                               && model.featureAllowsSubmission() && accountListed);
        if (m_receipts->attachmentIDs() != state.receiptIDs)
            m_receipts->setAttachmentIDs(state.receiptIDs);
    }
    if (m_ratioTotal)
        m_ratioTotal->setText(CapitalActionFormModel::percentText(model.ratioTotal()));
    if (m_noAccount)
        m_noAccount->setVisible(model.accounts().isEmpty());
    if (m_currencyLabel)
        m_currencyLabel->setText(state.currency);
    m_footer->setBusy(model.busy());
    m_footer->setAllowed(model.allowed());
    m_footer->setRetry(held);
}

void CapitalActionForm::rebuildBody()
{
    if (m_body) {
        // Out of the tree at once (a field of it may be the caller), deleted once idle.
        m_bodyHost->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
        m_body = nullptr;
    }
    const CapitalFormState &state = m_model->state();
    m_heldShown = state.pending.has_value();
    m_shownSeed = m_model->seedCount();
    const QString &action = m_model->route().action;
    if (state.pending)
        m_body = frozen(*state.pending);
    else if (action == CapitalAction::kSetParticipant)
        m_body = participantFields();
    else if (action == CapitalAction::kSetBaseline)
        m_body = baselineFields();
    else if (action == CapitalAction::kSetOwnership || action == CapitalAction::kCopyOwnership)
        m_body = ownershipFields();
    else if (action == CapitalAction::kReverse)
        m_body = reversalFields();
    else
        m_body = contributionFields();
    m_bodyHost->addWidget(m_body);
    // The note and the receipt button were made before the fields: Tab goes from the last field
    // to them, not back to the top.
    if (m_noteBlock) {
        QWidget *last = nullptr;
        for (QWidget *child : m_body->findChildren<QWidget *>()) {
            if (child->focusPolicy() & Qt::TabFocus)
                last = child;
        }
        if (last) {
            QWidget::setTabOrder(last, m_note);
            QWidget::setTabOrder(m_note, m_receiptButton);
        }
    }
    refresh();
}

QWidget *CapitalActionForm::frozen(const CapitalCommand &command)
{
    QVBoxLayout *layout = nullptr;
    QWidget *group = capitalGroup(16, &layout);
    for (const CapitalSummaryRow &row : m_model->heldSummary(command))
        layout->addWidget(new CapitalReadOnlyRow(row.label, row.value));
    return group;
}

void CapitalActionForm::fillCurrencies(QComboBox *box)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const QString &code : m_model->currencyChoices())
        box->addItem(code, code);
    box->setCurrentIndex(box->findData(m_model->state().currency));
}

void CapitalActionForm::fillAccounts()
{
    if (!m_accountBox)
        return;
    const QSignalBlocker block(m_accountBox);
    m_accountBox->clear();
    m_accountBox->addItem(dividendCopy("choose"), QString());
    for (const Account &account : m_model->accounts())
        m_accountBox->addItem(account.name, account.id);
    m_accountBox->setCurrentIndex(std::max(0, m_accountBox->findData(m_model->state().accountID)));
}

QWidget *CapitalActionForm::contributionFields()
{
    CapitalFormState &state = m_model->state();
    QVBoxLayout *layout = nullptr;
    QWidget *group = capitalGroup(16, &layout);

    auto *people = new QComboBox;
    people->addItem(dividendCopy("choose"), QString());
    for (const CapitalParticipant &participant : state.capturedPeople) {
        if (!participant.archived)
            people->addItem(participant.name, participant.id);
    }
    people->setCurrentIndex(std::max(0, people->findData(state.participantID)));
    connect(people, &QComboBox::currentIndexChanged, this, [this, people] {
        m_model->state().participantID = people->currentData().toString();
        refresh();
    });
    layout->addWidget(new CapitalReadOnlyRow(copy("name"), people));

    m_currencyBox = new QComboBox;
    fillCurrencies(m_currencyBox);
    connect(m_currencyBox, &QComboBox::currentIndexChanged, this, [this] {
        m_model->state().currency = m_currencyBox->currentData().toString();
        m_model->currencyChanged();
        fillAccounts();
        refresh();
    });
    layout->addWidget(new CapitalReadOnlyRow(copy("currency"), m_currencyBox.data()));

    m_accountBox = new QComboBox;
    fillAccounts();
    connect(m_accountBox, &QComboBox::currentIndexChanged, this, [this] {
        m_model->state().accountID = m_accountBox->currentData().toString();
        refresh();
    });
    layout->addWidget(new CapitalReadOnlyRow(copy("account"), m_accountBox.data()));

    auto *amountRow = new QHBoxLayout;
    amountRow->setContentsMargins(0, 8, 0, 8);
    amountRow->setSpacing(12);
    m_currencyLabel = CapitalTextStyle::label(state.currency, CapitalTextStyle::Role::subheadline);
    m_currencyLabel->setFont(
        CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
    m_currencyLabel->setWordWrap(false);
    auto *amount = new QLineEdit(state.amount);
    amount->setObjectName(QStringLiteral("capitalAmount"));
    amount->setPlaceholderText(QStringLiteral("0"));
    amount->setFrame(false);
    amount->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::title2, QFont::Medium));
    connect(amount, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_model->state().amount = text;
        refresh();
    });
    amountRow->addWidget(m_currencyLabel.data(), 0, Qt::AlignBaseline);
    amountRow->addWidget(amount, 1);
    layout->addLayout(amountRow);

    m_noAccount
        = CapitalTextStyle::label(dividendCopy("noAccount"), CapitalTextStyle::Role::caption, true);
    layout->addWidget(m_noAccount.data());
    return group;
}

QWidget *CapitalActionForm::reversalFields()
{
    QVBoxLayout *layout = nullptr;
    QWidget *group = capitalGroup(16, &layout);
    if (const auto contribution = m_model->original()) {
        layout->addWidget(new CapitalReadOnlyRow(copy("name"), contribution->participantName));
        layout->addWidget(new CapitalReadOnlyRow(
            copy("amount"),
            Money::format(contribution->amountMinor, contribution->currency, m_store.locale())));
    }
    auto *reason = capitalTextArea(dividendCopy("reason"));
    reason->setObjectName(QStringLiteral("capitalReason"));
    reason->setPlainText(m_model->state().note);
    connect(reason, &QPlainTextEdit::textChanged, this, [this, reason] {
        m_model->state().note = reason->toPlainText();
        refresh();
    });
    layout->addWidget(
        CapitalTextStyle::label(dividendCopy("reason"), CapitalTextStyle::Role::subheadline, true));
    layout->addWidget(reason);
    return group;
}

QWidget *CapitalActionForm::participantFields()
{
    CapitalFormState &state = m_model->state();
    QVBoxLayout *layout = nullptr;
    QWidget *group = capitalGroup(16, &layout);

    auto *name = new QLineEdit(state.name);
    name->setObjectName(QStringLiteral("capitalName"));
    // Wide enough for a company's name, not just a person's.
    name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 30);
    connect(name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_model->state().name = text;
        refresh();
    });
    layout->addWidget(new CapitalReadOnlyRow(copy("name"), name));

    auto *member = new QComboBox;
    member->addItem(dividendCopy("unlinked"), QString());
    for (const Member &m : m_model->linkableMembers())
        member->addItem(m.name, m.id);
    const std::optional<CapitalParticipant> existing = m_model->existing();
    if (!state.memberID.isEmpty() && member->findData(state.memberID) < 0)
        member->addItem(existing ? existing->name : dividendCopy("choose"), state.memberID);
    member->setCurrentIndex(std::max(0, member->findData(state.memberID)));
    connect(member, &QComboBox::currentIndexChanged, this,
            [this, member] { m_model->state().memberID = member->currentData().toString(); });
    layout->addWidget(new CapitalReadOnlyRow(dividendCopy("linkMember"), member));

    if (existing && existing->memberID)
        layout->addWidget(CapitalTextStyle::label(dividendCopy("lockedIdentity"),
                                                  CapitalTextStyle::Role::caption, true));
    if (existing) {
        auto *archive = new QCheckBox(dividendCopy("archive"));
        archive->setChecked(state.archived);
        connect(archive, &QCheckBox::toggled, this,
                [this](bool on) { m_model->state().archived = on; });
        layout->addWidget(archive);
    }
    layout->addWidget(CapitalTextStyle::label(dividendCopy("participantHint"),
                                              CapitalTextStyle::Role::caption, true));
    return group;
}

QWidget *CapitalActionForm::baselineFields()
{
    CapitalFormState &state = m_model->state();
    QVBoxLayout *layout = nullptr;
    QWidget *group = capitalGroup(12, &layout);

    m_currencyBox = new QComboBox;
    fillCurrencies(m_currencyBox);
    connect(m_currencyBox, &QComboBox::currentIndexChanged, this, [this] {
        m_model->state().currency = m_currencyBox->currentData().toString();
        // Loads that currency's baseline, and the fields are built anew from it.
        m_model->currencyChanged();
    });
    layout->addWidget(new CapitalReadOnlyRow(copy("currency"), m_currencyBox.data()));

    if (state.baselineID) {
        layout->addWidget(new CapitalReadOnlyRow(copy("scope"), ledgerDayID(state.historicalDate)));
    } else {
        auto *date = new QDateEdit(state.historicalDate);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setMaximumDate(LedgerClock::now().toTimeZone(LedgerClock::timeZone()).date());
        connect(date, &QDateEdit::dateChanged, this,
                [this](QDate day) { m_model->state().historicalDate = day; });
        layout->addWidget(new CapitalReadOnlyRow(copy("scope"), date));
    }
    const double scale = CapitalTextStyle::scale();
    for (const CapitalParticipant &participant : state.capturedPeople) {
        auto *field = new QLineEdit(state.amounts.value(participant.id));
        field->setPlaceholderText(QStringLiteral("0"));
        field->setAlignment(Qt::AlignTrailing);
        field->setMinimumWidth(int(120 * scale));
        field->setMaximumWidth(int(220 * scale));
        field->setAccessibleName(participant.name + QLatin1Char(' ') + copy("amount"));
        const QString id = participant.id;
        connect(field, &QLineEdit::textEdited, this, [this, id](const QString &text) {
            m_model->state().amounts[id] = text;
            refresh();
        });
        layout->addWidget(new CapitalReadOnlyRow(participant.name, field));
    }
    auto *zero = new QCheckBox(copy("confirmZeroHistory"));
    zero->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::caption));
    zero->setChecked(state.zeroConfirmed);
    connect(zero, &QCheckBox::toggled, this, [this](bool on) {
        m_model->state().zeroConfirmed = on;
        refresh();
    });
    layout->addWidget(zero);
    return group;
}

QWidget *CapitalActionForm::ownershipFields()
{
    CapitalFormState &state = m_model->state();
    const bool copying = m_model->route().action == CapitalAction::kCopyOwnership;
    QVBoxLayout *layout = nullptr;
    QWidget *group = capitalGroup(12, &layout);
    layout->addWidget(
        CapitalTextStyle::label(copying ? copy("copyOwnershipHint") : copy("ownershipHint"),
                                CapitalTextStyle::Role::caption, true));
    const double scale = CapitalTextStyle::scale();
    for (const CapitalParticipant &participant : state.capturedPeople) {
        if (participant.archived)
            continue;
        if (copying) {
            const QString text = state.ratios.contains(participant.id)
                ? state.ratios.value(participant.id)
                : QStringLiteral("—");
            layout->addWidget(new CapitalReadOnlyRow(participant.name, text + QLatin1Char('%')));
            continue;
        }
        auto *value = new QWidget;
        auto *row = new QHBoxLayout(value);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *field = new QLineEdit(state.ratios.value(participant.id));
        field->setPlaceholderText(QStringLiteral("0"));
        field->setAlignment(Qt::AlignTrailing);
        field->setFixedWidth(int(96 * scale));
        field->setAccessibleName(participant.name + QLatin1Char(' ') + copy("ownership"));
        const QString id = participant.id;
        connect(field, &QLineEdit::textEdited, this, [this, id](const QString &text) {
            m_model->state().ratios[id] = text;
            refresh();
        });
        row->addWidget(field);
        row->addWidget(new QLabel(QStringLiteral("%")));
        layout->addWidget(new CapitalReadOnlyRow(participant.name, value));
    }
    m_ratioTotal = new QLabel;
    m_ratioTotal->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(new CapitalReadOnlyRow(copy("sumRatio"), m_ratioTotal.data()));
    layout->addWidget(
        CapitalTextStyle::label(copy("ownershipDateHint"), CapitalTextStyle::Role::caption, true));
    return group;
}
