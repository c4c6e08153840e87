/*
 * Builds two settings pages on one container class: the choice of interface language, and the size
 * and deletion of the local attachment cache. Both create their widgets once in the constructor,
 * then update() copies the store's state into them and runs again on the store's signals. User
 * actions travel the other way: a chosen language goes straight to the store, while a clear passes
 * through a question and then a coroutine. During that clear m_clearing disables the buttons and
 * holds the page open, and it is released whether the clear succeeds or throws.
 */
#include "settings/SettingsPages.h"

#include "foundation/InterfaceLanguageViews.h"
#include "foundation/L.h"
#include "foundation/LanguageSelectionCopy.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "settings/SettingsDirectoryRules.h"
#include "shared/SettingsNavigationLayout.h"
#include "shared/SheetQuestionLook.h"
#include "shared/SignInLabel.h"
#include "shared/StoreTask.h"
#include "store/LedgerStore.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In a dialog, Enter can press an auto-default button, so that behaviour is turned off here. The
// text is set for the locale at hand; a page that follows language changes has to set it again, as
// LanguageForm::update() does.
QPushButton *settingsDoneButton(const QString &locale)
{
    auto *done = new QPushButton(L{ locale }(QStringLiteral("done")));
    done->setObjectName(QStringLiteral("settingsDone"));
    done->setAutoDefault(false);
    return done;
}

} // namespace

// The labels are created without text, and the closing update() fills them. That call must stay
// last, because update() dereferences every label and button made here.
LanguageForm::LanguageForm(LedgerStore &store, bool embeddedInSettings, QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store),
      m_system(SystemLanguageSettings::ofThisSession()), m_options(new InterfaceLanguageOptions),
      m_done(settingsDoneButton(store.locale()))
{
    setObjectName(QStringLiteral("languageForm"));
    setPageSize(500, 540);
    setActions({ { m_done, SettingsActionPlacement::confirmation } });
    connect(m_done, &QPushButton::clicked, this, &SettingsNavigationContainer::dismiss);

    auto *content = new QWidget;
    QVBoxLayout *column = settingsPageColumn(content, 10);
    m_title = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, content);
    m_hint = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, content);
    m_systemHint
        = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, content);
    m_openSystem = new QPushButton(content);
    m_openSystem->setObjectName(QStringLiteral("systemLanguageSettings"));
    m_openSystem->setAutoDefault(false);
    connect(m_openSystem, &QPushButton::clicked, this, &LanguageForm::openSystemSettings);
    m_steps = new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true, content);
    m_steps->setObjectName(QStringLiteral("languageSteps"));
    column->addWidget(m_title);
    column->addWidget(m_options);
    column->addWidget(m_hint);
    column->addSpacing(14);
    column->addWidget(m_systemHint);
    column->addWidget(m_openSystem, 0, Qt::AlignLeading);
    // Not every desktop has a program for its language settings: the steps say where they are.
    column->addWidget(m_steps);
    column->addStretch(1);
    setContent(content);

    // An empty code stands for having no language of the app's own and reaches the store as
    // nullopt; another code, such as "vi", is passed on as it is.
    connect(
        m_options, &InterfaceLanguageOptions::languageChosen, this, [this](const QString &code) {
            m_store.setAppLanguage(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
        });
    // The list works because the three signals share one member-pointer type. With this as the
    // receiver, Qt drops the connections when the form is destroyed.
    for (auto signal : { &LedgerStore::preferredAppLocaleChanged, &LedgerStore::isBusyChanged,
                         &LedgerStore::snapshotChanged })
        connect(&m_store, signal, this, &LanguageForm::update);
    update();
}

