#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class AuthBrandMark;
class QLabel;
class QVBoxLayout;

// The product introduction beside the sign-in form: expanded, the mark and name, the hero
// sentence and the three core features; compact, the mark and name over a one-line summary.
class AuthProductIntroduction : public QWidget
{
    Q_OBJECT

public:
    AuthProductIntroduction(const QString &locale, bool expanded, QWidget *parent = nullptr);

    void setLocale(const QString &locale);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }

    // The hero sentence's size at the default text size; it grows with the application font.
    static constexpr int kHeroBaseSize = 32;
    // The mark is larger in the compact panel, the name smaller.
    [[nodiscard]] static int markSide(bool expanded) { return expanded ? 52 : 56; }
    [[nodiscard]] static int nameSize(bool expanded) { return expanded ? 26 : 24; }
    [[nodiscard]] static int heroSize();

    [[nodiscard]] AuthBrandMark *brandMark() const { return m_mark; }
    [[nodiscard]] QLabel *nameLabel() const { return m_name; }
    [[nodiscard]] QLabel *heroLabel() const { return m_hero; }
    [[nodiscard]] const QList<QLabel *> &featureLabels() const { return m_features; }
    [[nodiscard]] QLabel *purposeLabel() const { return m_purpose; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTexts();
    void applyColours();

    QString m_locale;
    bool m_expanded;
    AuthBrandMark *m_mark;
    QLabel *m_name;
    QLabel *m_hero = nullptr;
    QList<QLabel *> m_features;
    QLabel *m_purpose = nullptr;
};
