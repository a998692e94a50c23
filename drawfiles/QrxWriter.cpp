// The drawing sections of the native drawing file, and saving it.
#include "drawfiles/QrxWriter.h"

#include "drawfiles/QrxLines.h"
#include "drawfiles/QrxTaskWriter.h"
#include "drawing/DisplaySettings.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "platform/SafeSave.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Mesh.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds the text of a whole drawing file in memory. The constructor numbers the drawing's
// entities, then Document() runs the section writers one after another; they append to out_, and
// the contours and meshes refer to entities through ids_. Nothing in the drawing is changed, and
// nothing reaches the disk here: SaveQrxDrawing does that with the finished text. The drawing must
// stay alive and unchanged while the writer is in use, as it is held by reference and its entities
// are looked up by address.
class TDrawingWriter {
public:
    // An entity's identifier is its index in the drawing, from 0. The entity elements carry no
    // number of their own, so WriteEntities has to keep this same order for the ids in contour
    // elements and the base of a mesh to point at the right ones.
    explicit TDrawingWriter(const TDrawDocument& drawing) : drawing_(drawing)
    {
        ids_.reserve(std::size_t(drawing.EntityCount()));
        for (int i = 0; i < drawing.EntityCount(); ++i) ids_.emplace(drawing.Entity(i), i);
    }

    // Good for one call: the sections are appended to out_, and its text is moved out at the end.
    std::string Document()
    {
        out_.Line(0, "<?xml version=\"1.0\"?>");
        out_.Line(0, "<!DOCTYPE VOZERAVI>");
        out_.Line(0, "");
        out_.Line(0, "<body>");
        out_.Value(0, "version", "4.0");
        out_.Value(0, "prog_name", QrxText(QrxProgramName(drawing_.FileName, drawing_.ProgramFileName)));
        out_.Value(0, "drawing_id", drawing_.Identity());
        // Where the file lies, so that a copy of it made elsewhere is told
        // from the file itself.
        out_.Value(0, "drawing_path", QrxText(QrxDrawingPath(drawing_.FileName)));
        // The element is left out when the number is unknown. SaveQrxDrawing sets the number just
        // before it asks for the text, so a saved file holds the number of the file being written.
        if (!drawing_.KeptFileNumber.empty()) out_.Value(0, "drawing_file", drawing_.KeptFileNumber);
        for (const TContinuedWriter& continued : drawing_.Continues) WriteContinued(continued);
        WriteTaskCounters();
        WriteLimits();
        WriteShow();
        WriteDisplay();
        WriteWorkpiece();
        WriteLineTypes();
        WriteLayers();
        WriteEntities();
        WriteMeshes();
        out_.Line(0, "<tasks>");
        // The mesh list handed over is the one WriteMeshes has just gone through, so the mesh_id
        // of a mesh task, a position from 0, matches the order of the mesh elements above.
        for (const auto& task : drawing_.Tasks) WriteQrxTask(out_, *task, 1, ids_, &drawing_.Meshes);
        out_.Line(0, "</tasks>");
        out_.Line(0, "</body>");
        return std::move(out_.Text());
    }

private:
    // The next task identity goes through the same cast to int as the task_id of a single task in
    // WriteTaskState, so the two numbers stay comparable.
    void WriteTaskCounters()
    {
        out_.Line(0, "<def_task_num contour=\"" + QrxInt(drawing_.ContourCounter) + "\" pocket=\"" +
                         QrxInt(drawing_.PocketCounter) + "\" procedure=\"" + QrxInt(drawing_.ProcedureCounter) +
                         "\" codeblock=\"" + QrxInt(drawing_.CodeBlockCounter) + "\" mesh=\"" +
                         QrxInt(drawing_.MeshTaskCounter) + "\" task=\"" +
                         QrxInt(static_cast<int>(drawing_.NextTaskIdentity)) + "\"/>");
    }

    // A missing prints attribute means that all of them are continued, while an empty one means
    // that none is listed, so the two cases must not be merged. The prints are joined by single
    // blanks: "a1" and "b2" become "a1 b2". The copied_from attribute is left out when there is
    // nothing to tell.
    void WriteContinued(const TContinuedWriter& continued)
    {
        std::string prints;
        for (const std::string& print : continued.prints) prints += (prints.empty() ? "" : " ") + print;
        out_.Line(0, "<continues drawing_id=\"" + QrxAttribute(continued.identity) + "\" file=\"" +
                         QrxAttribute(continued.fileName) + "\"" +
                         (continued.all ? std::string() : " prints=\"" + QrxAttribute(prints) + "\"") +
                         (continued.copiedFrom.empty() ? std::string()
                                                       : " copied_from=\"" + QrxAttribute(continued.copiedFrom) + "\"") +
                         "/>");
    }

