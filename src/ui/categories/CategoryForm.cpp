/*
 * Builds the scrolling form for one category and keeps it in step with a CategoryFormState, which
 * holds the draft and answers what may be shown or saved. The constructor creates every control
 * once; user input goes into the state, and update() then reads the state and the store back into
 * the controls. Store signals lead to the same update(), so a changed snapshot or busy flag is
 * handled like an edit. Saving leaves through runSave(), and the id of a created category comes
 * back through the state's created signal. The icon picker is a separate, short-lived window that
 * is refused or dismissed when the form may not be changed.
 */
#include "categories/CategoryForm.h"

#include "categories/CategorySheetSaving.h"
#include "categories/EnterpriseCategoryCopy.h"
#include "categories/EnterpriseIconPicker.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FieldExample.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "shared/CategoryManagementCopy.h"
#include "store/LedgerStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Makes a wrapping label in the given text style. Plain text format keeps a text that contains
// markup characters from being read as rich text. The muted colour is worked out once, from the
// palette the label has at creation.
QLabel *formText(LedgerTextSize::TextStyle style, bool secondary)
{
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(LedgerTextSize::font(label->font(), style));
    if (secondary) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         LedgerTheme::muted(LedgerTheme::scheme(label->palette())));
        label->setPalette(palette);
    }
    return label;
}

// Runs while the base class is being initialised, before m_state exists, so it can rely only on
// the store and the flag passed in.
SettingsEditor::Fields categoryFormFields(const LedgerStore &store, bool editing)
{
    // The form takes its title from its state once that exists.
    return SettingsEditor::Fields::of(store.locale(), QString(), editing ? 430 : 330);
}

} // namespace

