#include "settings/WorkspaceSettingsView.h"

#include "categories/CategoriesView.h"
#include "exchange/LedgerExportView.h"
#include "exchange/LedgerImportView.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"
#include "members/CompanyMembersView.h"
#include "settings/BookkeepingSetupView.h"
#include "settings/CompanyForm.h"
#include "settings/FinancialSettingsView.h"
#include "settings/ImportTemplateDownload.h"
#include "settings/ProfileForm.h"
#include "settings/SettingsDirectoryCopy.h"
#include "settings/SettingsPages.h"
#include "settings/TransactionColorsView.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/SettingsNavigation.h"
#include "shared/SignInLabel.h"
#include "signin/CompanyAccessView.h"
#include "signin/DemoIdentitySelection.h"
#include "store/LedgerStore.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

LedgerTheme::ColorScheme settingsSchemeOf(const QWidget *widget)
{
    return LedgerTheme::scheme(widget->palette());
}

// A symbol drawn in the muted colour, repainted when the scheme changes.
class SettingsSymbol : public QWidget
{
public:
    SettingsSymbol(const QString &symbol, int size, QSize frame, QWidget *parent)
        : QWidget(parent), m_symbol(symbol), m_size(size)
    {
        setFixedSize(frame);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPixmap image
            = SymbolIcon::pixmap(m_symbol, QSize(m_size, m_size),
                                 LedgerTheme::muted(settingsSchemeOf(this)), devicePixelRatioF());
        const QSize logical = image.deviceIndependentSize().toSize();
        painter.drawPixmap((width() - logical.width()) / 2, (height() - logical.height()) / 2,
                           image);
    }

private:
    QString m_symbol;
    int m_size;
};

// One row of a directory card: symbol, title with its detail beside it (or below it when the
// two do not fit on one line), chevron. Rows that open a page are filled while that page is
// open.
class SettingsDirectoryRowButton : public QAbstractButton
{
public:
    SettingsDirectoryRowButton(const SettingsDirectoryRow &row, QWidget *parent)
        : QAbstractButton(parent), m_selected(row.selected)
    {
        setObjectName(QStringLiteral("settingsRow-") + row.key);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        setAccessibleName(row.detail ? row.title + QStringLiteral(", ") + *row.detail : row.title);
        setText(row.title);
        setEnabled(row.enabled);

        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(16, 12, 16, 12);
        line->setSpacing(13);
        line->addWidget(new SettingsSymbol(row.symbol, 16, QSize(24, 24), this), 0,
                        Qt::AlignVCenter);
        m_texts = new QBoxLayout(QBoxLayout::LeftToRight);
        m_texts->setSpacing(8);
        m_title = new SignInLabel(SignInTypography::Style::body, SignInTone::ink, true, this);
        m_title->setText(row.title);
        m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_texts->addWidget(m_title, 1);
        if (row.detail) {
            m_detail = new SignInLabel(SignInTypography::Style::subheadline, SignInTone::muted,
                                       false, this);
            m_detail->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            m_detail->setObjectName(QStringLiteral("settingsRowDetail"));
            m_detail->setText(*row.detail);
            m_detail->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_texts->addWidget(m_detail, 0);
        }
        line->addLayout(m_texts, 1);
        line->addWidget(
            new SettingsSymbol(QStringLiteral("chevron.right"), 11, QSize(12, 24), this), 0,
            Qt::AlignVCenter);
    }

    [[nodiscard]] bool detailBelow() const
    {
        return m_texts->direction() == QBoxLayout::TopToBottom;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractButton::resizeEvent(event);
        if (!m_detail)
            return;
        // The text part's width is the row's less its padding, symbol, chevron and gaps.
        const int available = width() - 32 - 24 - 12 - 2 * 13;
        const int natural = m_title->fontMetrics().horizontalAdvance(m_title->text()) + 8
            + m_detail->fontMetrics().horizontalAdvance(m_detail->text()) + 4;
        const bool below = natural > available;
        const auto direction = below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        if (m_texts->direction() == direction)
            return;
        m_texts->setDirection(direction);
        m_texts->setSpacing(below ? 4 : 8);
        m_detail->setWordWrap(below);
        m_detail->setAlignment(below ? Qt::AlignLeading | Qt::AlignVCenter
                                     : Qt::AlignTrailing | Qt::AlignVCenter);
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!m_selected && !isDown())
            return;
        QPainter painter(this);
        QColor fill = LedgerTheme::selected(settingsSchemeOf(this));
        if (!m_selected)
            fill.setAlphaF(fill.alphaF() * 0.5);
        painter.fillRect(rect(), fill);
    }

