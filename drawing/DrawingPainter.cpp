/*
 * Draws a drawing into the GL box, and draws its entities again with names for picking. Paint
 * issues the point markers, then the visible layers' display lists, then one highlight; a current
 * contour goes through DrawContour, which adds its depth passes, approach and escape. Colour and
 * line type set by UseElement stay in force for what follows, so the call belongs before the
 * shapes it styles. The shared quadric is put back to line style after a filled shape.
 */
#include "drawing/DrawingPainter.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "drawing/DrawingSettings.h"
#include "drawing/GLBox.h"
#include "drawing/GLStyle.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

const TGeomObject* Geometry(const TGeomEntity* entity) { return dynamic_cast<const TGeomObject*>(entity); }

void Vertex(const TPointEx& p) { glVertex3d(p.x, p.y, p.z); }

// Whether the entity's plane extent meets the bounds. Faces keep no box of
// their own: their corners make it.
bool Meets(const TGeomEntity* entity, const TPickBounds& bounds)
{
    const TGeomObject* geometry = Geometry(entity);
    // Without geometry there is no extent to test, so the entity is kept and gets drawn.
    if (!geometry) return true;
    double minX = geometry->minX, minY = geometry->minY, maxX = geometry->maxX, maxY = geometry->maxY;
    if (entity->GetType() == TGeomEntity::TypeFace) {
        minX = maxX = geometry->centre.x;
        minY = maxY = geometry->centre.y;
        for (const TPointEx* p : {&geometry->start, &geometry->end, &geometry->point4}) {
            minX = std::min(minX, p->x);
            maxX = std::max(maxX, p->x);
            minY = std::min(minY, p->y);
            maxY = std::max(maxY, p->y);
        }
    }
    // Touching counts: an entity whose maxX is 10 meets bounds whose minX is 10. The extent may
    // meet where the shape itself does not, so this is a coarse filter.
    return maxX >= bounds.minX && minX <= bounds.maxX && maxY >= bounds.minY && minY <= bounds.maxY;
}

} // namespace

// The pixel weight is read from the box here, and marker and dot radii are multiples of it.
TDrawingPainter::TDrawingPainter(TGLBox& box, const TDrawDocument& drawing, const TDrawingColors& colors,
                                 GLUquadric* quadric)
    : box_(box), drawing_(drawing), colors_(colors), quadric_(quadric), pixelWeight_(box.GetPixelWeight(0))
{
}

void TDrawingPainter::UseElement(int element)
{
    box_.SetLineType(colors_.DrawingLineTypes[element]);
    box_.SetColor(colors_.DrawingColors[element]);
}

void TDrawingPainter::DrawPlain(TGeomEntity* entity)
{
    if (entity) entity->Draw(quadric_, 0.0, false, 1.0, nullptr);
}

void TDrawingPainter::DrawTaskElements(const TTask& task)
{
    for (TGeomEntity* entity : task.Elements()) DrawPlain(entity);
}

void TDrawingPainter::Paint(std::uint8_t mouseMode)
{
    if (drawing_.ShowZero) {
        UseElement(deWorkpieceZero);
        DrawPointMarker(0, 0, 0);
    }
    if (drawing_.ShowInitialPoint) {
        UseElement(deInitialPoint);
        DrawPointMarker(drawing_.InitialPoint.x, drawing_.InitialPoint.y, drawing_.InitialPoint.z);
    }
    for (const auto& layer : drawing_.Layers)
        if (layer->visible)
            for (const TLayerPiece& piece : layer->pieces)
                if (piece.shown) box_.DisplayList(piece.shown);

    // Only one highlight: the contour being formed, else the task selected in
    // the task list, else the selection.
    if (mouseMode == 5) {
        UseElement(deSelectedContour);
        if (drawing_.Contour) DrawTaskElements(*drawing_.Contour);
        DrawPlain(drawing_.CandidateEntity);
        return;
    }
    // An empty current contour falls through to the tasks and the selection, which also keeps
    // DrawContour from asking for an element that is not there.
    if (drawing_.CurrentContour && drawing_.CurrentContour->GetElementCount() > 0) {
        DrawContour(*drawing_.CurrentContour);
        return;
    }
    // The first non-null task in this order is drawn and ends the paint: with both a procedure and
    // a pocket set, the procedure wins.
    for (const TTask* task : {drawing_.CurrentProcedure, drawing_.CurrentPocket, drawing_.CurrentMeshTask})
        if (task) {
            UseElement(deSelectedContour);
            DrawTaskElements(*task);
            return;
        }
    UseElement(deSelectedEntities);
    // Hidden means not drawn: a layer hidden after its entities were picked
    // hides them in the selection's colour too.
    if (drawing_.Selection)
        for (TGeomEntity* entity : drawing_.Selection->Elements())
            if (IsEntityShown(*entity)) entity->Draw(quadric_, 0.0, drawing_.ShowContourDirection, pixelWeight_, nullptr);
    DrawPlain(drawing_.CandidateEntity);
}

void TDrawingPainter::PaintForPicking(const TPickBounds* bounds)
{
    const TEntityArray& entities = drawing_.Entities();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        TGeomEntity* entity = entities[i].get();
        // What is not shown cannot be picked: entities on hidden layers, on
        // no layer, or hidden themselves.
        if (!IsEntityShown(*entity)) continue;
        if (bounds && !Meets(entity, *bounds)) continue;
        // The name is the position in Entities(), so a hit leads back to its entity as long as the
        // array is unchanged in between. Skipped entities leave gaps: with entity 1 of three
        // hidden, the names are 0 and 2. glLoadName needs a name already on the stack, which the
        // caller must have pushed.
        glLoadName(GLuint(i));
        DrawPlain(entity);
    }
}

