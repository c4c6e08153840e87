#pragma once

#include "gallery/GalleryRegistry.h"

#include <QImage>
#include <QStringList>

class QWidget;

// Renders gallery screens offscreen and checks them for text that does not fit.
namespace GalleryRenderer {

// The screen built and laid out for the context, drawn into an image. Problems found by
// `clippedTexts`, `overflowingWidgets`, `nestedScrolling` and `unnamedControls`, and once the
// image is taken by `resizingSheets`, are appended to `problems` when given.
QImage render(const GalleryScreen &screen, const GalleryContext &context,
              QStringList *problems = nullptr);

// Lets shown widgets settle: a page that rebuilds itself when shown posts new layout requests,
// and word-wrapped labels in nested layouts take a few rounds to settle their heights. The
// window a user sees has long settled, so the gallery, and a test, waits until it has too.
void settleLayouts();

// Presses `key` `times` times where the keyboard focus is, as a user at the keyboard would, so a
// screen can show where Tab leads and the focus ring it leaves.
void pressKey(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// "<screen>.<resource code>.<light|dark>.png"
QString fileName(const GalleryScreen &screen, const GalleryContext &context);

// Texts that the layout cuts: a label or button narrower or shorter than its text needs, a
// control that reports drawing its own text cut, a list or table cell whose delegate reports
// cutting its text (CellTextFit) or whose figure the standard delegate would elide, a row of a
// list whose own delegate does not report so and whose text is wider than the whole row, or a
// widget reaching outside its parent. Each entry names the widget and its text.
QStringList clippedTexts(const QWidget *root);

// What lies where the member can never see it: `root` laid out larger than `asked` (the size its
// place gives it; an empty size takes the size `root` has), which its place would cut; and each
// widget that reaches past the window's asked-for rectangle or past the view of a scroll area it
// lies in, beyond what that area's scroll bars can bring into view (nothing along a direction
// the area does not scroll). The innermost such widget is named, with its text or object name,
// the edge, what set it and by how many pixels; a bare container whose children all stay in
// reach shows nothing there and is not. Scrolled content within the scroll bars' reach is fine.
QStringList overflowingWidgets(const QWidget *root, QSize asked = {});

// Sheets under `root` (or `root` itself) that change size while open: each view switch a sheet
// offers (a tab, a section tab, a button of an exclusive group, a button marked with
// `LedgerSheet::kSwitchesViewProperty`) is chosen in turn, and a sheet whose size or asked-for
// size then differs from the one it opened with is named. Leaves the sheets on their last view.
QStringList resizingSheets(QWidget *root);

// Opens in turn, as a member would, each combo box's list of choices and each menu a button
// carries under `root`, and names each entry the open list does not draw whole
// (PaintedText::entryCuts) and each open list larger than the screen it opens on. Closes each
// list again.
QStringList openLists(QWidget *root);

// Types into every field under `root` that takes typed text the longest text it takes (its
// maximum length, or a period's where it sets none), broken as `breaks` says, as a member
// could; a field that refuses such text (an amount's) keeps its own. Returns whether any field
// took one.
bool typeToLimits(QWidget *root, GalleryLongest::Breaks breaks);

// Scroll areas inside a sheet that scroll vertically within another area that does too, so the
// wheel moves one or the other depending on where the pointer rests. An area held at a fixed
// height scrolls within it by design and is left out.
QStringList nestedScrolling(const QWidget *root);

// Buttons the keyboard reaches that show no text and carry no accessible name, so a screen
// reader has nothing to say for them.
QStringList unnamedControls(const QWidget *root);

// The four locales in both schemes.
QList<GalleryContext> allContexts();

} // namespace GalleryRenderer
