#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// The product's mark, drawn at whatever square its container gives it; the drawing's own size
// never takes part in layout. Without the drawing the square stays empty and keeps its size.
class AuthBrandMark : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kResource = QStringLiteral(":/brand/brand-login.svg");
    static constexpr int kDefaultSide = 52;

    explicit AuthBrandMark(QWidget *parent = nullptr);
    // For tests and the gallery: a mark drawn from another resource path.
    AuthBrandMark(const QString &resource, QWidget *parent);

    [[nodiscard]] bool hasDrawing() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer;
};
