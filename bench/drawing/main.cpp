// Drawing timings: entering entities into a drawing (end-point index
// included), sorted and shuffled; building contour chains through the index
// over drawings of growing size; and, on an X display (run it under
// xvfb-run), building the display list of 200,000 entities and the frame
// time of the view that shows it.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "drawing/GLBox.h"
#include "drawing/GLStyle.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

#include <QApplication>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// An open chain of n entities winding over a grid: lines, with every fifth
// a half circle; about a third stored backwards. In chain order.
std::vector<std::unique_ptr<TGeomEntity>> Chain(int n)
{
    // Each entity is computed from its index alone. In row 0, column 999 has x0 = 999 and climbs
    // from (999, 0) to (999, 3); row 1 is odd, so its column 0 starts at x0 = 999 - 0 = 999, y =
    // 3, exactly there. Changing the x formula of one direction without the other would break the
    // chain at the row ends.
    std::vector<std::unique_ptr<TGeomEntity>> entities;
    entities.reserve(n);
    const int perRow = 1000;
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow, col = i % perRow;
        // Even rows run right, odd rows left; each row's last entity climbs
        // to the next row.
        const double y = row * 3.0;
        const bool right = row % 2 == 0;
        const double x0 = right ? col : perRow - 1 - col, x1 = right ? col + 1 : perRow - 2 - col;
        TPointEx a(x0, y, 0), b(x1, y, 0);
        if (col == perRow - 1) b = TPointEx(x0, y + 3.0, 0);
        // The ends are swapped only after both points are final, so the geometry still joins its
        // neighbours and only the stored direction differs.
        if (i % 3 == 1) std::swap(a, b);
        // The climbing entity of a row stays a line even when its turn for an arc comes: i = 4
        // makes an arc, but i = 999, also 4 modulo 5, is column 999 and makes a line.
        if (i % 5 == 4 && col != perRow - 1)
            entities.push_back(std::make_unique<TArcEntity>(a, b, 0.5, 1, 3, false));
        else
            entities.push_back(std::make_unique<TLineEntity>(a, b));
    }
    return entities;
}

void EnterEntities(int n)
{
    for (bool shuffled : {false, true}) {
        // The chain is built anew for each order because the entities are moved into the document
        // below. The generator's fixed seed gives the same shuffled order on every run of the same
        // build.
        auto entities = Chain(n);
        if (shuffled) std::shuffle(entities.begin(), entities.end(), std::mt19937(1));
        TDrawDocument doc;
        doc.NewDrawing(1);
        TLayer* layer = doc.Layers[0].get();
        // Generating, shuffling and setting up the document are done by now, so the interval holds
        // little more than the AddEntity calls.
        const auto t0 = std::chrono::steady_clock::now();
        for (auto& entity : entities) doc.AddEntity(std::move(entity), layer, false);
        const double ms = Millis(t0);
        std::printf("add %7d entities, %-8s: %8.1f ms  (%5.0f ns per entity, %d vertices)\n", n,
                    shuffled ? "shuffled" : "sorted", ms, ms * 1e6 / n, doc.VertexTree().Count());
    }
}

