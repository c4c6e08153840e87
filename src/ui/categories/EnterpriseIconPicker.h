#pragma once

#include "categories/CategorySymbolButton.h"
#include "categories/IconPickerState.h"
#include "foundation/LedgerSheet.h"

#include <QMap>

#include <functional>

class EmptyLedgerView;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// One icon of the picker: the symbol over its name, outlined and ticked in the kind's colour
// when it is the category's current icon.
class EnterpriseIconCell : public CategorySymbolButton
{
    Q_OBJECT

public:
    EnterpriseIconCell(const EnterpriseCategoryIcon &icon, const QString &name, bool chosen,
                       const QColor &kindColor, double labelSize, QWidget *parent = nullptr);

    [[nodiscard]] const QString &symbol() const { return m_symbol; }
    [[nodiscard]] bool isChosen() const { return m_chosen; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    bool m_chosen;
    QColor m_kindColor;
};

// The sheet in which a category's icon is chosen from the built-in library: groups down the
// side, a search across every group above, the icons as a grid. A click reports the symbol and
// closes; Cancel closes without a report.
class EnterpriseIconPicker : public LedgerSheet
{
    Q_OBJECT

public:
    EnterpriseIconPicker(const QString &locale, const QString &selected, const QString &kind,
                         const QMap<QString, QString> &transactionColors,
                         std::function<void(const QString &)> select, QWidget *parent);

    [[nodiscard]] const IconPickerState &state() const { return m_state; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QLabel *scopeLabel() const { return m_scope; }
    [[nodiscard]] QList<QAbstractButton *> groupButtons() const { return m_groupButtons; }
    [[nodiscard]] QList<EnterpriseIconCell *> cells() const;
    [[nodiscard]] EnterpriseIconCell *cell(const QString &symbol) const;
    [[nodiscard]] EmptyLedgerView *emptyView() const { return m_empty; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

    void setQuery(const QString &query);
    void chooseGroup(const QString &groupID);
    void choose(const QString &symbol);

private:
    void update();

    IconPickerState m_state;
    QString m_selected;
    QString m_kind;
    QMap<QString, QString> m_colors;
    std::function<void(const QString &)> m_select;
    QLineEdit *m_search;
    QLabel *m_scope;
    QList<QAbstractButton *> m_groupButtons;
    QScrollArea *m_scroll;
    // What the area scrolls: the empty state over the grid of icons, one of them shown.
    QWidget *m_icons = nullptr;
    QWidget *m_grid = nullptr;
    EmptyLedgerView *m_empty;
    QPushButton *m_cancel;
};
