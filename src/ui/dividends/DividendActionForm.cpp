#include "dividends/DividendActionForm.h"

#include "foundation/EditorLock.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h" // the picker header names its dialog inline
#include "rules/DividendAccess.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <QCoroTask>

namespace {

const QString kFormDash = QStringLiteral("—");

QPlainTextEdit *dividendTextArea(const QString &placeholder)
{
    auto *edit = new QPlainTextEdit;
    edit->setPlaceholderText(placeholder);
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setMinimumHeight(2 * line + 12);
    edit->setMaximumHeight(4 * line + 12);
    return edit;
}

QWidget *dividendColumn(int spacing, QVBoxLayout **layout)
{
    auto *group = new QWidget;
    *layout = new QVBoxLayout(group);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return group;
}

void dividendPaint(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

// A rounded box on the page background: the fund account and amount of a money movement.
class DividendFundBox : public QWidget
{
public:
    DividendFundBox()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 14, 14, 14);
        layout->setSpacing(12);
    }
    QVBoxLayout *column() { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(LedgerTheme::background(LedgerTheme::scheme(palette())));
        painter.drawRoundedRect(rect(), 10, 10);
    }
};

// The two creation tabs: equal width, the chosen one filled.
class DividendCreationTab : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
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
    }
};

// The style draws a combo box's text a few points narrower than the width the box asks for;
// a text without slack of its own (a Chinese date) lost its last glyph. Called once filled.
QComboBox *dividendFitted(QComboBox *box)
{
    box->setMinimumWidth(box->sizeHint().width() + box->fontMetrics().height() / 2);
    return box;
}

} // namespace

DividendActionForm::DividendActionForm(LedgerStore &store, DividendActionRoute route,
                                       bool historyMode, bool creationMode, QWidget *parent)
    : LedgerSheet(parent, QSize(520, 520), false), m_store(store),
      m_model(
          new DividendActionFormModel(store, std::move(route), historyMode, creationMode, this)),
      m_error(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption)),
      m_uncertain(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption)),
      m_reloadBlock(new QWidget), m_reload(new QPushButton),
      m_rights(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption, true)),
      m_noteBlock(new QWidget), m_note(nullptr), m_receiptButton(new QPushButton),
      m_receipts(new ReceiptPicker(&store)),
      m_hint(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption, true)),
      m_footer(new DividendEditorFooter(store.locale()))
{
    setRequestedSize(m_model->sheetSize());
    setDismissal(Dismissal::unlessDirty);
    setWindowTitle(m_model->title());
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    dividendPaint(m_error, LedgerTheme::danger(scheme));
    dividendPaint(m_uncertain, LedgerTheme::danger(scheme));

    auto *title = CapitalTextStyle::label(m_model->title(), CapitalTextStyle::Role::headline);
    title->setAlignment(Qt::AlignCenter);
    title->setContentsMargins(12, 12, 12, 4);

    auto *reloadLayout = new QVBoxLayout(m_reloadBlock);
    reloadLayout->setContentsMargins(0, 0, 0, 0);
    reloadLayout->setSpacing(8);
    reloadLayout->addWidget(
        CapitalTextStyle::label(copy("reloadHint"), CapitalTextStyle::Role::caption, true));
    m_reload->setText(copy("reloadLatest"));
    m_reload->setObjectName(QStringLiteral("dividendReload"));
    reloadLayout->addWidget(m_reload, 0, Qt::AlignLeading);
    connect(m_reload, &QPushButton::clicked, this, &DividendActionForm::reloadLatest);
    m_uncertain->setText(copy("uncertain"));
    m_banner = new CapitalFeatureBanner(store.locale(),
                                        historyMode ? QStringLiteral("historyMode")
                                                    : QStringLiteral("dividendsDisabled"),
                                        QStringLiteral("disabledDraftHint"));

    // The note and receipts of money movements outlive the field groups around them.
    auto *noteLayout = new QVBoxLayout(m_noteBlock);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(12);
    m_note = dividendTextArea(copy("note"));
    m_note->setObjectName(QStringLiteral("dividendNote"));
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (m_model->state().note != m_note->toPlainText()) {
            m_model->state().note = m_note->toPlainText();
            refresh();
        }
    });
    noteLayout->addWidget(m_note);
    m_receiptButton->setObjectName(QStringLiteral("dividendReceiptButton"));
    m_receiptButton->setFlat(true);
    m_receiptButton->setIcon(
        SymbolIcon::icon(QStringLiteral("paperclip"), palette().color(QPalette::ButtonText)));
    connect(m_receiptButton, &QPushButton::clicked, this, [this] {
        m_model->state().receiptsVisible = !m_model->state().receiptsVisible;
        showReceipts();
    });
    noteLayout->addWidget(m_receiptButton, 0, Qt::AlignLeading);
    m_receipts->setObjectName(QStringLiteral("dividend-receipts"));
    m_receipts->setExistingCount(0);
    m_receipts->setOnBusyChange([this](bool busy) {
        m_model->state().receiptBusy = busy;
        refresh();
    });
    connect(m_receipts, &ReceiptPicker::attachmentIDsChanged, this,
            [this](const QList<QString> &ids) {
                m_model->state().attachmentIDs = ids;
                refresh();
            });
    m_receipts->setVisible(false);
    noteLayout->addWidget(m_receipts);
    noteLayout->addWidget(m_hint);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dividendContent"));
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(24, 8, 24, 20);
    stack->setSpacing(12);
    if (creationMode) {
        m_tabs = creationTabs();
        stack->addWidget(m_tabs);
    }
    stack->addWidget(m_error);
    stack->addWidget(m_reloadBlock);
    stack->addWidget(m_uncertain);
    stack->addWidget(m_banner);
    stack->addWidget(m_rights);
    m_bodyHost = new QVBoxLayout;
    m_bodyHost->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(m_bodyHost);
    stack->addWidget(m_noteBlock);
    stack->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(content);
    QPalette surface = content->palette();
    surface.setColor(QPalette::Window, LedgerTheme::surface(scheme));
    content->setPalette(surface);
    content->setAutoFillBackground(true);

    m_footer->setShowsCancel(true);
    connect(m_footer, &DividendEditorFooter::cancelRequested, this,
            &DividendActionForm::askToDiscard);
    connect(m_footer, &DividendEditorFooter::saveRequested, this, &DividendActionForm::save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_footer);

    m_identity = m_model->identity();
    m_couldView = store.canViewDividends();
    connect(&store, &LedgerStore::snapshotChanged, this, &DividendActionForm::onStoreChanged);
    connect(&store, &LedgerStore::isBusyChanged, this, &DividendActionForm::refresh);
    connect(m_model, &DividendActionFormModel::changed, this, &DividendActionForm::refresh);
    // Built at once so a page (or a test) sees the fields before the first paint.
    m_model->initialize();
    if (!m_body)
        rebuildBody();
}