// The order of initialisation matters here. The base class comes first, so category.has_value() is
// read before the category is moved into the state. Members then follow their order in the header,
// where m_permitted stands after m_state and can therefore ask it. The save callback only captures
// this; it must not run before construction is complete, because runSave() needs m_state.
CategoryForm::CategoryForm(LedgerStore &store, std::optional<Category> category,
                           const QString &initialKind, const QString &initialName,
                           std::function<void(const QString &)> onCreated, QWidget *parent)
    : SettingsEditor(
        categoryFormFields(store, category.has_value()), [this] { runSave(); }, parent),
      m_store(store),
      m_state(new CategoryFormState(store, std::move(category), initialKind, initialName, this)),
      m_onCreated(std::move(onCreated)),
      m_revoked(formText(LedgerTextSize::TextStyle::subheadline, false)),
      m_unconfirmed(formText(LedgerTextSize::TextStyle::subheadline, false)),
      m_kindValue(new QLabel), m_icon(new QToolButton), m_languages(new QWidget),
      m_mismatch(formText(LedgerTextSize::TextStyle::caption, true)), m_originalRow(new QWidget),
      m_original(new LedgerWrappingLabel), m_translations(new QWidget),
      m_translationsToggle(new LedgerWrappingToolButton), m_translationFields(new QWidget),
      m_permitted(m_state->permitted())
{
    setObjectName(QStringLiteral("categoryForm"));
    const QString locale = store.locale();
    const L l{ locale };
    setTitle(m_state->title());

    auto *scroll = new QScrollArea;
    // The body follows the width of the viewport, so its labels wrap again when the form is
    // resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    body->setBackgroundRole(QPalette::Base);
    // Without auto fill, Qt would not paint the background role set above for this child widget.
    body->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(12);
    column->addWidget(m_revoked);
    m_revoked->setText(CategoryManagementCopy::text(m_state->revokedKey(), locale));
    column->addWidget(m_unconfirmed);
    m_unconfirmed->setText(EnterpriseCategoryCopy::text(QStringLiteral("saveUnconfirmed"), locale));

    // The name field of one language: its label above a one-line field.
    auto nameBlock = [this](const QString &fieldLocale) {
        auto *block = new QWidget;
        auto *blockColumn = edgeColumn(block, 6);
        auto *label = formText(LedgerTextSize::TextStyle::subheadline, false);
        label->setText(m_state->fieldLabel(fieldLocale));
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("categoryName-") + fieldLocale);
        field->setAccessibleName(label->text());
        // Filling the field from the draft does not write back to it: textEdited reports typing by
        // the user, not setText().
        field->setText(m_state->nameDraft.name(fieldLocale));
        // The locale is captured by value because the field outlives this call, while fieldLocale
        // is only a reference to the caller's string. The draft is written directly, so the
        // handler has to call update() itself to refresh the refusals and the save button.
        connect(field, &QLineEdit::textEdited, this, [this, fieldLocale](const QString &text) {
            m_state->nameDraft.setName(fieldLocale, text);
            update();
        });
        // Fields and problems are stored under the same locale key. nameField() and nameProblem()
        // look them up there and return null for a language that has no field.
        m_fields.insert(fieldLocale, field);
        // The example is the field's placeholder while it fits; at a larger text size it reads
        // whole under the field.
        auto *example = ledgerLabel(LedgerTextSize::TextStyle::caption, true, true);
        example->setObjectName(QStringLiteral("categoryNameExample-") + fieldLocale);
        (new FieldExample(field, example))
            ->setText(
                CategoryManagementCopy::text(QStringLiteral("namePlaceholder"), m_store.locale()));
        // Starts without a message; update() gives it the state's refusal for this language on
        // each pass.
        auto *problem = new FieldError;
        problem->setObjectName(QStringLiteral("categoryNameProblem-") + fieldLocale);
        m_problems.insert(fieldLocale, problem);
        blockColumn->addWidget(label);
        blockColumn->addWidget(field);
        blockColumn->addWidget(example);
        blockColumn->addWidget(problem);
        return block;
    };

    auto *main = new LedgerFormSection;
    auto *kindRow = new QWidget;
    auto *kindLine = new QHBoxLayout(kindRow);
    kindLine->setContentsMargins(0, 0, 0, 0);
    kindLine->addWidget(new QLabel(l(QStringLiteral("kind"))));
    kindLine->addStretch();
    kindLine->addWidget(m_kindValue);
    m_kindValue->setText(l(m_state->kind));
    main->addRow(kindRow);
    // The icon button stands on a line of its own above the name, so the name field takes the
    // section's whole width and shows its example text uncut in every language.
    auto *iconRow = new QWidget;
    auto *iconLine = edgeRow(iconRow, 14);
    m_icon->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_icon->setAutoRaise(true);
    // At least 72 by 64; a longer caption in another language widens it.
    m_icon->setFont(LedgerTextSize::font(m_icon->font(), LedgerTextSize::TextStyle::caption));
    m_icon->setMinimumSize(72, 64);
    m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The symbol is given in points, as the text is, and grows and shrinks with it.
    const int symbolSide = LedgerTextSize::scaledPixels(18);
    m_icon->setIconSize(QSize(symbolSide, symbolSide));
    m_icon->setText(ShellCopy::text(QStringLiteral("selectIcon"), locale));
    m_icon->setAccessibleName(m_icon->text());
    m_icon->setObjectName(QStringLiteral("categoryIcon"));
    connect(m_icon, &QToolButton::clicked, this, &CategoryForm::openIconPicker);
    iconLine->addWidget(m_icon);
    iconLine->addStretch(1);
    main->addRow(iconRow);
    main->addRow(nameBlock(m_state->nameDraft.primaryLocale));
    auto *hint = formText(LedgerTextSize::TextStyle::caption, true);
    hint->setText(m_state->hint());
    main->addRow(hint);
    column->addWidget(main);

    auto *languages = edgeColumn(m_languages, 8);
    m_mismatch->setText(
        ShellCopy::text(QStringLiteral("managementContentLanguageMismatch"), locale));
    languages->addWidget(m_mismatch);
    // The name beside its title while both fit, under it otherwise; a name typed without a
    // space breaks where the line ends.
    auto *originalLine = edgeColumn(m_originalRow, 0);
    originalLine->addWidget(new LedgerAdaptivePair(
        new LedgerWrappingLabel(ShellCopy::text(QStringLiteral("originalName"), locale)),
        m_original));
    languages->addWidget(m_originalRow);
    auto *translations = edgeColumn(m_translations, 8);
    m_translationsToggle->setText(ShellCopy::text(QStringLiteral("optionalTranslations"), locale));
    m_translationsToggle->setCheckable(true);
    m_translationsToggle->setAutoRaise(true);
    // Its words wrap beside the chevron where a larger text size makes them wider than the form.
    m_translationsToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_translationsToggle->setObjectName(QStringLiteral("categoryTranslations"));
    connect(m_translationsToggle, &QToolButton::toggled, this, [this](bool open) {
        m_state->showTranslations = open;
        update();
    });
    translations->addWidget(m_translationsToggle);
    auto *fields = new QVBoxLayout(m_translationFields);
    fields->setContentsMargins(16, 0, 0, 0);
    fields->setSpacing(8);
    // The translation fields are created once, from the locales the state reports now; update()
    // shows or hides the group but adds no fields to it.
    for (const QString &other : m_state->translationLocales())
        fields->addWidget(nameBlock(other));
    auto *translationHint = formText(LedgerTextSize::TextStyle::caption, true);
    translationHint->setText(ShellCopy::text(QStringLiteral("translationHint"), locale));
    fields->addWidget(translationHint);
    translations->addWidget(m_translationFields);
    languages->addWidget(m_translations);
    auto *languageSection = new LedgerFormSection;
    languageSection->addRow(m_languages);
    column->addWidget(languageSection);

    // Only an existing category gets the inactive switch. For a new one m_inactive stays null, and
    // so does the result of inactiveSwitch().
    if (!m_state->isNew()) {
        auto *status = new LedgerFormSection;
        m_inactive
            = new LedgerWrappingCheckBox(ShellCopy::text(QStringLiteral("inactive"), locale));
        m_inactive->setObjectName(QStringLiteral("categoryInactive"));
        // Set before the connection below, because toggled also fires for changes made in code. An
        // archived category would otherwise trigger update() while the form is still being built.
        m_inactive->setChecked(m_state->archived);
        connect(m_inactive, &QCheckBox::toggled, this, [this](bool on) {
            m_state->archived = on;
            update();
        });
        status->addRow(m_inactive);
        auto *statusHint = formText(LedgerTextSize::TextStyle::caption, true);
        statusHint->setText(CategoryManagementCopy::text(QStringLiteral("statusHint"), locale));
        status->addRow(statusHint);
        column->addWidget(status);
    }
    // Takes up the spare height when the viewport is taller than the sections, which keeps them
    // together at the top.
    column->addStretch();
    // The body already has its layout at this point, as QScrollArea requires for the widget to be
    // sized and shown properly. The scroll area owns the body from here on.
    scroll->setWidget(body);
    setContent(scroll);
    // Marks the widget that addRow() placed m_languages in. update() hides that same parent, not
    // just m_languages, so both depend on the row having been added first.
    m_languages->parentWidget()->setProperty("categoryLanguageSection", true);

    connect(m_state, &CategoryFormState::changed, this, &CategoryForm::update);
    // The callback is optional, and calling an empty std::function would throw, hence the check.
    connect(m_state, &CategoryFormState::created, this, [this](const QString &id) {
        if (m_onCreated)
            m_onCreated(id);
    });
    connect(&store, &LedgerStore::snapshotChanged, this, &CategoryForm::update);
    connect(&store, &LedgerStore::isBusyChanged, this, &CategoryForm::update);
    // The first pass sets what the code above left open: visibility, icons, refusals and whether
    // saving is possible.
    update();
}

