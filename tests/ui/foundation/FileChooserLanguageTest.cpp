// The chooser speaks the interface language: no text Qt's file dialog shows (labels, buttons, tool
// tips, column heads, cells, entries of the sidebar and the lists, the menus it offers) stays in
// English when the interface is in another language, also in a chooser opened after the
// language changed. Qt's own translation is used where Qt ships one, the word table elsewhere.
#include "foundation/FileChooser.h"
#include "foundation/FileDetailDelegate.h"
#include "foundation/FileDialogCopy.h"
#include "language/AppLanguage.h"
#include "support/InterfaceLocales.h"
#include "support/QStringPrinting.h"
#include "ui/RealChooser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Asked before any other translator, it notes each source text Qt's widgets ask to have
// translated and answers none: the English a chooser would show untranslated. Key names and
// combinations ("Ctrl", "Alt+Left") are left out; a shortcut reads the same on every keyboard.
class SourceTextRecorder : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QString text = QString::fromUtf8(source);
        const QString where = QString::fromUtf8(context);
        if (where == u"QShortcut" || where == u"QGuiApplication"
            || (text.contains(u'+') && !QKeySequence(text).isEmpty()))
            return {};
        // The file list asks from its background thread too.
        QMutexLocker lock(&m_mutex);
        m_sources.insert(text);
        return {};
    }
    [[nodiscard]] bool isEmpty() const override { return false; }

    [[nodiscard]] QSet<QString> sources() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sources;
    }

private:
    mutable QMutex m_mutex;
    mutable QSet<QString> m_sources;
};

// One text the chooser shows, and where.
struct ShownText
{
    QString where;
    QString text;
};

// A text as read, less its mnemonic ("&Open", "打开(&O)") and the colon of a label.
QString bare(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&\\w\\)")));
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'：'))
        text.chop(1);
    return text.trimmed();
}

QStringList menuEntries(QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            entries.append(action->text().section(u'\t', 0, 0));
    }
    return entries;
}

// Asks `area` for its context menu as a right click does and reads the entries of the menu that
// pops up, less their shortcuts.
QStringList contextMenu(QWidget *area, const QPoint &position)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, area->mapToGlobal(position));
    QApplication::sendEvent(area, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    const QStringList entries = menuEntries(menu);
    menu->close();
    QCoreApplication::processEvents();
    return entries;
}