QString DividendActionForm::copy(const char *key) const
{
    return DividendsCopy::text(QString::fromLatin1(key), m_store.locale());
}

bool DividendActionForm::holdsUnsavedWork() const
{
    return m_model->dirty() || m_model->busy();
}

void DividendActionForm::showEvent(QShowEvent *event)
{
    LedgerSheet::showEvent(event);
    if (!m_model->state().initialized) {
        m_model->initialize();
        rebuildBody();
    }
}

void DividendActionForm::onStoreChanged()
{
    if (m_closing)
        return;
    const bool canView = m_store.canViewDividends();
    const bool lostView = m_couldView && !canView;
    m_couldView = canView;
    if (m_model->identity() != m_identity || lostView) {
        forceClose();
        return;
    }
    rebuildBody();
}

void DividendActionForm::forceClose()
{
    m_closing = true;
    // A held command would otherwise vanish with the sheet without a word.
    if (m_model->state().pending)
        DividendSheetClosing::reportDroppedCommand(m_store);
    m_model->clearDrafts();
    dismiss();
}

void DividendActionForm::askToDiscard()
{
    if (!m_model->dirty()) {
        dismiss();
        return;
    }
    m_model->state().discard = true;
    DividendSheetClosing::confirmDiscard(
        this, m_store.locale(), m_model->state().pending.has_value(),
        [this] {
            m_closing = true;
            dismiss();
        },
        [this] { m_model->state().discard = false; });
}

void DividendActionForm::showReceipts()
{
    refresh();
    if (!m_model->state().receiptsVisible)
        return;
    QPointer<DividendActionForm> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_receipts->isVisible())
                self->m_scroll->ensureWidgetVisible(self->m_receipts, 0, 0);
        },
        Qt::QueuedConnection);
}

void DividendActionForm::save()
{
    auto run
        = [](QPointer<DividendActionForm> self, DividendActionFormModel *model) -> QCoro::Task<> {
        const bool dismissed = co_await model->submit();
        if (self && dismissed) {
            self->m_closing = true;
            self->accept();
        }
    };
    auto task = run(QPointer<DividendActionForm>(this), m_model);
    Q_UNUSED(task);
}

