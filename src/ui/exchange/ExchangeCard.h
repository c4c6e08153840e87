#pragma once

#include <QFrame>

// A card of the export and import pages: filled with the page background of its scheme in a
// rectangle with 10-point corners, outlined in the theme's rule colour inside its edge when
// `outlined`.
class ExchangeCard : public QFrame
{
    Q_OBJECT

public:
    explicit ExchangeCard(bool outlined, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_outlined;
};
