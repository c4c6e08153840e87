#pragma once

#include "foundation/LedgerSheet.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

class CommandSheetModel;
class DividendEditorFooter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// A column of a command sheet's fields, built from the model's drafts; the fields write the
// drafts back as the member types. `follow` shows what the model changed meanwhile (the accounts
// of another currency, a ratio total) in the parts that do not take input.
class SheetFieldGroup : public QWidget
{
public:
    explicit SheetFieldGroup(int spacing, QWidget *parent = nullptr);

    [[nodiscard]] QVBoxLayout *column() const { return m_column; }
    void setFollow(std::function<void()> follow) { m_follow = std::move(follow); }
    void follow() const;

private:
    QVBoxLayout *m_column;
    std::function<void()> m_follow;
};

// What a field group needs of its sheet: the object its connections end with (its palette colours
// the group's symbols), what to call after an edit, and what to call after a choice that changes
// which fields are offered.
struct SheetFieldHooks
{
    QWidget *sheet = nullptr;
    std::function<void()> edited{};
    std::function<void()> rebuild{};
};

// The frame the capital and dividend command sheets stand on (the capital action form, the
// dividend action form, the participant editor): the title; a scrolling column with the error
// line, the unconfirmed-result notice, the reload block, the feature banner and the rights notice
// above the sheet's field group; and the footer. The field group is rebuilt when its shape
// changes; a group built for a held command takes no input, since the retry sends exactly what it
// shows. The sheet closes itself once the company, the member or the viewing right changes,
// reporting a held command where the page can see it.
class CommandSheet : public LedgerSheet
{
    Q_OBJECT

public:
    [[nodiscard]] DividendEditorFooter *footer() const { return m_footer; }
    // The reload block's button: takes the book afresh, so the member can review the draft again.
    void reloadLatest();
    // Starts the save (the retry of a held command); the sheet closes itself when confirmed.
    virtual void save() = 0;

    // A text area that Tab leaves (a note, a reason): as tall as its text from two to four
    // lines, held at four beyond, where it scrolls its text.
    [[nodiscard]] static QPlainTextEdit *textArea(const QString &placeholder);
    // The large frameless field of an amount, beside its currency code.
    [[nodiscard]] static QLineEdit *amountLine(const QString &text);
    // Paints a label's text in the danger colour of the theme `sheet` shows.
    static void paintDanger(QWidget *label, const QWidget &sheet);
    // Offers `choices` (label, value) in `box` with the entry carrying `current` chosen, else the
    // one at `fallback`. The entries are replaced only when they differ, so that a redraw for
    // another snapshot leaves an open list alone; the box does not signal either way, so a redraw
    // never changes a draft.
    static void offer(QComboBox *box, const QList<std::pair<QString, QString>> &choices,
                      const QString &current, int fallback);

protected:
    // A widget below the field group, and where it stands in the width.
    struct Below
    {
        QWidget *widget;
        Qt::Alignment alignment = {};
    };
    // How one kind of sheet lays out its frame.
    struct Frame
    {
        QString title{};
        QMargins margins{}; // of the scrolling column
        int spacing = 12;
        // The capital sheet tells of an unconfirmed result above the reload block, not below.
        bool uncertainFirst = false;
        QString contentName{}; // object names of the column and the reload button
        QString reloadName{};
        // The feature banner's title: a CapitalCopy key; none for a sheet without a feature switch.
        QString bannerKey{};
        // The rights notice of a sheet that has only one; it sizes the sheet before the first
        // redraw hides it.
        QString rights{};
        QWidget *top = nullptr; // above the notices (the creation tabs)
        QWidget *body = nullptr; // a field group that is filled again, never rebuilt
        // Below the field group (a note, the receipts, a hint), top to bottom. Made before the
        // frame, so that Tab reaches them before the footer.
        QList<Below> below{};
        QString saveTitle{}; // none: the sheet sets it on each redraw
    };

    // What the notices above the fields show, read from the model on each redraw.
    struct Notices
    {
        std::optional<QString> error{};
        bool held = false;
        bool needsReload = false;
        bool reloadEnabled = false;
        bool featureOff = false;
        QString rights{}; // what the member may not do; empty hides the notice
    };

    CommandSheet(QWidget *parent, QSize requested);

    // Builds the frame around `model`, the sheet's own; call once from the sheet's constructor.
    void buildFrame(CommandSheetModel &model, const Frame &frame);
    [[nodiscard]] QScrollArea *scroll() const { return m_scroll; }
    [[nodiscard]] QPushButton *reloadButton() const { return m_reload; }

    void showNotices(const Notices &notices);
    void showFooter(bool busy, bool allowed, bool held);

    [[nodiscard]] QWidget *body() const { return m_body; }
    // Takes the field group shown so far out of the tree at once (one of its fields may be the
    // caller) and deletes it once idle. Before the next group is built, so that the focus it held
    // does not pass to that one.
    void dropBody();
    // Shows `body` as the field group.
    void setBody(QWidget *body);
    // The field group takes input while `editable`; while `held` it stays legible but its
    // editors take none.
    void setBodyEditable(bool editable, bool held);
    // Chains Tab through the editors under `roots`, top to bottom: field groups built after the
    // footer would otherwise come last.
    static void chainFocus(const QList<QWidget *> &roots);

    // Closes the sheet once the company, the member or the model's viewing right changes: a held
    // command is reported where the page can see it and the drafts are cleared. Any other change
    // of the store calls `redraw`. Call at the end of the sheet's constructor.
    void watchCompany(std::function<void()> redraw);
    // Asks "Discard this draft?" (warning of an unconfirmed result while a command is held) and
    // returns at once; `asking` is set while the question is open, `discard` runs on yes.
    void askDiscard(bool &asking, std::function<void()> discard);
    // Dismisses the sheet for good: the store's later changes no longer reach it.
    void closeForGood();
    // Closes the sheet for good once `saving` says the command was confirmed.
    void closeWhenSaved(QCoro::Task<bool> saving);

private:
    void closeForLostCompany();

    CommandSheetModel *m_model = nullptr;
    bool m_closing = false;
    QLabel *m_error = nullptr;
    QLabel *m_uncertain = nullptr;
    QWidget *m_reloadBlock = nullptr;
    QPushButton *m_reload = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_rights = nullptr;
    QVBoxLayout *m_bodyHost = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    DividendEditorFooter *m_footer = nullptr;
};