void DividendActionForm::reloadLatest()
{
    auto task = m_model->reload();
    Q_UNUSED(task);
}

void DividendActionForm::refresh()
{
    const DividendActionFormModel &model = *m_model;
    const DividendFormState &state = model.state();
    const bool held = state.pending.has_value();
    const QString action = model.action();
    // Field groups follow the action, the held command and the choices they list; a reload may
    // bring other choices and pick others, so its fields are built anew too.
    const QString shape = shownShape();
    if (shape != m_shownShape) {
        rebuildBody();
        return;
    }
    m_error->setText(state.errorMessage.value_or(QString()));
    m_error->setVisible(state.errorMessage.has_value());
    m_reloadBlock->setVisible(state.needsReload && !held);
    m_reload->setEnabled(!state.submitting && !m_store.isBusy());
    m_uncertain->setVisible(held);
    m_banner->setVisible(!model.featureAllowsSubmission());
    const QString notice = model.rightsNotice();
    m_rights->setText(notice.isEmpty() ? QString() : copy(notice.toLatin1().constData()));
    m_rights->setVisible(!notice.isEmpty());
    // A held command's fields stay legible but take no input: the retry sends them as held.
    if (m_body)
        m_body->setEnabled((!model.locked() && model.capability()) || held);
    if (held)
        lockEditors(m_body);

    const bool movesMoney = DividendAction::movesMoney(action);
    m_noteBlock->setVisible(movesMoney);
    m_noteBlock->setEnabled(!model.locked() && model.capability());
    if (m_note->toPlainText() != state.note) {
        const QSignalBlocker block(m_note);
        m_note->setPlainText(state.note);
    }
    const qsizetype count = state.attachmentIDs.size();
    m_receiptButton->setText(count > 0
                                 ? copy("receipt") + QStringLiteral(" · ") + QString::number(count)
                                 : copy("receipt"));
    m_receipts->setVisible(movesMoney && state.receiptsVisible);
    m_receipts->setEnabled(model.allowed() && !held);
    if (m_receipts->attachmentIDs() != state.attachmentIDs)
        m_receipts->setAttachmentIDs(state.attachmentIDs);
    m_hint->setText(action == DividendAction::kReturn ? copy("returnHint") : copy("actualOnly"));

    if (m_tabs) {
        for (auto *tab : m_tabs->findChildren<QPushButton *>()) {
            const QString key = tab->property("dividendTab").toString();
            tab->setChecked(key == action);
            tab->setEnabled(model.canSwitchCreation(key));
            tab->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline,
                                                key == action ? QFont::DemiBold : QFont::Normal));
        }
    }
    // Drafts written by the model (a reload, a page preparing the sheet) reach their fields.
    for (auto *field : m_body ? m_body->findChildren<QLineEdit *>() : QList<QLineEdit *>{}) {
        const QString name = field->objectName();
        QString text = field->text();
        if (name == QLatin1String("dividendAmount"))
            text = state.amount;
        else if (name == QLatin1String("dividendPeriod"))
            text = state.period;
        else if (name.startsWith(QLatin1String("dividendRatio-")))
            text = state.ratios.value(name.mid(14));
        if (field->text() != text && !field->hasFocus())
            field->setText(text);
    }
    if (m_ratioSum) {
        const auto shares = model.shares();
        qint64 sum = 0;
        if (shares) {
            for (const DividendShare &share : *shares)
                sum += share.ratioBps;
        }
        m_ratioSum->setText(shares ? DividendActionFormModel::percentText(sum) : kFormDash);
        m_ratioWarning->setVisible(!shares || shares->isEmpty() || sum != 10000);
        fillPreview();
    }

    setDirty(model.dirty());
    setBusy(model.busy());
    m_footer->setLocale(m_store.locale());
    m_footer->setTitle(action == DividendAction::kAllocate ? copy("confirm") : copy("save"));
    m_footer->setBusy(model.busy());
    m_footer->setAllowed(model.allowed());
    m_footer->setRetry(held);
}

QString DividendActionForm::shownShape() const
{
    return m_model->action() + (m_model->state().pending ? QStringLiteral("|held") : QString())
        + QLatin1Char('|') + QString::number(m_model->reloadCount());
}