// Every text the chooser shows: each widget's own texts, tool tips and names for a screen
// reader, the "look in" and type lists, the sidebar, the detail list's heads and cells, and the
// entries of every context menu it offers. The list is in detail view at the end.
QList<ShownText> shownTexts(QFileDialog *dialog)
{
    QList<ShownText> shown;
    const auto add = [&shown](const QString &where, const QString &text) {
        if (!text.isEmpty())
            shown.append({ where, text });
    };
    add(QStringLiteral("window title"), dialog->windowTitle());
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(dialog))
            continue;
        const QString name = widget->objectName();
        add(name + QStringLiteral(" tool tip"), widget->toolTip());
        add(name + QStringLiteral(" accessible name"), widget->accessibleName());
        add(name + QStringLiteral(" accessible description"), widget->accessibleDescription());
        add(name + QStringLiteral(" what's this"), widget->whatsThis());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(name, label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(name, button->text());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            add(name + QStringLiteral(" placeholder"), edit->placeholderText());
    }
    for (QComboBox *list : dialog->findChildren<QComboBox *>()) {
        // The "look in" list fills itself with the places visited when it opens.
        list->showPopup();
        for (int i = 0; i < list->count(); ++i)
            add(list->objectName(), list->itemText(i));
        list->hidePopup();
    }
    auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
        add(QStringLiteral("sidebar"), sidebar->model()->index(row, 0).data().toString());

    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    const QModelIndex first = list->model()->index(0, 0, list->rootIndex());
    list->setCurrentIndex(first);
    for (const QString &entry : contextMenu(list->viewport(), list->visualRect(first).center()))
        add(QStringLiteral("file menu"), entry);
    for (const QString &entry : contextMenu(list->viewport(), QPoint(2, 2) + QPoint(0, 400)))
        add(QStringLiteral("file list menu"), entry);
    const QModelIndex home = sidebar->model()->index(1, 0);
    for (const QString &entry :
         contextMenu(sidebar->viewport(), sidebar->visualRect(home).center()))
        add(QStringLiteral("sidebar menu"), entry);
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    for (const QString &entry : contextMenu(name, QPoint(3, 3)))
        add(QStringLiteral("name field menu"), entry);

    dialog->setViewMode(QFileDialog::Detail);
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    for (int column = 0; column < tree->header()->count(); ++column)
        add(QStringLiteral("column head"),
            tree->model()->headerData(column, Qt::Horizontal).toString());
    for (const QString &entry : contextMenu(tree->header()->viewport(), QPoint(5, 5)))
        add(QStringLiteral("column menu"), entry);
    // What the list draws: the chooser's own cells where it has them, Qt's otherwise.
    const auto *cells = qobject_cast<const FileDetailDelegate *>(tree->itemDelegate());
    for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row) {
        for (int column = 1; column < tree->header()->count(); ++column) {
            const QModelIndex cell = tree->model()->index(row, column, tree->rootIndex());
            add(QStringLiteral("cell %1 %2")
                    .arg(cell.siblingAtColumn(0).data().toString())
                    .arg(column),
                cells ? cells->text(cell) : cell.data().toString());
        }
    }
    return shown;
}

// Three files and a folder in a folder of their own.
struct ChooserFolder
{
    QTemporaryDir root;
    QString path = root.filePath(QStringLiteral("inner"));

    ChooserFolder()
    {
        QDir().mkpath(path + QStringLiteral("/receipts"));
        placeFile(path + QStringLiteral("/there.csv"), "kept");
        placeFile(path + QStringLiteral("/photo.png"), "png");
        placeFile(path + QStringLiteral("/notes"), "notes");
    }
};

// The chooser up as a page opens it, over `folder`, once its file list is read; closed when it
// goes.
class UpChooser
{
public:
    UpChooser(const ChooserFolder &folder, FileChoice::Mode mode, const QStringList &filters,
              const QString &locale)
    {
        m_owner.show();
        FileChoice choice;
        choice.mode = mode;
        choice.objectName = QStringLiteral("chooser");
        choice.folder = folder.path;
        choice.nameFilters = filters;
        choice.locale = locale;
        m_dialog = chooseFiles(&m_owner, choice, {})->dialog();
        if (!m_dialog || !QTest::qWaitForWindowExposed(m_dialog))
            return;
        QApplication::setActiveWindow(m_dialog);
        auto *files
            = m_dialog->findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
        auto *list = m_dialog->findChild<QListView *>(QStringLiteral("listView"));
        // The list is read in the background, each entry's type a little later than its name.
        m_read = QTest::qWaitFor(
            [&] {
                const int rows = list->model()->rowCount(list->rootIndex());
                for (int row = 0; row < rows; ++row) {
                    if (files->index(row, 2, list->rootIndex()).data().toString().isEmpty())
                        return false;
                }
                return rows > 0;
            },
            5000);
    }
    ~UpChooser()
    {
        if (m_dialog)
            m_dialog->reject();
    }

    // None when it did not come up or read its folder.
    [[nodiscard]] QFileDialog *dialog() const { return m_read ? m_dialog.data() : nullptr; }

private:
    QWidget m_owner;
    QPointer<QFileDialog> m_dialog;
    bool m_read = false;
};

QList<ShownText> shownIn(const ChooserFolder &folder, FileChoice::Mode mode,
                         const QStringList &filters, const QString &locale)
{
    const UpChooser chooser(folder, mode, filters, locale);
    return chooser.dialog() ? shownTexts(chooser.dialog()) : QList<ShownText>();
}

