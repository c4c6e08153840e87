#pragma once

#include "period/LedgerFlowDirection.h"
#include "shared/LedgerMenuButton.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

// The label of the ledger's drop-down menus (period range, currency, account, filters): an
// optional symbol, a title that wraps but is never cut (inside a word wider than its line too),
// and a down chevron, on a rounded fill that turns to the selection colour with accent text while
// the choice behind it is in effect.
// It is the menu button itself; give it a menu with ButtonMenu::attach().
class LedgerScopeLabel : public LedgerMenuButton
{
    Q_OBJECT

public:
    LedgerScopeLabel(const QString &title, const QString &symbol, bool active,
                     QWidget *parent = nullptr);

    void setLabel(const QString &title, const QString &symbol, bool active);
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString symbol() const { return m_symbol; }
    [[nodiscard]] bool isActive() const { return m_active; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int chromeWidth() const;

    QString m_title;
    QString m_symbol;
    bool m_active = false;
};

// All, income or expenses: three segments over the page's direction, the chosen one on the
// accent fill. A segment press reports the direction; setDirection shows the page's value.
class LedgerDirectionPicker : public QWidget
{
    Q_OBJECT

public:
    LedgerDirectionPicker(LedgerFlowDirection direction, const QString &locale,
                          QWidget *parent = nullptr);

    void setDirection(LedgerFlowDirection direction);
    [[nodiscard]] LedgerFlowDirection direction() const { return m_direction; }
    [[nodiscard]] QAbstractButton *segment(LedgerFlowDirection direction) const;

signals:
    void directionChosen(LedgerFlowDirection direction);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LedgerFlowDirection m_direction;
    QList<QAbstractButton *> m_segments;
};
