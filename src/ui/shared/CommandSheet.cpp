/*
 * Builds and runs the common shell of an editing sheet: a fixed title, a scrolling column of
 * notices and fields, and a footer with cancel and save. buildFrame has to come first, because the
 * notices, footer, body and company watching use the widgets and model pointer it sets. The model
 * holds the drafts and any command still held, while the sheet shows its state and passes user
 * actions on. Paths that close the sheet here set m_closing first, which silences the company
 * watcher's callbacks.
 */
#include "shared/CommandSheet.h"

#include "foundation/CompanyChangeWatcher.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/EditorLock.h"
#include "foundation/FormMessage.h"
#include "foundation/LedgerNoteField.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "shared/CapitalComponents.h"
#include "shared/CommandSheetModel.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// An amount typed large on the sheet's surface, without a frame: it draws the focus ring
// itself, as the keyboard's place shows nowhere else but in a blinking caret, and keeps its
// text clear of the ring.
class AmountLine : public QLineEdit
{
public:
    explicit AmountLine(const QString &text) : QLineEdit(text) { setTextMargins(6, 0, 6, 0); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The field is painted first so that the ring lies on top of it.
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        LedgerStyle::drawFocusRingFor(&painter, this, 6);
    }
};

} // namespace

SheetFieldGroup::SheetFieldGroup(int spacing, QWidget *parent)
    : QWidget(parent), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing);
}

void SheetFieldGroup::follow() const
{
    if (m_follow)
        m_follow();
}

CommandSheet::CommandSheet(QWidget *parent, QSize requested) : LedgerSheet(parent, requested, false)
{
}

// Returned without a parent; the layout the caller adds it to takes ownership.
QPlainTextEdit *CommandSheet::textArea(const QString &placeholder)
{
    auto *edit = new LedgerNoteField;
    edit->setPlaceholderText(placeholder);
    edit->setMinimumLines(2);
    edit->setMaximumLines(4);
    return edit;
}

QLineEdit *CommandSheet::amountLine(const QString &text)
{
    auto *amount = new AmountLine(text);
    amount->setPlaceholderText(QStringLiteral("0"));
    amount->setFrame(false);
    amount->setFont(LedgerTextSize::monospacedDigits(
        CapitalTextStyle::font(CapitalTextStyle::Role::title2, QFont::Medium)));
    return amount;
}

// Brings the box in line with the choices and selects `current` by its stored value, not its
// label. With values "1" and "2", current "2" selects index 1; an unlisted "9" selects `fallback`,
// where -1 leaves nothing selected.
void CommandSheet::offer(QComboBox *box, const QList<std::pair<QString, QString>> &choices,
                         const QString &current, int fallback)
{
    // Without this, refilling the box would emit change signals that look like the user's own
    // choice.
    const QSignalBlocker block(box);
    // Labels are compared as well as values, so a change of wording alone also refills the box; an
    // equal list keeps its items.
    bool same = box->count() == choices.size();
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i) == choices[i].first
            && box->itemData(i).toString() == choices[i].second;
    if (!same) {
        box->clear();
        for (const auto &[label, value] : choices)
            box->addItem(label, value);
    }
    const int chosen = box->findData(current);
    box->setCurrentIndex(chosen >= 0 ? chosen : fallback);
}

// The colour is chosen once from the sheet's scheme, so a later scheme change needs another call.
void CommandSheet::paintDanger(QWidget *label, const QWidget &sheet)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, LedgerTheme::danger(LedgerTheme::scheme(sheet.palette())));
    label->setPalette(p);
}