    void WriteLimits()
    {
        // While the view shows a task's range the drawing's own limits wait
        // aside; the file keeps those.
        const TViewportRange& limits = drawing_.LimitsExtended ? drawing_.SavedLimits : drawing_.Limits;
        out_.Line(0, "<limits>");
        out_.Value(1, "min_x", QrxFixed(limits.MinX));
        out_.Value(1, "min_y", QrxFixed(limits.MinY));
        out_.Value(1, "min_z", QrxFixed(limits.MinZ));
        out_.Value(1, "max_x", QrxFixed(limits.MaxX));
        out_.Value(1, "max_y", QrxFixed(limits.MaxY));
        out_.Value(1, "max_z", QrxFixed(limits.MaxZ));
        out_.Line(0, "</limits>");
    }

    void WriteShow()
    {
        out_.Line(0, "<show>");
        out_.Value(1, "zero", QrxFlag(drawing_.ShowZero));
        out_.Value(1, "init", QrxFlag(drawing_.ShowInitialPoint));
        out_.Value(1, "contour_dir", QrxFlag(drawing_.ShowContourDirection));
        out_.Line(0, "</show>");
    }

    void WriteDisplay()
    {
        const TDisplaySettings& display = drawing_.DisplaySettings;
        out_.Line(0, "<display views=\"" + QrxInt(display.ViewCount) + "\">");
        // Goes over the stored views, not up to ViewCount: the settings of views beyond that count
        // are kept in the file too.
        for (std::size_t i = 0; i < display.Views.size(); ++i) {
            const TViewData& v = display.Views[i];
            // Rotations and scale are single precision; the file gets their
            // exact value, widened.
            out_.Line(1, "<view_data id=\"" + QrxInt(std::int64_t(i)) + "\" solid=\"" + QrxFlag(v.Solid) +
                             "\" axes=\"" + QrxFlag(v.Axes) + "\" legend=\"" + QrxFlag(v.Legend) + "\" grid=\"" +
                             QrxFlag(v.Grid) + "\" grid_x=\"" + QrxReal(v.GridX) + "\" grid_y=\"" +
                             QrxReal(v.GridY) + "\" type=\"" + QrxInt(v.ViewType) + "\" rot_x=\"" +
                             QrxReal(double(v.RotationX)) + "\" rot_y=\"" + QrxReal(double(v.RotationY)) +
                             "\" rot_z=\"" + QrxReal(double(v.RotationZ)) + "\" scale=\"" +
                             QrxReal(double(v.Scale)) + "\" shift_x=\"" + QrxReal(v.ShiftX) + "\" shift_y=\"" +
                             QrxReal(v.ShiftY) + "\" />");
        }
        out_.Line(0, "</display>");
    }

    void WriteWorkpiece()
    {
        out_.Line(0, "<workpiece>");
        out_.Line(1, "<init_point>");
        out_.Value(2, "x", QrxReal(drawing_.InitialPoint.x));
        out_.Value(2, "y", QrxReal(drawing_.InitialPoint.y));
        out_.Value(2, "z", QrxReal(drawing_.InitialPoint.z));
        out_.Line(1, "</init_point>");
        out_.Value(1, "safety_level", QrxReal(drawing_.SafetyLevel));
        // Any nonzero value of Units counts as inches.
        out_.Value(1, "units", drawing_.Units ? "inches" : "metric");
        out_.Line(0, "</workpiece>");
    }

    void WriteLineTypes()
    {
        out_.Line(0, "<linetypes>");
        for (const auto& lineType : drawing_.LineTypes) {
            out_.Line(1, "<linetype>");
            out_.Value(2, "name", QrxText(lineType->name));
            out_.Value(2, "description", QrxText(lineType->description));
            out_.Value(2, "scale", QrxInt(lineType->scale));
            out_.Value(2, "pattern", QrxInt(lineType->pattern));
            out_.Line(1, "</linetype>");
        }
        out_.Line(0, "</linetypes>");
    }

    void WriteLayers()
    {
        out_.Line(0, "<layers>");
        for (const auto& layer : drawing_.Layers) {
            out_.Line(1, "<layer>");
            out_.Value(2, "name", QrxText(layer->name));
            out_.Value(2, "linetype", QrxText(layer->lineTypeName));
            // The cast makes the number signed: a colour with its top bit set is written as a
            // negative one, 0xFFFFFFFF as -1.
            out_.Value(2, "color", QrxInt(std::int32_t(layer->color)));
            out_.Value(2, "visible", QrxFlag(layer->visible));
            out_.Line(1, "</layer>");
        }
        out_.Line(0, "</layers>");
    }

