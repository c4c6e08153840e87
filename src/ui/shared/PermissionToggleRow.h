#pragma once

#include "foundation/LedgerTextSize.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;

// A titled switch row: the title and an optional detail on the leading side, the switch on the
// trailing side. The detail is a line under the title, or a short remark beside it (8 points after
// it, centred on its line, moving under it where both do not fit). The switch carries the title as
// its accessible name; a click anywhere on the row flips it.
class PermissionToggleRow : public QWidget
{
    Q_OBJECT

public:
    enum class DetailPlacement { below, beside };

    explicit PermissionToggleRow(QWidget *parent = nullptr);
    explicit PermissionToggleRow(DetailPlacement placement, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // The title is in the subheadline style unless a form gives another.
    void setTitleStyle(LedgerTextSize::TextStyle style);
    void setDetail(const std::optional<QString> &detail);
    // Sets the state without emitting `toggled`.
    void setOn(bool on);
    [[nodiscard]] bool isOn() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] std::optional<QString> detail() const;
    [[nodiscard]] QCheckBox *toggle() const { return m_switch; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *detailLabel() const { return m_detail; }

signals:
    // The user flipped the switch.
    void toggled(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_detail;
    QCheckBox *m_switch;
};