void DividendActionForm::rebuildBody()
{
    if (m_body) {
        // Out of the tree at once (a picker of it may be the caller), deleted once idle.
        m_bodyHost->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
        m_body = nullptr;
    }
    const DividendFormState &state = m_model->state();
    const QString action = m_model->action();
    m_shownShape = shownShape();
    QVBoxLayout *layout = nullptr;
    m_body = dividendColumn(12, &layout);
    if (action == DividendAction::kAllocate) {
        if (!state.pending)
            layout->addWidget(allocationFields());
        else if (state.pendingAllocation)
            layout->addWidget(frozenAllocation(*state.pendingAllocation));
        else
            layout->addWidget(CapitalTextStyle::label(copy("unknown"),
                                                      CapitalTextStyle::Role::subheadline, true));
    } else if (action == DividendAction::kReverse || action == DividendAction::kCancelBatch) {
        layout->addWidget(correctionFields());
    } else if (state.pending) {
        layout->addWidget(frozenMovement(*state.pending));
    } else {
        layout->addWidget(movementFields());
    }
    m_bodyHost->addWidget(m_body);
    orderFocus();
    refresh();
}

void DividendActionForm::orderFocus()
{
    // The fields are rebuilt after the note and the footer were made, so Qt would put them last
    // in the focus chain: Tab from the amount would leave for the sheet's edge. Top to bottom.
    QList<QWidget *> stops;
    const auto addStops = [&stops](QWidget *root) {
        if (!root)
            return;
        if (root->focusPolicy() & Qt::TabFocus) {
            stops.append(root);
            return;
        }
        for (QWidget *child : root->findChildren<QWidget *>()) {
            if (!(child->focusPolicy() & Qt::TabFocus))
                continue;
            // The parts of a control (the field of a combo box) are no stops of their own.
            bool inner = false;
            for (QWidget *up = child->parentWidget(); up && up != root && !inner;
                 up = up->parentWidget())
                inner = stops.contains(up);
            if (!inner)
                stops.append(child);
        }
    };
    addStops(m_tabs);
    addStops(m_reload);
    addStops(m_body);
    addStops(m_note);
    addStops(m_receiptButton);
    addStops(m_receipts);
    addStops(m_footer->cancelButton());
    addStops(m_footer->saveButton());
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

QWidget *DividendActionForm::creationTabs()
{
    QVBoxLayout *layout = nullptr;
    QWidget *group = dividendColumn(6, &layout);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (const QString &key : { DividendAction::kAllocate, DividendAction::kAdvance }) {
        auto *tab = new DividendCreationTab(copy(key.toLatin1().constData()));
        tab->setObjectName(QStringLiteral("dividendTab-") + key);
        tab->setProperty("dividendTab", key);
        tab->setCheckable(true);
        tab->setMinimumHeight(44);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(tab, &QPushButton::clicked, this, [this, key] {
            m_model->switchCreation(key);
            refresh();
        });
        row->addWidget(tab, 1);
    }
    layout->addLayout(row);
    layout->addWidget(CapitalTextStyle::label(
        DividendCreationCopy::text(QStringLiteral("retained"), m_store.locale()),
        CapitalTextStyle::Role::caption, true));
    return group;
}

QWidget *DividendActionForm::currencyPicker()
{
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("dividendCurrencyBox"));
    box->setAccessibleName(copy("currency"));
    const auto &snapshot = m_store.snapshot();
    if (snapshot) {
        for (const QString &code : DividendDisplay::currencies(*snapshot))
            box->addItem(EntryWords::currency(code, m_store.locale()), code);
    }
    box->setCurrentIndex(box->findData(m_model->state().currency));
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
        m_model->setCurrency(box->currentData().toString());
        rebuildBody();
    });
    return new CapitalReadOnlyRow(copy("currency"), dividendFitted(box));
}

QWidget *DividendActionForm::amountField(const QString &label)
{
    QVBoxLayout *layout = nullptr;
    QWidget *group = dividendColumn(8, &layout);
    layout->addWidget(CapitalTextStyle::label(label, CapitalTextStyle::Role::caption, true));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *code = CapitalTextStyle::label(m_model->state().currency,
                                         CapitalTextStyle::Role::subheadline, true);
    code->setWordWrap(false);
    auto *amount = new QLineEdit(m_model->state().amount);
    amount->setObjectName(QStringLiteral("dividendAmount"));
    amount->setPlaceholderText(QStringLiteral("0"));
    amount->setFrame(false);
    amount->setAccessibleName(label);
    amount->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::title2, QFont::Medium));
    connect(amount, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_model->state().amount = text;
        refresh();
    });
    row->addWidget(code, 0, Qt::AlignBaseline);
    row->addWidget(amount, 1);
    layout->addLayout(row);
    return group;
}