void CommandSheet::buildFrame(CommandSheetModel &model, const Frame &frame)
{
    // Only the address is kept, so the model must outlive the sheet's use of it.
    m_model = &model;
    const QString locale = model.locale();
    const auto copy = [&locale](const char *key) {
        return DividendsCopy::text(QString::fromLatin1(key), locale);
    };
    setWindowTitle(frame.title);
    m_error = CapitalTextStyle::label({}, CapitalTextStyle::Role::caption);
    m_uncertain = CapitalTextStyle::label(copy("uncertain"), CapitalTextStyle::Role::caption);
    m_rights = CapitalTextStyle::label(frame.rights, CapitalTextStyle::Role::caption, true);
    paintDanger(m_error, *this);
    paintDanger(m_uncertain, *this);

    auto *title = CapitalTextStyle::label(frame.title, CapitalTextStyle::Role::headline);
    title->setAlignment(Qt::AlignCenter);
    title->setContentsMargins(12, 12, 12, 4);

    m_reloadBlock = new QWidget;
    auto *reloadLayout = edgeColumn(m_reloadBlock, 8);
    reloadLayout->addWidget(
        CapitalTextStyle::label(copy("reloadHint"), CapitalTextStyle::Role::caption, true));
    m_reload = new QPushButton(copy("reloadLatest"));
    m_reload->setObjectName(frame.reloadName);
    reloadLayout->addWidget(m_reload, 0, Qt::AlignLeading);
    connect(m_reload, &QPushButton::clicked, this, &CommandSheet::reloadLatest);
    // m_banner is set only when a key is given; later uses test it for null.
    if (!frame.bannerKey.isEmpty())
        m_banner = new CapitalFeatureBanner(locale, frame.bannerKey,
                                            QStringLiteral("disabledDraftHint"));

    auto *content = new QWidget;
    content->setObjectName(frame.contentName);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(frame.margins);
    column->setSpacing(frame.spacing);
    if (frame.top)
        column->addWidget(frame.top);
    column->addWidget(m_error);
    for (QWidget *notice : frame.uncertainFirst ? QList<QWidget *>{ m_uncertain, m_reloadBlock }
                                                : QList<QWidget *>{ m_reloadBlock, m_uncertain })
        column->addWidget(notice);
    if (m_banner)
        column->addWidget(m_banner);
    column->addWidget(m_rights);
    // The body gets a layout of its own, so it can be swapped later without losing its place
    // between the rights line and the widgets below.
    m_bodyHost = new QVBoxLayout;
    m_bodyHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodyHost);
    if (frame.body)
        setBody(frame.body);
    for (const Below &below : frame.below)
        column->addWidget(below.widget, 0, below.alignment);
    // Takes up spare height, keeping the fields together at the top.
    column->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(content);
    QPalette surface = content->palette();
    surface.setColor(QPalette::Window, LedgerTheme::surface(LedgerTheme::scheme(palette())));
    content->setPalette(surface);
    content->setAutoFillBackground(true);

    m_footer = new DividendEditorFooter(locale);
    if (!frame.saveTitle.isEmpty())
        m_footer->setTitle(frame.saveTitle);
    m_footer->setShowsCancel(true);
    connect(m_footer, &DividendEditorFooter::cancelRequested, this, [this] { askToClose(); });
    connect(m_footer, &DividendEditorFooter::saveRequested, this, [this] { save(); });

    // Title and footer sit outside the scroll area and stay visible; the stretch of 1 gives the
    // middle the remaining height.
    auto *layout = edgeColumn(this, 0);
    layout->addWidget(title);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_footer);
}

void CommandSheet::showNotices(const Notices &notices)
{
    showFormMessage(m_error, notices.error);
    m_uncertain->setVisible(notices.held);
    // A held command takes precedence: when a reload is needed too, only the uncertain notice
    // shows.
    m_reloadBlock->setVisible(notices.needsReload && !notices.held);
    m_reload->setEnabled(notices.reloadEnabled);
    if (m_banner)
        m_banner->setVisible(notices.featureOff);
    // Empty rights hide the line but leave its old text in place.
    if (!notices.rights.isEmpty())
        m_rights->setText(notices.rights);
    m_rights->setVisible(!notices.rights.isEmpty());
}

void CommandSheet::showFooter(bool busy, bool allowed, bool held)
{
    m_footer->setBusy(busy);
    m_footer->setAllowed(allowed);
    m_footer->setRetry(held);
}

// Detaches the body at once but deletes it only when control returns to the event loop, so a
// control inside the body can trigger its own replacement and still finish its signal handler.
void CommandSheet::dropBody()
{
    if (!m_body)
        return;
    m_bodyHost->removeWidget(m_body);
    m_body->hide();
    m_body->setParent(nullptr);
    m_body->deleteLater();
    m_body = nullptr;
}

