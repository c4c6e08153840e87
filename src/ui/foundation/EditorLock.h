#pragma once

class QWidget;

// Stops every editor under `root` from taking input while what it shows stays legible: text
// fields turn read-only, choices (combo boxes, check boxes, spin boxes, date fields) disabled.
// For fields built to show a held command, which are built anew once the command is let go: the
// retry sends exactly what is on screen.
void lockEditors(QWidget *root);
