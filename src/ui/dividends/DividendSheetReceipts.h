#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class LedgerStore;
class QPushButton;
class QWidget;
class ReceiptPicker;

// The receipt button and picker below the note of the dividend and capital sheets: the button
// counts the attached receipts and opens or closes the picker, which uploads and removes them.
// The sheet keeps the list and the flags in its drafts; the pair writes them and asks the sheet
// to redraw.
class DividendSheetReceipts : public QObject
{
    Q_OBJECT

public:
    // The drafts the pair writes: whether the picker is open, the attached receipts, and whether
    // an upload runs (the sheet stays busy meanwhile). They live in the sheet's model.
    struct Drafts
    {
        bool &open;
        QList<QString> &ids;
        bool &busy;
    };

    // `prefix` names the widgets: "capital" gives "capitalReceiptButton" and "capital-receipts".
    DividendSheetReceipts(LedgerStore &store, const QString &prefix, Drafts drafts,
                          std::function<void()> redraw, QWidget *sheet);

    [[nodiscard]] QPushButton *button() const { return m_button; }
    [[nodiscard]] ReceiptPicker *picker() const { return m_picker; }

    // The button counts the attached receipts; the picker shows while `open` and takes uploads
    // while `enabled`.
    void show(bool open, bool enabled, const QString &locale);

private:
    // Brings the open picker into sight at the bottom of its scroll area once it is laid out.
    void reveal();

    Drafts m_drafts;
    std::function<void()> m_redraw;
    QPushButton *m_button;
    ReceiptPicker *m_picker;
};
