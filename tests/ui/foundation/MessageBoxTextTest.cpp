// Every message box the product opens (a question, a notice, an alert) shows its whole title and
// text, wrapping where it must, whatever the screen. Qt's box picks its width from the screen's
// size, so the offscreen screen and a desktop's differ; ctest runs these tests on both (the
// latter as message_boxes_on_x_display).
#include "foundation/FileChooser.h"
#include "foundation/FileChooserCopy.h"
#include "foundation/FileChooserDialog.h"
#include "foundation/SheetQuestion.h"
#include "gallery/GalleryRenderer.h"
#include "shell/SessionAlertBox.h"
#include "support/InterfaceLocales.h"
#include "support/TestFonts.h"
#include "ui/MessageBoxLines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A title of about `length` characters in the words of a language, spaces where it has them.
QString titleOfLength(const QString &locale, int length)
{
    const QString word = locale.startsWith(u"zh") ? QStringLiteral("替换文件")
        : locale.startsWith(u"id")                ? QStringLiteral("berkas ")
        : locale.startsWith(u"vi")                ? QStringLiteral("tệp đã ")
                                                  : QStringLiteral("already ");
    QString title;
    while (title.size() < length)
        title += word;
    return title.left(length).trimmed() + QStringLiteral("?");
}

// The names the product itself proposes for a saved file, the longest of each kind.
const QStringList kProposedNames{
    QStringLiteral("Brinvale-ledger-import-template-中英.csv"),
    QStringLiteral("Brinvale-incomeExpense-IDR-2026-12-01.csv"),
    QStringLiteral("vantor-ledger-2026-12-01_2026-12-16.csv"),
};

struct Shown
{
    std::unique_ptr<QWidget> owner;
    QPointer<QMessageBox> box;
};

void settle(QMessageBox *box)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// Each kind of box over a window of its own, as a member sees it.
enum class Kind { question, notice, alert };

Shown show(Kind kind, const QString &title, const QString &locale)
{
    Shown shown{ std::make_unique<QWidget>(), {} };
    shown.owner->resize(900, 700);
    shown.owner->show();
    switch (kind) {
    case Kind::question: {
        SheetQuestionTexts texts = replaceQuestion(QStringLiteral("x.csv"), locale);
        texts.title = title;
        shown.box = askSheetQuestion(shown.owner.get(), texts, {});
        break;
    }
    case Kind::notice:
        shown.box = FileChooserDialog::tellNotFound(shown.owner.get(), title, locale);
        break;
    case Kind::alert: {
        // The window's alert, as the window opens it: the title over a message.
        auto *box = new SessionAlertBox(shown.owner.get());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAlert({ title, title + QLatin1Char(' ') + title }, locale);
        box->open();
        shown.box = box;
        break;
    }
    }
    return shown;
}

std::string where(Kind kind, const QString &locale, const QString &title)
{
    static const char *const names[] = { "question", "notice", "alert" };
    return std::string(names[int(kind)]) + " " + locale.toStdString() + " ("
        + std::to_string(title.size()) + " characters): " + title.toStdString();
}

// The box's text as given, in lines that break inside a word only where it is wider than its
// line, whole in a box no wider than the screen.
void expectWhole(Kind kind, const QString &title, const QString &locale)
{
    Shown shown = show(kind, title, locale);
    ASSERT_TRUE(shown.box);
    settle(shown.box);
    const std::string at = where(kind, locale, title);
    const QStringList cut = GalleryRenderer::clippedTexts(shown.box);
    EXPECT_TRUE(cut.isEmpty()) << at << "\n" << cut.join(u'\n').toStdString();
    for (const char *part : { "qt_msgbox_label", "qt_msgbox_informativelabel" }) {
        const auto *label = shown.box->findChild<QLabel *>(QLatin1String(part));
        if (!label)
            continue;
        // The title as given, never with a character of the box's own in it.
        const QString given = kind == Kind::notice
            ? FileChooserCopy::text(QStringLiteral("notFound"), locale).arg(title)
            : title;
        if (label->objectName() == QLatin1String("qt_msgbox_label")) {
            EXPECT_EQ(label->text(), given) << at;
        }
        EXPECT_EQ(wordsSplitThatFit(label), QStringList()) << at << " " << part;
        for (const MessageBoxLine &line : messageBoxLines(label))
            EXPECT_LE(line.used, line.room + 0.5) << at << " " << part;
    }
    // A title wider than any sensible sentence wraps rather than widening the box past the screen.
    const QRect screen = shown.box->screen()->availableGeometry();
    EXPECT_LE(shown.box->width(), screen.width()) << at;
    shown.box->close();
}

class MessageBoxTextTest : public ::testing::Test
{
protected:
    void SetUp() override { useApplicationStartup(); }
};

