#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// Text styles of the capital and dividend pages, scaled with the application font the way the
// accessibility text size scales it (a 13-point body is the standard size).
namespace CapitalTextStyle {
enum class Role { caption, subheadline, body, headline, title2 };
[[nodiscard]] double scale();
[[nodiscard]] QFont font(Role role, QFont::Weight weight = QFont::Normal);
// A label of plain text that wraps, in a role and optionally the muted colour.
[[nodiscard]] QLabel *label(const QString &text, Role role, bool muted = false,
                            QWidget *parent = nullptr);
} // namespace CapitalTextStyle

// A label and its value side by side, stacked when they do not fit: the look of every read-only
// value of the capital and dividend editors. The label is muted, both wrap.
class CapitalReadOnlyRow : public QWidget
{
    Q_OBJECT

public:
    CapitalReadOnlyRow(const QString &label, const QString &value, QWidget *parent = nullptr);
    // A label beside a widget of the caller's (a field, a switch).
    CapitalReadOnlyRow(const QString &label, QWidget *value, QWidget *parent = nullptr);

    [[nodiscard]] QString labelText() const;
    [[nodiscard]] QString valueText() const;

private:
    QLabel *m_label;
    QLabel *m_value = nullptr;
};

// An information symbol beside a title and a message, both CapitalCopy keys; no frame of its own.
class CapitalFeatureBanner : public QWidget
{
    Q_OBJECT

public:
    CapitalFeatureBanner(const QString &locale, const QString &titleKey, const QString &messageKey,
                         QWidget *parent = nullptr);
};