void BuildChain(int n)
{
    TDrawDocument doc;
    doc.NewDrawing(1);
    for (auto& entity : Chain(n)) doc.AddEntity(std::move(entity), doc.Layers[0].get(), false);
    auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc);
    const auto t0 = std::chrono::steady_clock::now();
    // The first two entities are given by hand, which works because Chain returns them in chain
    // order and they are neighbours. They give the contour its start and direction before the
    // search takes over.
    contour->AddEntity(doc.Entity(0), false, true, true);
    contour->AddEntity(doc.Entity(1), false, true, true);
    // Each call is expected to extend the contour by one entity found through the end-point index,
    // and the loop ends at the first call that returns false. The printed `chained` count can be
    // held against n to see whether the chain was followed to its end.
    while (contour->SelectNextEntity(doc.VertexTree(), true)) {}
    const double chainMs = Millis(t0);
    const int chained = contour->GetElementCount();
    const auto t1 = std::chrono::steady_clock::now();
    const bool connected = contour->IsConnected(false);
    const double checkMs = Millis(t1);
    const auto t2 = std::chrono::steady_clock::now();
    contour->RegisterEntities();
    const double registerMs = Millis(t2);
    const auto t3 = std::chrono::steady_clock::now();
    // Destroying the contour is timed while the document and its entities are still alive, so the
    // figure covers letting go of them and not their destruction.
    contour.reset();
    const double releaseMs = Millis(t3);
    std::printf("chain %7d entities: select all %7.1f ms (%4.0f ns per entity, %d chained, %s), check %6.1f ms, "
                "register %6.1f ms, release %6.1f ms\n",
                n, chainMs, chainMs * 1e6 / n, chained, connected ? "connected" : "NOT connected", checkMs,
                registerMs, releaseMs);
}

void DrawLists(int n)
{
    TGLBox box;
    box.resize(800, 600);
    box.show();
    QApplication::processEvents();
    // Without a usable context nothing below can be measured, so the function reports that and
    // returns before it builds the drawing.
    if (!box.MakeCurrent()) {
        std::printf("display lists: no OpenGL context (run under xvfb-run)\n");
        return;
    }
    box.MakeUncurrent();
    box.InitViewports(1);
    // The range encloses the whole chain with a margin of 10: x covers columns 0 to 999, and for
    // 200,000 entities the 200 rows, 3 apart, reach y = 600, giving an upper limit of 610.
    box.SetRange(0, -10, 1010, -10, 3.0 * n / 1000 + 10, -1, 1);
    box.SetAxes(0, atLong, true, 0xC0C0C0, ltSolid);

    TDrawDocument doc;
    doc.NewDrawing(1);
    TLayer* layer = doc.Layers[0].get();
    for (auto& entity : Chain(n)) doc.AddEntity(std::move(entity), layer, true);

    // The quadric and the list are made with the context current, as OpenGL calls act on the
    // current context.
    box.MakeCurrent();
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_LINE);
    const auto t0 = std::chrono::steady_clock::now();
    layer->displayList = box.StartList(false);
    ApplyLayerStyle(*layer);
    for (TGeomEntity* entity : layer->entities) entity->Draw(quadric, 0, false, 1, nullptr);
    box.EndList();
    // OpenGL may queue work, so the clock is read only after glFinish has waited for it to
    // complete.
    glFinish();
    const double buildMs = Millis(t0);
    box.MakeUncurrent();

    QObject::connect(&box, &TGLBox::Paint, [&](int) { box.DisplayList(layer->displayList); });
    // This frame is left out of the timing, so that work done only on the first showing does not
    // weigh on the mean of the ten that follow.
    box.grabFramebuffer();  // first frame
    const int frames = 10;
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) box.grabFramebuffer();
    const double frameMs = Millis(t1) / frames;
    std::printf("display list of %d entities: build %8.1f ms; frame %6.1f ms (read back included)\n", n, buildMs,
                frameMs);
    // The list belongs to the context, which therefore has to be current again when it is deleted.
    box.MakeCurrent();
    gluDeleteQuadric(quadric);
    box.DeleteList(layer->displayList);
    box.MakeUncurrent();
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    // The display is looked for before QApplication exists, since the platform must be settled by
    // then. Without one, the entity and chain timings still run offscreen and only the display
    // list part is left out.
    const bool display = std::getenv("DISPLAY") != nullptr;
    if (!display) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    for (int n : {100000, 200000}) EnterEntities(n);
    for (int n : {25000, 50000, 100000, 200000}) BuildChain(n);
    if (display)
        DrawLists(200000);
    else
        std::printf("display lists: no X display (run under xvfb-run)\n");
    return 0;
}
