#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Ties a form's record of which field holds the keyboard focus to the field itself, in both
// directions: the form moves the focus by setting its record, and this reports back whenever
// the user moves it, so a request to focus a field is never left standing after the focus went
// elsewhere (a render would otherwise pull it back in the middle of typing). A popup or another
// window taking the focus for a while does not count as leaving: the field gets it back.
class EntryFocusBinding : public QObject
{
    Q_OBJECT

public:
    // `report` is told true when `field` gains the focus and false when the user moves it away.
    EntryFocusBinding(QWidget *field, std::function<void(bool focused)> report);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(bool)> m_report;
};
