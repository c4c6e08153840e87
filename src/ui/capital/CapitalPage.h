#pragma once

#include "capital/CapitalPageParts.h"

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <type_traits>

class LedgerStore;
class QScrollArea;

// What the capital tabs and the participant panel share: a scrolled page redrawn from the store
// on a later turn of the event loop, an optional bar under it, the sheets it opens and the
// report to its host whether any of them is showing. Whatever the page presents is cleared when
// the company or the member changes or the capital view right goes.
class CapitalPage : public QWidget
{
    Q_OBJECT

public:
    // Whether a sheet (or a save dialog) of the page is showing.
    [[nodiscard]] virtual bool presentationActive() const = 0;
    // Closes what the page presents.
    virtual void clear() = 0;

    // Refreshes the store for the member, any failure shown as the store's error.
    static void refreshFromUser(LedgerStore &store);

signals:
    void actionPresentationChanged(bool active);

protected:
    CapitalPage(LedgerStore &store, const QString &objectName, QWidget *parent);

    // The bar under the page, its content laid after a leading stretch.
    QWidget *addBar(const QString &objectName);
    void addRefreshShortcut();
    [[nodiscard]] QString copy(const char *key) const;

    // Every snapshot change, after `clear` when the company, member or right went.
    virtual void onStoreChanged() { scheduleRebuild(); }
    void scheduleRebuild() { m_rebuild.request(); }
    virtual void rebuild() = 0;
    // Shows `content` in a page frame, scrolled to where the member was; gives the frame.
    QWidget *showContent(QWidget *content);
    // Shows the lock of a member without the view right; gives it.
    QWidget *showLocked();

    // Opens `sheet` into `slot`, deleted once closed; the page reports as it opens and closes.
    template <class Sheet> void present(QPointer<Sheet> &slot, std::type_identity_t<Sheet> *sheet)
    {
        slot = sheet;
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        connect(sheet, &QObject::destroyed, this, [this, &slot] {
            slot = nullptr;
            updatePresentation();
        });
        sheet->open();
        updatePresentation();
    }
    void updatePresentation();
    // A page that reports while hidden keeps its host's state current even off screen.
    void setReportsWhileHidden(bool reports) { m_reportsWhileHidden = reports; }
    // For the destructor: the open sheets go now, while the page is whole, and nothing the page
    // holds reports to it any more.
    void deleteSheets(std::initializer_list<QWidget *> sheets);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    LedgerStore &m_store;

private:
    QScrollArea *m_scroll;
    CapitalPageParts::QueuedCall m_rebuild;
    bool m_reportsWhileHidden = false;
    std::optional<bool> m_reported;
};
