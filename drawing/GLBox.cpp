/*
 * Connects Qt's widget events and OpenGL context to a TViewportSet, which keeps the viewports and
 * the state of mouse drags. Mouse events are turned into device pixels, passed to that set, and
 * its outcome becomes repaints, rubber band changes and signals. Painting clears the frame buffer
 * and emits Paint for the viewports that are ready. Display lists belong to the context, so their
 * names are tracked here, freed before the context goes, and announced as lost through
 * ContextReset when a new one is set up.
 */
#include "drawing/GLBox.h"

#include "drawing/GLStyle.h"
#include "drawing/GlyphFont.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QRubberBand>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <cmath>

namespace {

// OpenGL 1.1 as the view uses it: a compatibility context with a depth buffer.
QSurfaceFormat ViewFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // Display lists and line stipple do not exist in a core profile, so the compatibility profile
    // is required.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(16);
    format.setAlphaBufferSize(0);
    return format;
}

} // namespace

TGLBox::TGLBox(QWidget* parent) : QOpenGLWidget(parent)
{
    // The format has to be set before the widget is first shown, because the context is created
    // from it.
    setFormat(ViewFormat());
    // Without tracking, Qt sends moves only while a button is held, and MousePosChange would not
    // follow a free pointer.
    setMouseTracking(true);
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
    rubberBand_->hide();
}

TGLBox::~TGLBox()
{
    // The context is still alive here; it goes with the base class, after
    // this object's members, so its destruction must not call back.
    if (context()) {
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, nullptr);
        // Deleting lists acts on the current context, so this one must be current before
        // ReleaseGL.
        makeCurrent();
        ReleaseGL();
        doneCurrent();
    }
}

void TGLBox::InitViewports(int n)
{
    views_.InitViewports(n);
    rubberBand_->hide();
    // The new viewports need the client size now; no resize event follows to supply it.
    UpdateDeviceSize();
}

bool TGLBox::MakeCurrent()
{
    if (!context() || !context()->isValid()) return false;
    makeCurrent();
    return true;
}

void TGLBox::MakeUncurrent()
{
    // While painting the widget's own frame buffer must stay bound.
    if (!painting_ && context()) doneCurrent();
}

// Only schedules a paint, so several calls before the event loop runs end in one paintGL.
void TGLBox::Redraw() { update(); }

void TGLBox::Clear()
{
    if (!MakeCurrent()) return;
    ClearToBackground();
    MakeUncurrent();
}

