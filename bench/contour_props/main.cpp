// The contour properties dialog on a contour of 100,000 elements: opened
// (the working copy made, every page filled) and closed with OK (everything
// applied to the contour). Runs offscreen.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"

#include <QApplication>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double Millis(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    // Each variable is set only if the caller has not set it. Qt chooses its platform plugin when
    // QApplication is constructed, so this has to come first.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("TORVANE_REGISTRY")) ::setenv("TORVANE_REGISTRY", "/tmp/bench_contour_props.reg", 1);
    QApplication app(argc, argv);
    constexpr int kElements = 100000;
    TDrawDocument doc;
    doc.NewDrawing(1);
    auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc);
    // Element i runs from (i, 0, 0) to (i + 1, 0, 0), so each line starts where the one before it
    // ends and the contour is one open chain.
    for (int i = 0; i < kElements; ++i)
        contour->AppendEntity(
            doc.AddEntity(std::make_unique<TLineEntity>(i, 0, 0, i + 1, 0, 0), doc.Layers[0].get(), false));
    contour->RegisterEntities();
    contour->autoApproach.type = 1;
    contour->autoApproach.param = 5;
    contour->autoEscape.type = 1;
    contour->autoEscape.param = 5;
    // The plain pointer has to be taken before the move, which leaves `contour` null; from then on
    // the document's task list owns the contour.
    TContour* task = contour.get();
    doc.Tasks.push_back(std::move(contour));

    // All runs edit the same contour through a new form, so a later run starts from what the
    // earlier OK applied. The record count of element 0, printed after each run, shows whether
    // records pile up.
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        TContourPropsForm form(nullptr, nullptr);
        form.SetContour(task);
        form.show();
        const double opened = Millis(start);
        form.OkBtn->click();
        const double total = Millis(start);
        std::printf("contour of %d elements: open %.1f ms, open + OK %.1f ms (records on an element: %zu)\n",
                    kElements, opened, total, task->GetElement(0)->ownerCommands.size());
    }
    return 0;
}
