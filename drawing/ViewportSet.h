#pragma once
// The viewports of one OpenGL view control without the widget: their layout
// in the client area, hit testing, conversion of pixels to drawing
// coordinates, zoom to a rectangle, and the left-button mouse actions
// (rotate, shift, scale, zoom box and the selection rectangle).
//
// Pixel positions are client pixels of the device (the widget scales Qt's
// logical positions by the device pixel ratio): x to the right, y downwards
// from the top of the client area. Viewport rectangles are OpenGL window
// coordinates: y upwards from the bottom.
#include "drawing/Viewport.h"

#include <cstdint>
#include <memory>
#include <vector>

class TViewportSet {
public:
    enum TMouseAction : std::uint8_t { maNone, maRotate, maShift, maScale, maZoom };

    // What a mouse event asks of the widget around the set.
    struct TMouseOutcome {
        bool redraw = false;          // the view changed
        int actionFinished = -1;      // a drag ended in this viewport
        bool selectFinished = false;  // a selection rectangle or click ended
        int selectViewport = -1;
        TRect selectRect;
    };

    TViewportSet() = default;
    TViewportSet(const TViewportSet&) = delete;
    TViewportSet& operator=(const TViewportSet&) = delete;

    // Replaces the viewports by n new ones with default settings (n is 1, 2
    // or 4; any other number gives one) and lays them out.
    void InitViewports(int n);
    int Count() const { return int(viewports_.size()); }
    // Null for an index outside the viewports.
    TViewport* Viewport(int index) const;
    // Lays the viewports out in a client area of width × height pixels.
    void Resize(int width, int height);
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }

    // The viewport under a client pixel, or null.
    TViewport* GetViewport(int x, int y) const;
    // The index of the viewport under the last pointer position, or -1.
    int GetViewportIndex() const;
    // Drawing coordinates under a client pixel, flattened by the view type
    // (a top view gives Z = 0 ...). False, leaving X, Y, Z alone, when no
    // viewport that can be set up is there.
    bool ScreenToPoint(int x, int y, double& X, double& Y, double& Z) const;
    // Scales the viewport so that the client rectangle fills it along its
    // larger relative side and moves the rectangle's centre to the view's
    // centre. A rectangle without width or height is refused (false).
    bool ZoomToRect(TViewport* vp, const TRect& rect);

    // Mouse actions: Arm is StartRotation ... StartZooming; the next left
    // press in a viewport starts the drag, the release ends and disarms it.
    void Arm(TMouseAction action);
    TMouseAction Armed() const { return armed_; }
    bool InProgress() const { return inProgress_; }
    // Restores what the press saved and disarms; does not repaint.
    void CancelMouseAction();
    TMouseOutcome Press(int x, int y);
    TMouseOutcome Move(int x, int y);
    TMouseOutcome Release(int x, int y);
    // The zoom box or selection rectangle being dragged (client pixels).
    const TRect& RubberBand() const { return band_; }
    bool RubberBandActive() const { return Selecting || (inProgress_ && armed_ == maZoom); }

    TViewDecor decor;             // shared by all viewports
    bool AllowSelection = false;  // a plain left drag in a top view selects
    // A selection rectangle is being dragged; the owner may clear it while
    // handling the press to drop the rectangle.
    bool Selecting = false;

private:
    void UpdateRubberBand(int x, int y);
    // Client pixel to OpenGL window coordinates of the same pixel.
    int WindowY(int y) const { return height_ - y; }

    std::vector<std::unique_ptr<TViewport>> viewports_;
    int width_ = 0, height_ = 0;
    TMouseAction armed_ = maNone;
    bool inProgress_ = false;
    TViewport* active_ = nullptr;
    int lastX_ = 0, lastY_ = 0;
    TRect band_;
};
