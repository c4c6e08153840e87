/*
 * Declares a widget that holds a form model by reference and plain pointers to its controls.
 * Outside code can call render() and reach the list, its rows and its delegate through accessors,
 * while recolor() stays private. The hint, the feedback lines and the box around the empty state
 * have no accessor.
 */
#pragma once

#include "entry/EntryCategoryList.h"

#include <QWidget>

class EmptyLedgerView;
class EntryNoticeLines;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TransactionFormModel;

// The full category list of the entry form, in place of the editor: back, search with the
// new-category button, the pins section and the list (or its empty state).
class EntryCategoryBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit EntryCategoryBrowser(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    // These accessors hand out the member pointers themselves, so a caller works on the live
    // control and must not delete it.
    [[nodiscard]] QPushButton *backButton() const { return m_back; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QPushButton *addButton() const { return m_add; }
    [[nodiscard]] QToolButton *pinsSwitch() const { return m_pinsSwitch; }
    [[nodiscard]] QLabel *pinCount() const { return m_count; }
    [[nodiscard]] EntryCategoryList *list() const { return m_list; }
    [[nodiscard]] EntryCategoryRows *rows() const { return m_rows; }
    [[nodiscard]] EntryCategoryRowDelegate *delegate() const { return m_delegate; }
    [[nodiscard]] EmptyLedgerView *emptyState() const { return m_empty; }
    [[nodiscard]] QPushButton *clearSearchButton() const { return m_clear; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void recolor();

    // A reference, so the model has to outlive this widget.
    TransactionFormModel &m_model;
    QPushButton *m_back;
    QLineEdit *m_search;
    QPushButton *m_add;
    QToolButton *m_pinsSwitch;
    QLabel *m_count;
    QLabel *m_hint;
    EntryNoticeLines *m_feedback;
    EntryCategoryList *m_list;
    EntryCategoryRows *m_rows;
    EntryCategoryRowDelegate *m_delegate;
    // Null until code assigns it; the sibling pointers have no such default.
    QWidget *m_emptyBox = nullptr;
    EmptyLedgerView *m_empty;
    QPushButton *m_clear;
};