CategoryForm::~CategoryForm() = default;

// Null while no picker exists, since the QPointer clears itself when the picker is destroyed. It
// is defined here because reading the pointer needs the complete picker type, which the header
// only declares.
EnterpriseIconPicker *CategoryForm::iconPicker() const
{
    return m_picker;
}

void CategoryForm::openIconPicker()
{
    // Allows one picker at a time and repeats the conditions under which update() disables the
    // body. The method is public, so a caller can reach it without going through the disabled
    // button.
    if (m_picker || !m_state->permitted() || m_state->saveUnconfirmed() || m_store.isBusy())
        return;
    // The picker's callback holds a guarded pointer, so a choice that arrives after the form is
    // gone is dropped.
    QPointer<CategoryForm> self(this);
    const QMap<QString, QString> colors = companyTransactionColors(m_store.snapshot());
    m_picker = new EnterpriseIconPicker(
        m_store.locale(), m_state->symbol, m_state->kind, colors,
        [self](const QString &symbol) {
            if (self)
                self->m_state->chooseSymbol(symbol);
        },
        this);
    // Deletion on close is what empties m_picker and lets the next click open a new picker.
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    // The picker keeps its own size: clamped against the small form it opens from, its groups
    // and grid would hardly show.
    m_picker->keepRequestedSize();
    m_picker->open();
}