private:
    bool m_selected;
    QBoxLayout *m_texts;
    SignInLabel *m_title;
    SignInLabel *m_detail = nullptr;
};

// The card behind a section's rows: the surface in a rounded rectangle, its border a rule line.
class SettingsCard : public QWidget
{
public:
    explicit SettingsCard(QWidget *parent) : QWidget(parent) { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto scheme = settingsSchemeOf(this);
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(bounds, 8, 8);
        painter.fillPath(shape, LedgerTheme::surface(scheme));
        painter.setPen(QPen(LedgerTheme::rule(scheme), 1));
        painter.drawPath(shape);
    }
};

// A divider between two rows, inset from the leading edge to the row's text.
class SettingsRowDivider : public QWidget
{
public:
    explicit SettingsRowDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(56, 0, std::max(0, width() - 56), 1),
                         LedgerTheme::rule(settingsSchemeOf(this)));
    }
};

// A borderless button with a symbol before its text, in the accent colour.
SignInLink *settingsLinkButton(const QString &objectName, const QString &title,
                               const QString &symbol, QWidget *parent)
{
    auto *button = new SignInLink(SignInTypography::Style::subheadline, parent);
    button->setObjectName(objectName);
    button->setText(title);
    button->setSymbol(symbol);
    return button;
}

} // namespace

