#pragma once

#include "foundation/LedgerSheet.h"

class QPushButton;

// A sheet for a page this build does not have yet: its title and a way to close it, at the size
// the page will have, so that the caller's road to it already works.
class SettingsPlaceholderSheet : public LedgerSheet
{
    Q_OBJECT

public:
    SettingsPlaceholderSheet(const QString &title, const QString &closeText, QSize size,
                             QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

private:
    QPushButton *m_close;
};
