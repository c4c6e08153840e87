#pragma once

#include <QWidget>

class QLabel;

namespace LedgerFormSurface {
// The shared look of forms: the surface colour behind, ink text, accent tint. It uses palette
// roles only, so it follows a change of scheme.
void apply(QWidget *form);
} // namespace LedgerFormSurface

// Frames a workspace page: the page takes all the width it is offered on the page background,
// and content narrower than that sits at the leading edge.
QWidget *ledgerPageFrame(QWidget *content, QWidget *parent = nullptr);

// The empty state of a page: a title beside its symbol, and a message below.
class EmptyLedgerView : public QWidget
{
    Q_OBJECT

public:
    EmptyLedgerView(const QString &title, const QString &message, const QString &symbol,
                    QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &message);
    [[nodiscard]] QString symbol() const { return m_symbol; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateSymbol();

    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_message;
    QString m_symbol;
};
