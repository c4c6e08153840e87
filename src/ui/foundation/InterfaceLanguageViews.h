#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QToolButton>

#include <optional>

// What the language views read of the store: the locale in force, the saved choice (none while
// following the system) and whether an operation runs.
struct InterfaceLanguageState
{
    QString locale;
    std::optional<QString> preferred;
    bool busy = false;
};

// The compact language menu of the sign-in page: its label names the language in force, its
// entries are "follow system" and the four languages in their own names. Choosing only emits
// `languageChosen`; the store applies it and hands the new state back through `setState`.
class InterfaceLanguageMenu : public QToolButton
{
    Q_OBJECT

public:
    explicit InterfaceLanguageMenu(QWidget *parent = nullptr);
    void setState(const InterfaceLanguageState &state);

signals:
    // A supported locale, or the empty text for following the system.
    void languageChosen(const QString &code);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateIcon();

    InterfaceLanguageState m_state;
};

// One full-width row of the language list; checked when it is the saved choice.
class InterfaceLanguageRow : public QAbstractButton
{
    Q_OBJECT

public:
    InterfaceLanguageRow(const QString &code, QWidget *parent = nullptr);
    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
};

// The language list of the settings: the same five choices as full-width rows with a check
// mark at the saved choice.
class InterfaceLanguageOptions : public QWidget
{
    Q_OBJECT

public:
    explicit InterfaceLanguageOptions(QWidget *parent = nullptr);
    void setState(const InterfaceLanguageState &state);
    [[nodiscard]] const QList<InterfaceLanguageRow *> &rows() const { return m_rows; }

signals:
    void languageChosen(const QString &code);

private:
    QList<InterfaceLanguageRow *> m_rows;
};
