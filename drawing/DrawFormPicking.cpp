// The drawing window's mouse handling: mouse modes, picking through the
// OpenGL selection buffer, located points, the end of view actions, and the
// selection and view commands.
#include "drawing/DrawForm.h"

#include "drawing/DrawFormContourProps.h"

#include "contour/Contour.h"
#include "drawing/AddEntityForm.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"
#include "geometry/FaceEntity.h"
#include "platform/MessageService.h"
#include "platform/ScreenCursors.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/Mesh.h"

#include <QAction>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The names of the hit records of a selection buffer, in buffer order: each
// record is its name count, the minimum and maximum depth, then the names
// (the innermost last).
std::vector<GLuint> HitNames(const std::vector<GLuint>& buffer, GLint hits)
{
    std::vector<GLuint> names;
    std::size_t at = 0;
    for (GLint i = 0; i < hits && at < buffer.size(); ++i) {
        const GLuint count = buffer[at];
        if (count > 0 && at + 2 + count < buffer.size()) names.push_back(buffer[at + 2 + count]);
        at += 3 + count;
    }
    return names;
}

// The plane rectangle of everything inside the pick rectangle (window
// coordinates, y up) of the view just prepared, through its whole depth.
TPickBounds PickBounds(double x, double y, double width, double height)
{
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    TPickBounds bounds{1e300, 1e300, -1e300, -1e300};
    for (double wx : {x - width / 2, x + width / 2})
        for (double wy : {y - height / 2, y + height / 2})
            for (double wz : {0.0, 1.0}) {
                GLdouble px = 0, py = 0, pz = 0;
                if (!gluUnProject(wx, wy, wz, model, projection, viewport, &px, &py, &pz))
                    return {-1e300, -1e300, 1e300, 1e300};
                bounds.minX = std::min(bounds.minX, px);
                bounds.maxX = std::max(bounds.maxX, px);
                bounds.minY = std::min(bounds.minY, py);
                bounds.maxY = std::max(bounds.maxY, py);
            }
    // A pixel's room on each side, for lines drawn a pixel wide.
    const double slackX = (bounds.maxX - bounds.minX) / std::max(width, 1.0);
    const double slackY = (bounds.maxY - bounds.minY) / std::max(height, 1.0);
    bounds.minX -= slackX;
    bounds.maxX += slackX;
    bounds.minY -= slackY;
    bounds.maxY += slackY;
    return bounds;
}

} // namespace

void TDrawForm::SetMouseMode(std::uint8_t mode)
{
    MouseMode_ = mode;
    if (const int cursor = MouseModeCursor(mode))
        GLBox->setCursor(platform::ScreenCursor(cursor));
    else
        GLBox->unsetCursor();
    SetStatusText(3, QString::fromStdString(MouseModeText(mode)));
    emit MouseModeChanged();
}

void TDrawForm::GLBoxSelectFinished(TShiftState shift, int view, TRect rect)
{
    const int w = std::abs(rect.right - rect.left), h = std::abs(rect.bottom - rect.top);
    const bool add = (shift & (ssShift | ssCtrl)) != 0;
    if (w <= 5 && h <= 5)
        PickEntities(view, rect.left, rect.top, 5, 5, add);
    else
        PickEntities(view, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, w, h, add);
}

