// Native drawing file speed, in two drawings: one of entities alone (lines,
// arcs and circles on a few layers), and one holding a thousand tasks of
// every kind (contours, pockets with a boundary and an island, procedures,
// code blocks, mesh tasks) over their own entities and meshes. Each is saved, read back into a new
// drawing and saved again; the times, MB/s and the per-MB ratio of the task
// drawing to the entity drawing are printed.
// Usage: bench_qrx [entities] [tasks of each kind] (default 200000 and 1000).
#include "contour/Contour.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "drawing/Layer.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "tasks/CodeBlock.h"
#include "tasks/Mesh.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void AddLayers(TDrawDocument& drawing)
{
    drawing.NewDrawing(1);
    for (const char* name : {"Outline", "Holes", "Marks"}) {
        auto layer = std::make_unique<TLayer>();
        layer->name = name;
        layer->lineTypeName = "Default";
        drawing.Layers.push_back(std::move(layer));
    }
}

// The four sides of a square at the square's place in a grid of 400 columns.
std::array<TGeomEntity*, 4> Square(TDrawDocument& drawing, int square, double side)
{
    const double x = (square % 400) * 20.0 + 0.123456789, y = (square / 400) * 20.0 + 0.987654321;
    const double corners[5][2] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
    std::array<TGeomEntity*, 4> sides{};
    for (int i = 0; i < 4; ++i)
        sides[std::size_t(i)] = drawing.AddEntity(
            std::make_unique<TLineEntity>(corners[i][0], corners[i][1], 0, corners[i + 1][0], corners[i + 1][1], 0),
            drawing.Layers[1].get(), false);
    return sides;
}

// Squares of four lines with a circle and an arc beside each.
void BuildEntities(TDrawDocument& drawing, int entities)
{
    AddLayers(drawing);
    drawing.ReserveEntities(std::size_t(entities));
    for (int made = 0, square = 0; made < entities; made += 6, ++square) {
        Square(drawing, square, 10);
        const double x = (square % 400) * 20.0 + 0.123456789, y = (square / 400) * 20.0 + 0.987654321;
        drawing.AddEntity(std::make_unique<TArcEntity>(TPointEx(x + 5, y + 5, 0), 2.5, 3), drawing.Layers[2].get(),
                          false);
        drawing.AddEntity(std::make_unique<TArcEntity>(TPointEx(x + 12, y, 0), TPointEx(x + 12, y + 4, 0),
                                                       TPointEx(x + 12, y + 2, 0), 1, 3),
                          drawing.Layers[3].get(), false);
    }
}

std::unique_ptr<TContour> SquareContour(TDrawDocument& drawing, int square, double side, const std::string& name)
{
    auto contour = std::make_unique<TContour>(name, "", nullptr, &drawing);
    for (TGeomEntity* entity : Square(drawing, square, side)) contour->AppendEntity(entity);
    contour->persistent = true;
    contour->RegisterEntities();
    return contour;
}

// A mesh of a row of faces with a node at each corner.
void AddMesh(TDrawDocument& drawing, double y, int faces)
{
    auto mesh = std::make_unique<TMesh>();
    for (int i = 0; i < faces; ++i) {
        auto* face = static_cast<TFaceEntity*>(drawing.AddEntity(
            std::make_unique<TFaceEntity>(TPointEx(i, y, 0), TPointEx(i + 1, y, 0), TPointEx(i + 1, y + 1, 0.5),
                                          TPointEx(i, y + 1, 0.5)),
            drawing.Layers[1].get(), false));
        mesh->faces.Add(face);
        face->mesh = mesh.get();
    }
    for (int i = 0; i <= faces; ++i)
        for (int row = 0; row < 2; ++row) {
            TTopData top;
            top.x = i, top.y = y + row, top.z = 0.5 * row;
            top.nz = 1;
            top.number = int(mesh->tops.size()) + 1;
            top.faceCount = i == 0 || i == faces ? 1 : 2;
            top.faces = {i == faces ? i : i + 1, i == 0 || i == faces ? -1 : i, -1, -1};
            mesh->tops.push_back(top);
        }
    mesh->topCount = int(mesh->tops.size());
    drawing.Meshes.push_back(std::move(mesh));
}

