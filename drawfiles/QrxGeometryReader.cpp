// The drawing's geometry in the native file: one entity per line, arc,
// circle and 3D face, and the meshes built over the face entities, each
// given back its grid from its faces. What an entity leaves out it takes
// from the entity before it.
#include "drawfiles/QrxParser.h"

#include "drawfiles/MeshGridRecovery.h"
#include "drawfiles/QrxLines.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "tasks/Mesh.h"

#include <cmath>

using namespace xercesc;

namespace {

// The entity kinds by the words of the type attribute.
std::optional<std::uint8_t> EntityKind(const std::string& word)
{
    if (word == "line") return TGeomEntity::TypeLine;
    if (word == "arc") return TGeomEntity::TypeArc;
    if (word == "circle") return TGeomEntity::TypeCircle;
    if (word == "face") return TGeomEntity::TypeFace;
    return std::nullopt;
}

// An arc of the file: a full circle where its ends are the same point as
// written, else the arc between them, however short (the geometric
// tolerance would take an arc of a hair for a circle).
std::unique_ptr<TArcEntity> ArcOfFile(const TPointEx& start, const TPointEx& end, const TPointEx& centre, int dir,
                                      int plane)
{
    auto arc = std::make_unique<TArcEntity>(start, end, centre, dir, plane);
    if (arc->kind == TGeomObject::KindCircle && !QrxSameEnds(start.x, start.y, end.x, end.y)) {
        arc->kind = TGeomObject::KindArc;
        // Its angles to the last bit: the angle of a point within the
        // tolerance of an axis is taken as the axis's.
        const auto angle = [&](const TPointEx& p) {
            const double a = std::atan2(p.y - centre.y, p.x - centre.x);
            return a < 0 ? a + TwoPi : a;
        };
        arc->startAngle = angle(start);
        arc->endAngle = angle(end);
        if (arc->GetSweepAngle())
            arc->flags |= TArcObject::Valid;
        else
            arc->flags &= ~TArcObject::Valid;
        arc->CalcLimits();
    }
    return arc;
}

} // namespace

void TQrxParser::StartGeometryElement(TQrxContext context, const Attributes& attrs)
{
    switch (context) {
    case cxEntity:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name != "type") return;
            if (const auto kind = EntityKind(value)) entityKind_ = *kind;
        });
        break;
    case cxEntityP0: ReadPoint(attrs, p0_); break;
    case cxEntityP1: ReadPoint(attrs, p1_); break;
    case cxEntityP2: ReadPoint(attrs, p2_); break;
    case cxEntityP3: ReadPoint(attrs, p3_); break;
    case cxMesh: mesh_ = std::make_unique<TMesh>(); break;
    case cxMeshFaces: AttachFaces(attrs); break;
    case cxMeshNode:
        node_ = std::make_unique<TTopData>();
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "num")
                node_->number = ToInt(value);
            else if (name == "face_num")
                node_->faceCount = ToInt(value);
        });
        break;
    case cxNodePoint: {
        TPointEx point(node_->x, node_->y, node_->z);
        ReadPoint(attrs, point);
        node_->x = point.x, node_->y = point.y, node_->z = point.z;
        break;
    }
    case cxNodeNormal: {
        TPointEx normal(node_->nx, node_->ny, node_->nz);
        ReadPoint(attrs, normal);
        node_->nx = normal.x, node_->ny = normal.y, node_->nz = normal.z;
        break;
    }
    case cxNodeFace:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name.size() == 2 && name[0] == 'f' && name[1] >= '0' && name[1] <= '3')
                node_->faces[std::size_t(name[1] - '0')] = ToInt(value);
        });
        break;
    default: break;
    }
}

// The faces of a mesh are the num face entities from position base on.
void TQrxParser::AttachFaces(const Attributes& attrs)
{
    int base = 0, count = 0;
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "base")
            base = ToInt(value);
        else if (name == "num")
            count = ToInt(value);
    });
    if (count < 0 || (count > 0 && (base < 0 || base > drawing_.EntityCount() - count))) Refuse();
    for (int i = base; i < base + count; ++i) {
        auto* face = dynamic_cast<TFaceEntity*>(drawing_.Entity(i));
        if (!face) Refuse();
        mesh_->faces.Add(face);
        face->mesh = mesh_.get();
    }
}

void TQrxParser::EndGeometryElement(TQrxContext context, const std::string* text)
{
    switch (context) {
    case cxEntity: AddEntity(); return;
    case cxMesh:
        // Saving again writes every node read.
        mesh_->topCount = std::int32_t(mesh_->tops.size());
        // The file keeps no grid: the faces give it back where they are
        // those of a polygon mesh, so that its mesh tasks can be cut.
        RecoverMeshGrid(*mesh_);
        drawing_.Meshes.push_back(std::move(mesh_));
        return;
    case cxMeshNode:
        mesh_->tops.push_back(*node_);
        node_.reset();
        return;
    case cxEntityLayer:
        // An entity whose layer is not in the drawing is on no layer.
        currentLayer_ = drawing_.FindLayer(text ? *text : std::string());
        return;
    default: break;
    }
    if (!text) return;
    switch (context) {
    case cxEntityDir:
        if (entityKind_ != TGeomEntity::TypeArc) Refuse();
        direction_ = ToField<std::int8_t>(*text);
        break;
    case cxEntityPlane:
        if (entityKind_ != TGeomEntity::TypeArc) Refuse();
        plane_ = ToField<std::uint8_t>(*text);
        break;
    case cxEntityRad:
        if (entityKind_ != TGeomEntity::TypeCircle) Refuse();
        radius_ = ToNumber(*text);
        break;
    default: break;
    }
}

void TQrxParser::AddEntity()
{
    std::unique_ptr<TGeomEntity> entity;
    switch (entityKind_) {
    case TGeomEntity::TypeLine: entity = std::make_unique<TLineEntity>(p1_, p2_); break;
    case TGeomEntity::TypeArc: entity = ArcOfFile(p1_, p2_, p0_, direction_, plane_); break;
    case TGeomEntity::TypeCircle: entity = std::make_unique<TArcEntity>(p0_, radius_, TArcObject::PlaneXY); break;
    case TGeomEntity::TypeFace: entity = std::make_unique<TFaceEntity>(p0_, p1_, p2_, p3_); break;
    default: return;  // no entity has named its kind yet
    }
    drawing_.AddEntity(std::move(entity), currentLayer_, false);
}
