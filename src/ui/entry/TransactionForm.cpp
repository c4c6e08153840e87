/*
 * Draws the entry sheet from its TransactionFormModel and passes input back to it; the sheet
 * itself decides no entry rules. User actions call the model, the model emits changed, and
 * render() copies the whole state into the widgets, so a redraw never depends on what was shown
 * before. Closing runs the same way: Cancel, Escape and the discard button only ask the model, and
 * its dismissRequested leads to finish(). Work that needs a finished layout or a finished
 * render(), such as scrolling or opening the discard question, is put off to the event loop with
 * zero timers.
 */
#include "entry/TransactionForm.h"

#include "entry/EntryCategoryBrowser.h"
#include "entry/EntryCompanyDirectoryView.h"
#include "entry/EntryEditors.h"
#include "entry/EntryKindSelector.h"
#include "entry/EntryMoneyPanels.h"
#include "entry/EntryRefundFields.h"
#include "entry/EntrySheetMetrics.h"
#include "entry/EntryStatusViews.h"
#include "entry/TransactionFormModel.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SheetQuestion.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "receipts/ReceiptPicker.h"
#include "rules/CategoryDirectory.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One set of factories shared by all entry forms, created empty on first use.
// presentCategorySheets() looks a factory up when a request arrives, so an unset one is found
// there as an empty function.
EntryCategorySheets &categorySheets()
{
    static EntryCategorySheets sheets;
    return sheets;
}

// Wraps one widget in a box with its own layout. render() shows and hides such a part through
// parentWidget(), which is this box; added to the column directly, the part would have m_editor as
// its parent and hiding it would blank the whole editor.
QWidget *group(QWidget *content, int spacing, QMargins margins)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    layout->addWidget(content);
    return box;
}

} // namespace

// Replaces both factories together. Sheets already open are not touched; the next request of any
// form uses the new set.
void TransactionForm::setCategorySheets(EntryCategorySheets sheets)
{
    categorySheets() = std::move(sheets);
}