WorkspaceSettingsView::WorkspaceSettingsView(LedgerStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_watched(SettingsWatchedValues::of(store)),
      m_directoryScroll(new QScrollArea(this)), m_divider(new QWidget(this)),
      m_pagePane(new QWidget(this)), m_lock(new SettingsNavigationLock(this))
{
    setObjectName(QStringLiteral("workspaceSettings"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_directoryScroll->setObjectName(QStringLiteral("settingsDirectory"));
    m_directoryScroll->setWidgetResizable(true);
    m_directoryScroll->setFrameShape(QFrame::NoFrame);
    m_directoryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_directoryScroll->viewport()->setAutoFillBackground(false);
    m_divider->setObjectName(QStringLiteral("settingsDivider"));
    m_divider->setAutoFillBackground(true);
    m_pagePane->setObjectName(QStringLiteral("settingsPagePane"));
    auto *paneLayout = new QVBoxLayout(m_pagePane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    const QString locale = m_store.locale();
    m_emptyPane
        = new EmptyLedgerView(FinancialSettingsCopy::text(QStringLiteral("settings"), locale),
                              SettingsDirectoryCopy::text(QStringLiteral("emptyPane"), locale),
                              QStringLiteral("gearshape"), m_pagePane);
    m_emptyPane->setObjectName(QStringLiteral("settingsEmptyPane"));
    paneLayout->addWidget(m_emptyPane);

    connect(m_lock, &SettingsNavigationLock::lockedChanged, this,
            &WorkspaceSettingsView::setNavigationLocked);
    for (auto signal :
         { &LedgerStore::snapshotChanged, &LedgerStore::isBusyChanged, &LedgerStore::isDemoChanged,
           &LedgerStore::attachmentCacheBytesChanged, &LedgerStore::preferredAppLocaleChanged })
        connect(&m_store, signal, this, &WorkspaceSettingsView::storeChanged);

    rebuildDirectory();
    rebuildPage();
    placePanes();
}

WorkspaceSettingsView::~WorkspaceSettingsView()
{
    // The page's last lock change must not rebuild a directory that is going.
    disconnect(m_lock, nullptr, this, nullptr);
    delete m_page;
}

SettingsDirectoryPlan WorkspaceSettingsView::plan() const
{
    SettingsDirectoryFacts facts = SettingsDirectoryFacts::of(m_store);
    facts.sheet = m_sheet;
    facts.navigationLocked = m_navigationLocked;
    facts.creatingExample = m_creatingExample;
    return settingsDirectoryPlan(facts);
}

QWidget *WorkspaceSettingsView::directoryPane() const
{
    return m_directoryScroll;
}

QAbstractButton *WorkspaceSettingsView::rowButton(const QString &key) const
{
    if (!m_directory)
        return nullptr;
    return m_directory->findChild<QAbstractButton *>(QStringLiteral("settingsRow-") + key);
}

QAbstractButton *WorkspaceSettingsView::signOutButton() const
{
    return m_directory ? m_directory->findChild<QAbstractButton *>(QStringLiteral("signOut"))
                       : nullptr;
}

QAbstractButton *WorkspaceSettingsView::switchCompanyButton() const
{
    return m_directory ? m_directory->findChild<QAbstractButton *>(QStringLiteral("switchCompany"))
                       : nullptr;
}

QAbstractButton *WorkspaceSettingsView::sampleButton() const
{
    return m_directory ? m_directory->findChild<QAbstractButton *>(QStringLiteral("restartSample"))
                       : nullptr;
}

void WorkspaceSettingsView::choose(SettingsSheet sheet)
{
    if (m_navigationLocked || m_sheet == sheet)
        return;
    setSheet(sheet);
}

void WorkspaceSettingsView::closePage()
{
    setSheet(std::nullopt);
}

void WorkspaceSettingsView::setSheet(std::optional<SettingsSheet> sheet)
{
    if (sheet == m_sheet)
        return;
    m_sheet = sheet;
    rebuildPage();
    rebuildDirectory();
    placePanes();
    emit sheetChanged();
}

void WorkspaceSettingsView::setNavigationLocked(bool locked)
{
    if (locked == m_navigationLocked)
        return;
    m_navigationLocked = locked;
    m_directoryScroll->setEnabled(!locked);
    rebuildDirectory();
    emit navigationLockedChanged(locked);
}

void WorkspaceSettingsView::storeChanged()
{
    const SettingsWatchedValues now = SettingsWatchedValues::of(m_store);
    if (now != m_watched) {
        const SettingsClosing closing = settingsClosing(m_watched, now, m_sheet);
        m_watched = now;
        // Nothing previews an export file yet; the preview's flag has nothing to clear.
        setSheet(closing.sheet);
    }
    const QString locale = m_store.locale();
    static_cast<EmptyLedgerView *>(m_emptyPane)
        ->setTexts(FinancialSettingsCopy::text(QStringLiteral("settings"), locale),
                   SettingsDirectoryCopy::text(QStringLiteral("emptyPane"), locale));
    rebuildDirectory();
}

void WorkspaceSettingsView::rebuildDirectory()
{
    const SettingsDirectoryPlan plan = this->plan();
    auto *directory = new QWidget;
    directory->setObjectName(QStringLiteral("settingsDirectoryContent"));
    auto *column = new QVBoxLayout(directory);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(20);

    // The identity header.
    auto *header = new QWidget(directory);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 3, 0, 3);
    headerRow->setSpacing(15);
    headerRow->addWidget(
        new SettingsSymbol(QStringLiteral("building.2"), 18, QSize(24, 28), header), 0,
        Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(7);
    auto *company = new SignInLabel(SignInTypography::Style::title2, SignInTone::ink, true, header);
    company->setObjectName(QStringLiteral("settingsCompanyName"));
    company->setWeight(QFont::Medium);
    company->setText(plan.companyName);
    auto *member
        = new SignInLabel(SignInTypography::Style::subheadline, SignInTone::muted, true, header);
    member->setObjectName(QStringLiteral("settingsMemberLine"));
    member->setText(plan.memberLine);
    auto *account
        = new SignInLabel(SignInTypography::Style::caption, SignInTone::muted, true, header);
    account->setObjectName(QStringLiteral("settingsAccountLine"));
    account->setText(plan.accountLine);
    account->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SignInLink *switchCompany
        = settingsLinkButton(QStringLiteral("switchCompany"), plan.switchCompanyTitle,
                             QStringLiteral("arrow.left.arrow.right"), header);
    switchCompany->setEnabled(plan.switchCompanyEnabled);
    connect(switchCompany, &QAbstractButton::clicked, this, &WorkspaceSettingsView::switchCompany);
    lines->addWidget(company);
    lines->addWidget(member);
    lines->addWidget(account);
    lines->addSpacing(5);
    lines->addWidget(switchCompany, 0, Qt::AlignLeading);
    headerRow->addLayout(lines, 1);
    column->addWidget(header);

    for (const SettingsDirectorySection &section : plan.sections) {
        auto *block = new QWidget(directory);
        block->setObjectName(QStringLiteral("settingsSection-") + section.key);
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(10);
        auto *label
            = new SignInLabel(SignInTypography::Style::caption, SignInTone::muted, true, block);
        label->setWeight(QFont::Medium);
        label->setText(section.label);
        label->setContentsMargins(2, 0, 2, 0);
        blockColumn->addWidget(label);
        auto *card = new SettingsCard(block);
        auto *rows = new QVBoxLayout(card);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (qsizetype i = 0; i < section.rows.size(); ++i) {
            if (i > 0)
                rows->addWidget(new SettingsRowDivider(card));
            const SettingsDirectoryRow row = section.rows.at(i);
            auto *button = new SettingsDirectoryRowButton(row, card);
            connect(button, &QAbstractButton::clicked, this, [this, row] { pressRow(row); });
            rows->addWidget(button);
        }
        blockColumn->addWidget(card);
        column->addWidget(block);
    }

    if (plan.showsSample) {
        auto *sample = new QWidget(directory);
        sample->setObjectName(QStringLiteral("settingsSample"));
        auto *sampleColumn = new QVBoxLayout(sample);
        sampleColumn->setContentsMargins(0, 0, 0, 0);
        sampleColumn->setSpacing(9);
        auto *title
            = new SignInLabel(SignInTypography::Style::subheadline, SignInTone::ink, true, sample);
        title->setWeight(QFont::Medium);
        title->setText(plan.sampleTitle);
        auto *hint
            = new SignInLabel(SignInTypography::Style::caption, SignInTone::muted, true, sample);
        hint->setText(plan.sampleHint);
        SignInLink *restart
            = settingsLinkButton(QStringLiteral("restartSample"), plan.sampleButtonTitle,
                                 QStringLiteral("arrow.clockwise"), sample);
        restart->setMinimumHeight(40);
        restart->setEnabled(plan.sampleEnabled);
        connect(restart, &QAbstractButton::clicked, this, &WorkspaceSettingsView::restartSample);
        sampleColumn->addWidget(title);
        sampleColumn->addWidget(hint);
        sampleColumn->addWidget(restart, 0, Qt::AlignLeading);
        column->addWidget(sample);
    }

    auto *signOut = new SignInLink(SignInTypography::Style::subheadline, directory);
    signOut->setObjectName(QStringLiteral("signOut"));
    signOut->setTone(SignInTone::danger);
    signOut->setText(plan.signOutTitle);
    signOut->setMinimumHeight(44);
    signOut->setEnabled(plan.signOutEnabled);
    connect(signOut, &QAbstractButton::clicked, this, &WorkspaceSettingsView::askSignOut);
    column->addWidget(signOut, 0, Qt::AlignLeading);
    column->addStretch(1);

    // The scroll position survives the rebuild.
    const int scrolled = m_directoryScroll->verticalScrollBar()->value();
    delete m_directoryScroll->takeWidget();
    m_directoryScroll->setWidget(directory);
    m_directoryScroll->verticalScrollBar()->setValue(scrolled);
    m_directory = directory;
}

void WorkspaceSettingsView::pressRow(const SettingsDirectoryRow &row)
{
    if (m_navigationLocked)
        return;
    switch (row.action) {
    case SettingsRowAction::openPage:
    case SettingsRowAction::ledgerExport:
    case SettingsRowAction::importLedger:
        if (row.sheet)
            choose(*row.sheet);
        return;
    case SettingsRowAction::downloadTemplate:
        ImportTemplateDownload::offer(m_store, this);
        return;
    }
}

void WorkspaceSettingsView::offerExportFile(const QString &path)
{
    // Saving a copy stands in for the share picker; nothing is handed to another program.
    auto *dialog = new QFileDialog(this);
    dialog->setObjectName(QStringLiteral("ledgerExportSave"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(QStringLiteral("CSV (*.csv)"));
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->selectFile(QFileInfo(path).fileName());
    QPointer<LedgerStore> guard(&m_store);
    connect(dialog, &QFileDialog::fileSelected, dialog, [guard, path](const QString &target) {
        if (target.isEmpty() || !guard)
            return;
        QFile::remove(target);
        if (!QFile::copy(path, target))
            guard->setErrorMessage(L{ guard->locale() }(QStringLiteral("saveFailed")));
    });
    dialog->open();
}

SettingsNavigationContainer *WorkspaceSettingsView::settingsDestination(SettingsSheet sheet)
{
    // Every page is built embedded.
    switch (sheet) {
    case SettingsSheet::profile:
        return new ProfileForm(m_store, true);
    case SettingsSheet::company:
        return new CompanyForm(m_store, true);
    case SettingsSheet::language:
        return new LanguageForm(m_store, true);
    case SettingsSheet::members:
        return new CompanyMembersView(m_store, true);
    case SettingsSheet::colors:
        return new TransactionColorsView(m_store, true);
    case SettingsSheet::storage:
        return new AttachmentStorageView(m_store, true);
    case SettingsSheet::categories:
        return new CategoriesView(m_store, QStringLiteral("expense"), true);
    case SettingsSheet::features:
        return new FinancialSettingsView(m_store, true);
    case SettingsSheet::initialization: {
        auto *setup = new BookkeepingSetupView(m_store, true);
        setup->setEntryDefaults(m_entryDefaults);
        return setup;
    }
    case SettingsSheet::ledgerExport:
        return new LedgerExportView(m_store, std::nullopt, true,
                                    [this](const QString &path) { offerExportFile(path); });
    case SettingsSheet::importLedger:
        return new LedgerImportView(m_store, true);
    default:
        break;
    }
    // Pages this build does not have yet show their frame and title and close through the
    // directory.
    auto *page = new SettingsNavigationContainer(true);
    page->setObjectName(QStringLiteral("settingsPage-") + SettingsSheets::rawValue(sheet));
    const SettingsDirectoryPlan plan = this->plan();
    const QString key = sheet == SettingsSheet::ledgerExport ? QStringLiteral("export")
                                                             : SettingsSheets::rawValue(sheet);
    if (const SettingsDirectoryRow *row = plan.row(key))
        page->setTitle(row->title);
    auto *close = new QPushButton(L{ m_store.locale() }(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("settingsClose"));
    page->setActions({ { close, SettingsActionPlacement::cancellation } });
    connect(close, &QPushButton::clicked, page, &SettingsNavigationContainer::dismiss);
    auto *content = new QWidget;
    content->setBackgroundRole(QPalette::Base);
    content->setAutoFillBackground(true);
    page->setContent(content);
    return page;
}

void WorkspaceSettingsView::rebuildPage()
{
    if (m_page) {
        SettingsNavigationContainer *old = m_page;
        m_page = nullptr;
        delete old;
    }
    if (m_sheet) {
        m_page = settingsDestination(*m_sheet);
        m_pagePane->layout()->addWidget(m_page);
        connect(m_page, &SettingsNavigationContainer::dismissRequested, this,
                &WorkspaceSettingsView::closePage, Qt::QueuedConnection);
        m_lock->watch(m_page);
        m_page->show();
    }
    m_emptyPane->setVisible(!m_sheet);
}

void WorkspaceSettingsView::placePanes()
{
    m_geometry = settingsPaneGeometry(width(), m_sheet.has_value());
    const int h = height();
    m_directoryScroll->setGeometry(0, 0, m_geometry.directory, h);
    m_directoryScroll->setVisible(m_geometry.directoryShown());
    m_divider->setGeometry(m_geometry.directory, 0, m_geometry.divider, h);
    m_divider->setVisible(m_geometry.divider > 0);
    m_pagePane->setGeometry(m_geometry.directory + m_geometry.divider, 0, m_geometry.page, h);
    m_pagePane->setVisible(m_geometry.page > 0);
    // The empty pane only stands beside the directory; narrow, the directory stands alone.
    m_emptyPane->setVisible(!m_sheet && m_geometry.wide);
    QPalette dividerPalette = m_divider->palette();
    dividerPalette.setColor(QPalette::Window, LedgerTheme::rule(settingsSchemeOf(this)));
    m_divider->setPalette(dividerPalette);
}

void WorkspaceSettingsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanes();
}

void WorkspaceSettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QPointer<WorkspaceSettingsView> self(this);
    LedgerStore *store = &m_store;
    // The size of the receipt cache for the storage row; a page gone meanwhile changes nothing.
    ledgerTask(
        [store, self]() -> QCoro::Task<> {
            if (self)
                co_await store->refreshAttachmentCacheSize();
        },
        [](const QString &) {}, [](const std::exception_ptr &) { return QString(); });
}

void WorkspaceSettingsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The palette changes once while the page is being built, before its panes exist.
    if (event->type() == QEvent::PaletteChange && m_emptyPane)
        placePanes();
}

void WorkspaceSettingsView::askSignOut()
{
    if (m_navigationLocked || !plan().signOutEnabled)
        return;
    const QString locale = m_store.locale();
    const L words{ locale };
    auto *box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("signOutConfirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(ShellCopy::text(QStringLiteral("signOutTitle"), locale));
    box->setText(ShellCopy::text(QStringLiteral("signOutTitle"), locale));
    box->setInformativeText(ShellCopy::text(QStringLiteral("signOutHint"), locale));
    QPushButton *logout
        = box->addButton(words(QStringLiteral("logout")), QMessageBox::DestructiveRole);
    logout->setObjectName(QStringLiteral("confirmSignOut"));
    QPushButton *cancel = box->addButton(words(QStringLiteral("cancel")), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelSignOut"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    LedgerStore *store = &m_store;
    connect(logout, &QPushButton::clicked, this, [store] {
        ledgerTask([store]() -> QCoro::Task<> { co_await store->logout(); },
                   [store](const QString &message) { store->setErrorMessage(message); },
                   [store](const std::exception_ptr &error) {
                       return ledgerError(error, store->locale());
                   });
    });
    box->open();
}

void WorkspaceSettingsView::switchCompany()
{
    if (!plan().switchCompanyEnabled)
        return;
    auto *sheet = new CompanyAccessView(m_store, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void WorkspaceSettingsView::restartSample()
{
    if (m_navigationLocked || !plan().sampleEnabled)
        return;
    // The chosen identity is held until the selection sheet has closed, then the restart runs.
    auto chosen = std::make_shared<std::optional<QString>>();
    auto *selection = new DemoIdentitySelection(
        m_store.locale(), [chosen](const QString &profile) { *chosen = profile; }, window());
    selection->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WorkspaceSettingsView> self(this);
    LedgerStore *store = &m_store;
    connect(selection, &QDialog::finished, this, [self, store, chosen] {
        if (!*chosen || !self)
            return;
        const QString profile = **chosen;
        chosen->reset();
        self->m_creatingExample = true;
        self->rebuildDirectory();
        ledgerTask(
            [self, store, profile]() -> QCoro::Task<> {
                co_await store->logout();
                try {
                    co_await store->startDemo(std::nullopt, profile);
                } catch (...) {
                    store->setErrorMessage(ledgerError(std::current_exception(), store->locale()));
                }
                // The page is usually gone with the sign-out; a page still here enables again.
                if (self) {
                    self->m_creatingExample = false;
                    self->rebuildDirectory();
                }
            },
            [store](const QString &message) { store->setErrorMessage(message); },
            [store](const std::exception_ptr &error) {
                return ledgerError(error, store->locale());
            });
    });
    selection->open();
}
