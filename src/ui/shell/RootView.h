#pragma once

#include "shell/ForegroundRefresh.h"
#include "shell/RootContent.h"

#include <QPointer>
#include <QWidget>

class LedgerStore;
class QLabel;
class QMessageBox;
class QSettings;
class QStackedLayout;
class SessionAlertBox;
class WorkspaceView;

// What a window shows while its session restore runs: a busy indicator over "Opening ledger…".
class RootProgressView : public QWidget
{
    Q_OBJECT

public:
    explicit RootProgressView(QWidget *parent = nullptr);
    void setLocale(const QString &locale);
    [[nodiscard]] QString text() const;

private:
    QLabel *m_label;
};

// The content of every window: progress while the session restore this window started runs,
// then the sign-in page without a company snapshot and the workspace with one. A workspace
// belongs to one company and member; another pair gets a fresh one, any other snapshot only
// redraws it. The window asks the store to refresh when the application becomes active again
// (waiting while the store is busy, restoring or signed out), and shows the store's error and
// notice messages in one alert.
class RootView : public QWidget
{
    Q_OBJECT

public:
    // `defaults` holds the remembered pages; it must outlive the view.
    RootView(LedgerStore &store, QSettings &defaults, QWidget *parent = nullptr);
    ~RootView() override;

    [[nodiscard]] RootContent content() const;
    [[nodiscard]] bool isRestoring() const { return m_restoring; }
    [[nodiscard]] WorkspaceView *workspace() const;
    [[nodiscard]] QWidget *signInPage() const { return m_signIn; }
    [[nodiscard]] RootProgressView *progressView() const { return m_progress; }
    // The alert while one is shown.
    [[nodiscard]] QMessageBox *alert() const;
    [[nodiscard]] bool refreshPending() const { return m_refresh.pending(); }

    // The application's state changed; becoming active again asks for a refresh. The first
    // activation of a window made while the application was inactive is the one its showing
    // brings, the phase it starts in, and asks for none.
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restore();
    void finishRestore();
    void updateContent();
    void updateAlert();
    void updateTexts();
    void refreshIfNeeded();

    LedgerStore &m_store;
    QSettings &m_defaults;
    bool m_restoring = true;
    ForegroundRefresh m_refresh;

    QStackedLayout *m_stack;
    RootProgressView *m_progress;
    QPointer<QWidget> m_signIn;
    QPointer<WorkspaceView> m_workspace;
    QPointer<SessionAlertBox> m_alert;
};