// Builds the parts, wires them, then initializes the model and draws once. The model is declared
// before the panels in the class and so exists when they take a reference to it. The height of 480
// is only a start: the render() at the end requests the measured size.
TransactionForm::TransactionForm(LedgerStore &store, QSettings &defaults,
                                 const QString &initialKind,
                                 std::optional<QString> initialAccountID,
                                 std::optional<QString> initialCurrency, QWidget *parent)
    : LedgerSheet(parent, QSize(EntrySheetMetrics::width(initialKind), 480), true), m_store(store),
      m_model(new TransactionFormModel(store, defaults, initialKind, std::move(initialAccountID),
                                       std::move(initialCurrency), this)),
      m_title(new QLabel), m_pages(new QStackedWidget), m_scroll(new QScrollArea),
      m_editor(new QWidget), m_kinds(new EntryKindSelector(*m_model)),
      m_status(new EntryStatusView), m_categoryBlock(new QWidget),
      m_directory(new EntryCompanyDirectoryView), m_pinFeedback(new EntryNoticeLines),
      m_incomeHelp(new QWidget), m_incomeHelpToggle(new QToolButton), m_incomeHelpText(new QLabel),
      m_moneyGroup(new QWidget), m_money(new EntryMoneyPanel(*m_model)),
      m_warnings(new EntryNoticeLines), m_paired(new EntryPairedPanels(*m_model)),
      m_refund(new EntryRefundFields(*m_model)),
      m_supplementary(new EntrySupplementaryRow(*m_model)),
      m_accessory(new EntryAccessoryEditor(*m_model)), m_receipts(new ReceiptPicker(&store)),
      m_footer(new EntryFooter(*m_model)), m_browser(new EntryCategoryBrowser(*m_model))
{
    LedgerFormSurface::apply(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(ShellFonts::sized(m_title->font(),
                                       LedgerTextSize::points(LedgerTextSize::TextStyle::headline),
                                       QFont::DemiBold));

    // The income help: a disclosure of the withdrawal rule, collapsed on every change of kind.
    m_incomeHelpToggle->setAutoRaise(true);
    // Checkable, so the button itself carries the open or closed state; toggled hands it to the
    // model, and render() sets it back from there.
    m_incomeHelpToggle->setCheckable(true);
    m_incomeHelpToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_incomeHelpToggle->setFont(
        LedgerTextSize::font(m_incomeHelpToggle->font(), LedgerTextSize::TextStyle::caption));
    m_incomeHelpText->setTextFormat(Qt::PlainText);
    m_incomeHelpText->setWordWrap(true);
    m_incomeHelpText->setFont(m_incomeHelpToggle->font());
    m_incomeHelpText->setForegroundRole(QPalette::PlaceholderText);
    auto *help = new QVBoxLayout(m_incomeHelp);
    help->setContentsMargins(0, 4, 0, 4);
    help->setSpacing(2);
    help->addWidget(m_incomeHelpToggle, 0, Qt::AlignLeading);
    help->addWidget(m_incomeHelpText);

    auto *block = edgeColumn(m_categoryBlock, 4);
    block->addWidget(m_directory);
    block->addWidget(m_pinFeedback);
    block->addWidget(m_incomeHelp);

    auto *money = edgeColumn(m_moneyGroup, 4);
    money->addWidget(m_money);
    money->addWidget(m_warnings);

    auto *column = new QVBoxLayout(m_editor);
    column->setContentsMargins(16, 6, 16, 6);
    column->setSpacing(4);
    column->addWidget(m_kinds);
    column->addWidget(m_status);
    column->addWidget(m_categoryBlock);
    column->addWidget(m_moneyGroup);
    column->addWidget(group(m_paired, 8, {}));
    column->addWidget(m_refund);
    column->addWidget(m_supplementary);
    // Receipts picked here belong to the draft: their ids go out with the entry, and while one
    // uploads the sheet neither saves nor closes. The upload may outlive the sheet.
    m_receipts->setExistingCount(0);
    m_receipts->setOnBusyChange([model = QPointer<TransactionFormModel>(m_model)](bool busy) {
        if (model)
            model->setReceiptBusy(busy);
    });
    // The picker's ids go straight into the model, and render() hands the model's list back to the
    // picker, so the model's list is the one that counts.
    connect(m_receipts, &ReceiptPicker::attachmentIDsChanged, m_model,
            &TransactionFormModel::setAttachments);
    m_accessory->setReceiptEditor(m_receipts);
    column->addWidget(group(m_accessory, 8, {}));
    column->addStretch(1);

    // The footer is laid out below the scroll area and not inside it, so its buttons stay in view
    // however long the editor grows.
    m_scroll->setWidget(m_editor);
    makeVerticalScroll(m_scroll);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *editorPage = new QWidget;
    auto *editorLayout = edgeColumn(editorPage, 0);
    editorLayout->addWidget(m_scroll, 1);
    editorLayout->addWidget(m_footer);
    // The order fixes the page numbers render() uses: 0 is the editor, 1 the category browser.
    m_pages->addWidget(editorPage);
    m_pages->addWidget(m_browser);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_pages, 1);

    // The shortcut works wherever the focus is in the sheet, so it makes its own checks: nothing
    // is submitted while saving is disabled or while the category browser covers the form.
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(save, &QShortcut::activated, this, [this] {
        if (m_model->saveEnabled() && !m_model->choosingCategory())
            m_model->submit();
    });
    // Return and the keypad's Enter are different keys to Qt. The second shortcut only forwards to
    // the first one's signal, which keeps the checks in one place.
    auto *saveEnter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    connect(saveEnter, &QShortcut::activated, save, &QShortcut::activated);

    connect(m_directory, &EntryCompanyDirectoryView::categoryChosen, m_model,
            &TransactionFormModel::selectCategory);
    connect(m_directory, &EntryCompanyDirectoryView::pinRequested, m_model,
            &TransactionFormModel::pinCategory);
    // Creation started from the directory carries no suggested name, hence the empty string.
    connect(m_directory, &EntryCompanyDirectoryView::createRequested, this,
            [this] { m_model->beginCategoryCreation(QString()); });
    connect(m_directory, &EntryCompanyDirectoryView::manageRequested, this,
            [this] { m_model->setManagingCategories(true); });
    connect(m_directory, &EntryCompanyDirectoryView::searchRequested, m_model,
            &TransactionFormModel::openCategoryBrowser);
    connect(m_incomeHelpToggle, &QToolButton::toggled, m_model,
            &TransactionFormModel::setIncomeHelp);

    // Connected before initialize(), so that changes the model reports while it starts up are not
    // lost.
    connect(m_model, &TransactionFormModel::changed, this, &TransactionForm::render);
    // The model's batch emits changed before formErrorRaised, so the error line has been filled by
    // the time this runs; the zero timer then waits for the layout to place it. With the form as
    // context, the timer dies with it.
    connect(m_model, &TransactionFormModel::formErrorRaised, this,
            [this] { QTimer::singleShot(0, this, &TransactionForm::scrollToError); });
    connect(m_model, &TransactionFormModel::accessoryOpened, this, [this] {
        // Once the editor has been laid out.
        QTimer::singleShot(0, this, &TransactionForm::scrollToAccessory);
    });
    // The one signal by which the model closes the sheet, after a save as well as after a discard;
    // wasSaved() tells the two apart.
    connect(m_model, &TransactionFormModel::dismissRequested, this,
            [this] { finish(m_model->wasSaved()); });
    // Categories, accounts and the store's busy state can change without the model emitting
    // anything. Before initialize() there is nothing worth drawing, so earlier snapshots are
    // skipped.
    connect(&m_store, &LedgerStore::snapshotChanged, this, [this] {
        if (m_model->initialized())
            render();
    });

    m_model->initialize();
    // From here on a palette change may redraw; before this point changeEvent() could meet parts
    // that do not exist yet.
    m_built = true;
    render();
}

