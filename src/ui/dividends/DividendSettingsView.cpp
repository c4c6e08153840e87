#include "dividends/DividendSettingsView.h"

#include "dividends/DividendActionFormModel.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroTask>

namespace {

QScrollArea *dividendSettingsScroll(QWidget *content, const QPalette &palette)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    QPalette surface = content->palette();
    surface.setColor(QPalette::Window, LedgerTheme::surface(LedgerTheme::scheme(palette)));
    content->setPalette(surface);
    content->setAutoFillBackground(true);
    return scroll;
}

QFrame *dividendSettingsRule()
{
    return dividendRule();
}

} // namespace

// --- Editor ---

DividendParticipantEditor::DividendParticipantEditor(LedgerStore &store,
                                                     std::optional<QString> participantID,
                                                     QWidget *parent)
    : LedgerSheet(parent, QSize(500, 380), false), m_store(store),
      m_model(new DividendParticipantEditorModel(store, std::move(participantID), this)),
      m_error(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption)),
      m_reloadBlock(new QWidget), m_reload(new QPushButton),
      m_uncertain(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption)),
      m_restricted(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption, true)),
      m_form(new QWidget), m_name(new QLineEdit), m_ratio(new QLineEdit), m_member(new QComboBox),
      m_locked(CapitalTextStyle::label({}, CapitalTextStyle::Role::caption, true)),
      m_footer(new DividendEditorFooter(store.locale()))
{
    setDismissal(Dismissal::never);
    m_model->initialize();
    setRequestedSize(QSize(500, m_model->sheetHeight()));
    setWindowTitle(m_model->title());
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
        CapitalTextStyle::label(copy("reloadHint"), CapitalTextStyle::Role::caption, true));
    m_reload->setObjectName(QStringLiteral("dividendEditorReload"));
    m_reload->setText(copy("reloadLatest"));
    reloadLayout->addWidget(m_reload, 0, Qt::AlignLeading);
    connect(m_reload, &QPushButton::clicked, this, &DividendParticipantEditor::reloadLatest);
    m_uncertain->setText(copy("uncertain"));
    m_restricted->setText(copy("writeRestricted"));

    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(16);
    m_name->setObjectName(QStringLiteral("dividendEditorName"));
    m_name->setPlaceholderText(copy("name"));
    m_name->setAccessibleName(copy("name"));
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model->state().name = text; });
    form->addWidget(m_name);
    const int ratioWidth = int(96 * CapitalTextStyle::scale());
    m_ratio->setObjectName(QStringLiteral("dividendEditorRatio"));
    m_ratio->setPlaceholderText(QStringLiteral("0"));
    m_ratio->setAlignment(Qt::AlignTrailing);
    m_ratio->setMinimumWidth(ratioWidth);
    m_ratio->setMaximumWidth(ratioWidth * 2);
    m_ratio->setAccessibleName(copy("defaultRatio"));
    connect(m_ratio, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model->state().ratio = text; });
    auto *ratioRow = new QWidget;
    auto *ratioLayout = new QHBoxLayout(ratioRow);
    ratioLayout->setContentsMargins(0, 0, 0, 0);
    ratioLayout->setSpacing(6);
    ratioLayout->addWidget(m_ratio);
    ratioLayout->addWidget(
        CapitalTextStyle::label(QStringLiteral("%"), CapitalTextStyle::Role::body, true));
    form->addWidget(new LedgerAdaptivePair(
        CapitalTextStyle::label(copy("defaultRatio"), CapitalTextStyle::Role::subheadline),
        ratioRow, 12, 6));
    m_member->setObjectName(QStringLiteral("dividendEditorMember"));
    m_member->setAccessibleName(copy("linkMember"));
    connect(m_member, &QComboBox::currentIndexChanged, this,
            [this] { m_model->state().memberID = m_member->currentData().toString(); });
    form->addWidget(new CapitalReadOnlyRow(copy("linkMember"), m_member));
    m_locked->setText(copy("lockedIdentity"));
    form->addWidget(m_locked);
    if (m_model->participantID()) {
        m_archive = new QCheckBox(copy("archive"));
        m_archive->setObjectName(QStringLiteral("dividendEditorArchive"));
        connect(m_archive, &QCheckBox::toggled, this,
                [this](bool on) { m_model->state().archived = on; });
        form->addWidget(m_archive);
    }
    form->addWidget(
        CapitalTextStyle::label(copy("participantHint"), CapitalTextStyle::Role::caption, true));

    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(24, 8, 24, 20);
    stack->setSpacing(16);
    stack->addWidget(m_error);
    stack->addWidget(m_reloadBlock);
    stack->addWidget(m_uncertain);
    stack->addWidget(m_restricted);
    stack->addWidget(m_form);
    stack->addStretch(1);

    m_footer->setTitle(copy("save"));
    m_footer->setShowsCancel(true);
    connect(m_footer, &DividendEditorFooter::cancelRequested, this,
            &DividendParticipantEditor::askToDiscard);
    connect(m_footer, &DividendEditorFooter::saveRequested, this, &DividendParticipantEditor::save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(dividendSettingsScroll(content, palette()), 1);
    layout->addWidget(m_footer);

    m_identity = m_model->identity();
    m_couldView = store.canViewDividends();
    connect(&store, &LedgerStore::snapshotChanged, this,
            &DividendParticipantEditor::onStoreChanged);
    connect(&store, &LedgerStore::isBusyChanged, this, &DividendParticipantEditor::refresh);
    connect(m_model, &DividendParticipantEditorModel::changed, this,
            &DividendParticipantEditor::refresh);
    fillFields();
}