void TGLBox::ClearToBackground() const
{
    // Red is the low byte: 0x00FF8000 gives red 0, green 128/255 (about 0.5) and blue 1.
    glClearColor((background_ & 0xFF) / 255.0f, ((background_ >> 8) & 0xFF) / 255.0f,
                 ((background_ >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void TGLBox::SetColor(std::uint32_t colour) { GLSetColor(colour); }

void TGLBox::SetLineType(int lineType) { GLSetLineType(lineType); }

unsigned TGLBox::StartList(bool execute)
{
    const GLuint name = glGenLists(1);
    if (name == 0) return 0;
    // Recorded at once, so ReleaseGL frees the list even if the owner never does. OpenGL cannot
    // nest list definitions: EndList must come before the next StartList.
    lists_.insert(name);
    glNewList(name, execute ? GL_COMPILE_AND_EXECUTE : GL_COMPILE);
    return name;
}

void TGLBox::EndList() { glEndList(); }

void TGLBox::DeleteList(unsigned name)
{
    // After a context reset the set starts empty and the new context may hand out the same numbers
    // again, so an owner must forget its old names or it could free a newer list.
    if (lists_.erase(name)) glDeleteLists(name, 1);
}

void TGLBox::DisplayList(unsigned name)
{
    if (lists_.count(name)) glCallList(name);
}

void TGLBox::SetRange(int view, double minX, double maxX, double minY, double maxY, double minZ, double maxZ)
{
    if (TViewport* vp = Viewport(view)) vp->SetRange(minX, maxX, minY, maxY, minZ, maxZ);
}

void TGLBox::SetRange(int view, const TViewportRange& range)
{
    if (TViewport* vp = Viewport(view)) vp->SetRange(range);
}

void TGLBox::GetRangeInfo(int view, double& halfWidthX, double& centreX, double& halfHeightY, double& centreY) const
{
    // For an index outside the viewports the outputs are left untouched, so callers should
    // initialise them; GetRotation and GetScale behave the same way.
    if (const TViewport* vp = Viewport(view)) vp->GetRangeInfo(halfWidthX, centreX, halfHeightY, centreY);
}

void TGLBox::SetRotation(int view, float x, float y, float z)
{
    if (TViewport* vp = Viewport(view)) vp->SetRotation(x, y, z);
}

void TGLBox::GetRotation(int view, float& x, float& y, float& z) const
{
    if (const TViewport* vp = Viewport(view)) vp->GetRotation(x, y, z);
}

bool TGLBox::SetScale(int view, float scale, double shiftX, double shiftY)
{
    TViewport* vp = Viewport(view);
    // False means either an unknown view or a scale that the viewport refused.
    return vp && vp->SetScale(scale, shiftX, shiftY);
}

void TGLBox::GetScale(int view, float& scale, double& shiftX, double& shiftY) const
{
    if (const TViewport* vp = Viewport(view)) vp->GetScale(scale, shiftX, shiftY);
}

void TGLBox::SetViewportType(int view, TViewType type)
{
    if (TViewport* vp = Viewport(view)) vp->viewType = type;
}

void TGLBox::SetAxes(int view, TAxesType type, bool legend, std::uint32_t colour, TLineType lineType)
{
    if (TViewport* vp = Viewport(view)) {
        vp->axesType = type;
        vp->legend = legend;
    }
    // Stored outside the check above, so these shared settings change even when the view index is
    // invalid. SetGrid does likewise.
    views_.decor.axesColor = colour;
    views_.decor.axesLineType = lineType;
}

void TGLBox::SetGrid(int view, bool show, double stepX, double stepY, std::uint32_t colour, TLineType lineType)
{
    if (TViewport* vp = Viewport(view)) vp->SetGrid(show, stepX, stepY);
    views_.decor.gridColor = colour;
    views_.decor.gridLineType = lineType;
}

double TGLBox::GetPixelWeight(int view) const
{
    const TViewport* vp = Viewport(view);
    // A result of 0 means there is no such viewport, so test it before dividing by it.
    return vp ? vp->GetPixelWeight() : 0.0;
}

void TGLBox::ZoomAll()
{
    for (int i = 0; i < views_.Count(); ++i) {
        TViewport* vp = views_.Viewport(i);
        const TViewportRange& r = vp->range;
        // The casts cut towards zero: X from -50.7 to 100.9 and Y from -20 to 80 give -50, 80,
        // 100, -20.
        views_.ZoomToRect(vp, {int(r.MinX), int(r.MaxY), int(r.MaxX), int(r.MinY)});
    }
}

void TGLBox::CancelMouseAction()
{
    views_.CancelMouseAction();
    rubberBand_->hide();
}

void TGLBox::SetSelecting(bool selecting)
{
    views_.Selecting = selecting;
    ShowRubberBand();
}

void TGLBox::initializeGL()
{
    // A new context: whatever lists the old one held are gone.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        ReleaseGL();
        doneCurrent();
    });
    // The names are dropped without glDeleteLists, since in the new context they could denote
    // other lists.
    lists_.clear();
    glEnable(GL_LINE_STIPPLE);
    views_.decor.fontBase = BuildGlyphLists(font(), devicePixelRatioF());
    UpdateDeviceSize();
    // Emitted last, so that handlers find the glyph lists built and the device size set when they
    // rebuild their own lists.
    emit ContextReset();
}

void TGLBox::ReleaseGL()
{
    for (unsigned name : lists_) glDeleteLists(name, 1);
    lists_.clear();
    DeleteGlyphLists(views_.decor.fontBase);
    // Zeroed so that FontListBase reports no glyphs until initializeGL builds them again.
    views_.decor.fontBase = 0;
}

void TGLBox::resizeGL(int, int) { UpdateDeviceSize(); }

void TGLBox::UpdateDeviceSize()
{
    const double ratio = devicePixelRatioF();
    // Rounded to the nearest pixel: 333 logical pixels at a ratio of 1.5 are 499.5, which becomes
    // 500.
    views_.Resize(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
}

void TGLBox::resizeEvent(QResizeEvent* event)
{
    // Set around the base class call because paintGL can run inside it and must then know to only
    // clear.
    resizing_ = true;
    QOpenGLWidget::resizeEvent(event);
    resizing_ = false;
}

void TGLBox::paintGL()
{
    // While this is set, MakeUncurrent keeps the context, so a Paint handler may use the
    // MakeCurrent and MakeUncurrent pair without losing the frame buffer.
    painting_ = true;
    ClearToBackground();
    if (resizing_) {
        // The base class renders into the new frame buffer at once, and the
        // paint the resize queues renders again before anything is shown: a
        // large drawing would be drawn twice. This one only clears, and makes
        // sure that paint comes.
        update();
    } else {
        for (int i = 0; i < views_.Count(); ++i)
            if (views_.Viewport(i)->Prepare(false)) emit Paint(i);
    }
    painting_ = false;
}

QPoint TGLBox::DevicePoint(const QMouseEvent* event) const
{
    const double ratio = devicePixelRatioF();
    const QPointF p = event->position();
    // Floor, not a cast, because a drag can leave the widget: -0.4 becomes -1, outside, where a
    // cast would give 0, inside.
    return {int(std::floor(p.x() * ratio)), int(std::floor(p.y() * ratio))};
}

TShiftState TGLBox::ShiftState(const QMouseEvent* event)
{
    TShiftState state = 0;
    const Qt::KeyboardModifiers keys = event->modifiers();
    // On a release, Qt no longer counts the released button here, so MouseUp for the left button
    // arrives without ssLeft.
    const Qt::MouseButtons buttons = event->buttons();
    if (keys & Qt::ShiftModifier) state |= ssShift;
    if (keys & Qt::ControlModifier) state |= ssCtrl;
    if (buttons & Qt::LeftButton) state |= ssLeft;
    if (buttons & Qt::RightButton) state |= ssRight;
    if (buttons & Qt::MiddleButton) state |= ssMiddle;
    return state;
}

void TGLBox::ShowRubberBand()
{
    const TRect& band = views_.RubberBand();
    if (!views_.RubberBandActive() || band.right == band.left || band.bottom == band.top) {
        rubberBand_->hide();
        return;
    }
    const double ratio = devicePixelRatioF();
    // Back from device to logical pixels, as widget geometry needs: at a ratio of 1.5, edges 150
    // and 300 become 100 and 200.
    rubberBand_->setGeometry(QRect(QPoint(int(band.left / ratio), int(band.top / ratio)),
                                   QPoint(int(band.right / ratio), int(band.bottom / ratio))));
    rubberBand_->show();
}

void TGLBox::mousePressEvent(QMouseEvent* event)
{
    QOpenGLWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = DevicePoint(event);
    // Press comes before the signal and the band after it, so a MouseDown handler can drop the new
    // selection with SetSelecting before it is drawn.
    views_.Press(p.x(), p.y());
    emit MouseDown(ShiftState(event), p.x(), p.y());
    ShowRubberBand();
}

void TGLBox::mouseMoveEvent(QMouseEvent* event)
{
    QOpenGLWidget::mouseMoveEvent(event);
    const QPoint p = DevicePoint(event);
    const TViewportSet::TMouseOutcome out = views_.Move(p.x(), p.y());
    if (out.redraw) Redraw();
    ShowRubberBand();
    emit MouseMove(ShiftState(event), p.x(), p.y());
    double x = 0, y = 0, z = 0;
    if (!painting_ && views_.ScreenToPoint(p.x(), p.y(), x, y, z)) emit MousePosChange(x, y, z);
}

void TGLBox::mouseReleaseEvent(QMouseEvent* event)
{
    QOpenGLWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = DevicePoint(event);
    const TViewportSet::TMouseOutcome out = views_.Release(p.x(), p.y());
    // Hidden before the signals go out, so a handler that opens a dialog does not leave the band
    // on screen.
    rubberBand_->hide();
    // This only queues the paint, so changes made by directly connected handlers of the signals
    // below are in the same repaint.
    if (out.redraw) Redraw();
    if (out.actionFinished >= 0) emit MouseActionFinished(out.actionFinished);
    if (out.selectFinished) emit SelectFinished(ShiftState(event), out.selectViewport, out.selectRect);
    emit MouseUp(ShiftState(event), p.x(), p.y());
}