QWidget *DividendActionForm::allocationFields()
{
    DividendFormState &state = m_model->state();
    const QString locale = m_store.locale();
    QVBoxLayout *layout = nullptr;
    QWidget *group = dividendColumn(12, &layout);

    auto *period = new QLineEdit(state.period);
    period->setObjectName(QStringLiteral("dividendPeriod"));
    period->setAccessibleName(copy("allocationPeriod"));
    connect(period, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_model->state().period = text;
        refresh();
    });
    layout->addWidget(new CapitalReadOnlyRow(copy("allocationPeriod"), period));
    layout->addWidget(
        CapitalTextStyle::label(copy("periodHint"), CapitalTextStyle::Role::caption, true));
    layout->addWidget(currencyPicker());
    layout->addWidget(amountField(copy("total")));

    auto *people = new DividendSection(copy("participants"), 12);
    const int ratioWidth = int(96 * CapitalTextStyle::scale());
    for (const DividendParticipant &participant : m_model->people()) {
        if (participant.archived)
            continue;
        const QString id = participant.id;
        // Always a checkbox, whatever the sheet's style; a long name wraps.
        auto *check = new QCheckBox(participant.name);
        check->setObjectName(QStringLiteral("dividendCheck-") + id);
        check->setChecked(state.selectedPeople.contains(id));
        auto *field = new QLineEdit(state.ratios.value(id));
        field->setObjectName(QStringLiteral("dividendRatio-") + id);
        field->setPlaceholderText(QStringLiteral("0"));
        field->setAlignment(Qt::AlignTrailing);
        field->setMaximumWidth(ratioWidth);
        field->setMinimumWidth(ratioWidth / 2);
        field->setAccessibleName(participant.name + QLatin1Char(' ') + copy("ratio"));
        field->setEnabled(check->isChecked());
        connect(check, &QCheckBox::toggled, this, [this, id, field](bool on) {
            if (on)
                m_model->state().selectedPeople.insert(id);
            else
                m_model->state().selectedPeople.remove(id);
            field->setEnabled(on);
            refresh();
        });
        connect(field, &QLineEdit::textEdited, this, [this, id](const QString &text) {
            m_model->state().ratios[id] = text;
            refresh();
        });
        auto *trailing = new QWidget;
        auto *ratioRow = new QHBoxLayout(trailing);
        ratioRow->setContentsMargins(0, 0, 0, 0);
        ratioRow->setSpacing(6);
        ratioRow->addWidget(field);
        ratioRow->addWidget(
            CapitalTextStyle::label(QStringLiteral("%"), CapitalTextStyle::Role::body, true));
        auto *pair = new LedgerAdaptivePair(check, trailing, 12, 6);
        pair->setMinimumHeight(36);
        people->addWidget(pair);
    }
    m_ratioSum = CapitalTextStyle::label({}, CapitalTextStyle::Role::caption);
    m_ratioSum->setObjectName(QStringLiteral("dividendRatioSum"));
    m_ratioSum->setWordWrap(false);
    m_ratioSum->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    people->addWidget(new LedgerAdaptivePair(
        CapitalTextStyle::label(copy("ratioSum"), CapitalTextStyle::Role::caption), m_ratioSum, 12,
        6));
    m_ratioWarning = CapitalTextStyle::label(copy("ratioInvalid"), CapitalTextStyle::Role::caption);
    m_ratioWarning->setObjectName(QStringLiteral("dividendRatioWarning"));
    dividendPaint(m_ratioWarning, LedgerTheme::danger(LedgerTheme::scheme(palette())));
    people->addWidget(m_ratioWarning);
    layout->addWidget(people);

    m_previewHost = new QWidget;
    m_previewHost->setObjectName(QStringLiteral("dividendPreview"));
    m_previewLayout = new QVBoxLayout(m_previewHost);
    m_previewLayout->setContentsMargins(0, 0, 0, 0);
    m_previewLayout->setSpacing(12);
    layout->addWidget(m_previewHost);
    layout->addWidget(
        CapitalTextStyle::label(copy("noCash"), CapitalTextStyle::Role::caption, true));
    Q_UNUSED(locale);
    return group;
}

