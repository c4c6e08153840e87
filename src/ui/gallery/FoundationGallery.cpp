// The foundation's screens in the gallery: a form sheet idle and busy, the button styles, the
// styled controls with a focus ring, the language menu and list, the adaptive layouts with the
// longest texts of the word tables, the empty state, a date field with its calendar, and the file
// chooser, its question and its notice.
#include "foundation/AccessCopy.h"
#include "foundation/ButtonMenu.h"
#include "foundation/DatePickers.h"
#include "foundation/FileChooser.h"
#include "foundation/FileChooserDialog.h"
#include "foundation/InterfaceLanguageViews.h"
#include "foundation/L.h"
#include "foundation/LanguageSelectionCopy.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/ShellCopy.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "store/FolderRemoval.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(const QString &text, bool wrap, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

QLabel *caption(const QString &text)
{
    QLabel *label = plainLabel(text, true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton *button(const QString &text, LedgerStyle::ButtonKind kind, bool enabled = true)
{
    auto *result = new QPushButton(text);
    LedgerStyle::setButtonKind(result, kind);
    result->setEnabled(enabled);
    return result;
}

std::unique_ptr<QWidget> formSheet(const GalleryContext &context, bool busy)
{
    const QString &locale = context.locale;
    auto *form = new QWidget;
    LedgerFormSurface::apply(form);
    auto *fields = new QFormLayout(form);
    fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
    fields->setContentsMargins(16, 12, 16, 12);
    auto *name = new QLineEdit;
    name->setText(QStringLiteral("Kas Operasional Jakarta"));
    fields->addRow(plainLabel(L{ locale }(QStringLiteral("accountName")), false), name);
    fields->addRow(caption(AccessCopy::text(QStringLiteral("renameHint"), locale)));
    fields->addRow(plainLabel(L{ locale }(QStringLiteral("currencies")), false),
                   plainLabel(QStringLiteral("IDR · USD · VND"), false));
    auto sheet = std::make_unique<SheetChrome>(
        nullptr, AccessCopy::text(QStringLiteral("editAccount"), locale), locale, form, [] {});
    sheet->setBusy(busy);
    return sheet;
}

std::unique_ptr<QWidget> buttons(const GalleryContext &context)
{
    const QString &locale = context.locale;
    auto page = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto *actions = new LedgerAdaptiveActions(8);
    actions->addWidget(
        button(L{ locale }(QStringLiteral("cancel")), LedgerStyle::ButtonKind::standard));
    actions->addWidget(
        button(L{ locale }(QStringLiteral("save")), LedgerStyle::ButtonKind::primary));
    actions->addWidget(
        button(L{ locale }(QStringLiteral("newEntry")), LedgerStyle::ButtonKind::creation));
    actions->addWidget(button(ShellCopy::text(QStringLiteral("managementExportConfirm"), locale),
                              LedgerStyle::ButtonKind::primary, false));
    layout->addWidget(actions);

    auto *corners = new QWidget;
    auto *cornerRow = new LedgerWrappingRow(16, 8, corners);
    cornerRow->addWidget(new LedgerCornerEntryButton(L{ locale }(QStringLiteral("newEntry"))));
    auto *disabled = new LedgerCornerEntryButton(L{ locale }(QStringLiteral("newEntry")));
    disabled->setEnabled(false);
    cornerRow->addWidget(disabled);
    layout->addWidget(corners);

    auto *tabs = new QWidget;
    auto *tabRow = new LedgerWrappingRow(4, 4, tabs);
    const QStringList tabTitles{ LedgerV3Copy::text(QStringLiteral("summary"), locale),
                                 AccessCopy::text(QStringLiteral("capitalPermissions"), locale),
                                 AccessCopy::text(QStringLiteral("dividendPermissions"), locale),
                                 ShellCopy::text(QStringLiteral("exportTable"), locale) };
    for (const QString &title : tabTitles) {
        auto *tab = new LedgerSectionTab(title);
        tab->setChecked(title == tabTitles.first());
        tabRow->addWidget(tab);
    }
    layout->addWidget(tabs);
    layout->addStretch(1);
    return page;
}

// The controls every page gets from the style: a rounded line edit, the secondary, flat and link
// buttons, the plain language button and a scroll bar over its content; the keyboard has moved
// from the line edit to the secondary button, which shows its focus ring.
std::unique_ptr<QWidget> controls(const GalleryContext &context)
{
    const QString &locale = context.locale;
    const L words{ locale };
    auto page = std::make_unique<QWidget>();
    LedgerFormSurface::apply(page.get());
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("field"));
    field->setPlaceholderText(words(QStringLiteral("accountName")));
    layout->addWidget(field);

    auto *actions = new LedgerAdaptiveActions(8);
    actions->addWidget(button(words(QStringLiteral("cancel")), LedgerStyle::ButtonKind::standard));
    QPushButton *flat = button(words(QStringLiteral("close")), LedgerStyle::ButtonKind::standard);
    flat->setFlat(true);
    actions->addWidget(flat);
    QPushButton *link = button(ShellCopy::text(QStringLiteral("connection"), locale),
                               LedgerStyle::ButtonKind::link);
    link->setFlat(true);
    QPalette accent = link->palette();
    accent.setColor(QPalette::ButtonText, accent.color(QPalette::Link));
    link->setPalette(accent);
    actions->addWidget(link);
    layout->addWidget(actions);

    auto *menu = new InterfaceLanguageMenu;
    menu->setState({ locale, std::nullopt, false });
    layout->addWidget(menu, 0, Qt::AlignLeading);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(96);
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    // Room on the right for the scroll bar, which lies over the content.
    column->setContentsMargins(0, 0, LedgerStyle::kScrollBarExtent + 4, 0);
    for (const QString &text : { LanguageSelectionCopy::text(QStringLiteral("hint"), locale),
                                 LanguageSelectionCopy::text(QStringLiteral("systemHint"), locale),
                                 LedgerV3Copy::text(QStringLiteral("summaryRules"), locale) })
        column->addWidget(caption(text));
    scroll->setWidget(texts);
    layout->addWidget(scroll);
    layout->addStretch(1);
    return page;
}

void tabFromTheField(QWidget *page)
{
    page->findChild<QLineEdit *>(QStringLiteral("field"))->setFocus(Qt::OtherFocusReason);
    GalleryRenderer::pressKey(Qt::Key_Tab);
}

std::unique_ptr<QWidget> languageList(const GalleryContext &context)
{
    const QString &locale = context.locale;
    auto page = std::make_unique<QWidget>();
    LedgerFormSurface::apply(page.get());
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(16, 16, 16, 16);
    auto *menu = new InterfaceLanguageMenu;
    menu->setState({ locale, std::nullopt, false });
    layout->addWidget(menu, 0, Qt::AlignLeading);
    layout->addWidget(
        plainLabel(LanguageSelectionCopy::text(QStringLiteral("title"), locale), true));
    auto *options = new InterfaceLanguageOptions;
    options->setState({ locale, locale, false });
    layout->addWidget(options);
    layout->addWidget(caption(LanguageSelectionCopy::text(QStringLiteral("hint"), locale)));
    layout->addWidget(caption(LanguageSelectionCopy::text(QStringLiteral("systemHint"), locale)));
    layout->addStretch(1);
    return page;
}

std::unique_ptr<QWidget> languageMenu(const GalleryContext &context)
{
    // The menu the button really pops up, taken over from the button.
    InterfaceLanguageMenu button;
    button.setState({ context.locale, context.locale, false });
    std::unique_ptr<QMenu> menu(ButtonMenu::menuOf(&button));
    menu->setParent(nullptr, Qt::Popup);
    menu->adjustSize();
    return menu;
}

// An alert the product opens over a widget, taken over as a window of its own.
std::unique_ptr<QWidget> takenOver(QMessageBox *box)
{
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->hide();
    box->setParent(nullptr, Qt::Dialog);
    box->adjustSize();
    return std::unique_ptr<QWidget>(box);
}

// The question before a saved file replaces another, with a long name.
std::unique_ptr<QWidget> fileReplaceQuestion(const GalleryContext &context)
{
    QWidget owner;
    return takenOver(askSheetQuestion(
        &owner,
        replaceQuestion(
            GalleryLongest::file(QStringLiteral("Brinvale-ledger-import-template-中英.csv")),
            context.locale),
        {}));
}

// The chooser itself, as a page opens it, over a folder of the files the product writes and
// reads: a save in the detail view, an open with no filter of its own in the list. It is taken
// over as a window of its own and goes with its folder.
std::unique_ptr<QWidget> fileChooser(const GalleryContext &context, FileChoice::Mode mode)
{
    // A private folder of a unique name: the temporary folder is shared, and a fixed name there
    // could be another user's link, through which the files below would be written and then
    // removed anywhere the gallery's runner may write.
    QTemporaryDir made(QDir::tempPath() + QStringLiteral("/brinvale-gallery-chooser-XXXXXX"));
    made.setAutoRemove(false);
    const QString root = made.path();
    const QString folder = root + QStringLiteral("/Brinvale");
    if (!made.isValid() || !QDir().mkpath(folder + QStringLiteral("/receipts")))
        qFatal("the gallery cannot make its chooser's folder in %s", qPrintable(QDir::tempPath()));
    // The longest names the product proposes; exports of one ledger differ only in a date, at
    // the end or inside the name, which the lists must still tell apart.
    for (const char *name :
         { "vantor-ledger-2026-01-01_2026-12-16.csv", "vantor-ledger-2026-12-01_2026-12-16.csv",
           "vantor-ledger-2026-12-01_2026-12-31.csv", "Brinvale-incomeExpense-IDR-2026-12-01.csv",
           "Brinvale-ledger-import-template-中英.csv", "kwitansi-sewa-desember-2026.pdf" }) {
        // A receipt's name is the member's: as long as a file system allows on the longest copy.
        const QString shown = QString::fromUtf8(name);
        QFile file(folder + u'/'
                   + (shown.endsWith(QLatin1String(".pdf")) ? GalleryLongest::file(shown) : shown));
        if (file.open(QIODevice::WriteOnly))
            file.write("Date,Amount\n2026-12-01,125000\n");
    }
    QWidget owner;
    FileChoice choice;
    choice.mode = mode;
    choice.objectName = QStringLiteral("galleryChooser");
    choice.folder = folder;
    choice.locale = context.locale;
    if (mode == FileChoice::Mode::save) {
        choice.title = L{ context.locale }(QStringLiteral("download"));
        choice.proposedName = QStringLiteral("vantor-ledger-2026-12-01_2026-12-16.csv");
        choice.contentType = QStringLiteral("text/csv");
    }
    QFileDialog *dialog = chooseFiles(&owner, choice, {})->dialog();
    dialog->hide();
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setParent(nullptr, Qt::Dialog);
    dialog->setViewMode(mode == FileChoice::Mode::save ? QFileDialog::Detail : QFileDialog::List);
    QObject::connect(dialog, &QObject::destroyed, [root] {
        FolderRemoval::removeTree(root, FolderRemoval::Require::ownPrivate);
    });
    return std::unique_ptr<QWidget>(dialog);
}

// The chooser reads its folder in the background; the screen is taken once every entry it shows
// is there with its type.
void waitForTheFiles(QWidget *chooser)
{
    auto *files = chooser->findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
    if (!files)
        return;
    const QDir path = static_cast<QFileDialog *>(chooser)->directory();
    const qsizetype shown = path.entryList(files->nameFilters(), QDir::Files).size()
        + path.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    const QModelIndex folder = files->index(path.path());
    const auto read = [&] {
        if (files->rowCount(folder) < shown)
            return false;
        for (int row = 0; row < files->rowCount(folder); ++row) {
            if (files->index(row, 2, folder).data().toString().isEmpty())
                return false;
        }
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (!read() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// The chooser's notice for a name that names nothing.
std::unique_ptr<QWidget> notFoundNotice(const GalleryContext &context)
{
    QWidget chooser;
    chooser.setWindowTitle(L{ context.locale }(QStringLiteral("download")));
    return takenOver(FileChooserDialog::tellNotFound(
        &chooser, GalleryLongest::file(QStringLiteral("kwitansi-sewa-desember-2026.pdf")),
        context.locale));
}

std::unique_ptr<QWidget> layouts(const GalleryContext &context)
{
    const QString &locale = context.locale;
    auto page = std::make_unique<QWidget>();
    LedgerFormSurface::apply(page.get());
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    const auto pair = [&](const QString &label, const QString &value) {
        layout->addWidget(
            new LedgerAdaptivePair(plainLabel(label, true), plainLabel(value, false), 12, 4));
    };
    pair(LedgerV3Copy::text(QStringLiteral("periodIncome"), locale),
         QStringLiteral("12,345,678.90 IDR"));
    pair(LedgerV3Copy::text(QStringLiteral("summaryUnavailable"), locale),
         QStringLiteral("1,250,000 VND"));
    pair(AccessCopy::text(QStringLiteral("balanceNow"), locale), QStringLiteral("USD 8,420.15"));

    auto *actions = new LedgerAdaptiveActions(8);
    actions->addWidget(
        button(L{ locale }(QStringLiteral("cancel")), LedgerStyle::ButtonKind::standard));
    actions->addWidget(button(AccessCopy::text(QStringLiteral("applyTemplate"), locale),
                              LedgerStyle::ButtonKind::standard));
    actions->addWidget(button(ShellCopy::text(QStringLiteral("managementExportConfirm"), locale),
                              LedgerStyle::ButtonKind::primary));
    layout->addWidget(actions);

    auto *columns = new LedgerAdaptiveColumns(12);
    for (const char *key : { "periodIncome", "netExpense", "periodNet" })
        columns->addWidget(plainLabel(LedgerV3Copy::text(QString::fromLatin1(key), locale), true));
    layout->addWidget(columns);

    QStringList icons;
    for (const char *key : { "iconOffice", "iconTransport", "iconMeals", "iconHome", "iconPeople",
                             "iconService", "iconPurchase", "iconLogistics", "iconSoftware",
                             "iconMarketing", "iconFee", "iconOther" })
        icons.append(ShellCopy::text(QString::fromLatin1(key), locale));
    const double fontSize = QFontInfo(page->font()).pixelSize();
    auto *grid = new QWidget;
    auto *cells = new LedgerAdaptiveGridLayout(
        LedgerTextMetrics::gridCellWidth(icons, fontSize, 12), 8, 8, grid);
    for (const QString &icon : std::as_const(icons)) {
        QLabel *cell = plainLabel(icon, true);
        cell->setAlignment(Qt::AlignCenter);
        cells->addWidget(cell);
    }
    layout->addWidget(grid);

    layout->addWidget(caption(LedgerV3Copy::text(QStringLiteral("summaryRules"), locale)));
    layout->addStretch(1);
    return page;
}

std::unique_ptr<QWidget> emptyState(const GalleryContext &context)
{
    auto page = std::make_unique<EmptyLedgerView>(
        AccessCopy::text(QStringLiteral("myAccounts"), context.locale),
        AccessCopy::text(QStringLiteral("unassigned"), context.locale),
        QStringLiteral("wallet.pass"));
    page->setBackgroundRole(QPalette::Window);
    page->setAutoFillBackground(true);
    return page;
}

// A date field and, below it, a calendar as the field opens it.
std::unique_ptr<QWidget> calendar(const GalleryContext &context)
{
    auto page = std::make_unique<QWidget>();
    page->setBackgroundRole(QPalette::Window);
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto *field = new QDateEdit(QDate(2025, 3, 4), page.get());
    DatePickers::setUp(field, context.locale);
    column->addWidget(field);
    auto *opened = new QCalendarWidget(page.get());
    DatePickers::setLocale(opened, context.locale);
    opened->setSelectedDate(field->date());
    column->addWidget(opened, 1);
    return page;
}

} // namespace

void registerFoundationScreens(GalleryRegistry &registry)
{
    // The product's own words and figures, which no member gives.
    registry.add({ .name = QStringLiteral("foundation-sheet"),
                   .size = QSize(440, 260),
                   .build = [](const GalleryContext &c) { return formSheet(c, false); },
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-sheet-busy"),
                   .size = QSize(440, 260),
                   .build = [](const GalleryContext &c) { return formSheet(c, true); },
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-buttons"),
                   .size = QSize(420, 240),
                   .build = buttons,
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-controls"),
                   .size = QSize(420, 300),
                   .build = controls,
                   .afterShow = tabFromTheField,
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-language"),
                   .size = QSize(360, 420),
                   .build = languageList,
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-language-menu"),
                   .size = QSize(),
                   .build = languageMenu,
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-layouts"),
                   .size = QSize(360, 480),
                   .build = layouts,
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-layouts-wide"),
                   .size = QSize(720, 360),
                   .build = layouts,
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-empty"),
                   .size = QSize(420, 260),
                   .build = emptyState,
                   .memberText = false });
    registry.add({ .name = QStringLiteral("foundation-calendar"),
                   .size = QSize(360, 320),
                   .build = calendar,
                   .memberText = false });
    // A file's name the member gave.
    registry.add({ QStringLiteral("foundation-file-replace"), QSize(), fileReplaceQuestion });
    registry.add({ QStringLiteral("foundation-file-not-found"), QSize(), notFoundNotice });
    // At the size the chooser opens with, over a folder holding a receipt the member named.
    registry.add({ QStringLiteral("foundation-file-chooser-save"), QSize(),
                   [](const GalleryContext &c) { return fileChooser(c, FileChoice::Mode::save); },
                   waitForTheFiles });
    registry.add(
        { QStringLiteral("foundation-file-chooser-open"), QSize(),
          [](const GalleryContext &c) { return fileChooser(c, FileChoice::Mode::openMany); },
          waitForTheFiles });
}