// Rewrites all texts from the store's current locale, so a language change shows on the open page.
// It can run any number of times. The name hides QWidget::update(), so a plain update() call in
// this class refreshes the contents and is not a bare repaint request.
void LanguageForm::update()
{
    const QString locale = m_store.locale();
    // The options get locale, stored preference and busy flag together, so they never show a mix
    // of old and new state.
    m_options->setState({ locale, m_store.preferredAppLocale(), m_store.isBusy() });
    setTitle(L{ locale }(QStringLiteral("language")));
    m_done->setText(L{ locale }(QStringLiteral("done")));
    m_title->setText(LanguageSelectionCopy::text(QStringLiteral("title"), locale));
    m_hint->setText(LanguageSelectionCopy::text(QStringLiteral("hint"), locale));
    m_systemHint->setText(LanguageSelectionCopy::text(QStringLiteral("systemHint"), locale));
    m_openSystem->setText(ShellCopy::text(QStringLiteral("systemLanguage"), locale));
    // The icon is made with the button text colour of this moment, so it takes up a new palette at
    // the next update().
    m_openSystem->setIcon(
        SymbolIcon::icon(QStringLiteral("arrow.up.right"), palette().color(QPalette::ButtonText)));
    m_openSystem->setVisible(m_system.program.has_value());
    m_steps->setText(ShellCopy::text(QStringLiteral("languageMacSteps"), locale));
}

// The new settings decide whether the system button is visible, hence the update() right after the
// move.
void LanguageForm::setSystemSettings(SystemLanguageSettings settings)
{
    m_system = std::move(settings);
    update();
}

void LanguageForm::openSystemSettings()
{
    // Both parts are needed: the optional must hold a program before it is dereferenced, and start
    // must be set before it is called.
    if (m_system.program && m_system.start)
        m_system.start(*m_system.program);
}

// The title and the fixed texts are set once here. What varies, the size and the enabled state of
// the buttons, is left to update(), which needs m_size, m_clear and m_done to exist and so runs
// last.
AttachmentStorageView::AttachmentStorageView(LedgerStore &store, bool embeddedInSettings,
                                             QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store),
      m_done(settingsDoneButton(store.locale()))
{
    setObjectName(QStringLiteral("attachmentStorage"));
    setPageSize(500, 360);
    setActions({ { m_done, SettingsActionPlacement::confirmation } });
    connect(m_done, &QPushButton::clicked, this, &SettingsNavigationContainer::dismiss);
    const QString locale = store.locale();
    setTitle(ShellCopy::text(QStringLiteral("storage"), locale));

    auto *content = new QWidget;
    QVBoxLayout *column = settingsPageColumn(content, 20);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto *symbol = new QLabel(content);
    // Rendered for the screen's pixel ratio, so that 18 by 18 points stay sharp on a dense
    // display.
    symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("externaldrive"), QSize(18, 18),
                                         LedgerTheme::ink(LedgerTheme::scheme(palette())),
                                         devicePixelRatioF()));
    auto *title
        = new SignInLabel(LedgerTextSize::TextStyle::headline, SignInTone::ink, true, content);
    title->setText(ShellCopy::text(QStringLiteral("deviceCache"), locale));
    heading->addWidget(symbol);
    heading->addWidget(title, 1);
    column->addLayout(heading);
    m_size
        = new SignInLabel(LedgerTextSize::TextStyle::largeTitle, SignInTone::ink, false, content);
    m_size->setObjectName(QStringLiteral("cacheSize"));
    // The member is declared as a QLabel, but setWeight() belongs to SignInLabel. The cast holds
    // because the object was created as a SignInLabel just above; a different label type there
    // would break it.
    static_cast<SignInLabel *>(m_size)->setWeight(QFont::DemiBold);
    // Reads the label's font after the weight is set, so the demi-bold carries over. Digits of
    // equal width keep the number from shifting sideways as it changes.
    m_size->setFont(LedgerTextSize::monospacedDigits(m_size->font()));
    column->addWidget(m_size);
    auto *explanation
        = new SignInLabel(LedgerTextSize::TextStyle::subheadline, SignInTone::muted, true, content);
    explanation->setText(ShellCopy::text(QStringLiteral("cacheExplanation"), locale));
    column->addWidget(explanation);
    m_clear = new QPushButton(ShellCopy::text(QStringLiteral("clearCache"), locale), content);
    m_clear->setObjectName(QStringLiteral("clearCache"));
    m_clear->setMinimumHeight(44);
    m_clear->setAutoDefault(false);
    // Starts from the button's own palette and replaces one colour, so the rest of its look stays
    // as it was.
    QPalette danger = m_clear->palette();
    danger.setColor(QPalette::ButtonText, LedgerTheme::danger(LedgerTheme::scheme(palette())));
    m_clear->setPalette(danger);
    connect(m_clear, &QPushButton::clicked, this, &AttachmentStorageView::askClear);
    column->addWidget(m_clear, 0, Qt::AlignLeading);
    column->addStretch(1);
    setContent(content);

    // The byte count is the one store value that needs a signal here; the other input, m_clearing,
    // changes in setClearing(), which calls update() itself.
    connect(&m_store, &LedgerStore::attachmentCacheBytesChanged, this,
            &AttachmentStorageView::update);
    update();
}