QString describe(const QList<ShownText> &shown)
{
    QString all;
    for (const ShownText &s : shown)
        all += s.where + QStringLiteral(": ") + s.text + u'\n';
    return all;
}

// The English text among Qt's source texts that `text` is or holds as a whole word, if any;
// words the language shares with English ("Folder" in Indonesian) do not count.
QString englishIn(const QString &text, const QSet<QString> &sources, const QString &locale)
{
    const QString shown = bare(text);
    for (const QString &source : sources) {
        const QString english = bare(source);
        if (english.isEmpty() || FileDialogCopy::find(source, locale) == source)
            continue;
        const QRegularExpression word(
            QStringLiteral("(^|\\W)%1($|\\W)").arg(QRegularExpression::escape(english)),
            QRegularExpression::CaseInsensitiveOption
                | QRegularExpression::UseUnicodePropertiesOption);
        if (shown.contains(word))
            return source;
    }
    return {};
}

struct ModeCase
{
    const char *name;
    FileChoice::Mode mode;
    QStringList filters; // none: Qt's own "all files"
};

const ModeCase kModes[] = {
    { "save", FileChoice::Mode::save, { QStringLiteral("CSV (*.csv)") } },
    { "open one", FileChoice::Mode::openOne, {} },
    { "open many", FileChoice::Mode::openMany, { QStringLiteral("PNG (*.png)") } },
};

TEST(FileChooserLanguageTest, NoChooserShowsEnglishInAnotherLanguage)
{
    ChooserFolder folder;
    // Translators installed later are asked first. A chooser opened once makes sure whatever the
    // chooser installs is there before the recorder, so the recorder sees every text asked.
    ASSERT_FALSE(shownIn(folder, FileChoice::Mode::save, {}, AppLanguage::kEnglish).isEmpty());
    SourceTextRecorder recorder;
    QCoreApplication::installTranslator(&recorder);
    struct Walk
    {
        const ModeCase *mode;
        QString locale;
        QList<ShownText> shown;
    };
    QList<Walk> walks;
    for (const ModeCase &mode : kModes) {
        for (const QString &locale : kInterfaceLocales)
            walks.append({ &mode, locale, shownIn(folder, mode.mode, mode.filters, locale) });
    }
    QCoreApplication::removeTranslator(&recorder);
    const QSet<QString> sources = recorder.sources();

    for (const Walk &walk : std::as_const(walks)) {
        SCOPED_TRACE(QStringLiteral("%1, %2")
                         .arg(QString::fromLatin1(walk.mode->name), walk.locale)
                         .toStdString());
        ASSERT_FALSE(walk.shown.isEmpty()) << "the chooser did not come up or read its folder";
        QStringList texts;
        for (const ShownText &s : walk.shown)
            texts.append(s.text);
        // The product's own filters pass as given.
        for (const QString &filter : walk.mode->filters)
            EXPECT_TRUE(texts.contains(filter)) << filter.toStdString();
        if (walk.locale == AppLanguage::kEnglish) {
            // The control: the walk reaches each kind of text, and Qt's English is what it is.
            const QString accept = walk.mode->mode == FileChoice::Mode::save
                ? QStringLiteral("&Save")
                : QStringLiteral("&Open");
            for (const QString &expected :
                 { QStringLiteral("Look in:"), QStringLiteral("File &name:"),
                   QStringLiteral("Files of type:"), accept, QStringLiteral("Cancel"),
                   QStringLiteral("Back"), QStringLiteral("Detail View"), QStringLiteral("Name"),
                   QStringLiteral("Date Modified"), QStringLiteral("Computer"),
                   QStringLiteral("Folder"), QStringLiteral("&Rename"),
                   QStringLiteral("Show &hidden files"), QStringLiteral("&New Folder"),
                   QStringLiteral("Remove"), QStringLiteral("&Undo") })
                EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << "\n"
                                                      << describe(walk.shown).toStdString();
            if (walk.mode->filters.isEmpty()) {
                EXPECT_TRUE(texts.contains(QStringLiteral("All Files (*)")));
            }
            continue;
        }
        for (const ShownText &s : walk.shown) {
            const QString english = englishIn(s.text, sources, walk.locale);
            EXPECT_TRUE(english.isEmpty())
                << s.where.toStdString() << ": \"" << s.text.toStdString() << "\" is Qt's \""
                << english.toStdString() << "\"";
        }
    }
}

