#include "drawing/LayerPieces.h"

#include "drawing/Layer.h"
#include "drawing/Viewport.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

namespace {

constexpr double kPixelShare = 0.25;
// A layer is cut into at most this many pieces a side.
constexpr int kMaxPiecesPerSide = 16;

// What an entity draws lies within this box.
struct TBox {
    double minX = std::numeric_limits<double>::max(), minY = minX, minZ = minX;
    double maxX = -minX, maxY = -minX, maxZ = -minX;

    bool Empty() const { return !(minX <= maxX); }
    void Widen(double x, double y, double z, double margin = 0)
    {
        minX = std::min(minX, x - margin);
        minY = std::min(minY, y - margin);
        minZ = std::min(minZ, z - margin);
        maxX = std::max(maxX, x + margin);
        maxY = std::max(maxY, y + margin);
        maxZ = std::max(maxZ, z + margin);
    }
    void Widen(const TBox& other)
    {
        if (other.Empty()) return;
        Widen(other.minX, other.minY, other.minZ);
        Widen(other.maxX, other.maxY, other.maxZ);
    }
    void CopyTo(TLayerPiece& piece) const
    {
        piece.minX = minX;
        piece.minY = minY;
        piece.minZ = minZ;
        piece.maxX = maxX;
        piece.maxY = maxY;
        piece.maxZ = maxZ;
    }
};

// The entity's geometry. Lines and arcs are nearly every entity of a large
// drawing; a check of the exact class is far quicker than a cross-cast.
const TGeomObject* GeometryOf(const TGeomEntity* entity)
{
    if (typeid(*entity) == typeid(TLineEntity)) return static_cast<const TLineEntity*>(entity);
    if (typeid(*entity) == typeid(TArcEntity)) return static_cast<const TArcEntity*>(entity);
    return dynamic_cast<const TGeomObject*>(entity);
}

// The box that holds all that the entity draws.
TBox BoxOf(const TGeomEntity* entity)
{
    TBox box;
    const TGeomObject* geometry = GeometryOf(entity);
    if (!geometry) return box;
    for (const TPointEx* p : {&geometry->start, &geometry->end}) box.Widen(p->x, p->y, p->z);
    if (geometry->kind == TGeomObject::KindArc || geometry->kind == TGeomObject::KindCircle) {
        // In whatever plane it turns, an arc stays within its radius of the centre.
        const auto* arc = static_cast<const TArcObject*>(geometry);
        box.Widen(arc->centre.x, arc->centre.y, arc->centre.z, arc->radius);
    } else if (geometry->kind == TGeomObject::KindFace) {
        for (const TPointEx* p : {&geometry->centre, &geometry->point4}) box.Widen(p->x, p->y, p->z);
    }
    return box;
}

} // namespace

void CutIntoPieces(TLayer& layer, std::size_t pieceSize)
{
    layer.pieces.clear();
    const std::size_t count = std::size_t(layer.entities.Count());
    std::vector<TBox> boxes;
    boxes.reserve(count);
    TBox all;
    for (const TGeomEntity* entity : layer.entities) {
        boxes.push_back(BoxOf(entity));
        all.Widen(boxes.back());
    }
    if (count <= pieceSize) {
        TLayerPiece piece;
        piece.entities.assign(layer.entities.begin(), layer.entities.end());
        all.CopyTo(piece);
        layer.pieces.push_back(std::move(piece));
        return;
    }
    // A grid over the layer's box; each entity goes to the cell of its box's
    // centre, and each piece's box takes in its entities whole.
    const int side = std::clamp(int(std::ceil(std::sqrt(double(count) / double(pieceSize)))), 1, kMaxPiecesPerSide);
    const double width = all.maxX - all.minX, height = all.maxY - all.minY;
    auto cellOf = [&](double v, double from, double extent) {
        if (!(extent > 0)) return 0;
        return std::clamp(int((v - from) / extent * side), 0, side - 1);
    };
    const std::size_t cells = std::size_t(side * side);
    std::vector<TLayerPiece> grid(cells);
    std::vector<TBox> gridBoxes(cells);
    std::vector<std::size_t> cellOfEntity(count);
    std::vector<std::size_t> perCell(cells, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const TBox& box = boxes[i];
        // Entities without geometry go to the first piece.
        const bool placed = !box.Empty();
        const int cx = placed ? cellOf((box.minX + box.maxX) / 2, all.minX, width) : 0;
        const int cy = placed ? cellOf((box.minY + box.maxY) / 2, all.minY, height) : 0;
        cellOfEntity[i] = std::size_t(cy * side + cx);
        ++perCell[cellOfEntity[i]];
        gridBoxes[cellOfEntity[i]].Widen(box);
    }
    for (std::size_t c = 0; c < cells; ++c) grid[c].entities.reserve(perCell[c]);
    std::size_t i = 0;
    for (TGeomEntity* entity : layer.entities) grid[cellOfEntity[i++]].entities.push_back(entity);
    for (std::size_t c = 0; c < cells; ++c) {
        if (grid[c].entities.empty()) continue;
        gridBoxes[c].CopyTo(grid[c]);
        layer.pieces.push_back(std::move(grid[c]));
    }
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
    return std::clamp(int(std::floor(2 * std::log2(kPixelShare * pixel))), -2000, 2000);
}

// Levels go by half steps: the chords of the views that use a level stray
// between a sixth and a quarter of their pixel (whole steps would let that
// fall to an eighth, where curves take up to 1.4 times the chords).
double DetailTolerance(int detail) { return detail == FullDetail ? 0.0 : std::exp2(0.5 * detail); }

std::size_t OutlineVertices(const TLayerPiece& piece, double tolerance, std::size_t limit)
{
    std::size_t count = 0;
    for (const TGeomEntity* entity : piece.entities) {
        if (count >= limit) break;
        if (!entity->drawable) continue;
        if (typeid(*entity) == typeid(TLineEntity))
            count += 2;
        else if (typeid(*entity) == typeid(TArcEntity))
            count += std::size_t(static_cast<const TArcEntity*>(entity)->OutlineSlices(tolerance)) + 1;
        else
            count += 4;  // a face's corners
    }
    return std::min(count, limit);
}

std::size_t NearestKeptLevel(const TLayerPiece& piece, int detail)
{
    std::size_t nearest = 0;
    auto distance = [&](std::size_t i) { return std::abs(double(piece.lists[i].first) - double(detail)); };
    for (std::size_t i = 1; i < piece.lists.size(); ++i) {
        const double d = distance(i), best = distance(nearest);
        if (d < best || (d == best && piece.lists[i].first < piece.lists[nearest].first)) nearest = i;
    }
    return nearest;
}
