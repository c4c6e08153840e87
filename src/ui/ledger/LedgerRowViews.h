#pragma once

#include "model/LedgerTransaction.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;

// The small views rows of the ledger and of other record lists are built from. None keeps
// state beyond its fields; each draws in the theme colours of its palette at paint time, so a
// change of scheme redraws it correctly. `colors` are the chosen palette colours per kind.

// A row's symbol, 20 by 24 points, tinted by the record's colour kind or neutral (ink).
class LedgerRowIcon : public QWidget
{
    Q_OBJECT

public:
    LedgerRowIcon(const QString &symbol, const QString &kind, bool neutral,
                  const QMap<QString, QString> &colors = {}, QWidget *parent = nullptr);

    [[nodiscard]] QString symbol() const { return m_symbol; }
    [[nodiscard]] QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QString m_kind;
    bool m_neutral;
    QMap<QString, QString> m_colors;
};

// The signed amounts of a record, one trailing-aligned line per leg, each coloured by the
// record's kind (dividend and capital legs by their own sign).
class LedgerRowAmounts : public QWidget
{
    Q_OBJECT

public:
    LedgerRowAmounts(const QList<LedgerLeg> &legs, const QString &locale, const QString &kind,
                     const QMap<QString, QString> &colors = {}, QWidget *parent = nullptr);

    [[nodiscard]] QStringList lines() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    QList<LedgerLeg> m_legs;
    QString m_kind;
    QMap<QString, QString> m_colors;
    QList<QLabel *> m_labels;
};

// The receipt cell: an em dash without receipts, a paper clip and the count otherwise.
class LedgerReceiptMark : public QWidget
{
    Q_OBJECT

public:
    LedgerReceiptMark(const LedgerTransaction &transaction, const QString &locale,
                      QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] bool showsClip() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    QLabel *m_clip;
    QLabel *m_text;
};

// The label of a drop-down filter: the title on one line, cut with an ellipsis when short of
// room, and a small down chevron that always stays visible.
class LedgerFilterLabel : public QWidget
{
    Q_OBJECT

public:
    explicit LedgerFilterLabel(const QString &title, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    // The title as drawn in the label's present width, cut with an ellipsis only when it does
    // not fit.
    [[nodiscard]] QString shownTitle() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};