void DividendActionForm::fillPreview()
{
    if (!m_previewHost)
        return;
    while (QLayoutItem *item = m_previewLayout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const auto lines = m_model->preview();
    m_previewHost->setVisible(lines.has_value());
    if (!lines)
        return;
    m_previewLayout->addWidget(dividendRule());
    auto *section = new DividendSection(copy("preview"), 12);
    const QString currency = m_model->state().currency;
    for (const DividendLine &line : *lines) {
        auto *pair = new LedgerAdaptivePair(
            CapitalTextStyle::label(line.participantName, CapitalTextStyle::Role::subheadline),
            new CapitalAmount(Money::format(line.amountMinor, currency, m_store.locale()), false),
            12, 6);
        section->addWidget(pair);
    }
    m_previewLayout->addWidget(section);
}

QWidget *DividendActionForm::movementFields()
{
    DividendActionFormModel &model = *m_model;
    const DividendFormState &state = model.state();
    const DividendActionRoute &route = model.route();
    const QString action = model.action();
    const QString locale = m_store.locale();
    const auto &snapshot = m_store.snapshot();
    const bool viewable = m_store.canViewDividends() && snapshot && snapshot->dividends;
    QVBoxLayout *layout = nullptr;
    QWidget *group = dividendColumn(12, &layout);

    const auto picker = [this](const char *name, const QString &selected) {
        auto *box = new QComboBox;
        box->setObjectName(QLatin1String(name));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->addItem(copy("choose"), QString());
        Q_UNUSED(selected);
        return box;
    };
    const auto select = [](QComboBox *box, const QString &value) {
        box->setCurrentIndex(std::max(0, box->findData(value)));
    };

    // Recipient.
    const QList<DividendParticipant> people = model.people();
    if (route.participantID.isEmpty()) {
        QComboBox *box = picker("dividendParticipantBox", state.participantID);
        for (const DividendParticipant &p : people)
            box->addItem(p.name, p.id);
        select(box, state.participantID);
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            m_model->setParticipant(box->currentData().toString());
            rebuildBody();
        });
        layout->addWidget(new CapitalReadOnlyRow(copy("recipient"), dividendFitted(box)));
    } else {
        QString name = kFormDash;
        for (const DividendParticipant &p : people) {
            if (p.id == state.participantID)
                name = p.name;
        }
        layout->addWidget(new CapitalReadOnlyRow(copy("recipient"), name));
    }

    // Currency: an advance may always choose it.
    if (route.currency.isEmpty() || action == DividendAction::kAdvance)
        layout->addWidget(currencyPicker());
    else
        layout->addWidget(
            new CapitalReadOnlyRow(copy("currency"), EntryWords::currency(state.currency, locale)));

    // Allocation.
    if (action == DividendAction::kPay || action == DividendAction::kApply) {
        if (route.batchID.isEmpty()) {
            QComboBox *box = picker("dividendBatchBox", state.batchID);
            for (const DividendBatch &b : model.eligibleBatches())
                box->addItem(LedgerDatePresentation::month(b.period, locale) + QStringLiteral(" · ")
                                 + LedgerDatePresentation::day(b.date, locale),
                             b.id);
            select(box, state.batchID);
            connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
                m_model->state().batchID = box->currentData().toString();
                rebuildBody();
            });
            layout->addWidget(new CapitalReadOnlyRow(copy("batch"), dividendFitted(box)));
        } else {
            QString value = kFormDash;
            if (viewable) {
                for (const DividendBatch &b : snapshot->dividends->batches) {
                    if (b.id == state.batchID)
                        value = LedgerDatePresentation::month(b.period, locale);
                }
            }
            layout->addWidget(new CapitalReadOnlyRow(copy("batch"), value));
        }
    }

    // Advance record. A fixed advance is shown in its own currency.
    if (action == DividendAction::kReturn || action == DividendAction::kApply) {
        std::optional<DividendMovement> fixed;
        if (!route.advanceID.isEmpty() && viewable) {
            for (const DividendMovement &m : snapshot->dividends->movements) {
                if (m.id == state.advanceID)
                    fixed = m;
            }
        }
        if (fixed) {
            layout->addWidget(new CapitalReadOnlyRow(
                copy("advanceRecord"),
                LedgerDatePresentation::day(fixed->date, locale) + QStringLiteral(" · ")
                    + Money::format(fixed->amountMinor, fixed->currency, locale)));
        } else {
            QComboBox *box = picker("dividendAdvanceBox", state.advanceID);
            for (const DividendMovement &m : model.eligibleAdvances())
                box->addItem(LedgerDatePresentation::day(m.date, locale) + QStringLiteral(" · ")
                                 + Money::format(m.amountMinor, state.currency, locale),
                             m.id);
            select(box, state.advanceID);
            connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
                m_model->state().advanceID = box->currentData().toString();
                rebuildBody();
            });
            layout->addWidget(new CapitalReadOnlyRow(copy("advanceRecord"), dividendFitted(box)));
        }
    }

    // Fund account and amount.
    if (DividendAction::movesMoney(action)) {
        auto *box = new DividendFundBox;
        auto *accountRow = new QHBoxLayout;
        accountRow->addWidget(
            CapitalTextStyle::label(copy("account"), CapitalTextStyle::Role::subheadline, true));
        accountRow->addStretch(1);
        QComboBox *accounts = picker("dividendAccountBox", state.accountID);
        accounts->setAccessibleName(copy("account"));
        const QList<Account> usable = model.usableAccounts();
        for (const Account &a : usable)
            accounts->addItem(a.name, a.id);
        select(accounts, state.accountID);
        connect(accounts, &QComboBox::currentIndexChanged, this, [this, accounts] {
            m_model->state().accountID = accounts->currentData().toString();
            rebuildBody();
        });
        accountRow->addWidget(dividendFitted(accounts));
        box->column()->addLayout(accountRow);
        for (const Account &a : usable) {
            if (a.id != state.accountID)
                continue;
            const QString balance = a.balances.contains(state.currency)
                ? Money::format(a.balances.value(state.currency), state.currency, locale)
                : kFormDash;
            auto *value = CapitalTextStyle::label(balance, CapitalTextStyle::Role::caption, true);
            value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            box->column()->addWidget(new LedgerAdaptivePair(
                CapitalTextStyle::label(copy("available"), CapitalTextStyle::Role::caption, true),
                value, 12, 6));
        }
        box->column()->addWidget(amountField(copy("amount")));
        layout->addWidget(box);
    } else {
        layout->addWidget(amountField(copy("amount")));
    }

    // Limit and the offset hint.
    if (const std::optional<qint64> most = model.limit()) {
        auto *value = CapitalTextStyle::label(Money::format(*most, state.currency, locale),
                                              CapitalTextStyle::Role::caption, true);
        value->setObjectName(QStringLiteral("dividendLimit"));
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        layout->addWidget(new LedgerAdaptivePair(
            CapitalTextStyle::label(action == DividendAction::kPay ? copy("outstanding")
                                                                   : copy("remaining"),
                                    CapitalTextStyle::Role::caption, true),
            value, 12, 6));
    }
    if (action == DividendAction::kApply)
        layout->addWidget(
            CapitalTextStyle::label(copy("applyHint"), CapitalTextStyle::Role::caption, true));
    return group;
}

