#pragma once

#include <QMainWindow>

class LedgerStore;
class QSettings;
class RootView;

// A window of the application: the standard title bar over a root view of the one store. It
// opens at 1160 by 760, or smaller where its screen's available area does not hold that with its
// frame, and cannot be made smaller than 900 by 640; there is no maximum. It does not close while
// one of its sheets holds unsaved work or an unconfirmed command.
class LedgerWindow : public QMainWindow
{
    Q_OBJECT

public:
    LedgerWindow(LedgerStore &store, QSettings &defaults, QWidget *parent = nullptr);

    [[nodiscard]] RootView *rootView() const { return m_root; }

    static constexpr QSize kDefaultSize{ 1160, 760 };
    static constexpr QSize kMinimumSize{ 900, 640 };

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitOnScreen();

    RootView *m_root;
    // Until the window is first on the screen: its frame may be known only then.
    bool m_placing = true;
};