    void Point(const char* name, const TPointEx& p)
    {
        out_.Line(2, std::string("<") + name + " " + QrxPoint(p.x, p.y, p.z) + "/>");
    }

    // Leaves the entity element open, as WriteArc does: WriteEntities adds the layer and the
    // closing tag for every kind in one place.
    void WriteLine(const TPointEx& start, const TPointEx& end)
    {
        out_.Line(1, "<entity type=\"line\">");
        Point("p1", start);
        Point("p2", end);
    }

    // The end is passed apart from the arc so that a full turn can give its start twice. Both
    // points then come out as the same text, with no rounding left between them.
    void WriteArc(const TArcObject& arc, const TPointEx& end)
    {
        out_.Line(1, "<entity type=\"arc\">");
        Point("p1", arc.start);
        Point("p2", end);
        Point("p0", arc.centre);
        out_.Value(2, "dir", QrxInt(arc.dir));
        out_.Value(2, "plane", QrxInt(arc.plane));
    }

    void WriteEntities()
    {
        out_.Line(0, "<entities>");
        for (const auto& entity : drawing_.Entities()) {
            switch (entity->GetType()) {
            case TGeomEntity::TypeLine: {
                const auto& line = dynamic_cast<const TLineObject&>(*entity);
                WriteLine(line.start, line.end);
                break;
            }
            case TGeomEntity::TypeArc: {
                const auto& arc = dynamic_cast<const TArcObject&>(*entity);
                // The reader takes ends that are one point for a full circle
                // and any others for the arc between them: an arc whose
                // ends meet goes round once as a circle does, or is a line of
                // no length, as the program cuts it.
                if (QrxSameEnds(arc.start.x, arc.start.y, arc.end.x, arc.end.y)) {
                    // Ends that meet leave a sweep near zero or near a full turn, and half a turn
                    // tells the two apart whatever the sign: 6.28 gives an arc, 0.0001 gives a
                    // line.
                    if (std::fabs(arc.sweep) > Pi)
                        WriteArc(arc, arc.start);
                    else
                        WriteLine(arc.start, arc.end);
                } else {
                    WriteArc(arc, arc.end);
                }
                break;
            }
            case TGeomEntity::TypeCircle: {
                const auto& circle = dynamic_cast<const TArcObject&>(*entity);
                // A circle element starts at the point of angle 0 in the plane
                // of X and Y; any other is written as the arc that ends where
                // it starts. Its way round is the contour's to say, as files
                // have always held it.
                const bool plain = circle.plane == TArcObject::PlaneXY &&
                                   circle.start.x == circle.centre.x + circle.radius &&
                                   circle.start.y == circle.centre.y;
                // The circle element holds a centre and a radius but neither plane nor start, so
                // the test above is exact, without a tolerance. With centre (10, 5) and radius 2
                // the start must be (12, 5) to the last bit; a start that is off by a rounding
                // error goes out as an arc, which states it.
                if (!plain) {
                    WriteArc(circle, circle.start);
                    break;
                }
                out_.Line(1, "<entity type=\"circle\">");
                Point("p0", circle.centre);
                out_.Value(2, "rad", QrxReal(circle.radius));
                break;
            }
            case TGeomEntity::TypeFace: {
                const auto& face = dynamic_cast<const TFaceObject&>(*entity);
                out_.Line(1, "<entity type=\"face\">");
                Point("p0", face.P0());
                Point("p1", face.P1());
                Point("p2", face.P2());
                Point("p3", face.P3());
                break;
            }
            // This continues the loop over the entities, past the layer and the closing tag below,
            // since no element has been opened for this one.
            default: continue;  // the drawing holds no other kind
            }
            // An entity without a layer still gets the element, with no text in it.
            out_.Value(2, "layer", entity->layer ? QrxText(entity->layer->name) : std::string());
            out_.Line(1, "</entity>");
        }
        out_.Line(0, "</entities>");
    }