QWidget *DividendActionForm::correctionFields()
{
    const QString locale = m_store.locale();
    QVBoxLayout *layout = nullptr;
    QWidget *group = dividendColumn(12, &layout);
    // Amounts show in the corrected record's own currency.
    if (const auto movement = m_model->correctedMovement()) {
        layout->addWidget(new DividendMetric(
            copy(movement->kind.toLatin1().constData()),
            Money::format(movement->amountMinor, movement->currency, locale), true));
        auto *reason = dividendTextArea(copy("reason"));
        reason->setObjectName(QStringLiteral("dividendReason"));
        reason->setPlainText(m_model->state().note);
        connect(reason, &QPlainTextEdit::textChanged, this, [this, reason] {
            m_model->state().note = reason->toPlainText();
            refresh();
        });
        layout->addWidget(reason);
        layout->addWidget(
            CapitalTextStyle::label(copy("correctHint"), CapitalTextStyle::Role::caption, true));
    } else if (const auto batch = m_model->correctedBatch()) {
        layout->addWidget(new DividendMetric(
            batch->period, Money::format(batch->amountMinor, batch->currency, locale), true));
        layout->addWidget(
            CapitalTextStyle::label(copy("cancelHint"), CapitalTextStyle::Role::caption, true));
    }
    return group;
}

