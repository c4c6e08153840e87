/*
 * Builds the participant sheet and keeps its widgets in step with the editor model. Edits go from
 * the fields straight into the model's state, while the model's changed signal, the store's busy
 * signal and the company watch lead to refresh. refresh updates notices, member choices and
 * footer, but leaves the typed fields alone unless the model has counted a new reload; then
 * fillFields copies the state into them again. Saving and discarding are passed on to the model
 * and the base sheet.
 */
#include "dividends/DividendParticipantEditor.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/FieldError.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerNameChooser.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

// The order matters. The model is initialized before its title and height are read, and before its
// changed signal is connected, so that signal cannot reach refresh while the field pointers are
// still null. buildFrame's arguments call form, which creates the fields, and fillFields comes
// last because it needs them.
DividendParticipantEditor::DividendParticipantEditor(LedgerStore &store,
                                                     std::optional<QString> participantID,
                                                     QWidget *parent)
    : CommandSheet(parent, QSize(500, 380)),
      m_model(new DividendParticipantEditorModel(store, std::move(participantID), this))
{
    const DividendFormWords words{ store.locale() };
    m_restricted = words("writeRestricted");
    setDismissal(Dismissal::never);
    m_model->initialize();
    setRequestedSize(QSize(500, m_model->sheetHeight()));
    buildFrame(*m_model,
               { .title = m_model->title(),
                 .margins = QMargins(24, 8, 24, 20),
                 .spacing = 16,
                 .reloadName = QStringLiteral("dividendEditorReload"),
                 .rights = m_restricted,
                 .body = form(words),
                 .saveTitle = words("save") });

    watchCompany([this] { refresh(); });
    connect(&store, &LedgerStore::isBusyChanged, this, &DividendParticipantEditor::refresh);
    connect(m_model, &DividendParticipantEditorModel::changed, this,
            &DividendParticipantEditor::refresh);
    fillFields();
}

// The widgets are made without a parent and are taken over by the layouts and rows they are added
// to. m_archive stays null for a new participant, so code using it has to test it first.
QWidget *DividendParticipantEditor::form(const DividendFormWords &words)
{
    auto *fields = new SheetFieldGroup(16);
    QVBoxLayout *layout = fields->column();
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("dividendEditorName"));
    m_name->setPlaceholderText(words("name"));
    m_name->setAccessibleName(words("name"));
    // textEdited fires for typing but not for setText, so filling the field does not come back
    // here. The refresh is needed because the refusal text and the save button depend on the name.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_model->state().name = text;
        refresh();
    });
    layout->addWidget(m_name);
    m_nameProblem = new FieldError;
    m_nameProblem->setObjectName(QStringLiteral("dividendEditorNameProblem"));
    layout->addWidget(m_nameProblem);
    // Grows with the text scale: at 1.5 the field is at least 144 and at most 288 wide.
    const int ratioWidth = int(96 * CapitalTextStyle::scale());
    m_ratio = new QLineEdit;
    m_ratio->setObjectName(QStringLiteral("dividendEditorRatio"));
    m_ratio->setPlaceholderText(QStringLiteral("0"));
    m_ratio->setAlignment(Qt::AlignTrailing);
    m_ratio->setMinimumWidth(ratioWidth);
    m_ratio->setMaximumWidth(ratioWidth * 2);
    m_ratio->setAccessibleName(words("defaultRatio"));
    // Needs no refresh, since neither the refusal nor the save button looks at the ratio;
    // prepareSave parses it.
    connect(m_ratio, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model->state().ratio = text; });
    auto *ratioRow = new QWidget;
    auto *ratioLayout = edgeRow(ratioRow, 6);
    ratioLayout->addWidget(m_ratio);
    ratioLayout->addWidget(
        CapitalTextStyle::label(QStringLiteral("%"), CapitalTextStyle::Role::body));
    layout->addWidget(new LedgerAdaptivePair(
        CapitalTextStyle::label(words("defaultRatio"), CapitalTextStyle::Role::subheadline),
        ratioRow, 12, 6));
    m_member = new LedgerNameChooser;
    m_member->setObjectName(QStringLiteral("dividendEditorMember"));
    m_member->setAccessibleName(words("linkMember"));
    // This signal also fires when code moves the index. The entry's data is the member id, empty
    // for the unlinked entry.
    connect(m_member, &QComboBox::currentIndexChanged, this,
            [this] { m_model->state().memberID = m_member->currentData().toString(); });
    layout->addWidget(new CapitalReadOnlyRow(words("linkMember"), m_member));
    m_locked
        = CapitalTextStyle::label(words("lockedIdentity"), CapitalTextStyle::Role::caption, true);
    layout->addWidget(m_locked);
    // Only an existing participant can be deactivated; prepareSave sends false for a new one.
    if (m_model->participantID()) {
        m_archive = new QCheckBox(words("archive"));
        m_archive->setObjectName(QStringLiteral("dividendEditorArchive"));
        connect(m_archive, &QCheckBox::toggled, this,
                [this](bool on) { m_model->state().archived = on; });
        layout->addWidget(m_archive);
    }
    layout->addWidget(
        CapitalTextStyle::label(words("participantHint"), CapitalTextStyle::Role::caption, true));
    return fields;
}

