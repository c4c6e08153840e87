#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>

class QLabel;
class QPushButton;

// A sheet: a window-modal dialog that opens at the size its page asks for, cut to the window
// it is opened from (less 48 by 64 points), and follows that window's size. A sheet opened
// from a sheet is clamped against that sheet. While busy it cannot be dismissed.
class LedgerSheet : public QDialog
{
    Q_OBJECT

public:
    // When Escape and the window's close button may close the sheet. Whatever the rule, a busy
    // sheet stays; `dismiss()` is the page's own way out and always closes. Both go through
    // `reject()`, so a page whose Cancel asks first overrides it and they ask too.
    enum class Dismissal {
        unlessBusy, // any time it is idle
        unlessDirty, // only while nothing typed would be lost
        never, // only through the page's own buttons
    };

    LedgerSheet(QWidget *parent, QSize requested, bool resizesWithContent);

    // A button that switches what the sheet shows (a kind, a tab) answers this property with
    // true, so the screen gallery can try each view and check that the sheet keeps its size.
    static constexpr char kSwitchesViewProperty[] = "switchesView";

    [[nodiscard]] Dismissal dismissal() const { return m_dismissal; }
    void setDismissal(Dismissal rule) { m_dismissal = rule; }
    [[nodiscard]] bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    // Whether Escape or the close button would close the sheet now.
    [[nodiscard]] bool mayDismiss() const;
    // Closes the sheet as cancelled, whatever the rule: a confirmed discard, a forced close.
    void dismiss();

    [[nodiscard]] QSize requestedSize() const { return m_requested; }
    // A page whose size follows its content (a form switching kinds) asks anew.
    void setRequestedSize(QSize requested);
    // The room this sheet may fill: its opener's window, or the default container.
    [[nodiscard]] QSize containerSize() const;

    [[nodiscard]] bool isBusy() const { return m_busy; }
    virtual void setBusy(bool busy);

    // A sheet whose page fixes its content's size keeps the requested size whatever the room.
    void keepRequestedSize();

    // Whether closing the sheet now would lose something: typed work, or a command whose outcome
    // is unknown. The window asks before it closes; a sheet that says yes stays, with its own
    // confirmation shown by `askToClose`.
    [[nodiscard]] virtual bool holdsUnsavedWork() const { return false; }
    virtual void askToClose() { reject(); }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applySize();

    QSize m_requested;
    bool m_resizesWithContent;
    bool m_clamped = true;
    bool m_busy = false;
    Dismissal m_dismissal = Dismissal::unlessBusy;
    bool m_dirty = false;
    QPointer<QWidget> m_container;
};

// The sheet of a simple form: its title between Cancel and Save, the form below, 440 by 260.
// Return saves; both buttons are disabled and the sheet stays while busy.
class SheetChrome : public LedgerSheet
{
    Q_OBJECT

public:
    SheetChrome(QWidget *parent, const QString &title, const QString &locale, QWidget *content,
                std::function<void()> save);

    // The form under the title bar; the sheet takes it over. Given once, here or to the
    // constructor.
    void setContent(QWidget *content);
    void setTitle(const QString &title);
    void setLocale(const QString &locale);
    void setBusy(bool busy) override;

    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }

private:
    QLabel *m_title;
    QPushButton *m_cancel;
    QPushButton *m_save;
    std::function<void()> m_onSave;
};
