#pragma once

#include "foundation/LedgerAdaptiveLayouts.h"

class QLabel;

// The account line of the single-account money panel: the caption, the account chooser and the
// available balance on one line while they fit the width, the balance against the trailing
// edge; otherwise the chooser above the balance, without the caption, the chooser's name
// wrapping within the width. A hidden balance takes no room.
class EntryAccountLine : public LedgerAdaptiveLayoutBase
{
public:
    EntryAccountLine(QLabel *caption, QWidget *chooser, QLabel *available, QWidget *parent);

    void setGeometry(const QRect &rect) override;

protected:
    [[nodiscard]] QSizeF geometrySize(std::optional<double> width) const override;
    [[nodiscard]] QList<QRectF> geometryFrames(const QRectF &bounds) const override;

private:
    [[nodiscard]] QList<AdaptiveGeometry::SizeQuery> parts() const;

    AdaptiveGeometry::CaptionedLineLayout m_line{ 8, 2 };
    QLabel *m_caption;
};