// A file's size and date as the interface locale writes them, not the desktop's, and its type in
// the chooser's words rather than the MIME database's English.
TEST(FileChooserLanguageTest, TheDetailListWritesSizesDatesAndTypesInTheInterfaceLanguage)
{
    ChooserFolder folder;
    const QFileInfo csv(folder.path + QStringLiteral("/there.csv"));
    for (const QString &locale : kInterfaceLocales) {
        SCOPED_TRACE(locale.toStdString());
        const QList<ShownText> shown = shownIn(folder, FileChoice::Mode::openOne, {}, locale);
        const auto cell = [&](const QString &name, int column) {
            const QString where = QStringLiteral("cell %1 %2").arg(name).arg(column);
            for (const ShownText &s : shown) {
                if (s.where == where)
                    return s.text;
            }
            return QString();
        };
        const QLocale written(locale);
        EXPECT_EQ(cell(QStringLiteral("there.csv"), 1), written.formattedDataSize(4));
        EXPECT_EQ(cell(QStringLiteral("there.csv"), 3),
                  written.toString(csv.lastModified(), QLocale::ShortFormat));
        EXPECT_EQ(cell(QStringLiteral("there.csv"), 2),
                  FileDialogCopy::find(QStringLiteral("%1 File"), locale)->arg(u"CSV"));
        EXPECT_EQ(cell(QStringLiteral("notes"), 2),
                  FileDialogCopy::find(QStringLiteral("File"), locale));
        EXPECT_EQ(cell(QStringLiteral("receipts"), 1), QString());
        EXPECT_EQ(cell(QStringLiteral("receipts"), 2),
                  FileDialogCopy::find(QStringLiteral("Folder"), locale));
    }
}

// Qt sizes the detail list's columns and the sidebar for its English; in every language the
// columns are as wide as their heads and cells, and the sidebar as its entries.
TEST(FileChooserLanguageTest, TheDetailListAndTheSidebarFitTheirWords)
{
    ChooserFolder folder;
    for (const QString &locale : kInterfaceLocales) {
        SCOPED_TRACE(locale.toStdString());
        const UpChooser chooser(folder, FileChoice::Mode::save, {}, locale);
        QFileDialog *dialog = chooser.dialog();
        ASSERT_TRUE(dialog);
        dialog->setViewMode(QFileDialog::Detail);
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        QCoreApplication::processEvents();
        QStyleOptionViewItem option;
        option.initFrom(tree->viewport());
        option.font = tree->font();
        for (int column = 1; column < tree->header()->count(); ++column) {
            SCOPED_TRACE(
                tree->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(tree->columnWidth(column), tree->header()->sectionSizeHint(column));
            for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row) {
                const QModelIndex cell = tree->model()->index(row, column, tree->rootIndex());
                EXPECT_GE(tree->columnWidth(column),
                          tree->itemDelegate()->sizeHint(option, cell).width())
                    << cell.data().toString().toStdString();
            }
        }
        EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForColumn(0));
    }
}

