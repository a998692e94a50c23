#include "drawing/LayerPieces.h"

#include "drawing/Layer.h"
#include "drawing/Viewport.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPixelShare = 0.25;
// A layer is cut into at most this many pieces a side.
constexpr int kMaxPiecesPerSide = 16;

void Widen(TLayerPiece& box, double x, double y, double z, double margin = 0)
{
    box.minX = std::min(box.minX, x - margin);
    box.minY = std::min(box.minY, y - margin);
    box.minZ = std::min(box.minZ, z - margin);
    box.maxX = std::max(box.maxX, x + margin);
    box.maxY = std::max(box.maxY, y + margin);
    box.maxZ = std::max(box.maxZ, z + margin);
}

// Widens the box to take in all that the entity draws.
void WidenByEntity(TLayerPiece& box, const TGeomEntity* entity)
{
    const auto* geometry = dynamic_cast<const TGeomObject*>(entity);
    if (!geometry) return;
    for (const TPointEx* p : {&geometry->start, &geometry->end}) Widen(box, p->x, p->y, p->z);
    if (const auto* arc = dynamic_cast<const TArcObject*>(entity)) {
        // In whatever plane it turns, an arc stays within its radius of the centre.
        Widen(box, arc->centre.x, arc->centre.y, arc->centre.z, arc->radius);
    } else if (geometry->kind == TGeomObject::KindFace) {
        for (const TPointEx* p : {&geometry->centre, &geometry->point4}) Widen(box, p->x, p->y, p->z);
    }
}

TLayerPiece EmptyBox()
{
    TLayerPiece box;
    constexpr double big = std::numeric_limits<double>::max();
    box.minX = box.minY = box.minZ = big;
    box.maxX = box.maxY = box.maxZ = -big;
    return box;
}

} // namespace

void CutIntoPieces(TLayer& layer, std::size_t pieceSize)
{
    layer.pieces.clear();
    const std::size_t count = std::size_t(layer.entities.Count());
    if (count <= pieceSize) {
        TLayerPiece piece = EmptyBox();
        piece.entities.assign(layer.entities.begin(), layer.entities.end());
        for (const TGeomEntity* entity : piece.entities) WidenByEntity(piece, entity);
        layer.pieces.push_back(std::move(piece));
        return;
    }
    // A grid over the layer's box; each entity goes to the cell of its box's
    // centre, and each piece's box takes in its entities whole.
    TLayerPiece all = EmptyBox();
    for (const TGeomEntity* entity : layer.entities) WidenByEntity(all, entity);
    const int side = std::clamp(int(std::ceil(std::sqrt(double(count) / double(pieceSize)))), 1, kMaxPiecesPerSide);
    const double width = all.maxX - all.minX, height = all.maxY - all.minY;
    auto cellOf = [&](double v, double from, double extent) {
        if (!(extent > 0)) return 0;
        return std::clamp(int((v - from) / extent * side), 0, side - 1);
    };
    std::vector<TLayerPiece> grid(std::size_t(side * side), EmptyBox());
    for (TGeomEntity* entity : layer.entities) {
        TLayerPiece box = EmptyBox();
        WidenByEntity(box, entity);
        // Entities without geometry go to the first piece.
        const bool placed = box.minX <= box.maxX;
        const int cx = placed ? cellOf((box.minX + box.maxX) / 2, all.minX, width) : 0;
        const int cy = placed ? cellOf((box.minY + box.maxY) / 2, all.minY, height) : 0;
        TLayerPiece& piece = grid[std::size_t(cy * side + cx)];
        piece.entities.push_back(entity);
        if (placed) {
            Widen(piece, box.minX, box.minY, box.minZ);
            Widen(piece, box.maxX, box.maxY, box.maxZ);
        }
    }
    for (TLayerPiece& piece : grid)
        if (!piece.entities.empty()) layer.pieces.push_back(std::move(piece));
}

bool PieceInView(const TLayerPiece& piece, const TViewport& view)
{
    // An empty layer's one piece keeps an empty list, as any layer has one.
    if (piece.entities.empty() || !(piece.minX <= piece.maxX)) return true;
    // The box's corners turned as the view turns the drawing, against the
    // view's rectangle.
    double left = std::numeric_limits<double>::max(), right = -left, bottom = left, top = -left;
    for (int corner = 0; corner < 8; ++corner) {
        const TPointEx eye = view.ToEye(TPointEx(corner & 1 ? piece.maxX : piece.minX, corner & 2 ? piece.maxY : piece.minY,
                                                 corner & 4 ? piece.maxZ : piece.minZ));
        left = std::min(left, eye.x);
        right = std::max(right, eye.x);
        bottom = std::min(bottom, eye.y);
        top = std::max(top, eye.y);
    }
    const TOrthoVolume v = view.CalcVolume();
    return right >= v.left && left <= v.right && top >= v.bottom && bottom <= v.top;
}

int DetailLevel(const TViewport* view)
{
    if (!view || view->PixelWidth() <= 0 || view->PixelHeight() <= 0) return FullDetail;
    const TOrthoVolume volume = view->CalcVolume();
    const double pixel = std::min((volume.right - volume.left) / view->PixelWidth(),
                                  (volume.top - volume.bottom) / view->PixelHeight());
    if (!(pixel > 0) || !std::isfinite(pixel)) return FullDetail;
    return std::clamp(int(std::floor(std::log2(kPixelShare * pixel))), -1000, 1000);
}

double DetailTolerance(int detail) { return detail == FullDetail ? 0.0 : std::ldexp(1.0, detail); }