// count tasks of every kind, each over entities of its own; the mesh tasks
// share ten meshes.
void BuildTasks(TDrawDocument& drawing, int count)
{
    AddLayers(drawing);
    for (int i = 0; i < 10; ++i) AddMesh(drawing, -10.0 - 2 * i, 8);
    int square = 0;
    for (int i = 0; i < count; ++i) {
        auto contour = SquareContour(drawing, square++, 10, "C" + std::to_string(i));
        contour->autoApproach.type = 1;
        contour->autoApproach.param = 2;
        contour->CalcApproach();
        drawing.Tasks.push_back(std::move(contour));

        auto pocket = std::make_unique<TPocket>("P" + std::to_string(i), "pocket", nullptr, &drawing);
        pocket->tool_diam = 6;
        pocket->cut_width = 50;
        pocket->depth = 3.25;
        pocket->dpp = 1;
        pocket->boundary = SquareContour(drawing, square, 10, "");
        pocket->islands.push_back(SquareContour(drawing, square++, 2, ""));
        drawing.Tasks.push_back(std::move(pocket));

        auto procedure = std::make_unique<Plenwork::TProcedure>("D" + std::to_string(i), "", &drawing);
        procedure->procedureNumber = 24;
        procedure->toolNumber = 3;
        procedure->SetParams({0, 0, 200.5, 100.25, 0, 5, 20, 50, Plenwork::NotSpecified, -2, 5, 300});
        drawing.Tasks.push_back(std::move(procedure));

        auto block = std::make_unique<TCodeBlock>("B" + std::to_string(i), "code");
        block->lines = {"G90 G40 G49", "M03 S1200 (spindle < 2000 & on)", "G00 X10.5 Y20.25", "M05", ""};
        drawing.Tasks.push_back(std::move(block));

        drawing.Tasks.push_back(std::make_unique<TMeshTask>("M" + std::to_string(i), "surface",
                                                            drawing.Meshes[std::size_t(i % 10)].get(), &drawing));
    }
}

struct TRates {
    double megabytes = 0, save = 0, read = 0;
};

// Saves the drawing, reads it back and saves what was read; false when a
// step fails or the second file differs from the first.
bool Measure(TDrawDocument& drawing, const std::filesystem::path& file, TRates& rates)
{
    drawing.FileName = file.string();
    auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!SaveQrxDrawing(drawing, error)) {
        std::fprintf(stderr, "save failed: %s\n", error.c_str());
        return false;
    }
    rates.save = Seconds(start);
    rates.megabytes = double(std::filesystem::file_size(file)) / 1e6;
    const std::string first = FormatQrxDrawing(drawing);

    TDrawDocument read;
    start = std::chrono::steady_clock::now();
    try {
        TQrxParser parser(read, drawing.FileName, nullptr);
        parser.Parse();
    } catch (const EQrxParseError& e) {
        std::fprintf(stderr, "read failed: %s (line %ld)\n", e.what(), e.Line);
        return false;
    }
    rates.read = Seconds(start);
    std::printf("  %d entities, %zu tasks, %.2f MB\n", drawing.EntityCount(), drawing.Tasks.size(), rates.megabytes);
    std::printf("  save: %.3f s, %.1f MB/s\n", rates.save, rates.megabytes / rates.save);
    std::printf("  read: %.3f s, %.1f MB/s (%d entities, %zu tasks read)\n", rates.read, rates.megabytes / rates.read,
                read.EntityCount(), read.Tasks.size());
    return read.EntityCount() == drawing.EntityCount() && read.Tasks.size() == drawing.Tasks.size() &&
           FormatQrxDrawing(read) == first;
}

} // namespace

int main(int argc, char** argv)
{
    const int entities = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int tasks = argc > 2 ? std::atoi(argv[2]) : 1000;
    const auto folder = std::filesystem::temp_directory_path() / "bench_qrx";
    std::filesystem::create_directories(folder);

    TRates plain, mixed;
    bool ok = true;
    {
        std::printf("entities alone:\n");
        TDrawDocument drawing;
        BuildEntities(drawing, entities);
        ok = Measure(drawing, folder / "entities.qrx", plain) && ok;
    }
    {
        std::printf("%d tasks of every kind:\n", tasks);
        TDrawDocument drawing;
        BuildTasks(drawing, tasks);
        ok = Measure(drawing, folder / "tasks.qrx", mixed) && ok;
    }
    const auto perMegabyte = [](const TRates& r, double seconds) { return seconds / r.megabytes; };
    std::printf("seconds per MB, tasks / entities alone: save %.2f, read %.2f\n",
                perMegabyte(mixed, mixed.save) / perMegabyte(plain, plain.save),
                perMegabyte(mixed, mixed.read) / perMegabyte(plain, plain.read));
    std::filesystem::remove_all(folder);
    if (!ok) std::fprintf(stderr, "a drawing did not survive its file\n");
    return ok ? 0 : 1;
}
