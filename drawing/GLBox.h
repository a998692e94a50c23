#pragma once
// The OpenGL view control in which drawings are shown: an OpenGL widget with
// a compatibility context (display lists, line stipple, the matrix stack and
// the selection buffer of OpenGL 1.1) that splits its client area into one,
// two or four viewports, paints them on request and turns left-button drags
// into rotate, shift, scale and zoom-box actions or a selection rectangle.
// It knows nothing of drawings: the owner draws from Paint, sets each view's
// range, rotation, scale, axes and grid, and reacts to the signals.
//
// Pixel positions in this interface are device pixels of the client area
// (Qt's logical positions times the device pixel ratio), x to the right and
// y downwards from the top.
#include "drawing/ViewportSet.h"

#include <QOpenGLWidget>

#include <cstdint>
#include <memory>
#include <set>

class QRubberBand;
class TDisplaySettingsForm;
class TViewSettingsForm;
struct TGLBoxDialogs;
struct TGLBoxDialogsDeleter {
    void operator()(TGLBoxDialogs* dialogs) const;
};

class TGLBox : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TGLBox(QWidget* parent = nullptr);
    ~TGLBox() override;

    // --- Viewports -----------------------------------------------------------
    // Replaces the viewports by n (1, 2 or 4) with default settings.
    void InitViewports(int n);
    int ViewportCount() const { return views_.Count(); }
    // Null for an index outside the viewports. Picking reads a viewport's
    // rectangle and calls its SetProjection directly.
    TViewport* Viewport(int view) const { return views_.Viewport(view); }
    // Client size in device pixels.
    int DeviceWidth() const { return views_.ClientWidth(); }
    int DeviceHeight() const { return views_.ClientHeight(); }

    // --- Context ---------------------------------------------------------------
    // Makes the control's context current (and its frame buffer bound); false
    // when the control has no context yet. Work outside Paint brackets its GL
    // calls with MakeCurrent and MakeUncurrent.
    bool MakeCurrent();
    // Releases the context, except while the control paints.
    void MakeUncurrent();

    // --- Painting --------------------------------------------------------------
    // Asks for a repaint of every viewport.
    void Redraw();
    // Clears the frame buffer to the background colour.
    void Clear();
    void SetBackgroundColor(std::uint32_t colour) { background_ = colour; }
    std::uint32_t BackgroundColor() const { return background_; }
    // Colours are 0x00BBGGRR (red in the low byte).
    void SetColor(std::uint32_t colour);
    void SetLineType(int lineType);

    // --- Display lists (the context must be current) ------------------------
    // Opens a new display list and returns its name (0 when none could be
    // made); with execute the commands also run while being compiled.
    unsigned StartList(bool execute);
    void EndList();
    // Frees a list that StartList made; any other name is ignored, so no
    // name is freed twice.
    void DeleteList(unsigned name);
    void DisplayList(unsigned name);
    // Lists made by StartList and not yet freed.
    int ListCount() const { return int(lists_.size()); }
    // First of the 256 display lists of the axis letters' glyphs, 0 when none.
    unsigned FontListBase() const { return views_.decor.fontBase; }

    // --- Per-viewport settings (view is a viewport index) -----------------------
    void SetRange(int view, double minX, double maxX, double minY, double maxY, double minZ, double maxZ);
    void SetRange(int view, const TViewportRange& range);
    void GetRangeInfo(int view, double& halfWidthX, double& centreX, double& halfHeightY, double& centreY) const;
    void SetRotation(int view, float x, float y, float z);
    void GetRotation(int view, float& x, float& y, float& z) const;
    // A scale of 0 or below is refused (false).
    bool SetScale(int view, float scale, double shiftX, double shiftY);
    void GetScale(int view, float& scale, double& shiftX, double& shiftY) const;
    void SetViewportType(int view, TViewType type);
    // Type and legend are the view's; colour and line type all views'.
    void SetAxes(int view, TAxesType type, bool legend, std::uint32_t colour, TLineType lineType);
    void SetGrid(int view, bool show, double stepX, double stepY, std::uint32_t colour, TLineType lineType);
    double GetPixelWeight(int view) const;

    // --- Hit testing and coordinates ---------------------------------------------
    TViewport* GetViewport(int x, int y) const { return views_.GetViewport(x, y); }
    // The index of the viewport under the last pointer position, or -1.
    int GetViewport() const { return views_.GetViewportIndex(); }
    bool ScreenToPoint(int x, int y, double& X, double& Y, double& Z) const
    {
        return views_.ScreenToPoint(x, y, X, Y, Z);
    }

    // --- Mouse actions -------------------------------------------------------------
    // Each arms one drag: the next left press starts it, the release ends it.
    void StartRotation() { views_.Arm(TViewportSet::maRotate); }
    void StartShifting() { views_.Arm(TViewportSet::maShift); }
    void StartScaling() { views_.Arm(TViewportSet::maScale); }
    void StartZooming() { views_.Arm(TViewportSet::maZoom); }
    void CancelMouseAction();
    // False for a rectangle without width or height.
    bool ZoomToRect(TViewport* vp, const TRect& rect) { return views_.ZoomToRect(vp, rect); }
    // Each viewport zoomed to the rectangle of its range's extremes taken as
    // client pixels (minimum X, maximum Y, maximum X, minimum Y, truncated).
    // The drawing window's Zoom All resets its views' scale and shifts instead.
    void ZoomAll();

    bool AllowSelection() const { return views_.AllowSelection; }
    void SetAllowSelection(bool allow) { views_.AllowSelection = allow; }
    bool Selecting() const { return views_.Selecting; }
    // The owner may drop the rectangle that a press has just started.
    void SetSelecting(bool selecting);

    // The state of the viewports and mouse actions, for the owner and tests.
    const TViewportSet& Views() const { return views_; }

    // --- Settings dialogs (modal; true when closed with OK) ---------------------
    // The display settings dialog, made on first use and kept while the
    // control lives; showRange of the first call stays in force.
    bool DisplaySettings(QWidget* owner, TDisplaySettings* settings, bool showRange);
    // The view settings dialog, kept likewise, on its first page.
    bool ViewSettings(QWidget* owner, TViewSettings* settings);
    // A display range dialog of its own each time.
    bool RangeSettings(QWidget* owner, TViewportRange* range);
    // Make and keep the dialog without showing it.
    void CreateDisplaySettingsDlg(QWidget* owner, TDisplaySettings* settings, bool showRange);
    void CreateViewSettingsDlg(QWidget* owner, TViewSettings* settings);
    // The kept dialogs, null before their first use.
    TDisplaySettingsForm* DisplaySettingsDlg() const;
    TViewSettingsForm* ViewSettingsDlg() const;

signals:
    // Draw the scene into the viewport just prepared (the context is current,
    // the projection and rotation are set).
    void Paint(int view);
    void SelectFinished(TShiftState shift, int view, TRect rect);
    void MouseActionFinished(int view);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseDown(TShiftState shift, int x, int y);
    void MouseUp(TShiftState shift, int x, int y);
    // Drawing coordinates under the pointer.
    void MousePosChange(double x, double y, double z);
    // The context was (re-)created: every display list that the owner made
    // before is gone, and the owner rebuilds what it shows.
    void ContextReset();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ReleaseGL();
    void ClearToBackground() const;
    void UpdateDeviceSize();
    void ShowRubberBand();
    // Event position in device pixels.
    QPoint DevicePoint(const QMouseEvent* event) const;
    static TShiftState ShiftState(const QMouseEvent* event);

    TViewportSet views_;
    std::uint32_t background_ = 0;
    bool painting_ = false;
    bool resizing_ = false;
    std::set<unsigned> lists_;
    QRubberBand* rubberBand_ = nullptr;
    std::unique_ptr<TGLBoxDialogs, TGLBoxDialogsDeleter> dialogs_;
};