void TDrawingPainter::DrawContour(const TContour& contour)
{
    if (drawing_.ShowContourDirection) {
        // A dot at the start of the chain as the contour runs it.
        TGeomEntity* first = contour.GetElement(0);
        if (const TGeomObject* geometry = Geometry(first)) {
            // An element that the contour runs backwards begins at its stored end point.
            const TPointEx& start = first->GetSwap(&contour) ? geometry->end : geometry->start;
            glPushMatrix();
            box_.SetColor(colors_.DrawingColors[deSelectedContour]);
            glTranslated(start.x, start.y, start.z);
            gluQuadricDrawStyle(quadric_, GLU_FILL);
            gluDisk(quadric_, 0, 3 * pixelWeight_, 32, 1);
            // Entities are drawn with this same quadric, so the line style is put back before they
            // follow.
            gluQuadricDrawStyle(quadric_, GLU_LINE);
            glPopMatrix();
        }
    }
    UseElement(deSelectedContour);
    DrawContourPasses(contour);
    DrawManualApproach(contour);
    UseElement(deAutoApproach);
    for (const auto& entity : contour.autoApproachPath) DrawPlain(entity.get());
    UseElement(deAutoEscape);
    for (const auto& entity : contour.autoEscapePath) DrawPlain(entity.get());
    DrawManualEscape(contour);
}

void TDrawingPainter::DrawContourPasses(const TContour& contour)
{
    // Many passes are shown by some of them: the first, the last and evenly
    // spaced ones between, so that a repaint ends whatever the numbers.
    const TDepthPasses passes = contour.DepthPasses();
    // The cap is applied in double, before the cast to int, because a huge count might not fit an
    // int.
    const double shown = std::min(passes.count, double(MaxShownPasses));
    for (int j = 0; j < int(shown); ++j) {
        // With 10 passes and 5 shown the step is 9 / 4 = 2.25, giving indexes 0, 2, 5, 7 and 9.
        // With one shown, j == 0 is taken first, so the division by shown - 1 is not reached.
        const double index = j == 0               ? 0
                             : j + 1 == int(shown) ? passes.count - 1
                                                   : std::round(j * ((passes.count - 1) / (shown - 1)));
        // The level is subtracted from z_work: with z_work 0 and a level of 5 the pass is drawn at
        // -5.
        const double z = contour.autoApproach.z_work - passes.Level(index);
        for (TGeomEntity* entity : contour.Elements()) {
            if (entity->highlighted) {
                // The element chosen in the properties dialog: its own line
                // blanked out first, then drawn in the element colour.
                if (entity->layer) ApplyLayerStyle(*entity->layer);
                box_.SetColor(colors_.DrawingColors[deBackground]);
                entity->Draw(quadric_, z, drawing_.ShowContourDirection, pixelWeight_, &contour);
                UseElement(deSelectedElement);
                entity->Draw(quadric_, z, drawing_.ShowContourDirection, pixelWeight_, &contour);
                // Back to the contour style, or the elements that follow would take the selected
                // element's.
                UseElement(deSelectedContour);
            } else {
                entity->Draw(quadric_, z, drawing_.ShowContourDirection, pixelWeight_, &contour);
            }
        }
    }
}

void TDrawingPainter::DrawManualApproach(const TContour& contour)
{
    UseElement(deManualApproach);
    // Without manual moves the strip gets at most one vertex, and GL draws no line from that. With
    // an automatic approach present it ends at the last manual move.
    glBegin(GL_LINE_STRIP);
    if (!contour.manualApproach.empty()) {
        Vertex(drawing_.InitialPoint);
        for (const TManualApproachElement& move : contour.manualApproach) glVertex3d(move.x, move.y, move.z);
    }
    if (contour.GetElementCount() > 0 && contour.autoApproachPath.empty())
        if (const TGeomObject* geometry = Geometry(contour.GetElement(0))) Vertex(geometry->start);
    glEnd();
}

void TDrawingPainter::DrawManualEscape(const TContour& contour)
{
    UseElement(deManualEscape);
    glBegin(GL_LINE_STRIP);
    // Starts from the last entity of the automatic escape, or from the last element when there is
    // none. With no manual moves that lone vertex draws nothing.
    const TGeomEntity* from = !contour.autoEscapePath.empty() ? contour.autoEscapePath.back().get()
                                                              : contour.GetElement(contour.GetElementCount() - 1);
    if (const TGeomObject* geometry = Geometry(from)) Vertex(geometry->end);
    for (const TManualApproachElement& move : contour.manualEscape) glVertex3d(move.x, move.y, move.z);
    if (!contour.manualEscape.empty()) Vertex(drawing_.InitialPoint);
    glEnd();
}

void TDrawingPainter::DrawPointMarker(double x, double y, double z)
{
    const double r = 8 * pixelWeight_;
    glPushMatrix();
    glTranslatef(float(x), float(y), float(z));
    gluQuadricDrawStyle(quadric_, GLU_FILL);
    // GLU measures these angles from +Y towards +X, so the two filled pieces are the upper left
    // and lower right quarters. The two arcs below, with equal inner and outer radius, close the
    // circle along the other quarters.
    gluPartialDisk(quadric_, 0, r, 32, 1, 270, 90);
    gluPartialDisk(quadric_, 0, r, 32, 1, 90, 90);
    gluQuadricDrawStyle(quadric_, GLU_LINE);
    gluPartialDisk(quadric_, r, r, 32, 1, 0, 90);
    gluPartialDisk(quadric_, r, r, 32, 1, 180, 90);
    glPopMatrix();
}