TransactionForm::~TransactionForm()
{
    // The dialog hides itself only once this destructor has run, and a field that loses the focus
    // then still reports to the model: nothing may draw on the sheet from here on.
    disconnect(m_model, nullptr, this, nullptr);
    // Gone with its workspace (another company or member, the end of the session) while the
    // outcome of a sent entry is unknown: say so where the window will show it.
    if (!m_finished && m_model->uncertainInput())
        m_store.setNoticeMessage(
            EntryWords::text(QStringLiteral("uncertainDiscard"), m_store.locale()));
}

// Collects one height input for each kind the member may switch to and lets lifetimeSize() find
// one size for them all. Opened as an expense with expense, income and transfer available, it
// measures three inputs; opened as an opening balance, just one.
QSize TransactionForm::desiredSize() const
{
    const QSize container = containerSize();
    // The current kind comes first and is kept even when it is not among the available ones; the
    // contains() check below keeps it from being measured twice.
    const QStringList available = m_model->availableKinds();
    // An opening balance is recorded on its own; the other kinds switch among those available.
    QStringList kinds{ m_model->kind() };
    if (m_model->kind() != QLatin1String("opening")) {
        for (const QString &kind : available) {
            if (!kinds.contains(kind))
                kinds.append(kind);
        }
    }
    const auto &snapshot = m_store.snapshot();
    // Without a snapshot the directory is empty rather than missing, so the sheet can still be
    // measured.
    const CategoryDirectory directory(snapshot ? snapshot->categories : QList<Category>());
    QList<EntrySheetMetrics::HeightInput> inputs;
    for (const QString &kind : std::as_const(kinds)) {
        EntrySheetMetrics::HeightInput input;
        input.kind = kind;
        input.containerWidth = container.width();
        input.accessibilitySize = LedgerTextSize::isAccessibilitySize();
        input.availableKinds = int(available.size());
        // Only these two kinds show the category grid, so only they need a count and a cell width;
        // the others keep the input's defaults.
        if (kind == QLatin1String("expense") || kind == QLatin1String("income")) {
            const QList<Category> categories = m_store.entryCategories(kind);
            QStringList labels;
            for (const Category &category : categories)
                labels.append(directory.pathName(category, m_store.locale()));
            input.categoryCount = int(categories.size());
            // Measured from the full path names in the member's language and rounded up, since a
            // cell even a fraction too narrow would not fit its label: 71.2 becomes 72.
            input.cellWidth = std::ceil(
                LedgerTextMetrics::gridCellWidth(labels, LedgerTextSize::scaled(12), 12));
        }
        inputs.append(input);
    }
    return EntrySheetMetrics::lifetimeSize(inputs);
}

