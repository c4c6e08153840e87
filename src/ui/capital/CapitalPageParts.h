#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class LedgerSheet;
class QFrame;
class QComboBox;
class QLabel;
class QPushButton;

// Small pieces the capital overview, participant panel and settings page share.
namespace CapitalPageParts {

// A row that opens what it shows: a click anywhere on it, or Return or Space once it has focus.
class OpeningRow : public QWidget
{
public:
    OpeningRow(int minimumHeight, std::function<void()> open);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Its content draws the row; the row only its focus ring around it.
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_open;
};

// Runs `call` on a later turn of the event loop, once however often it was asked for meanwhile:
// a change that arrives from a page's own control never tears that control down under its signal.
class QueuedCall
{
public:
    // `context` owns the call: it is dropped with it.
    QueuedCall(QObject *context, std::function<void()> call);
    void request();

private:
    QObject *m_context;
    std::function<void()> m_call;
    bool m_queued = false;
};

// The Close of a sheet of the capital pages, in `locale`: it always dismisses the sheet, and
// Return does not press it.
[[nodiscard]] QPushButton *closeButton(LedgerSheet *sheet, const QString &locale,
                                       const QString &objectName);
// Fills `sheet` with `page` under a bar holding the sheet's Close; `spacing` between bar and
// page, the style's when negative.
void framePage(LedgerSheet *sheet, QWidget *page, const QString &locale, const QString &closeName,
               int spacing);

// A thin vertical rule between the main column and the participant panel.
[[nodiscard]] QFrame *verticalDivider();
// A symbol drawn in the muted colour, `points` high; it follows the palette when it changes.
[[nodiscard]] QLabel *symbol(const QString &name, int points, QWidget *parent = nullptr);
// A text button without a frame, in the accent colour.
[[nodiscard]] QPushButton *textButton(const QString &title, const QString &objectName,
                                      QWidget *parent = nullptr);
// A menu under its title: the title before the menu, 8 points apart, both at their natural size.
// The title also names the menu to assistive technology.
[[nodiscard]] QWidget *titledMenu(const QString &title, QComboBox *menu);
// A vertical stack with the given margins and spacing, filled by the caller.
[[nodiscard]] QWidget *stack(int spacing, int left = 0, int top = 0, int right = 0, int bottom = 0);

} // namespace CapitalPageParts
