#include "contour/ContourTransformation.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/LineEntity.h"
#include "geometry/TransMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

enum { Rotate, Scale, Offset, Shift, Mirror };

// The copy of one entity with the transformation applied; null for what is
// neither line nor arc.
std::unique_ptr<TGeomEntity> TransformedCopy(const TGeomEntity& entity, const TTransform& s, const TTransMatrix& matrix)
{
    const TPointEx base(s.BasePointX, s.BasePointY, 0);
    // Scaling and mirroring put every z on the base point's.
    const double sx = s.Type == Scale ? s.ScaleFactor : (s.MirrorX ? -1 : 1);
    const double sy = s.Type == Scale ? s.ScaleFactor : (s.MirrorY ? -1 : 1);
    if (const auto* line = dynamic_cast<const TLineObject*>(&entity)) {
        auto copy = std::make_unique<TLineEntity>(*line);
        switch (s.Type) {
        case Rotate: copy->Transform(matrix); break;
        case Shift: copy->Shift(s.DeltaX, s.DeltaY); break;
        case Scale:
        case Mirror: copy->TLineObject::Scale(base, sx, sy, 0); break;
        }
        return copy;
    }
    if (const auto* arc = dynamic_cast<const TArcObject*>(&entity)) {
        auto copy = std::make_unique<TArcEntity>(*arc);
        switch (s.Type) {
        case Rotate: copy->TArcObject::Transform(matrix); break;
        case Shift: copy->TArcObject::Shift(s.DeltaX, s.DeltaY); break;
        case Scale:
        case Mirror: copy->TArcObject::Scale(base, sx, sy, 0); break;
        }
        return copy;
    }
    return nullptr;
}

// The transformation's matrix; only rotation uses one.
TTransMatrix MatrixOf(const TTransform& s)
{
    TTransMatrix matrix;
    // A positive angle turns clockwise.
    if (s.Type == Rotate) matrix.SetRotation(s.BasePointX, s.BasePointY, -s.Angle);
    return matrix;
}

// Two entities lie on each other: the same line or arc run either way, or
// full circles about the same centre with the same radius, wherever they
// start.
bool LieOnEachOther(TGeomEntity& copy, const TGeomEntity& original)
{
    if (copy.GetType() == TGeomEntity::TypeCircle && original.GetType() == TGeomEntity::TypeCircle) {
        const auto& a = dynamic_cast<const TArcObject&>(copy);
        const auto& b = dynamic_cast<const TArcObject&>(original);
        return PointsEqual(a.centre, b.centre) && std::abs(a.radius - b.radius) <= GeomTolerance;
    }
    if (copy.IsEqual(&original)) return true;
    copy.Reverse();
    const bool reversed = copy.IsEqual(&original);
    copy.Reverse();
    return reversed;
}

TExtents ExtentsOf(const TViewportRange& r) { return {r.MinX, r.MinY, r.MinZ, r.MaxX, r.MaxY, r.MaxZ}; }

void Widen(TViewportRange& r, const TExtents& e)
{
    r.MinX = std::min(r.MinX, e.minX);
    r.MinY = std::min(r.MinY, e.minY);
    r.MaxX = std::max(r.MaxX, e.maxX);
    r.MaxY = std::max(r.MaxY, e.maxY);
}

} // namespace

TTransformResult TransformContour(TContour& source, const TTransform& s, TDrawDocument& drawing,
                                  const TLangDefFile* lang, int toolNumber)
{
    TTransformResult result;
    std::unique_ptr<TContour> contour;
    if (s.NewContour) {
        contour = std::make_unique<TContour>(s.ContourName, s.ContourDescription, lang, &drawing);
        contour->autoApproach.tool_num = toolNumber;
    }
    TLayer* target = s.UseOriginalLayers ? nullptr : drawing.FindLayer(s.LayerName);
    TExtents limits = ExtentsOf(drawing.Limits);
    const int before = drawing.EntityCount();

    if (s.Type == Offset) {
        source.Offset(s.OffsetSide < 0 ? -1 : 1, s.OffsetValue, limits, &drawing, contour.get(), s.UseOriginalLayers,
                      target, true);
    } else {
        const TTransMatrix matrix = MatrixOf(s);
        for (TGeomEntity* entity : source.Elements()) {
            std::unique_ptr<TGeomEntity> copy = TransformedCopy(*entity, s, matrix);
            if (!copy) continue;
            copy->GetLimits(limits);
            TGeomEntity* added = drawing.AddEntity(std::move(copy), target ? target : entity->layer, true);
            if (contour) contour->AppendEntity(added);
        }
    }
    result.copies = drawing.EntityCount() - before;

    // The drawing's own limits take the copies in (also while a task's path
    // is shown in their place).
    Widen(drawing.Limits, limits);
    if (drawing.LimitsExtended) Widen(drawing.SavedLimits, limits);

    if (s.NewContour) {
        ++drawing.ContourCounter;
        // Tested before it registers, so that a refused contour leaves no
        // record or use count behind.
        if (contour->IsConnected(false)) {
            contour->CalcApproach();
            contour->CalcEscape();
            contour->RegisterEntities();
            result.contour = std::move(contour);
        } else {
            contour->ClearEntities(true);
            result.contourRefused = true;
        }
    }
    return result;
}

bool CopiesLieOnTheSource(const TContour& source, const TTransform& s)
{
    // An offset always lies beside its chain.
    if (s.Type == Offset || source.GetElementCount() == 0) return false;
    const TTransMatrix matrix = MatrixOf(s);
    const TGeomEntitiesArray& elements = source.Elements();
    for (int i = 0; i < elements.Count(); ++i) {
        std::unique_ptr<TGeomEntity> copy = TransformedCopy(*elements[i], s, matrix);
        if (!copy) continue;
        // A transformation that leaves everything in place meets each
        // element's own copy first; a symmetric contour may map one element
        // onto another.
        if (LieOnEachOther(*copy, *elements[i])) continue;
        if (std::none_of(elements.begin(), elements.end(),
                         [&](const TGeomEntity* original) { return LieOnEachOther(*copy, *original); }))
            return false;
    }
    return true;
}
