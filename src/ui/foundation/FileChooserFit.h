#pragma once

#include <QString>

class QFileDialog;

// Fits Qt's file dialog (its widgets built, not a native one) to the chooser's words in the
// language of `locale`: the detail list draws its cells with FileDetailDelegate and sizes its
// columns to what they hold, where Qt sized them for its English ("mp3Folder", "10/29/81
// 02:02PM"), leaving the rest to the name; a name too long for its place is shortened in the
// middle, both ends in sight; and the sidebar is wide enough for its entries, where Qt keeps the
// width a chooser last had.
void fitChooserToItsWords(QFileDialog *dialog, const QString &locale);