QWidget *DividendActionForm::frozenAllocation(const DividendAllocationPreview &allocation)
{
    const QString locale = m_store.locale();
    const DividendCommand &command = allocation.command;
    const QString currency = command.currency.value_or(QString());
    QVBoxLayout *layout = nullptr;
    QWidget *group = dividendColumn(12, &layout);
    layout->addWidget(new CapitalReadOnlyRow(
        copy("allocationPeriod"),
        command.period ? LedgerDatePresentation::month(*command.period, locale) : kFormDash));
    layout->addWidget(
        new CapitalReadOnlyRow(copy("currency"), EntryWords::currency(currency, locale)));
    layout->addWidget(new DividendMetric(
        copy("total"),
        command.amountMinor ? Money::format(*command.amountMinor, currency, locale) : kFormDash,
        true));
    auto *section = new DividendSection(copy("preview"), 12);
    for (const DividendLine &line : allocation.lines) {
        QVBoxLayout *who = nullptr;
        QWidget *leading = dividendColumn(4, &who);
        auto *name = new DividendLineLabel(line.participantName);
        name->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
        who->addWidget(name);
        who->addWidget(CapitalTextStyle::label(DividendActionFormModel::percentText(line.ratioBps),
                                               CapitalTextStyle::Role::caption, true));
        auto *amount = CapitalTextStyle::label(Money::format(line.amountMinor, currency, locale),
                                               CapitalTextStyle::Role::subheadline);
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        auto *pair = new LedgerAdaptivePair(leading, amount, 12, 6);
        pair->setMinimumHeight(36);
        section->addWidget(pair);
    }
    layout->addWidget(section);
    auto *date = new CapitalReadOnlyRow(copy("originalDate"),
                                        LedgerDatePresentation::day(command.date, locale));
    date->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::caption));
    layout->addWidget(date);
    layout->addWidget(
        CapitalTextStyle::label(copy("noCash"), CapitalTextStyle::Role::caption, true));
    return group;
}

QWidget *DividendActionForm::frozenMovement(const DividendCommand &command)
{
    const QString locale = m_store.locale();
    const QString action = m_model->action();
    const auto &snapshot = m_store.snapshot();
    const DividendState *book = m_store.canViewDividends() && snapshot && snapshot->dividends
        ? &*snapshot->dividends
        : nullptr;
    QVBoxLayout *layout = nullptr;
    QWidget *group = dividendColumn(14, &layout);

    QString recipient = kFormDash;
    if (book && command.participantID) {
        for (const DividendParticipant &p : book->participants) {
            if (p.id == *command.participantID) {
                recipient = p.name;
                break;
            }
        }
    }
    layout->addWidget(new CapitalReadOnlyRow(copy("recipient"), recipient));
    if (command.batchID) {
        QString period = kFormDash;
        if (book) {
            for (const DividendBatch &b : book->batches) {
                if (b.id == *command.batchID)
                    period = LedgerDatePresentation::month(b.period, locale);
            }
        }
        layout->addWidget(new CapitalReadOnlyRow(copy("batch"), period));
    }
    if (command.advanceID && book) {
        for (const DividendMovement &m : book->movements) {
            if (m.id != *command.advanceID)
                continue;
            layout->addWidget(new CapitalReadOnlyRow(
                copy("advanceRecord"),
                LedgerDatePresentation::day(m.date, locale) + QStringLiteral(" · ")
                    + Money::format(m.amountMinor, m.currency, locale)));
            break;
        }
    }
    auto *box = new DividendFundBox;
    if (DividendAction::movesMoney(action)) {
        const std::optional<Account> account
            = snapshot ? DividendDisplay::pendingAccount(command, *snapshot) : std::nullopt;
        auto *row = new QHBoxLayout;
        if (account) {
            row->addWidget(
                CapitalTextStyle::label(copy("account"), CapitalTextStyle::Role::body, true));
            row->addStretch(1);
            auto *name = CapitalTextStyle::label(account->name, CapitalTextStyle::Role::body);
            name->setObjectName(QStringLiteral("dividendHeldAccount"));
            row->addWidget(name);
            if (account->archived)
                row->addWidget(CapitalTextStyle::label(copy("accountArchived"),
                                                       CapitalTextStyle::Role::caption, true));
        } else {
            auto *lock = new QLabel;
            lock->setPixmap(
                SymbolIcon::icon(QStringLiteral("lock"), palette().color(QPalette::PlaceholderText))
                    .pixmap(16, 16));
            row->addWidget(lock);
            auto *hidden = CapitalTextStyle::label(copy("accountHidden"),
                                                   CapitalTextStyle::Role::body, true);
            hidden->setObjectName(QStringLiteral("dividendHeldAccount"));
            row->addWidget(hidden, 1);
        }
        box->column()->addLayout(row);
    }
    const QString currency = command.currency.value_or(QString());
    box->column()->addWidget(new DividendMetric(
        copy("amount"),
        command.amountMinor ? Money::format(*command.amountMinor, currency, locale) : kFormDash,
        true));
    auto *date = new CapitalReadOnlyRow(copy("originalDate"),
                                        LedgerDatePresentation::day(command.date, locale));
    date->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::caption));
    box->column()->addWidget(date);
    layout->addWidget(box);
    return group;
}
