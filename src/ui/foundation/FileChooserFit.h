#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

// Fits Qt's file dialog (its widgets built, not a native one) to the chooser's words in the
// language of `locale`: the detail list draws its cells with FileDetailDelegate and sizes its
// columns to what they hold, where Qt sized them for its English ("mp3Folder", "10/29/81
// 02:02PM"), leaving the rest to the name; the sidebar is wide enough for its entries, where Qt
// keeps the width a chooser last had, and each entry as high as its name needs; and the dialog is
// as wide as the longest names the product proposes need to show whole in either list, as far as
// its screen allows. Two of those names (two exports of one ledger) may differ only in a date
// inside the name, which no shortening keeps in sight for certain. A name too long for its place
// still loses its middle, both ends in sight. Called as the dialog first shows, before it places
// itself over its owner, so that it is placed at the size it shows with.
void fitChooserToItsWords(QFileDialog *dialog, const QString &locale);

// The longest names the product proposes for its files: a report's export of the longest kind,
// with its currency, and the import template, whose Chinese letters are the widest.
[[nodiscard]] const QStringList &longestProposedNames();