// The chooser opened after the interface changed its language speaks the new one, in what it
// shows as it opens (a label, a column head, the sidebar) and what it makes later (a menu).
TEST(FileChooserLanguageTest, AChooserOpenedAfterALanguageSwitchSpeaksTheNewOne)
{
    ChooserFolder folder;
    const std::pair<const char *, const char *> switches[] = {
        { "zh-CN", "id-ID" },
        { "id-ID", "vi-VN" },
        { "vi-VN", "en-US" },
        { "en-US", "id-ID" },
    };
    for (const auto &[before, after] : switches) {
        SCOPED_TRACE(std::string(before) + " then " + after);
        const QString locale = QString::fromLatin1(after);
        ASSERT_FALSE(
            shownIn(folder, FileChoice::Mode::save, {}, QString::fromLatin1(before)).isEmpty());
        const QList<ShownText> shown = shownIn(folder, FileChoice::Mode::save, {}, locale);
        const auto shows = [&](const QString &where, const QString &source) {
            const QString expected = *FileDialogCopy::find(source, locale);
            for (const ShownText &s : shown) {
                if (s.where == where && s.text == expected)
                    return true;
            }
            ADD_FAILURE() << where.toStdString() << " lacks \"" << expected.toStdString() << "\"\n"
                          << describe(shown).toStdString();
            return false;
        };
        shows(QStringLiteral("lookInLabel"), QStringLiteral("Look in:"));
        shows(QStringLiteral("window title"), QStringLiteral("Save As"));
        shows(QStringLiteral("column head"), QStringLiteral("Date Modified"));
        shows(QStringLiteral("sidebar"), QStringLiteral("Computer"));
        shows(QStringLiteral("sidebar menu"), QStringLiteral("Remove"));
        shows(QStringLiteral("file menu"), QStringLiteral("&Rename"));
    }
}

// Qt asks for a text by its English source; a row whose English is not that source would never
// be asked for.
TEST(FileChooserLanguageTest, TheTableIsKeyedByQtsEnglish)
{
    const WordTable &table = FileDialogCopy::table();
    for (auto row = table.rows().cbegin(); row != table.rows().cend(); ++row)
        EXPECT_EQ(QString::fromUtf8(row->en), row.key());
}

// Qt's own words come first where Qt ships a translation (Chinese); the table gives the words Qt
// has none of, in Chinese too, and every word of the languages Qt does not translate.
TEST(FileChooserLanguageTest, QtsOwnTranslationComesFirstAndTheTableFillsTheRest)
{
    QTranslator qt;
    ASSERT_TRUE(
        qt.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "Qt's translations are missing: scripts/install-deps installs qt6-translations-l10n";
    ChooserFolder folder;
    struct Case
    {
        const char *locale;
        const char *where;
        const char *context;
        const char *source;
        bool qts; // Qt's translation, else the table's
    };
    const Case cases[] = {
        { "zh-CN", "toParentButton tool tip", "QFileDialog", "Parent Directory", true },
        { "zh-CN", "column head", "QFileSystemModel", "Size", true },
        { "zh-CN", "cell receipts 2", "QAbstractFileIconProvider", "Folder", false },
        { "id-ID", "toParentButton tool tip", "QFileDialog", "Parent Directory", false },
        { "vi-VN", "column head", "QFileSystemModel", "Size", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.source);
        const QString locale = QString::fromLatin1(c.locale);
        const QString expected = c.qts
            ? qt.translate(c.context, c.source)
            : *FileDialogCopy::find(QString::fromLatin1(c.source), locale);
        ASSERT_FALSE(expected.isEmpty());
        // Where both have the word, they differ, or the case would prove nothing.
        if (c.qts) {
            EXPECT_NE(expected, FileDialogCopy::find(QString::fromLatin1(c.source), locale));
        }
        QStringList found;
        for (const ShownText &s : shownIn(folder, FileChoice::Mode::openOne, {}, locale)) {
            if (s.where == QLatin1String(c.where))
                found.append(s.text);
        }
        EXPECT_TRUE(found.contains(expected))
            << expected.toStdString() << " in " << found.join(u',').toStdString();
    }
}

} // namespace
