#pragma once
// The entity records of a DXF file's ENTITIES section and block
// definitions: LINE, ARC, CIRCLE, 3DFACE, LWPOLYLINE, POLYLINE with its
// VERTEX and SEQEND records, INSERT and TEXT. Each record is read whole, up
// to the next code 0; records of other kinds are passed over, and those of
// part geometry counted (TDxfPassedOver). An entity whose layer the file
// did not declare gets that layer made.
#include "drawfiles/DxfBlocks.h"
#include "drawfiles/DxfMesh.h"

#include <memory>
#include <vector>

class TDxfRecord;

// One polyline vertex: its point and the bulge of the segment that starts
// at it (4 tan(angle / 4); negative for clockwise).
struct TPolyVertex {
    double x = 0, y = 0, z = 0;
    double bulge = 0;
};

// Line and arc entities from polyline vertices, each segment carrying the
// bulge of its first vertex; closed adds the segment from the last vertex
// back to the first. Segments without length (ends within the point
// tolerance) are left out. With keepZ the lines keep the vertices' z (a 3D
// polyline), otherwise all lie at z = 0.
void BuildPolyline(const std::vector<TPolyVertex>& vertices, bool closed, bool keepZ, TLayer* layer,
                   TDxfEntitySink& target, TDxfImport& import, int line);

class TDxfEntityReader {
public:
    TDxfEntityReader(TDxfImport& import, const TBlockArray& blocks) : import_(import), blocks_(blocks) {}

    // Reads one record of the section; the entities go to the target.
    void Read(const TDxfRecord& record, TDxfEntitySink& target);
    // The section or block ends: a polyline still open is finished with
    // the vertices read.
    void Finish();

private:
    TLayer* LayerOf(const TDxfRecord& record);
    void ReadLine(const TDxfRecord& record, TDxfEntitySink& target);
    void ReadArc(const TDxfRecord& record, TDxfEntitySink& target, bool circle);
    void Read3DFace(const TDxfRecord& record, TDxfEntitySink& target);
    void ReadText(const TDxfRecord& record);
    void ReadLwPolyline(const TDxfRecord& record, TDxfEntitySink& target);
    void ReadPolyline(const TDxfRecord& record, TDxfEntitySink& target);
    void ReadVertex(const TDxfRecord& record);
    void ReadInsert(const TDxfRecord& record, TDxfEntitySink& target);

    TDxfImport& import_;
    const TBlockArray& blocks_;

    // The POLYLINE in hand, from its record to its SEQEND.
    struct TOpenPolyline {
        TDxfEntitySink* target;
        TLayer* layer;
        int flags;
        int line;
        std::vector<TPolyVertex> vertices;      // a plain polyline's
        std::unique_ptr<TDxfMeshBuilder> mesh;  // a mesh's
    };
    std::unique_ptr<TOpenPolyline> polyline_;
};
