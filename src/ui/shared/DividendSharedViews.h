#pragma once

#include <functional>

#include "shared/CapitalComponents.h"
#include "shared/SignInPrimaryButton.h"

#include <QLabel>
#include <QString>
#include <QWidget>

class LedgerStore;
class QFrame;
class QPushButton;

// The bottom bar of the capital and dividend editors: the note that the bookkeeping date is set
// automatically, Cancel, and the save button, which retries a held command when `retry` is set.
// Return presses the save button while it is enabled.
class DividendEditorFooter : public QWidget
{
    Q_OBJECT

public:
    explicit DividendEditorFooter(const QString &locale, QWidget *parent = nullptr);

    void setLocale(const QString &locale);
    void setBusy(bool busy);
    void setAllowed(bool allowed);
    void setRetry(bool retry);
    void setTitle(const QString &title);
    void setShowsCancel(bool shows);

    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }

signals:
    void cancelRequested();
    void saveRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    QString m_locale;
    QString m_title;
    bool m_busy = false;
    bool m_allowed = false;
    bool m_retry = false;
    QLabel *m_note;
    QPushButton *m_cancel;
    SignInPrimaryButton *m_save;
};

// A labelled figure: the label small and muted, the figure below, large when emphasised. The
// figure is never split: it wraps between its words and stands smaller where even that fails.
class DividendMetric : public QWidget
{
    Q_OBJECT

public:
    DividendMetric(const QString &title, const QString &value, bool emphasis,
                   QWidget *parent = nullptr);

    // The figure's size when emphasised and when plain, and the label's, in standard points.
    static constexpr double kProminentPoints = 28;
    static constexpr double kNormalPoints = 17;
    static constexpr double kLabelPoints = 13;

    void setValue(const QString &value);
    [[nodiscard]] QString value() const;

private:
    QLabel *m_title;
    CapitalAmount *m_value;
};

// A titled block of the dividend pages and editors: the title above its content, stacked at the
// leading edge `spacing` points apart (12 in editors and details, 0 in record lists).
class DividendSection : public CapitalSection
{
    Q_OBJECT

public:
    explicit DividendSection(const QString &title, double spacing = 12, QWidget *parent = nullptr)
        : CapitalSection(title, std::nullopt, spacing, parent)
    {
    }
};

// The thin rule between the blocks and rows of the dividend pages and editors, in the theme's
// rule colour.
[[nodiscard]] QFrame *dividendRule(QWidget *parent = nullptr);

// How the capital and dividend editors close while a command may be unconfirmed.
namespace DividendSheetClosing {

// Asks "Discard this draft?" over `sheet`, with the unconfirmed-result message while a command
// is held, and returns at once. `discard` runs when the member chooses to close, `finished` after
// any answer; neither runs once the sheet is gone or closed by other means.
void confirmDiscard(QWidget *sheet, const QString &locale, bool held, std::function<void()> discard,
                    std::function<void()> finished);

// A sheet closed by a company, member or right change would drop its held command without a
// word: the "uncertainClose" notice goes where the page can see it, next to (not over) a message
// that is already shown.
void reportDroppedCommand(LedgerStore &store);

} // namespace DividendSheetClosing
