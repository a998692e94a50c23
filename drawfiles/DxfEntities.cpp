#include "drawfiles/DxfEntities.h"

#include "drawfiles/DxfGroupReader.h"
#include "drawing/Layer.h"
#include "drawing/TextString.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"

#include <cmath>

namespace {

// Plain polyline vertices of these kinds are not on the curve: spline
// frame control points.
constexpr int kVertexSplineFrame = 16;

// Whether the record's object coordinates run mirrored in X: its extrusion
// direction (codes 210, 220, 230; +Z when absent) points down the Z axis.
// By the arbitrary-axis rule such an object's X axis is the drawing's -X
// and its Y axis the drawing's Y. Other directions are taken as +Z.
bool MirroredInX(const TDxfRecord& record)
{
    double direction[3] = {0, 0, 1};
    for (int i = 0; i < record.Count(); ++i) {
        const int code = record.Code(i);
        if (code == 210 || code == 220 || code == 230) direction[code / 10 - 21] = record.Real(i);
    }
    const double along = std::fabs(direction[2]) * 1e-9;
    return direction[2] < 0 && std::fabs(direction[0]) <= along && std::fabs(direction[1]) <= along;
}

} // namespace

void BuildPolyline(const std::vector<TPolyVertex>& vertices, bool closed, bool keepZ, TLayer* layer,
                   TDxfEntitySink& target, TDxfImport& import, int line)
{
    const auto segment = [&](const TPolyVertex& from, const TPolyVertex& to) {
        const double z0 = keepZ ? from.z : 0, z1 = keepZ ? to.z : 0;
        const TPointEx start(from.x, from.y, z0), end(to.x, to.y, z1);
        if (PointsEqual(start, end) && std::fabs(z1 - z0) <= GeomTolerance) return;
        import.CountEntity(line);
        if (from.bulge == 0)
            target.Add(std::make_unique<TLineEntity>(start, end), layer);
        else
            target.Add(std::make_unique<TArcEntity>(start, end, from.bulge), layer);
    };
    for (std::size_t i = 1; i < vertices.size(); ++i) segment(vertices[i - 1], vertices[i]);
    // An outline that already ends at its start gets no second closing.
    if (closed && vertices.size() > 1) segment(vertices.back(), vertices.front());
}

TLayer* TDxfEntityReader::LayerOf(const TDxfRecord& record)
{
    // Without a layer of its own an entity is on layer "0".
    for (int i = 0; i < record.Count(); ++i)
        if (record.Code(i) == 8 && !record.Value(i).empty()) return import_.LayerFor(record.Value(i));
    return import_.LayerFor("0");
}

void TDxfEntityReader::Read(const TDxfRecord& record, TDxfEntitySink& target)
{
    if (polyline_) {
        if (record.Is("VERTEX")) {
            ReadVertex(record);
            return;
        }
        // SEQEND ends the polyline; any other record ends one that lacks it.
        Finish();
        if (record.Is("SEQEND")) return;
    }
    if (record.Is("LINE"))
        ReadLine(record, target);
    else if (record.Is("ARC"))
        ReadArc(record, target, false);
    else if (record.Is("CIRCLE"))
        ReadArc(record, target, true);
    else if (record.Is("3DFACE"))
        Read3DFace(record, target);
    else if (record.Is("LWPOLYLINE"))
        ReadLwPolyline(record, target);
    else if (record.Is("POLYLINE"))
        ReadPolyline(record, target);
    else if (record.Is("INSERT"))
        ReadInsert(record, target);
    else if (record.Is("TEXT"))
        ReadText(record);
    else if (TDxfPassedOver::IsUnreadGeometry(record.Type()))
        target.PassedOver().Add(record.Type());
}

void TDxfEntityReader::ReadLine(const TDxfRecord& record, TDxfEntitySink& target)
{
    TPointEx start(0, 0, 0), end(0, 0, 0);
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 10: start.x = record.Real(i); break;
        case 20: start.y = record.Real(i); break;
        case 30: start.z = record.Real(i); break;
        case 11: end.x = record.Real(i); break;
        case 21: end.y = record.Real(i); break;
        case 31: end.z = record.Real(i); break;
        default: break;
        }
    }
    import_.CountEntity(record.Line());
    target.Add(std::make_unique<TLineEntity>(start, end), LayerOf(record));
}