// Needs a new, non-null widget: the old body is dropped first, so passing the current one would
// schedule it for deletion.
void CommandSheet::setBody(QWidget *body)
{
    dropBody();
    m_body = body;
    m_bodyHost->addWidget(m_body);
}

// A held body stays enabled even when not editable; its editors go through lockEditors instead of
// the whole body being disabled.
void CommandSheet::setBodyEditable(bool editable, bool held)
{
    if (!m_body)
        return;
    m_body->setEnabled(editable || held);
    if (held)
        lockEditors(m_body);
}

// Flattens the roots into one list of tab stops, in the given order, and links them. A root that
// takes tab focus stands for itself; otherwise its children are searched. A group with a combo
// box, its inner field and a button yields two stops, the box and the button.
void CommandSheet::chainFocus(const QList<QWidget *> &roots)
{
    QList<QWidget *> stops;
    for (QWidget *root : roots) {
        if (!root)
            continue;
        if (root->focusPolicy() & Qt::TabFocus) {
            stops.append(root);
            continue;
        }
        for (QWidget *child : root->findChildren<QWidget *>()) {
            if (!(child->focusPolicy() & Qt::TabFocus))
                continue;
            // The parts of a control (the field of a combo box) are no stops of their own.
            bool inner = false;
            // Climbs towards the root looking for an ancestor already listed, which relies on a
            // control being found before its own parts.
            for (QWidget *up = child->parentWidget(); up && up != root && !inner;
                 up = up->parentWidget())
                inner = stops.contains(up);
            if (!inner)
                stops.append(child);
        }
    }
    // Pairs are linked front to back, as Qt needs for a chain: three stops make two calls, fewer
    // than two make none.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

void CommandSheet::reloadLatest()
{
    // Dropping the task object doesn't cancel the reload; the coroutine runs on by itself.
    auto task = m_model->reload();
    Q_UNUSED(task);
}

// The watcher is a child of the sheet and goes with it. Both callbacks check m_closing when they
// fire, so a sheet on its way out is neither redrawn nor closed twice.
void CommandSheet::watchCompany(std::function<void()> redraw)
{
    CommandSheetModel *model = m_model;
    auto *watcher = new CompanyChangeWatcher(
        model->store(), [model] { return model->canView(); }, this);
    connect(watcher, &CompanyChangeWatcher::lost, this, [this] {
        if (!m_closing)
            closeForLostCompany();
    });
    connect(watcher, &CompanyChangeWatcher::stillValid, this, [this, redraw = std::move(redraw)] {
        if (!m_closing)
            redraw();
    });
}

void CommandSheet::closeForLostCompany()
{
    // Set before anything else, so a company change arriving during the steps below is ignored.
    // The held command is reported before the drafts are cleared, and no discard question is
    // asked.
    m_closing = true;
    if (m_model->holdsCommand())
        DividendSheetClosing::reportDroppedCommand(m_model->store());
    m_model->clearDrafts();
    dismiss();
}

// `asking` is kept by reference until the question ends, so it must outlive this call, as a member
// of the sheet would. It is only set and reset here; preventing a second question is up to the
// caller.
void CommandSheet::askDiscard(bool &asking, std::function<void()> discard)
{
    asking = true;
    DividendSheetClosing::confirmDiscard(this, m_model->locale(), m_model->holdsCommand(),
                                         std::move(discard), [&asking] { asking = false; });
}

void CommandSheet::closeForGood()
{
    m_closing = true;
    dismiss();
}

void CommandSheet::closeWhenSaved(QCoro::Task<bool> saving)
{
    // The lambda captures nothing on purpose: parameters are moved into the coroutine's frame,
    // while captures would die with `run` when this function returns.
    auto run = [](QPointer<CommandSheet> self, QCoro::Task<bool> saving) -> QCoro::Task<> {
        const bool confirmed = co_await std::move(saving);
        // The sheet may be destroyed while the save is running, which the QPointer reveals. An
        // unconfirmed save leaves it open.
        if (self && confirmed) {
            self->m_closing = true;
            self->accept();
        }
    };
    auto task = run(QPointer<CommandSheet>(this), std::move(saving));
    Q_UNUSED(task);
}
