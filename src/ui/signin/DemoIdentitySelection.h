#pragma once

#include "foundation/LedgerSheet.h"

#include <QString>

#include <functional>

class QAbstractButton;

// The sheet that asks in which identity a sample company is tried. Picking a row reports the
// identity's id once and closes the sheet; cancelling (the button or Escape) closes it without
// a report. It starts nothing itself.
class DemoIdentitySelection : public LedgerSheet
{
    Q_OBJECT

public:
    DemoIdentitySelection(const QString &locale, std::function<void(const QString &)> select,
                          QWidget *parent = nullptr);

    [[nodiscard]] QAbstractButton *row(const QString &id) const;
    [[nodiscard]] QAbstractButton *cancelButton() const { return m_cancel; }

    static constexpr int kWidth = 420;
    static constexpr int kHeight = 380;

private:
    void choose(const QString &id);

    std::function<void(const QString &)> m_select;
    QAbstractButton *m_cancel;
    bool m_chosen = false;
};
