#pragma once
#include "platform/TCanvas.h"

#include <QFont>
#include <QPainter>
#include <QRegion>
#include <QTransform>

// The canvas on a QPainter, with the canvas rules of TCanvas. The painter's coordinates at
// construction are the device; its transform, clip and render hints come back when the
// canvas goes. Pen modes other than copy combine pixels, which needs a raster device such
// as a QImage.
class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QPainter& painter);
    ~TQtCanvas() override;

    static QFont ToQFont(const TFont& font);

protected:
    void DoLine(TPoint from, TPoint to) override;
    void DoPolyline(std::span<const TPoint> points) override;
    void DoPolygon(std::span<const TPoint> points) override;
    void DoRectangle(const TRect& box) override;
    void DoEllipse(const TRect& box) override;
    void DoArc(const TRect& box, TPoint start, TPoint end) override;
    void DoPie(const TRect& box, TPoint start, TPoint end) override;
    void DoTextOut(TPoint at, const std::string& text) override;
    TSize DoTextExtent(const std::string& text) const override;
    void DoFillRect(const TRect& r) override;
    void DoFrameRect(const TRect& r) override;
    void DoFocusRect(const TRect& r) override;
    TColor DoGetPixel(TPoint p) const override;
    void DoSetPixel(TPoint p, TColor color) override;

private:
    void Sync();
    // False when the pen mode draws nothing; otherwise the painter is set for it.
    bool UseMode();
    void UseCopy();
    QPen MakePen() const;
    void DrawThinLine(TPoint from, TPoint to);
    QBrush MakeBrush() const;
    void ArcAngles(const TRect& box, TPoint start, TPoint end, int& from16, int& span16) const;

    QPainter& Painter;
    QTransform BaseTransform;
    bool BaseClipping;
    QRegion BaseClip;
    QPainter::RenderHints BaseHints;
    QPainter::CompositionMode BaseComposition;
    bool Synced = false;
    TPoint SyncedOrigin;
    TRect SyncedClip;
};