void TDxfEntityReader::ReadArc(const TDxfRecord& record, TDxfEntitySink& target, bool circle)
{
    double x = 0, y = 0, radius = 0, startAngle = 0, endAngle = circle ? 360 : 0;
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 10: x = record.Real(i); break;
        case 20: y = record.Real(i); break;
        case 40: radius = record.Real(i); break;
        case 50:
            if (!circle) startAngle = record.Real(i);
            break;
        case 51:
            if (!circle) endAngle = record.Real(i);
            break;
        default: break;
        }
    }
    // Mirrored in X, the centre moves across and an angle a becomes 180 - a;
    // the arc, counter-clockwise in its own coordinates, runs clockwise in
    // the drawing: counter-clockwise from the mirrored end to the mirrored
    // start.
    if (MirroredInX(record)) {
        x = -x;
        const auto mirrored = [](double angle) {
            const double turned = std::fmod(180 - angle, 360.0);
            return turned < 0 ? turned + 360 : turned;
        };
        const double mirroredStart = mirrored(endAngle), mirroredEnd = mirrored(startAngle);
        if (!circle) {
            startAngle = mirroredStart;
            endAngle = mirroredEnd;
        }
    }
    // Arcs and circles lie in the plane z = 0, counter-clockwise from the
    // start angle to the end angle (an arc's direction follows from them).
    import_.CountEntity(record.Line());
    target.Add(std::make_unique<TArcEntity>(x, y, 0.0, radius, startAngle, endAngle, kDxfCircleDirection,
                                            TArcObject::PlaneXY, true, circle),
               LayerOf(record));
}

void TDxfEntityReader::Read3DFace(const TDxfRecord& record, TDxfEntitySink& target)
{
    TPointEx corners[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    bool fourthGiven = false;
    for (int i = 0; i < record.Count(); ++i) {
        const int code = record.Code(i);
        const int corner = code % 10;
        if (corner > 3 || code < 10 || code > 33) continue;
        double TPointEx::*axis = code < 20 ? &TPointEx::x : code < 30 ? &TPointEx::y : &TPointEx::z;
        corners[corner].*axis = record.Real(i);
        fourthGiven = fourthGiven || corner == 3;
    }
    // A triangle may leave its fourth corner out: it is the third.
    if (!fourthGiven) corners[3] = corners[2];
    import_.CountEntity(record.Line());
    target.Add(std::make_unique<TFaceEntity>(corners[0], corners[1], corners[2], corners[3]), LayerOf(record));
}

void TDxfEntityReader::ReadText(const TDxfRecord& record)
{
    auto text = std::make_unique<TTextString>();
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 1: text->text = record.Text(i); break;
        case 10: text->x = float(record.Real(i)); break;
        case 20: text->y = float(record.Real(i)); break;
        case 30: text->z = float(record.Real(i)); break;
        case 40: text->height = float(record.Real(i)); break;
        case 50: text->rotation = float(record.Real(i)); break;
        default: break;
        }
    }
    text->color = LayerOf(record)->color;
    import_.AddText(std::move(text));
}

void TDxfEntityReader::ReadLwPolyline(const TDxfRecord& record, TDxfEntitySink& target)
{
    std::vector<TPolyVertex> vertices;
    int flags = 0;
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 70: flags = record.Integer(i); break;
        // Code 10 starts a vertex; 20 and 42 belong to the last one started.
        case 10: vertices.push_back({record.Real(i), 0, 0, 0}); break;
        case 20:
            if (!vertices.empty()) vertices.back().y = record.Real(i);
            break;
        case 42:
            if (!vertices.empty()) vertices.back().bulge = record.Real(i);
            break;
        default: break;
        }
    }
    // Mirrored in X, each bend turns the other way.
    if (MirroredInX(record))
        for (TPolyVertex& vertex : vertices) {
            vertex.x = -vertex.x;
            vertex.bulge = -vertex.bulge;
        }
    BuildPolyline(vertices, (flags & kPolylineClosed) != 0, false, LayerOf(record), target, import_, record.Line());
}