// Brings every part in line with the model. It is safe to call at any time after construction
// because it works from current state alone, but it must not run inside itself.
void TransactionForm::render()
{
    // Filling widgets can emit signals that reach the model and come back as changed. Such a
    // nested call is dropped, not queued, so nothing below may rely on a second pass.
    if (m_rendering)
        return;
    // Stays up until the last line, so an early return added in between would have to clear it or
    // the sheet would never draw again.
    m_rendering = true;
    const TransactionFormModel &model = *m_model;
    const QString locale = model.locale();
    const QString kind = model.kind();
    const bool locked = model.locked();

    m_title->setText(model.sheetTitle());
    setWindowTitle(model.sheetTitle());
    m_pages->setCurrentIndex(model.choosingCategory() ? 1 : 0);

    m_kinds->render();
    m_kinds->setEnabled(!locked);
    m_status->render(model);

    const bool categorised = kind == QLatin1String("expense") || kind == QLatin1String("income");
    m_categoryBlock->setVisible(categorised);
    if (categorised) {
        EntryCompanyDirectoryView::Content content;
        content.categories = model.entryCategories();
        content.kind = kind;
        content.selectedID = model.categoryID();
        const auto &snapshot = m_store.snapshot();
        // The snapshot is dereferenced only when a category was found, and selectedCategory()
        // finds none without a snapshot.
        if (const std::optional<Category> selected = model.selectedCategory())
            content.selectedName
                = CategoryDirectory(snapshot->categories).pathName(*selected, locale);
        content.pinnedIDs = model.preferences().pinnedCategoryIDs;
        content.locale = locale;
        content.canAdd = model.canAddCategory();
        m_directory->setContent(content);
        const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
        // The lambda keeps the scheme by value, so colours follow a switch between light and dark
        // only because changeEvent() renders again and sets a new one.
        m_directory->setKindColors(
            [this, scheme](const QString &k) { return entryKindColor(m_store, k, scheme); });
        m_pinFeedback->setLines(EntryStatusLines::pinFeedback(model));
        m_incomeHelp->setVisible(kind == QLatin1String("income"));
        m_incomeHelpToggle->setText(EntryCopy::text(QStringLiteral("withdrawalHelp"), locale));
        // This may emit toggled, which hands the model the value it already holds; a redraw caused
        // by that ends at the m_rendering check.
        m_incomeHelpToggle->setChecked(model.incomeHelp());
        m_incomeHelpToggle->setIcon(SymbolIcon::icon(
            model.incomeHelp() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
            LedgerTheme::accent(LedgerTheme::scheme(palette()))));
        m_incomeHelpText->setText(EntryCopy::text(QStringLiteral("incomeHint"), locale));
        m_incomeHelpText->setVisible(model.incomeHelp());
    }

    // Transfer and exchange have two sides and use the paired panels; the other kinds use the
    // single money panel. Exactly one of the two is visible, and only that one is drawn.
    const bool paired = kind == QLatin1String("transfer") || kind == QLatin1String("exchange");
    m_moneyGroup->setVisible(!paired);
    m_paired->parentWidget()->setVisible(paired);
    if (paired) {
        m_paired->render();
    } else {
        m_money->render();
        m_warnings->setLines(EntryStatusLines::currencyWarnings(model));
    }
    m_refund->setVisible(kind == QLatin1String("refund"));
    if (kind == QLatin1String("refund"))
        m_refund->render();
    m_supplementary->render();
    // Hides the wrapping box along with the editor, so an accessory that is not open takes no room
    // in the column.
    m_accessory->parentWidget()->setVisible(model.accessory().has_value());
    m_receipts->setAttachmentIDs(model.attachments());
    // A kept command is sent as it was built, so its receipts can no longer change.
    m_receipts->setEnabled(!model.uncertainInput());
    m_accessory->render();
    m_footer->render();
    m_browser->render();
    // The editor takes no input while locked; the footer stays live for the retry.
    m_categoryBlock->setEnabled(!locked);
    m_supplementary->setEnabled(!locked);

    // Any one of the three is enough: the entry being sent, a receipt uploading, or the store
    // working on something else.
    setBusy(model.submitting() || model.receiptBusy() || m_store.isBusy());
    renderSize();
    // The question opens from the event loop, after this render has ended. Several renders may
    // queue it before it appears; showConfirmation() checks again and lets one through.
    if (model.confirmDiscard() && !m_confirmation)
        QTimer::singleShot(0, this, &TransactionForm::showConfirmation);
    // Still under m_rendering, so a model change made while a sheet is being opened would not be
    // drawn. That is why requests nobody can serve are cleared through a timer.
    presentCategorySheets();
    m_rendering = false;
}

