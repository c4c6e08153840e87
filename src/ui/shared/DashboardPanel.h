#pragma once

#include <QFrame>

// The card surface that dashboard and report sections sit on: a rounded surface-coloured
// rectangle with a faint rule-coloured border and a 16-point inset around its content. The
// colours are read from the palette at paint time, so the panel follows a change of scheme.
class DashboardPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kInset = 16;
    static constexpr qreal kCornerRadius = 10.0;
    static constexpr qreal kBorderWidth = 1.0;
    static constexpr qreal kBorderOpacity = 0.8;

    explicit DashboardPanel(QWidget *parent = nullptr);

    // Puts `content` on the panel (the panel takes ownership) and aligns it to the top.
    void setContent(QWidget *content);
    // Cards drawn on the same surface keep a narrower inset.
    void setInset(int inset);
    // A box set into a surface: the page background, 8-point corners and no border.
    void setRecessed(bool recessed);
    [[nodiscard]] QWidget *content() const { return m_content; }

    // The panel's two colours for a palette: fill and border (border already at its opacity).
    [[nodiscard]] static QColor fillColor(const QPalette &palette);
    [[nodiscard]] static QColor borderColor(const QPalette &palette);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_content = nullptr;
    bool m_recessed = false;
};

// Wraps `content` in a new panel, the counterpart of applying the panel to a section.
DashboardPanel *dashboardPanel(QWidget *content, QWidget *parent = nullptr);