void DividendParticipantEditor::fillFields()
{
    // Noted before the refresh at the end, which compares this count and would otherwise call back
    // here without end.
    m_shownReloads = m_model->reloadCount();
    const DividendEditorState &state = m_model->state();
    // Setting a text that is already there would still move the cursor and clear the undo history,
    // so equal text is left alone.
    if (m_name->text() != state.name)
        m_name->setText(state.name);
    if (m_ratio->text() != state.ratio)
        m_ratio->setText(state.ratio);
    if (m_archive) {
        // setChecked emits toggled, which would write back into the state being read here.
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
        // fillFields ends in a refresh of its own, by then with equal counts, so returning here
        // skips nothing.
        fillFields();
        return;
    }
    const DividendEditorState &state = model.state();
    // While a command is pending, prepareSave sends that command again and not the fields, so
    // edits made now would not reach it.
    const bool held = state.pending.has_value();
    showNotices({ .error = state.errorMessage,
                  .held = held,
                  .needsReload = state.needsReload,
                  .reloadEnabled = !model.busy(),
                  .rights = model.mayEdit() ? QString() : m_restricted });
    // Filled again rather than built anew, the fields take no input while a command is held.
    setBodyEditable(!held && model.mayEdit() && !model.busy(), false);
    fillMembers();
    m_nameProblem->setMessage(model.nameRefusal());
    m_locked->setVisible(model.identityLocked());
    setRequestedSize(QSize(500, model.sheetHeight()));
    setBusy(model.busy());
    footer()->setLocale(model.locale());
    showFooter(model.busy(), model.allowed(), held);
}

// Defined here because turning a FieldError into a QLabel needs the full class, which the header
// only declares.
QLabel *DividendParticipantEditor::nameProblem() const
{
    return m_nameProblem;
}

void DividendParticipantEditor::fillMembers()
{
    // Members join, leave and are linked to other participants while the sheet is open; the
    // choice made stays, shown by the extra entry once it is no longer offered.
    const DividendFormWords words{ m_model->locale() };
    const QString &linked = m_model->state().memberID;
    QList<std::pair<QString, QString>> choices{ { words("unlinked"), QString() } };
    for (const Member &member : m_model->members())
        choices.append({ member.name, member.id });
    // The extra entry carries the linked id as its data, so the choice can still be found in the
    // box. With two members on offer and a third still linked, the list has four entries:
    // unlinked, the two, and the kept one last.
    if (const auto kept = m_model->keptLinkLabel())
        choices.append({ *kept, linked });
    offer(m_member, choices, linked, 0);
}

// Closes nothing itself; closeForGood runs only as the callback given to askDiscard.
void DividendParticipantEditor::askToDiscard()
{
    askDiscard(m_model->state().discard, [this] { closeForGood(); });
}

// The model's save is a coroutine, so closeWhenSaved receives the task and not a finished result.
void DividendParticipantEditor::save()
{
    closeWhenSaved(m_model->save());
}
