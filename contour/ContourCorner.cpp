/*
 * Picks a corner between two neighbouring lines of a working chain and replaces it with an arc or
 * a bevel line. The search hands on only an index, so the chain must stay unchanged until the
 * build uses it. The build takes the corner as the first line's end and the second line's start,
 * which holds because the search has already turned the pair that way.
 */
#include "contour/ContourCorner.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/FilletChamfer.h"
#include "geometry/LineEntity.h"

#include <memory>

namespace {

// Lines that meet and that no other contour uses, tested before either is
// turned round.
bool Qualifies(TGeomEntity* a, TGeomEntity* b, int useLimit, const TContour& working)
{
    if (a->GetType() != TGeomEntity::TypeLine || b->GetType() != TGeomEntity::TypeLine) return false;
    if (a->useCount > useLimit || b->useCount > useLimit) return false;
    return TGeomEntity::CheckConnection(a, b, 0, false, &working);
}

} // namespace

int FindCornerPair(TContour& working, int useLimit)
{
    const int n = working.GetElementCount();
    if (n < 2) return -1;
    int first = -1;
    for (int i = 0; i + 1 < n && first < 0; ++i)
        if (Qualifies(working.GetElement(i), working.GetElement(i + 1), useLimit, working)) first = i;
    // The closing pair is tried only when no inner pair qualifies; in a chain of four it gives
    // index 3, meaning elements 3 and 0.
    if (first < 0 && Qualifies(working.GetElement(n - 1), working.GetElement(0), useLimit, working)) first = n - 1;
    if (first < 0) return -1;
    // Only now the pair is turned so that the first line's end is the second
    // line's start, for good; the chain's own directions follow.
    TGeomEntity::CheckConnection(working.GetElement(first), working.GetElement(first == n - 1 ? 0 : first + 1), 2,
                                 true, &working);
    working.IsConnected(false);
    return first;
}

TCornerOutcome BuildCorner(TDrawDocument& drawing, TContour& working, int first, bool fillet, double value,
                           TLayer* target, TGeomEntity** made)
{
    const int n = working.GetElementCount();
    // Must wrap exactly as the search does, or the closing pair would read past the last element.
    const int second = first == n - 1 ? 0 : first + 1;
    TGeomEntity* entityA = working.GetElement(first);
    TGeomEntity* entityB = working.GetElement(second);
    auto* a = dynamic_cast<TLineEntity*>(entityA);
    auto* b = dynamic_cast<TLineEntity*>(entityB);
    if (!a || !b) return fillet ? TCornerOutcome::FilletTooLarge : TCornerOutcome::ChamferTooLong;
    // A line exactly as long as the chamfer distance is refused too, as nothing of it would
    // remain: distance 5 needs both lines longer than 5.
    if (!fillet && (a->length <= value || b->length <= value)) return TCornerOutcome::ChamferTooLong;

    // The corner is a's end and b's start.
    a->SetCornerMarker(0);
    b->SetCornerMarker(0);
    std::unique_ptr<TGeomEntity> corner;
    if (fillet) {
        const TArcObject arc = BuildFillet(*a, *b, value);
        if (!arc.IsValid()) return TCornerOutcome::FilletTooLarge;
        corner = std::make_unique<TArcEntity>(arc);
    } else {
        const TLineObject line = BuildChamfer(*a, *b, value);
        if (!line.IsValid()) return TCornerOutcome::ChamferTooLong;
        corner = std::make_unique<TLineEntity>(line);
    }
    drawing.UpdateEntityEnds(a);
    drawing.UpdateEntityEnds(b);
    // Both lines are drawn anew.
    for (TLayer* layer : {a->layer, b->layer})
        if (layer) layer->dirty = true;
    TGeomEntity* added = drawing.AddEntity(std::move(corner), target ? target : a->layer, true);
    // For pair 1 and 2 the new entity goes in at 2, ahead of the second line; for the closing pair
    // it goes in at 0.
    working.InsertEntity(second, added);
    if (made) *made = added;
    return TCornerOutcome::Built;
}
