#include "foundation/MessageBoxText.h"

#include "foundation/QtPart.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextOption>

namespace MessageBoxText {

namespace {

// Set on a label's document once it wraps so; true while Qt's box has chosen to wrap it anywhere.
constexpr const char *kWrapsAtWordsFirst = "brinvaleWrapsAtWordsFirst";
constexpr const char *kWrapsAnywhere = "brinvaleWrapsAnywhere";
// Set on a label's document that breaks between words and inside a word wider than its line
// whatever the box decides.
constexpr const char *kAlwaysAtWordsFirst = "brinvaleAlwaysAtWordsFirst";

// A label that wraps or lets its text be selected lays the text out in a document of its own.
QTextDocument *documentOf(const QLabel *label)
{
    return label->findChild<QTextDocument *>();
}

// Follows the wrap mode the label and the box set on the document. The box decides afresh each
// time it sizes itself: it turns the title's wrapping off and on again (the label sets no wrap,
// then word wrap), measures, and where a word is wider than the box may grow, wraps anywhere.
// The label puts back word wrap whenever its text, font or wrapping changes, whatever the box
// decided. Where the box wraps anywhere, and always for a label whose width does not follow its
// words, the document breaks between words and inside only a word wider than its line. Returns
// whether the mode changed.
bool follow(QTextDocument *document)
{
    QTextOption option = document->defaultTextOption();
    switch (option.wrapMode()) {
    case QTextOption::NoWrap:
    case QTextOption::ManualWrap:
        document->setProperty(kWrapsAnywhere, false);
        return false;
    case QTextOption::WrapAnywhere:
        document->setProperty(kWrapsAnywhere, true);
        break;
    case QTextOption::WordWrap:
        if (!document->property(kWrapsAnywhere).toBool()
            && !document->property(kAlwaysAtWordsFirst).toBool())
            return false;
        break;
    case QTextOption::WrapAtWordBoundaryOrAnywhere:
        return false;
    }
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    return true;
}

// `widthFromWords`: whether the box takes the label's width from its widest word (the title); the
// explanation's column is as wide as the style makes it, so the box never wraps it anywhere and
// a word wider than the column would run past it.
void wrapAtWordsFirst(QLabel *label, bool widthFromWords)
{
    // A label without text has no document yet; the style comes back to it as it is polished
    // itself, its text given by then.
    QTextDocument *document = documentOf(label);
    if (!document || document->property(kWrapsAtWordsFirst).toBool())
        return;
    document->setProperty(kWrapsAtWordsFirst, true);
    if (!widthFromWords)
        document->setProperty(kAlwaysAtWordsFirst, true);
    // The box sets the mode as it sizes itself, then measures the label's height in that mode:
    // the mode is followed as it is set (a changed option lays the document out anew at once and
    // says so), and the heights measured before are forgotten, so that the box is as tall as the
    // lines it shows.
    const auto followed = [document, label] {
        if (follow(document))
            label->updateGeometry();
    };
    QObject::connect(document->documentLayout(), &QAbstractTextDocumentLayout::update, label,
                     followed);
    followed();
}

} // namespace

void wrapAtWordsFirst(QMessageBox *box)
{
    if (auto *title = qtPart<QLabel>(box, "qt_msgbox_label"))
        wrapAtWordsFirst(title, true);
    if (auto *explanation = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        wrapAtWordsFirst(explanation, false);
}

bool breaksInsideLongWords(const QLabel *label)
{
    const QTextDocument *document = documentOf(label);
    return label->wordWrap() && document && document->property(kWrapsAtWordsFirst).toBool()
        && document->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace MessageBoxText