QString DividendParticipantEditor::copy(const char *key) const
{
    return DividendsCopy::text(QString::fromLatin1(key), m_store.locale());
}

void DividendParticipantEditor::fillFields()
{
    m_shownReloads = m_model->reloadCount();
    const DividendEditorState &state = m_model->state();
    if (m_name->text() != state.name)
        m_name->setText(state.name);
    if (m_ratio->text() != state.ratio)
        m_ratio->setText(state.ratio);
    {
        const QSignalBlocker block(m_member);
        m_member->clear();
        m_member->addItem(copy("unlinked"), QString());
        for (const Member &member : m_model->members())
            m_member->addItem(member.name, member.id);
        if (const auto kept = m_model->keptLinkLabel())
            m_member->addItem(*kept, state.memberID);
        m_member->setCurrentIndex(std::max(0, m_member->findData(state.memberID)));
    }
    if (m_archive) {
        const QSignalBlocker block(m_archive);
        m_archive->setChecked(state.archived);
    }
    refresh();
}

void DividendParticipantEditor::refresh()
{
    const DividendParticipantEditorModel &model = *m_model;
    // A reload took the participant's fields from the book again: they show what it took.
    if (model.reloadCount() != m_shownReloads) {
        fillFields();
        return;
    }
    const DividendEditorState &state = model.state();
    const bool held = state.pending.has_value();
    m_error->setText(state.errorMessage.value_or(QString()));
    m_error->setVisible(state.errorMessage.has_value());
    m_reloadBlock->setVisible(state.needsReload && !held);
    m_reload->setEnabled(!model.busy());
    m_uncertain->setVisible(held);
    m_restricted->setVisible(!model.mayEdit());
    m_form->setEnabled(!held && model.mayEdit() && !model.busy());
    m_locked->setVisible(model.identityLocked());
    setRequestedSize(QSize(500, model.sheetHeight()));
    setBusy(model.busy());
    m_footer->setLocale(m_store.locale());
    m_footer->setBusy(model.busy());
    m_footer->setAllowed(model.allowed());
    m_footer->setRetry(held);
}

void DividendParticipantEditor::onStoreChanged()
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
    refresh();
}