    // A mesh does not list its faces but gives them as a range of entity identifiers, so they must
    // lie one after another in the drawing, in the mesh's own order. With 12 faces, the first
    // being entity 40, base is 40 and num is 12, which covers 40 to 51. A mesh without faces gets
    // base 0 and num 0.
    void WriteMeshes()
    {
        out_.Line(0, "<meshes>");
        for (const auto& mesh : drawing_.Meshes) {
            out_.Line(1, "<mesh>");
            // The faces are the entities from the first one on.
            const int count = mesh->faces.Count();
            const auto first = count > 0 ? ids_.find(mesh->faces[0]) : ids_.end();
            const int base = first != ids_.end() ? first->second : 0;
            out_.Line(2, "<faces base=\"" + QrxInt(base) + "\" num=\"" + QrxInt(count) + "\"/>");
            // The count and the array are separate members, so the smaller one bounds the loop.
            // Top() counts from 1.
            const int tops = std::min<int>(mesh->topCount, int(mesh->tops.size()));
            for (int n = 1; n <= tops; ++n) {
                const TTopData& top = mesh->Top(n);
                out_.Line(2, "<node num=\"" + QrxInt(top.number) + "\" face_num=\"" + QrxInt(top.faceCount) + "\">");
                out_.Line(3, "<point " + QrxPoint(top.x, top.y, top.z) + "/>");
                out_.Line(3, "<normal " + QrxPoint(top.nx, top.ny, top.nz) + "/>");
                std::string faces = "<face";
                // Keeps the loop inside the array; a negative count lists nothing. Faces 7 and 9
                // become the attributes f0=7 and f1=9.
                const int listed = std::clamp<int>(top.faceCount, 0, int(top.faces.size()));
                for (int k = 0; k < listed; ++k)
                    faces += " f" + QrxInt(k) + "=\"" + QrxInt(top.faces[std::size_t(k)]) + "\"";
                out_.Line(3, faces + "/>");
                out_.Line(2, "</node>");
            }
            out_.Line(1, "</mesh>");
        }
        out_.Line(0, "</meshes>");
    }

    const TDrawDocument& drawing_;
    // Entity address to index, filled once by the constructor.
    TQrxEntityIds ids_;
    TQrxLines out_;
};

} // namespace

// The text reflects the drawing as it is at this moment, so whatever the file should say about
// itself has to be set before the call.
std::string FormatQrxDrawing(const TDrawDocument& drawing) { return TDrawingWriter(drawing).Document(); }

// On failure it returns false with the reason in error, and the drawing still counts as modified
// if it did before. The identity, the kept path and the modified flag are touched only after
// Commit has succeeded.
bool SaveQrxDrawing(TDrawDocument& drawing, std::string& error)
{
    const std::string& path = drawing.FileName;
    // A file marked read-only is not replaced, although its folder would allow it.
    std::error_code ec;
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Two tests, because neither is enough alone: access() lets the superuser write to a file
    // without any write bit, and the bits may allow writing to somebody other than the user
    // running the program. A file that does not exist yet skips both.
    if (fs::exists(path, ec) &&
        ((fs::status(path, ec).permissions() & writeBits) == fs::perms::none || ::access(path.c_str(), W_OK) != 0)) {
        error = path + ": the file is read-only";
        return false;
    }
    platform::SafeFileWriter writer;
    if (!writer.Open(path, error)) return false;
    // The file says which file it is, so that a copy of it is told from the
    // file moved.
    const std::string numberBefore = drawing.KeptFileNumber;
    // Has to come after Open, as the number is that of the file being written, and before the
    // formatting, which puts it into the text. Without a number the string is empty and the
    // element is left out.
    drawing.KeptFileNumber = writer.FileNumber().value_or("");
    writer.Write(FormatQrxDrawing(drawing));  // a failed write is reported by Commit
    if (!writer.Commit(ProgEdit::BackupFileName(path), error)) {
        // The new number belonged to a file that has not taken its place, so the drawing gets its
        // former one back.
        drawing.KeptFileNumber = numberBefore;
        return false;
    }
    // The file keeps the identity now, wherever it goes, and where it was.
    drawing.KeepIdentity();
    // The same function on the same name as in Document(), so the drawing remembers the path that
    // the file states.
    drawing.KeptPath = QrxDrawingPath(path);
    drawing.SetModified(false);
    return true;
}

// Works on the name alone: the file need not exist, and symbolic links are not followed. From the
// folder /work/jobs, "../parts/plate" gives "/work/parts/plate". If the current folder cannot be
// found out, the name is tidied as it stands.
std::string QrxDrawingPath(const std::string& drawingFile)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(drawingFile, ec);
    return (ec ? fs::path(drawingFile) : absolute).lexically_normal().string();
}

// Gives the program's name relative to the drawing's folder, so it still fits when both are moved
// together. For the drawing /work/parts/plate, the program /work/nc/plate.nc becomes
// "../nc/plate.nc". An empty name stays empty.
std::string QrxProgramName(const std::string& drawingFile, const std::string& programFile)
{
    const fs::path program = fs::path(programFile).lexically_normal();
    // A relative name is taken from the drawing's folder already.
    if (program.empty() || program.is_relative()) return program.string();
    std::error_code ec;
    const fs::path folder = fs::absolute(drawingFile, ec).lexically_normal().parent_path();
    const fs::path relative = ec ? fs::path() : program.lexically_relative(folder);
    // The relative path is empty when the folder could not be made absolute or no relative way
    // exists; the full name is kept then.
    return relative.empty() ? program.string() : relative.string();
}
