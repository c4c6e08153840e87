#pragma once

#include <QString>
#include <QWidget>

// A short tag such as the file type of an export: the text in the accent colour on a capsule
// of the selected colour, both of the scheme the badge is drawn in.
class ExchangeBadge : public QWidget
{
    Q_OBJECT

public:
    explicit ExchangeBadge(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
};
