#pragma once

#include <QAbstractButton>
#include <QWidget>

class QGridLayout;
class QLabel;
class TransactionFormModel;

// One kind button: its title centred and wrapping, in the kind's colour on a light tint of it
// with a border while selected, muted on the page background otherwise.
class EntryKindButton : public QAbstractButton
{
    Q_OBJECT

public:
    EntryKindButton(const QString &kind, QWidget *parent = nullptr);

    [[nodiscard]] const QString &kind() const { return m_kind; }
    void setSelectedKind(bool selected, const QColor &kindColor);
    [[nodiscard]] bool isSelectedKind() const { return m_selected; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override { }

private:
    QString m_kind;
    QColor m_color;
    bool m_selected = false;
};

// The kind buttons of the form in one row when they fit, else two rows of two, with a line on
// the kinds the member can record when some are missing; an opening shows its one-line hint.
class EntryKindSelector : public QWidget
{
    Q_OBJECT

public:
    explicit EntryKindSelector(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] QList<EntryKindButton *> buttons() const { return m_buttons; }
    [[nodiscard]] QLabel *availabilityLine() const { return m_availability; }
    [[nodiscard]] QLabel *permissionHint() const { return m_permission; }
    [[nodiscard]] QLabel *openingHint() const { return m_opening; }
    [[nodiscard]] bool inOneRow() const { return m_oneRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    TransactionFormModel &m_model;
    QList<EntryKindButton *> m_buttons;
    QWidget *m_buttonBox;
    QGridLayout *m_grid;
    QLabel *m_availability;
    QLabel *m_permission;
    QLabel *m_opening;
    bool m_oneRow = true;
};
