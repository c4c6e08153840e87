#pragma once

#include "period/LedgerPeriod.h"

#include <QFrame>
#include <QString>
#include <QWidget>

#include <optional>

class LedgerMenuButton;
class LedgerSegmentedControl;
class QAbstractButton;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The controls that choose a page's week, month or year. Each shows the period it was last
// given and, on a user's choice, takes the new period at once and reports it whole through
// `periodChosen`; the page keeps the period and hands later changes back with `setPeriod`.

// Week, month or year, keeping the anchor day: a segmented control, or at the accessibility
// text sizes a pop-up menu with the visible label "Reporting period".
class LedgerPeriodKindPicker : public QWidget
{
    Q_OBJECT

public:
    LedgerPeriodKindPicker(const LedgerPeriod &period, const QString &locale,
                           QWidget *parent = nullptr);

    void setPeriod(const LedgerPeriod &period);
    [[nodiscard]] const LedgerPeriod &period() const { return m_period; }
    [[nodiscard]] bool isPopUp() const { return m_popUp != nullptr; }
    // The kind the user picks, as if pressed or chosen.
    void pick(LedgerPeriodKind kind);

signals:
    void periodChosen(const LedgerPeriod &period);

private:
    void refresh();

    LedgerPeriod m_period;
    QString m_locale;
    LedgerSegmentedControl *m_segments = nullptr;
    QComboBox *m_popUp = nullptr;
};

// Previous and next arrows around a title menu: the current period, the eleven before today's
// and "Choose date…", which opens a Monday-first date chooser.
class LedgerPeriodNavigator : public QWidget
{
    Q_OBJECT

public:
    LedgerPeriodNavigator(const LedgerPeriod &period, const QString &locale, bool flexibleTitle,
                          QWidget *parent = nullptr);

    void setPeriod(const LedgerPeriod &period);
    [[nodiscard]] const LedgerPeriod &period() const { return m_period; }

    [[nodiscard]] QToolButton *previousButton() const { return m_previous; }
    [[nodiscard]] QToolButton *nextButton() const { return m_next; }
    [[nodiscard]] LedgerMenuButton *titleButton() const { return m_title; }
    // The title menu as it is built when opened (from today's date).
    [[nodiscard]] QMenu *menu() const { return m_menu; }
    void rebuildMenu();

    // The date chooser: opened on the anchor of the period shown.
    void openDateChooser();
    [[nodiscard]] QFrame *dateChooser() const { return m_chooser; }
    [[nodiscard]] QCalendarWidget *calendar() const { return m_calendar; }
    [[nodiscard]] QPushButton *showButton() const { return m_show; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

signals:
    void periodChosen(const LedgerPeriod &period);

private:
    void choose(const LedgerPeriod &period);
    void refresh();
    void buildChooser();

    LedgerPeriod m_period;
    QString m_locale;
    bool m_flexibleTitle;
    QToolButton *m_previous;
    LedgerMenuButton *m_title;
    QToolButton *m_next;
    QMenu *m_menu;
    QFrame *m_chooser = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The kind picker and the navigator (fixed title width) side by side, over one period; the
// navigator moves under the picker when the two do not fit side by side.
class LedgerPeriodToolbar : public QWidget
{
    Q_OBJECT

public:
    // The navigator goes under the picker, `stackedSpacing` points below it, where the row does
    // not fit.
    LedgerPeriodToolbar(const LedgerPeriod &period, const QString &locale,
                        double stackedSpacing = 8, QWidget *parent = nullptr);

    void setPeriod(const LedgerPeriod &period);
    [[nodiscard]] LedgerPeriodKindPicker *kindPicker() const { return m_picker; }
    [[nodiscard]] LedgerPeriodNavigator *navigator() const { return m_navigator; }

signals:
    void periodChosen(const LedgerPeriod &period);

private:
    LedgerPeriodKindPicker *m_picker;
    LedgerPeriodNavigator *m_navigator;
};
