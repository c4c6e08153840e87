#pragma once

#include "settings/SettingsDirectoryRules.h"

#include <QAbstractButton>
#include <QWidget>

class QBoxLayout;
class SignInLabel;
class SignInLink;

// The pieces the settings directory is drawn with: its symbols, its rows and the cards and
// dividers around them.

// A directory symbol, drawn in the muted colour or, for the marks that only point onward, the
// tertiary one; repainted when the scheme changes.
class SettingsSymbol : public QWidget
{
public:
    enum class Level { muted, tertiary };

    SettingsSymbol(const QString &symbol, int size, QSize frame, QWidget *parent,
                   Level level = Level::muted, QFont::Weight weight = QFont::Normal);

    [[nodiscard]] QString symbol() const { return m_symbol; }
    [[nodiscard]] QColor colour() const;
    [[nodiscard]] QFont::Weight weight() const { return m_weight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    int m_size;
    Level m_level;
    QFont::Weight m_weight;
};

// One row of a directory card: symbol, title with its detail beside it (or below it when the
// two do not fit on one line), chevron. Rows that open a page are filled while that page is
// open.
class SettingsDirectoryRowButton : public QAbstractButton
{
public:
    SettingsDirectoryRowButton(const SettingsDirectoryRow &row, QWidget *parent);

    [[nodiscard]] bool detailBelow() const;
    void setSelected(bool selected);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
    QBoxLayout *m_texts;
    SignInLabel *m_title;
    SignInLabel *m_detail = nullptr;
};

// The card behind a section's rows: the surface in a rounded rectangle, its border a rule line.
class SettingsCard : public QWidget
{
public:
    explicit SettingsCard(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A divider between two rows, inset from the leading edge to the row's text.
class SettingsRowDivider : public QWidget
{
public:
    explicit SettingsRowDivider(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A borderless button with a symbol before its text, in the accent colour.
[[nodiscard]] SignInLink *settingsLinkButton(const QString &objectName, const QString &title,
                                             const QString &symbol, QWidget *parent);
