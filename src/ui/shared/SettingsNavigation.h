#pragma once

#include "foundation/LedgerSheet.h"
#include "shared/SettingsFrameRules.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QLayout;
class SignInLabel;

// One button of a settings page and where it stands when the page is a sheet of its own.
struct SettingsAction
{
    QAbstractButton *button = nullptr;
    SettingsActionPlacement placement = SettingsActionPlacement::confirmation;
};

// The frame of a settings page. A page is either embedded in the settings directory, which
// shows one page at a time in its page pane, or a sheet of its own (SettingsPageSheet); the page
// only says which. Embedded, the frame is a bar along the top edge with the page's title at the
// leading end and its buttons at the trailing end, and the page fills the pane. Standalone, it
// is the sheet's title bar: cancelling buttons leading, the title centred, confirming buttons
// trailing, at the size the page asks for.
//
// The frame also carries what a page publishes upward: the navigation lock (true while leaving
// the page would lose work: the directory then takes no other choice and the workspace keeps its
// sidebar), and, for a sheet, whether the window's own means of closing are blocked. A page
// closes itself through dismiss(): back to the directory when embedded, closing the sheet
// otherwise.
class SettingsNavigationContainer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool navigationLocked READ navigationLocked NOTIFY navigationLockedChanged)

public:
    explicit SettingsNavigationContainer(bool embedded, QWidget *parent = nullptr);
    ~SettingsNavigationContainer() override;

    [[nodiscard]] bool isEmbedded() const { return m_embedded; }

    // The page's content, below the bar; the frame takes it over and lets it fill the page.
    virtual void setContent(QWidget *content);
    [[nodiscard]] QWidget *content() const { return m_content; }

    void setTitle(const QString &title);
    [[nodiscard]] QString title() const { return m_title; }

    // The page's buttons, in their order in the inline bar; the frame takes them over. Buttons
    // given earlier and not given again are deleted.
    void setActions(const QList<SettingsAction> &actions);
    [[nodiscard]] QList<QAbstractButton *> actionButtons() const;
    // The page's first cancelling button, or null when it has none.
    [[nodiscard]] QAbstractButton *cancellationButton() const;

    // The size of the page as a sheet of its own; ignored when embedded.
    void setPageSize(int width, int height);
    [[nodiscard]] std::optional<QSize> pageSize() const;

    // The navigation lock this page publishes.
    void publishNavigationLock(bool locked);
    [[nodiscard]] bool navigationLocked() const { return m_navigationLocked; }

    // Whether a sheet holding this page refuses Escape and the window's close button.
    void setDismissalBlocked(bool blocked);
    [[nodiscard]] bool dismissalBlocked() const { return m_dismissalBlocked; }

    // The presentation's dismiss action.
    void dismiss();

    // The bar that holds the title and the buttons.
    [[nodiscard]] QWidget *bar() const { return m_bar; }

signals:
    void navigationLockedChanged(bool locked);
    void dismissalBlockedChanged(bool blocked);
    void dismissRequested();
    void titleChanged(const QString &title);

protected:
    // Places the buttons again, after their texts changed.
    void placeActions();

private:
    bool m_embedded;
    QString m_title;
    std::optional<QSize> m_sheetSize;
    bool m_navigationLocked = false;
    bool m_dismissalBlocked = false;
    QList<SettingsAction> m_actions;

    QWidget *m_bar;
    SignInLabel *m_titleLabel;
    QWidget *m_leading;
    QWidget *m_trailing;
    QBoxLayout *m_leadingLayout;
    QLayout *m_trailingLayout;
    QPointer<QWidget> m_content;
};

// Publishes the logical or of the navigation locks of every page inside one pane: the pages
// are objects with a boolean `navigationLocked` property and its change signal (every
// SettingsNavigationContainer has one). The lock falls back to false when a locked page goes.
class SettingsNavigationLock : public QObject
{
    Q_OBJECT

public:
    explicit SettingsNavigationLock(QObject *parent = nullptr);

    // Watches `root` and every object below it that publishes a lock, as they are now; the
    // objects watched before stay watched while they live.
    void watch(QObject *root);
    [[nodiscard]] bool locked() const { return m_locked; }

signals:
    void lockedChanged(bool locked);

private slots:
    void update();

private:
    void watchOne(QObject *publisher);

    QList<QPointer<QObject>> m_publishers;
    bool m_locked = false;
};

// A settings page shown as a sheet of its own: a window-modal sheet at the page's size. Its
// Escape and close button press the page's cancelling button, which asks first where something
// would be lost and is disabled while the page holds a command; a page without one closes
// unless it blocks dismissal. The page's own dismiss closes it in every state.
class SettingsPageSheet : public LedgerSheet
{
    Q_OBJECT

public:
    // Takes the page over.
    SettingsPageSheet(SettingsNavigationContainer *page, QWidget *parent);

    [[nodiscard]] SettingsNavigationContainer *page() const { return m_page; }
    void reject() override;

private:
    SettingsNavigationContainer *m_page;
};