void TransactionForm::renderSize()
{
    // Measured once, when the form first shows its content: a sheet that changed size with the
    // kind would move under the pointer. Categories added later scroll within that size.
    if (m_sized)
        return;
    m_sized = true;
    setRequestedSize(desiredSize());
}

// Unsaved work is whatever the model will not let go without asking, the same test closeEvent()
// uses.
bool TransactionForm::holdsUnsavedWork() const
{
    return !m_model->mayDismissDirectly();
}

// Only passes the wish on. The sheet goes when the model answers with dismissRequested, or stays
// and shows the question when the model raises confirmDiscard.
void TransactionForm::askToClose()
{
    m_model->cancel();
}

// Escape steps back one level: from the category browser it returns to the form with the draft
// intact, and only from the form does it cancel. The base class is not called, because the model
// decides whether the sheet closes.
void TransactionForm::reject()
{
    if (m_model->choosingCategory()) {
        m_model->setChoosingCategory(false);
        return;
    }
    m_model->cancel();
}

// m_finished lets a close through once finish() has begun, whatever the model still holds.
void TransactionForm::closeEvent(QCloseEvent *event)
{
    // The window's own close is Cancel (LedgerSheet); a close by code is refused while
    // something would be lost.
    if (!event->spontaneous() && !m_finished && !m_model->mayDismissDirectly()) {
        event->ignore();
        return;
    }
    LedgerSheet::closeEvent(event);
}

void TransactionForm::showEvent(QShowEvent *event)
{
    LedgerSheet::showEvent(event);
    renderSize();
}

// Icons and kind colours are computed from the palette at render time, so a new palette needs a
// full redraw and not just a repaint.
void TransactionForm::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_built && !m_rendering)
        render();
}

void TransactionForm::showConfirmation()
{
    // The call was queued, so the state may have moved on: the question may already be open, or
    // the model may no longer want it.
    if (m_confirmation || !m_model->confirmDiscard())
        return;
    const QString locale = m_model->locale();
    // Where typing was, so that the member carries on there when keeping the draft.
    QWidget *typing = QApplication::focusWidget();
    // Focus outside this sheet is not remembered. The guarded pointer covers a field that is
    // destroyed while the question is open.
    const QPointer<QWidget> focused(typing && isAncestorOf(typing) ? typing : nullptr);
    // Shared by both callbacks, because the second one can also run after a discard, when the
    // question closes. The flag then stops it from returning to a draft that is gone.
    auto discarded = std::make_shared<bool>(false);
    m_confirmation = askSheetQuestion(
        this,
        { EntryWords::text(QStringLiteral("discardTitle"), locale), m_model->discardMessage(),
          EntryWords::text(QStringLiteral("discard"), locale),
          EntryWords::text(QStringLiteral("keepEditing"), locale) },
        [this, discarded] {
            *discarded = true;
            m_model->discard();
        },
        [this, discarded, focused] {
            if (*discarded)
                return;
            m_model->setConfirmDiscard(false);
            // Closing the question leaves no window active unless a window manager picks one,
            // and then the sheet's shortcuts (Ctrl+Return, Escape) would not answer.
            activateWindow();
            if (focused && focused->isVisible() && focused->isEnabled())
                focused->setFocus(Qt::ActiveWindowFocusReason);
        });
}