TEST_F(MessageBoxTextTest, TitlesOfEveryLengthShowWhole)
{
    for (const QString &locale : kInterfaceLocales) {
        for (const int length : { 30, 45, 52, 60, 80, 120, 200 }) {
            const QString title = titleOfLength(locale, length);
            for (const Kind kind : { Kind::question, Kind::notice, Kind::alert })
                expectWhole(kind, title, locale);
        }
    }
}

// A name with no space to break at: the box breaks inside it where the line ends rather than
// cutting it, and the words around it stay whole.
TEST_F(MessageBoxTextTest, AnUnbrokenNameWrapsAnywhere)
{
    const QString name
        = QStringLiteral("kwitansi_sewa_kantor_cabang_").repeated(6) + QStringLiteral(".pdf");
    for (const QString &locale : kInterfaceLocales) {
        expectWhole(Kind::notice, name, locale);
        expectWhole(Kind::question, replaceQuestion(name, locale).title, locale);
        expectWhole(Kind::alert, name, locale);
    }
}

// An address or a name of a few dozen characters without a space is one word: it breaks nowhere
// when it fits its line, and what the member selects and copies is the text as given.
TEST_F(MessageBoxTextTest, AWordThatFitsItsLineStaysWholeAndCopiesAsGiven)
{
    const QString address = QStringLiteral("nguyen.thi.thu.huong.ketoan@congtythuongmai.vn");
    const QString name = QStringLiteral("Nguyễn Thị Thu Hương");
    for (const QString &locale : kInterfaceLocales) {
        for (const Kind kind : { Kind::question, Kind::alert }) {
            SheetQuestionTexts texts = replaceQuestion(QStringLiteral("x.csv"), locale);
            const QString explanation
                = name + QStringLiteral(" · ") + address + QLatin1Char('\n') + texts.informative;
            QWidget owner;
            owner.resize(900, 700);
            owner.show();
            QMessageBox *box = nullptr;
            if (kind == Kind::question) {
                texts.informative = explanation;
                box = askSheetQuestion(&owner, texts, {});
            } else {
                auto *alert = new SessionAlertBox(&owner);
                alert->setAttribute(Qt::WA_DeleteOnClose);
                alert->setAlert({ texts.title, explanation }, locale);
                alert->open();
                box = alert;
            }
            settle(box);
            const std::string at = where(kind, locale, address);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
            ASSERT_NE(label, nullptr) << at;
            EXPECT_EQ(label->text(), explanation) << at;
            EXPECT_EQ(box->informativeText(), explanation) << at;
            EXPECT_EQ(wordsSplitThatFit(label), QStringList()) << at;
            bool whole = false;
            for (const MessageBoxLine &line : messageBoxLines(label))
                whole = whole || explanation.mid(line.start, line.length).contains(address);
            EXPECT_TRUE(whole) << at;
            EXPECT_EQ(copiedWhole(label), explanation) << at;
            box->close();
        }
    }
}

TEST_F(MessageBoxTextTest, TheChoosersQuestionsShowTheProposedNamesWhole)
{
    for (const QString &locale : kInterfaceLocales) {
        for (const QString &name : kProposedNames) {
            expectWhole(Kind::question, replaceQuestion(name, locale).title, locale);
            expectWhole(Kind::notice, name, locale);
        }
    }
}

// A short explanation stays on one line in the box's wide text column, also when the box is up
// before it is given one (the window's alert is opened, then told what to say).
TEST_F(MessageBoxTextTest, AShortExplanationKeepsToOneLine)
{
    const QString explanation = QStringLiteral("The copy could not be saved.");
    for (const bool givenWhenUp : { false, true }) {
        SCOPED_TRACE(givenWhenUp ? "given once the box is up" : "given before it opens");
        QWidget owner;
        owner.resize(900, 700);
        owner.show();
        auto *box = new SessionAlertBox(&owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        const QString title = QStringLiteral("Something went wrong");
        box->setAlert({ title, givenWhenUp ? QString() : explanation }, QStringLiteral("en-US"));
        box->open();
        settle(box);
        if (givenWhenUp) {
            box->setAlert({ title, explanation }, QStringLiteral("en-US"));
            settle(box);
        }
        // Under a window manager the box's new size is carried out a moment later, the later
        // the busier the machine.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return GalleryRenderer::clippedTexts(box).isEmpty(); }, 5000));
        const auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->width(), QFontMetrics(text->font()).horizontalAdvance(explanation));
        const QMargins margins = text->contentsMargins();
        EXPECT_LT(text->heightForWidth(text->width()) - margins.top() - margins.bottom(),
                  2 * QFontMetrics(text->font()).lineSpacing());
        box->close();
    }
}

} // namespace
