/*
 * Provides the shared shell of a financial settings page: a scrolling column, a footer with
 * message, progress and two buttons, and the question asked before closing. Clicks and shortcuts
 * go to the FinancialPageModel, whose changed signal runs the virtual render; renderFrame draws
 * the shared parts from the model and the store. Closing is the model's decision: dismissRequested
 * takes the page down, while a raised confirmClose brings up the question. A page fills m_column
 * first and then calls finishBuilding.
 */
#include "settings/FinancialPageFrame.h"

#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "settings/FinancialPageModel.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/SettingsNavigationLayout.h"
#include "shared/SheetQuestionLook.h"
#include "shared/SignInLabel.h"
#include "shared/SignInPrimaryButton.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

FinancialPageFrame::FinancialPageFrame(LedgerStore &store, FinancialPageModel *model,
                                       bool embeddedInSettings, const QString &name,
                                       const QString &primaryName, QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store), m_model(*model),
      m_name(name), m_content(new QWidget), m_column(settingsPageColumn(m_content, 20)),
      m_readOnly(new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::muted, true)),
      m_message(new SignInLabel(LedgerTextSize::TextStyle::caption, SignInTone::danger, true)),
      m_progress(new LedgerActivityIndicator), m_close(new QPushButton),
      m_primary(new SignInPrimaryButton)
{
    // The frame owns the model from here on. The model must not be null, since m_model was already
    // bound to it as a reference.
    model->setParent(this);
    m_content->setObjectName(name + QStringLiteral("Content"));
    m_message->setObjectName(name + QStringLiteral("Message"));
    m_close->setObjectName(name + QStringLiteral("Close"));
    // In a dialog an auto-default button can be pressed by Enter from another field, which would
    // close the page while someone is typing.
    m_close->setAutoDefault(false);
    m_primary->setObjectName(primaryName);
    m_progress->setObjectName(QStringLiteral("savingIndicator"));
}

QLabel *FinancialPageFrame::readOnlyNote() const
{
    return m_readOnly;
}

QLabel *FinancialPageFrame::message() const
{
    return m_message;
}

QMessageBox *FinancialPageFrame::closeConfirmation() const
{
    return m_confirmation;
}

// Call it once, at the end of the page's own constructor. It appends the read-only note and a
// stretch, so content added to the column later would land below them, and its closing render
// reaches the page's override, which needs its widgets to exist. The notice is optional and sits
// between the message and the buttons.
void FinancialPageFrame::finishBuilding(QWidget *notice)
{
    m_column->addWidget(m_readOnly);
    m_column->addStretch(1);
    QScrollArea *scroll = verticalScroll(m_content);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_progress);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_primary);
    auto *footer = new QWidget;
    footer->setObjectName(m_name + QStringLiteral("Footer"));
    LedgerFormSurface::apply(footer);
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(24, 0, 24, 12);
    footerColumn->setSpacing(9);
    footerColumn->addWidget(ledgerDivider());
    footerColumn->addWidget(m_message);
    if (notice)
        footerColumn->addWidget(notice);
    footerColumn->addLayout(buttons);

    QWidget *page = settingsPageWithFooter(scroll, footer);
    page->setObjectName(m_name + QStringLiteral("Page"));
    setContent(page);

    connect(m_close, &QPushButton::clicked, &m_model, &FinancialPageModel::close);
    connect(m_primary, &QPushButton::clicked, &m_model, &FinancialPageModel::primary);
    auto *primaryShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // Limits the shortcut to focus within this page, so other widgets in the same window keep
    // their own use of the keys.
    primaryShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut belongs to the page and not to the button, so it still fires when the button is
    // hidden and has to ask the model itself.
    connect(primaryShortcut, &QShortcut::activated, this, [this] {
        if (m_model.showsPrimary())
            m_model.primary();
    });
    auto *closeShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    closeShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(closeShortcut, &QShortcut::activated, &m_model, &FinancialPageModel::close);
    connect(&m_model, &FinancialPageModel::changed, this, &FinancialPageFrame::render);
    // The question and the page's sheets are closed first, so that none of them stays open over a
    // page that has gone.
    connect(&m_model, &FinancialPageModel::dismissRequested, this, [this] {
        if (m_confirmation)
            m_confirmation->close();
        closeSheets();
        dismiss();
    });
    render();
}

void FinancialPageFrame::showEvent(QShowEvent *event)
{
    SettingsNavigationContainer::showEvent(event);
    m_model.appear();
}

void FinancialPageFrame::renderFrame()
{
    // Texts are looked up again on each call, so a changed locale shows at the next render.
    const QString locale = m_store.locale();
    const FinancialPageModel &model = m_model;
    m_readOnly->setText(FinancialSettingsCopy::text(QStringLiteral("readOnly"), locale));
    m_readOnly->setVisible(!m_store.canManage());

    m_message->setText(model.message().value_or(QString()));
    m_message->setVisible(model.message().has_value());
    // The same label carries notices and errors; the tone is what tells them apart.
    m_message->setTone(model.messageIsNotice() ? SignInTone::muted : SignInTone::danger);
    m_progress->setVisible(model.saving());
    m_close->setText(FinancialSettingsCopy::text(QStringLiteral("close"), locale));
    // While a save runs the Close button is disabled, but Escape still reaches the model's close,
    // which has to handle that case.
    m_close->setEnabled(!model.saving());
    m_primary->setText(model.primaryTitle());
    m_primary->setVisible(model.showsPrimary());
    m_primary->setEnabled(model.primaryEnabled());
    m_primary->setWorking(model.saving());

    // Held work blocks dismissal in both forms of the page. The navigation lock is added when the
    // page is embedded, where the user could also leave through the surrounding settings. Both are
    // published on each call, so they lift once the work is done.
    publishNavigationLock(isEmbedded() && model.holdsWork());
    setDismissalBlocked(model.holdsWork());

    // The model can change several times while the question is open; checking m_confirmation keeps
    // a second box from appearing.
    if (model.confirmClose() && !m_confirmation)
        showConfirmation();
}

void FinancialPageFrame::showConfirmation()
{
    const QString locale = m_store.locale();
    auto word = [&locale](const char *key) {
        return FinancialSettingsCopy::text(QString::fromLatin1(key), locale);
    };
    const SheetQuestionTexts texts{ .title = word("discardTitle"),
                                    .informative = word("discardHint"),
                                    .confirm = word("close"),
                                    .keep = word("keepEditing"),
                                    .icon = QMessageBox::NoIcon };
    const SheetQuestionLook look{ .boxName = m_name + QStringLiteral("Discard"),
                                  .confirmName = QStringLiteral("discardClose"),
                                  .keepName = QStringLiteral("discardKeep") };
    // The answers go to the model and not to the frame. Confirming lets it carry on with closing;
    // keeping clears confirmClose, without which the next render would ask again.
    FinancialPageModel *model = &m_model;
    m_confirmation = askSheetQuestion(
        this, texts, look, [model] { model->closeConfirmed(); },
        [model] { model->setConfirmClose(false); });
}