void TDrawForm::PickEntities(int view, int x, int y, int width, int height, bool add)
{
    // The viewport the rectangle was drawn in, else the one under it.
    TViewport* vp = GLBox->Viewport(view);
    if (!vp) vp = GLBox->GetViewport(x, y);
    const int n = Document.EntityCount();
    std::vector<GLuint> buffer(4 * std::size_t(n) + 4);
    GLint hits = 0;
    if (vp && GLBox->MakeCurrent()) {
        glSelectBuffer(GLsizei(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0xFFFFFFFF);
        if (vp->Prepare(true)) {
            PickBounds_ = PickBounds(x, GLBox->DeviceHeight() - y, width, height);
            GLint viewport[4];
            glGetIntegerv(GL_VIEWPORT, viewport);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            gluPickMatrix(x, GLBox->DeviceHeight() - y, width, height, viewport);
            vp->SetProjection();
            vp->ApplyRotation();
            Picking_ = true;
            GLBoxPaint(vp->index);
            Picking_ = false;
            PickBounds_.reset();
        }
        hits = glRenderMode(GL_RENDER);
        GLBox->MakeUncurrent();
    }
    // A full buffer reports -1; it holds a record for every entity then.
    const std::vector<GLuint> names = HitNames(buffer, hits < 0 ? n : hits);

    if (MouseMode_ == mmReady && !add) {
        Document.Selection->ClearEntities(true);
        Document.SelectedMesh = nullptr;
    }
    if (!names.empty()) {
        // The picked entities are shown instead of the task list's task.
        Document.ClearCurrentTasks();
        ShowEntity(Document.Entity(int(names.front())));
        for (GLuint name : names) {
            TGeomEntity* entity = Document.Entity(int(name));
            if (!entity) continue;
            if (MouseMode_ == mmReady) {
                auto* face = entity->GetType() == TGeomEntity::TypeFace ? dynamic_cast<TFaceEntity*>(entity) : nullptr;
                if (face && face->mesh) {
                    // A face stands for its whole mesh.
                    Document.SelectedMesh = face->mesh;
                    for (TGeomEntity* member : face->mesh->faces)
                        if (!Document.Selection->Contains(member))
                            Document.Selection->AddEntity(member, false, true, true);
                } else {
                    Document.Selection->AddEntity(entity, false, false, true);
                }
            } else if (MouseMode_ == mmContour && Document.Contour) {
                Document.Contour->AddEntity(entity, false, false, true);
            }
        }
    } else if (MouseMode_ == mmReady) {
        Document.Selection->ClearEntities(true);
        ShowEntity(nullptr);
    }
    GLBox->Redraw();
    if (Shell_) Shell_->UpdateAssistantState();
}

void TDrawForm::GLBoxMouseActionFinished(int view)
{
    if (TViewSettings* record = view >= 0 && view < 4 ? &Document.DisplaySettings.Views[std::size_t(view)] : nullptr) {
        const char* command = nullptr;
        switch (MouseMode_) {
        case mmZoomWindow: command = "ZoomWindowAction"; break;
        case mmRotate: command = "DrawingViewRotateAction"; break;
        case mmScale: command = "DrawingViewScaleAction"; break;
        case mmShift: command = "DrawingViewShiftAction"; break;
        default: break;
        }
        if (MouseMode_ == mmRotate)
            GLBox->GetRotation(view, record->RotationX, record->RotationY, record->RotationZ);
        else if (command)
            GLBox->GetScale(view, record->Scale, record->ShiftX, record->ShiftY);
        if (command && Shell_)
            if (QAction* action = Shell_->CommandAction(command)) action->setChecked(false);
    }
    SetMouseMode(mmReady);
}

bool TDrawForm::LocatedPoint(int x, int y, double& pointX, double& pointY) const
{
    double z = 0;
    return GLBox->ScreenToPoint(x, y, pointX, pointY, z);
}

void TDrawForm::GLBoxMouseDown(TShiftState shift, int x, int y)
{
    if (!IsLocatingMode(MouseMode_)) return;
    // The press locates a point; its release picks nothing.
    GLBox->SetSelecting(false);
    double pointX = 0, pointY = 0;
    if (!LocatedPoint(x, y, pointX, pointY)) return;
    const std::uint8_t mode = MouseMode_;
    SetMouseMode(mmReady);
    if (mode == mmLocateEntityPoint && AddEntityForm) AddEntityForm->SetPickedPoint(pointX, pointY);
    // Modes 7 and 8 hand the point to the contour properties dialog, which
    // opens again on the parked contour.
    if (mode == mmLocateApproach || mode == mmLocateEscape) ContourProps_->Located(mode == mmLocateApproach, pointX, pointY);
}

bool TDrawForm::EditTaskProperties(TTask& task) { return task.EditProperties(*ContourProps_); }

void TDrawForm::DeleteSelectedEntities(TContour* set, bool quiet)
{
    if (!set) set = &Document.ShownSelection();
    const int count = set->GetElementCount();
    if (count == 0) return;
    if (!quiet) {
        const std::string question = platform::Format(platform::LoadStr(219).c_str(), count);
        if (platform::ShowMessage(question, {}, platform::MB_YESNO | platform::MB_ICONQUESTION, window()) !=
            platform::IDYES)
            return;
    }
    std::vector<TGeomEntity*> entities(set->Elements().begin(), set->Elements().end());
    bool kept = false;
    for (TGeomEntity* entity : entities) kept = kept || entity->useCount > 0;
    // The set lets go first: it must not hold entities that are gone.
    set->ClearEntities(false);
    const int deleted = Document.DeleteEntities(entities);
    if (deleted > 0) ShowEntity(nullptr);
    RebuildDisplayLists(false);
    GLBox->Redraw();
    // A delete that every entity refused leaves the drawing as it was.
    if (deleted > 0) SetModified(true);
    if (kept)
        platform::ShowMessage(platform::LoadStr(241), {}, platform::MB_OK | platform::MB_ICONINFORMATION, this);
}

void TDrawForm::SelectAllEntities()
{
    Document.Selection->ClearEntities(true);
    // What cannot be seen is not selected: a command on the selection would
    // act on it unseen.
    for (const auto& entity : Document.Entities())
        if (IsEntityShown(*entity)) Document.Selection->AppendEntity(entity.get());
    if (Shell_) Shell_->UpdateAssistantState();
}

void TDrawForm::ZoomAll()
{
    for (TViewSettings& view : Document.DisplaySettings.Views) {
        view.Scale = 1.0f;
        view.ShiftX = view.ShiftY = 0.0;
    }
    ApplyViewSettings();
    GLBox->Redraw();
}

void TDrawForm::SetViewDirection(TViewType type)
{
    int view = GLBox->GetViewport();
    if (view < 0) view = 0;
    TViewSettings& record = Document.DisplaySettings.Views[std::size_t(view)];
    record.ViewType = type;
    GetViewTypeRotation(type, record.RotationX, record.RotationY, record.RotationZ);
    ApplyViewSettings();
    GLBox->Redraw();
}