void TDxfEntityReader::ReadPolyline(const TDxfRecord& record, TDxfEntitySink& target)
{
    int flags = 0, M = 0, N = 0, densityM = 0, densityN = 0, smoothType = 0;
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 70: flags = record.Integer(i); break;
        case 71: M = record.Integer(i); break;
        case 72: N = record.Integer(i); break;
        case 73: densityM = record.Integer(i); break;
        case 74: densityN = record.Integer(i); break;
        case 75: smoothType = record.Integer(i); break;
        default: break;
        }
    }
    polyline_ = std::make_unique<TOpenPolyline>();
    polyline_->target = &target;
    polyline_->layer = LayerOf(record);
    polyline_->flags = flags;
    polyline_->line = record.Line();
    if (flags & (kPolygonMesh | kPolyfaceMesh)) {
        // A smoothed surface is cut along its fitted vertices.
        if (smoothType != 0) {
            M = densityM;
            N = densityN;
        }
        polyline_->mesh = std::make_unique<TDxfMeshBuilder>(flags, M, N, record.Line());
    }
}

void TDxfEntityReader::ReadVertex(const TDxfRecord& record)
{
    TPolyVertex vertex;
    int flags = 0;
    TPolyfaceIndices indices = {0, 0, 0, 0};
    for (int i = 0; i < record.Count(); ++i) {
        const int code = record.Code(i);
        switch (code) {
        case 10: vertex.x = record.Real(i); break;
        case 20: vertex.y = record.Real(i); break;
        case 30: vertex.z = record.Real(i); break;
        case 42: vertex.bulge = record.Real(i); break;
        case 70: flags = record.Integer(i); break;
        case 71:
        case 72:
        case 73:
        case 74: indices[code - 71] = record.Integer(i); break;
        default: break;
        }
    }
    if (polyline_->mesh)
        polyline_->mesh->AddVertex(TPointEx(vertex.x, vertex.y, vertex.z), flags, indices, record.Line());
    else if (!(flags & kVertexSplineFrame))
        polyline_->vertices.push_back(vertex);
}

void TDxfEntityReader::Finish()
{
    if (!polyline_) return;
    const std::unique_ptr<TOpenPolyline> polyline = std::move(polyline_);
    if (polyline->mesh) {
        // Meshes go to the drawing, inside a block definition too.
        import_.AddMesh(polyline->mesh->Build(import_, polyline->layer));
    } else {
        BuildPolyline(polyline->vertices, (polyline->flags & kPolylineClosed) != 0,
                      (polyline->flags & kPolyline3D) != 0, polyline->layer, *polyline->target, import_,
                      polyline->line);
    }
}

void TDxfEntityReader::ReadInsert(const TDxfRecord& record, TDxfEntitySink& target)
{
    TInsertParams insert;
    std::string_view name;
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 2: name = record.Value(i); break;
        case 10: insert.x = record.Real(i); break;
        case 20: insert.y = record.Real(i); break;
        case 30: insert.z = record.Real(i); break;
        case 41: insert.scaleX = record.Real(i); break;
        case 42: insert.scaleY = record.Real(i); break;
        case 43: insert.scaleZ = record.Real(i); break;
        case 50: insert.rotation = record.Real(i); break;
        case 70: insert.columns = record.Integer(i); break;
        case 71: insert.rows = record.Integer(i); break;
        case 44: insert.columnSpacing = record.Real(i); break;
        case 45: insert.rowSpacing = record.Real(i); break;
        default: break;
        }
    }
    // In a block definition the insert waits until the section has defined
    // every block (TBlockArray::PlaceInserts).
    if (auto* definition = dynamic_cast<TBlockDescriptor*>(&target)) {
        definition->inserts.push_back({std::string(name), insert, record.Line(), definition->entities.size()});
        return;
    }
    // A block that was not defined before this insert places nothing.
    if (const TBlockDescriptor* block = blocks_.Find(name)) InsertBlock(*block, insert, target, import_, record.Line());
}