// Reached through the callback given to SettingsEditor in the constructor; the shared helper
// carries out the save with this form and its state.
void CategoryForm::runSave()
{
    saveCategorySheet(this, m_state);
}

// Brings every changeable control in line with the state and the store. It can be called at any
// time after construction, and repeating it without a change gives the same result. Inside this
// class the name hides QWidget::update(), so a call here refreshes the controls and does not
// merely schedule a repaint.
void CategoryForm::update()
{
    const QString locale = m_store.locale();
    const CategoryFormState &state = *m_state;
    const bool permitted = state.permitted();
    // Losing the right closes an open icon picker; the draft stays.
    if (permitted != m_permitted) {
        // Remembers the last answer, so the picker is dismissed only on the change from permitted
        // to not permitted. It is stored before dismiss(), so an update() set off by the closing
        // picker would not enter this branch again.
        m_permitted = permitted;
        if (!permitted && m_picker)
            m_picker->dismiss();
    }
    setBusy(m_store.isBusy());
    for (auto it = m_problems.cbegin(); it != m_problems.cend(); ++it)
        it.value()->setMessage(state.nameRefusal(it.key()));
    // Both answers are asked for afresh on each pass, since an edit or a change in the store can
    // alter them.
    setCanSave(state.canSave());
    setHasChanges(state.hasChanges());
    setLocale(locale);
    // Comes after setLocale(), so this caption is the last one the pass gives the button. After an
    // unconfirmed save the button offers to close, as there is nothing left to cancel.
    if (state.saveUnconfirmed())
        cancelButton()->setText(L{ locale }(QStringLiteral("close")));
    m_revoked->setVisible(!permitted);
    m_unconfirmed->setVisible(state.saveUnconfirmed());
    // All three conditions must hold for the body to accept input. With an idle store and the
    // right still held, an unconfirmed save alone gives true, false, true, and the body is
    // disabled. Qt passes this on to every control inside it.
    if (QWidget *body = content())
        body->setEnabled(!m_store.isBusy() && !state.saveUnconfirmed() && permitted);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    // Drawn again on each pass because both the chosen symbol and the colour scheme can have
    // changed.
    m_icon->setIcon(SymbolIcon::icon(state.symbol, LedgerTheme::ink(scheme)));

    m_languages->parentWidget()->setVisible(state.showsLanguageSection());
    m_mismatch->setVisible(state.showsLanguageMismatch());
    // The optional decides whether the row appears at all; the text is emptied when there is no
    // original name, so no earlier one lingers in the hidden label.
    const std::optional<QString> original = state.originalName();
    m_originalRow->setVisible(original.has_value());
    m_original->setText(original.value_or(QString()));
    m_translations->setVisible(state.showsTranslations());
    // Collapsing only hides the fields. Their text and the names in the draft stay, and are there
    // again when the group is opened.
    m_translationFields->setVisible(state.showTranslations);
    m_translationsToggle->setIcon(SymbolIcon::icon(
        state.showTranslations ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
        LedgerTheme::accent(scheme)));
}