// Clear needs two things, no clear in progress and a size other than zero; Done needs just the
// first. With an empty cache, Clear is grey and Done still works.
void AttachmentStorageView::update()
{
    m_size->setText(SettingsDirectoryDetails::storage(m_store.attachmentCacheBytes()));
    m_clear->setEnabled(!m_clearing && m_store.attachmentCacheBytes() != 0);
    m_done->setEnabled(!m_clearing);
}

// The one place that changes m_clearing, so the flag, the navigation lock and the dismissal block
// rise and fall together. The flag is set before update(), which reads it.
void AttachmentStorageView::setClearing(bool clearing)
{
    m_clearing = clearing;
    publishNavigationLock(clearing);
    setDismissalBlocked(clearing);
    update();
}

// Asks for a fresh size whenever the page is shown. The task captures the store and not the page,
// and the label is left to the size signal connected in the constructor.
void AttachmentStorageView::showEvent(QShowEvent *event)
{
    SettingsNavigationContainer::showEvent(event);
    LedgerStore *store = &m_store;
    ledgerTask([store]() -> QCoro::Task<> { co_await store->refreshAttachmentCacheSize(); });
}

void AttachmentStorageView::askClear()
{
    // The method is public, so it can't rely on the button being disabled. m_confirmation is a
    // QPointer: it turns null when the box is destroyed, which allows the next question.
    if (m_clearing || m_confirmation || m_store.attachmentCacheBytes() == 0)
        return;
    const QString locale = m_store.locale();
    // Holds the locale by reference, so it may be used only inside this call and not be captured
    // by the callbacks below.
    auto shell = [&locale](const char *key) {
        return ShellCopy::text(QString::fromLatin1(key), locale);
    };
    // The callbacks can run after this method has returned. The QPointer tells them whether the
    // page still exists, and the store is reached without going through the page.
    QPointer<AttachmentStorageView> self(this);
    LedgerStore *store = &m_store;
    const SheetQuestionTexts texts{ .title = shell("clearCacheTitle"),
                                    .informative = shell("clearCacheHint"),
                                    .confirm = shell("clearCache"),
                                    .keep = shell("cancel"),
                                    .icon = QMessageBox::NoIcon };
    const SheetQuestionLook look{ .boxName = QStringLiteral("clearCacheConfirmation"),
                                  .confirmName = QStringLiteral("confirmClear"),
                                  .keepName = QStringLiteral("cancelClear") };
    // The page is marked as clearing before the task starts, so another askClear() is turned away
    // from the first moment.
    m_confirmation = askSheetQuestion(this, texts, look, [self, store] {
        self->setClearing(true);
        // The clear runs to its end even when the page goes meanwhile.
        runStoreTask(*store, [self, store]() -> QCoro::Task<> {
            // The exception is kept instead of passing straight through, because the page must be
            // unlocked first. It is then thrown again so that runStoreTask() still receives it.
            std::exception_ptr failure;
            try {
                co_await store->clearAttachmentCache();
            } catch (...) {
                failure = std::current_exception();
            }
            // The page may have been deleted during the wait, so it is checked again before being
            // touched.
            if (self)
                self->setClearing(false);
            if (failure)
                std::rethrow_exception(failure);
        });
    });
}
