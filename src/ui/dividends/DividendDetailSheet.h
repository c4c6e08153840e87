#pragma once

#include "foundation/LedgerSheet.h"

#include <QPointer>

class LedgerStore;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame shared by the participant and allocation details: a title bar with Close, a scrolling
// body rebuilt from the store's snapshot after every change, and the rule that the sheet closes
// itself, with whatever it opened, when the company or the signed-in member changes or the
// dividend view right goes.
class DividendDetailSheet : public LedgerSheet
{
    Q_OBJECT

public:
    DividendDetailSheet(LedgerStore &store, QSize size, QWidget *parent);
    ~DividendDetailSheet() override;

    [[nodiscard]] QString titleText() const;
    // The sheet this detail opened over itself (the action form or another detail), if any.
    [[nodiscard]] LedgerSheet *openedSheet() const { return m_opened; }

protected:
    // Fills `column` (already emptied) from the present snapshot and gives the title.
    virtual QString build(QVBoxLayout *column) = 0;
    void scheduleRebuild();
    void rebuild();
    // Opens a sheet over this one, replacing one that is open.
    void present(LedgerSheet *sheet);
    [[nodiscard]] double contentWidth() const;
    // The width the content is laid out in has changed (contentWidth()).
    virtual void contentWidthChanged() { }
    bool eventFilter(QObject *watched, QEvent *event) override;

    LedgerStore &m_store;

private:
    QLabel *m_title;
    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    QPointer<LedgerSheet> m_opened;
    bool m_rebuildQueued = false;
};
