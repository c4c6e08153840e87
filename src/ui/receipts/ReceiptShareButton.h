#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>

#include <QCoroTask>

#include <functional>

class QMenu;

// Hands a prepared receipt image on, the desktop way: a menu of "Save image as…" (a file chooser,
// then an atomic copy) and "Copy image" (the clipboard). No other program is ever given the file.
// The button knows nothing of receipts: its owner says how to get the file (`prepare`), whether
// it may still go out (`validate`) and what happens when getting it fails (`failed`). Each
// choice asks for the file afresh and checks again; saving checks once more after its chooser
// closes, since the receipt may have gone stale while the user picked a place.
class ReceiptShareButton : public QPushButton
{
    Q_OBJECT

public:
    using Prepare = std::function<QCoro::Task<QString>()>;
    using Validate = std::function<bool()>;
    using Failed = std::function<void()>;
    // Where to save: answers once, now or later, with the chosen path, or empty when the user
    // cancelled; the answer says whether the image was written there.
    using ChooseTarget = std::function<void(QWidget *parent, const QString &suggested,
                                            const std::function<bool(const QString &)> &chosen)>;

    ReceiptShareButton(const QString &title, const QString &locale, QWidget *parent = nullptr);

    // The latest closures count, also for a choice already waiting on `prepare`.
    void setPrepare(Prepare prepare) { m_prepare = std::move(prepare); }
    void setValidate(Validate validate) { m_validate = std::move(validate); }
    void setFailed(Failed failed) { m_failed = std::move(failed); }
    void setChooseTarget(ChooseTarget choose) { m_choose = std::move(choose); }

    void saveImage();
    void copyImage();

    [[nodiscard]] QMenu *choices() const { return m_menu; }
    // What the last save did, for the owner to tell the user.
    [[nodiscard]] bool lastSaveFailed() const { return m_saveFailed; }

signals:
    // One choice ran to its end, whatever the outcome.
    void finished();
    void saveFailed();

private:
    enum class Action { save, copy };
    static QCoro::Task<> run(QPointer<ReceiptShareButton> self, Action action);
    [[nodiscard]] bool mayDeliver() const;

    QString m_locale;
    QMenu *m_menu;
    Prepare m_prepare;
    Validate m_validate;
    Failed m_failed;
    ChooseTarget m_choose;
    bool m_saveFailed = false;
};