void DividendParticipantEditor::forceClose()
{
    m_closing = true;
    // A participant change whose outcome is unknown must not vanish without a word.
    if (m_model->state().pending)
        DividendSheetClosing::reportDroppedCommand(m_store);
    m_model->clearDrafts();
    dismiss();
}

void DividendParticipantEditor::askToDiscard()
{
    m_model->state().discard = true;
    DividendSheetClosing::confirmDiscard(
        this, m_store.locale(), m_model->state().pending.has_value(),
        [this] {
            m_closing = true;
            dismiss();
        },
        [this] { m_model->state().discard = false; });
}

void DividendParticipantEditor::save()
{
    auto run = [](QPointer<DividendParticipantEditor> self,
                  DividendParticipantEditorModel *model) -> QCoro::Task<> {
        const bool dismissed = co_await model->save();
        if (self && dismissed) {
            self->m_closing = true;
            self->accept();
        }
    };
    auto task = run(QPointer<DividendParticipantEditor>(this), m_model);
    Q_UNUSED(task);
}

void DividendParticipantEditor::reloadLatest()
{
    // A reload that succeeds fills the fields again (see refresh).
    auto task = m_model->reload();
    Q_UNUSED(task);
}

// --- Participant list ---

DividendSettingsView::DividendSettingsView(LedgerStore &store, QWidget *parent)
    : LedgerSheet(parent, QSize(560, 520), false), m_store(store)
{
    setWindowTitle(copy("settings"));
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 8, 12, 4);
    auto *close = new QPushButton(copy("close"));
    close->setObjectName(QStringLiteral("dividendSettingsClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &DividendSettingsView::dismiss);
    auto *title = CapitalTextStyle::label(copy("settings"), CapitalTextStyle::Role::headline);
    title->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(close);
    headerRow->addWidget(title, 1);
    headerRow->addSpacing(close->sizeHint().width());

    auto *page = new QWidget;
    m_host = new QVBoxLayout(page);
    m_host->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(dividendSettingsScroll(page, palette()), 1);

    const auto &snapshot = store.snapshot();
    m_companyID = snapshot ? std::optional<QString>(snapshot->company.id) : std::nullopt;
    m_memberID = snapshot ? std::optional<QString>(snapshot->currentMember.id) : std::nullopt;
    m_couldView = store.canViewDividends();
    connect(&store, &LedgerStore::snapshotChanged, this, &DividendSettingsView::onStoreChanged);
    connect(&store, &LedgerStore::isBusyChanged, this, &DividendSettingsView::rebuild);
    rebuild();
}

QString DividendSettingsView::copy(const char *key) const
{
    return DividendsCopy::text(QString::fromLatin1(key), m_store.locale());
}

void DividendSettingsView::openEditor(std::optional<QString> participantID)
{
    m_editing = DividendPersonEditorRoute{ QUuid::createUuid(), std::move(participantID) };
    m_editor = new DividendParticipantEditor(m_store, m_editing->participantID, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editor, &QDialog::finished, this, [this] { m_editing.reset(); });
    m_editor->open();
}

void DividendSettingsView::onStoreChanged()
{
    const auto &snapshot = m_store.snapshot();
    const std::optional<QString> company
        = snapshot ? std::optional<QString>(snapshot->company.id) : std::nullopt;
    const std::optional<QString> member
        = snapshot ? std::optional<QString>(snapshot->currentMember.id) : std::nullopt;
    const bool canView = m_store.canViewDividends();
    const bool lostView = m_couldView && !canView;
    m_couldView = canView;
    if (company != m_companyID || member != m_memberID || lostView) {
        // The open editor closes itself on the same change; the page goes with it.
        m_editing.reset();
        dismiss();
        return;
    }
    rebuild();
}

void DividendSettingsView::rebuild()
{
    if (m_content) {
        m_host->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    const auto &snapshot = m_store.snapshot();
    if (!m_store.canViewDividends() || !snapshot || !snapshot->dividends) {
        m_content = new EmptyLedgerView(copy("restricted"), QString(), QStringLiteral("lock"));
        m_host->addWidget(m_content, 1);
        return;
    }
    m_content = new QWidget;
    auto *stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(24, 8, 24, 20);
    stack->setSpacing(24);
    stack->addWidget(CapitalTextStyle::label(
        CapitalCopy::text(QStringLiteral("financialSettingsHint"), m_store.locale()),
        CapitalTextStyle::Role::caption, true));
    stack->addWidget(dividendSettingsRule());

    const bool manages = m_store.canManage();
    QWidget *add = nullptr;
    if (manages) {
        auto *button = new QPushButton(
            SymbolIcon::icon(QStringLiteral("plus"), palette().color(QPalette::ButtonText)),
            copy("addPerson"));
        button->setObjectName(QStringLiteral("dividendAddPerson"));
        button->setEnabled(!m_store.isBusy());
        connect(button, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
        add = button;
    } else {
        add = new QWidget;
    }
    stack->addWidget(new LedgerAdaptivePair(
        CapitalTextStyle::label(copy("participants"), CapitalTextStyle::Role::headline), add, 12,
        6));
    stack->addWidget(
        CapitalTextStyle::label(copy("participantHint"), CapitalTextStyle::Role::caption, true));

    auto *rows = new QVBoxLayout;
    rows->setSpacing(8);
    for (const DividendParticipant &participant : snapshot->dividends->participants) {
        auto *leading = new QWidget;
        auto *leadingRow = new QHBoxLayout(leading);
        leadingRow->setContentsMargins(0, 0, 0, 0);
        leadingRow->setSpacing(8);
        // As tall as the edit button beside it, so the name lines up with its ratio.
        leading->setMinimumHeight(manages ? 44 : 0);
        leading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *icon = new QLabel;
        icon->setPixmap(
            SymbolIcon::icon(QStringLiteral("person"), palette().color(QPalette::PlaceholderText))
                .pixmap(15, 15));
        leadingRow->addWidget(icon, 0, Qt::AlignVCenter);
        auto *names = new QVBoxLayout;
        names->setSpacing(4);
        auto *name = new DividendLineLabel(participant.name);
        name->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
        names->addWidget(name);
        if (participant.archived)
            names->addWidget(
                CapitalTextStyle::label(copy("archived"), CapitalTextStyle::Role::caption, true));
        leadingRow->addLayout(names, 1);

        auto *trailing = new QWidget;
        auto *trailingRow = new QHBoxLayout(trailing);
        trailingRow->setContentsMargins(0, 0, 0, 0);
        trailingRow->setSpacing(8);
        auto *ratio
            = CapitalTextStyle::label(DividendActionFormModel::percentText(participant.ratioBps),
                                      CapitalTextStyle::Role::subheadline);
        ratio->setObjectName(QStringLiteral("dividendRatio-") + participant.id);
        ratio->setWordWrap(false);
        trailingRow->addWidget(ratio);
        if (manages) {
            auto *edit = new QToolButton;
            edit->setObjectName(QStringLiteral("dividendEdit-") + participant.id);
            edit->setAutoRaise(true);
            edit->setIcon(
                SymbolIcon::icon(QStringLiteral("pencil"), palette().color(QPalette::ButtonText)));
            edit->setFixedSize(44, 44);
            edit->setAccessibleName(copy("editPerson") + QLatin1Char(' ') + participant.name);
            const QString id = participant.id;
            connect(edit, &QToolButton::clicked, this, [this, id] { openEditor(id); });
            trailingRow->addWidget(edit);
        }
        rows->addWidget(new LedgerAdaptivePair(leading, trailing, 12, 6));
        rows->addWidget(dividendSettingsRule());
    }
    stack->addLayout(rows);
    stack->addStretch(1);
    m_host->addWidget(m_content, 1);
}