// Opens a sheet for a request the model holds. It runs on each render, so it must recognise
// requests it has already served: by route id for the library, by the live page for the categories
// page.
void TransactionForm::presentCategorySheets()
{
    const std::optional<CategoryCreationRoute> &route = m_model->categoryCreation();
    if (route && route->id != m_presentedRoute) {
        m_presentedRoute = route->id;
        // A copy, since route refers to the model's own optional, which can be cleared or replaced
        // while the sheet is open.
        const CategoryCreationRoute request = *route;
        QDialog *sheet = categorySheets().library ? categorySheets().library(
                             m_store, request,
                             [model = QPointer<TransactionFormModel>(m_model)](const QString &id) {
                                 if (model)
                                     model->categoryAdded(id);
                             },
                             this)
                                                  : nullptr;
        // Closing the earlier sheet fires its finished handler, which compares ids: with request B
        // current, the closing sheet of request A leaves B in place.
        if (m_categorySheet)
            m_categorySheet->close();
        m_categorySheet = sheet;
        if (!sheet) {
            QTimer::singleShot(0, m_model,
                               [model = m_model] { model->setCategoryCreation(std::nullopt); });
        } else {
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            connect(sheet, &QDialog::finished, m_model, [model = m_model, id = request.id] {
                // Only the sheet of the current request clears it.
                if (model->categoryCreation() && model->categoryCreation()->id == id)
                    model->setCategoryCreation(std::nullopt);
            });
            sheet->open();
        }
    }
    // With the request gone, its id is forgotten too, so the next request is compared with nothing
    // and opens.
    if (!route)
        m_presentedRoute.reset();

    // The flag stays set while the page is open, so the page pointer is what prevents a second
    // one; it turns null when the page is deleted.
    if (m_model->managingCategories() && !m_categoriesPage) {
        QDialog *page = categorySheets().categories
            ? categorySheets().categories(m_store, m_model->kind(), this)
            : nullptr;
        m_categoriesPage = page;
        if (!page) {
            QTimer::singleShot(0, m_model,
                               [model = m_model] { model->setManagingCategories(false); });
        } else {
            page->setAttribute(Qt::WA_DeleteOnClose);
            connect(page, &QDialog::finished, m_model,
                    [model = m_model] { model->setManagingCategories(false); });
            page->open();
        }
    }
}

// Does nothing while the line is hidden or the browser covers the form.
void TransactionForm::scrollToError()
{
    QLabel *error = m_status->errorLine();
    if (!error->isVisible() || m_model->choosingCategory())
        return;
    // The position is taken within the scrolled content, so it serves directly as the scroll value
    // and puts the line at the top. The bar clamps it: a line at 120 with a maximum of 80 scrolls
    // to 80.
    const int top = error->mapTo(m_editor, QPoint(0, 0)).y();
    m_scroll->verticalScrollBar()->setValue(top);
}

// The accessory may have been closed again before the timer fired, hence the check. Scrolls only
// as far as needed to bring the editor into view.
void TransactionForm::scrollToAccessory()
{
    if (!m_model->accessory() || !m_accessory->isVisible())
        return;
    m_scroll->ensureWidgetVisible(m_accessory, 0, 0);
}

void TransactionForm::finish(bool savedEntry)
{
    // Set before anything else: it opens closeEvent() and keeps the destructor from reporting an
    // uncertain entry.
    m_finished = true;
    if (m_confirmation)
        m_confirmation->close();
    // Emitted before done(), so receivers of saved() hear of it ahead of the dialog's own finished
    // signal.
    if (savedEntry)
        emit saved();
    // Calls QDialog directly; going through reject() would only ask the model to cancel again.
    QDialog::done(savedEntry ? QDialog::Accepted : QDialog::Rejected);
}
