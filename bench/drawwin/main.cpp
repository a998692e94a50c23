// Drawing window timings on an X display (run it under xvfb-run): a drawing
// of 200,000 entities (lines and arcs on four layers) in a drawing window;
// the time of one click (picking through the selection buffer), of a
// rectangle over a tenth of the drawing, and of one repaint of one and of
// four views. Each is the median of several runs.
#include "bench/support/BenchTiming.h"
#include "contour/Contour.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchtiming::MedianMillis;

// n entities on a 500-column grid of cells 2 units wide: short lines, every
// fourth a small arc, spread over four layers.
void Fill(TDrawForm& form, int n)
{
    TDrawDocument& doc = form.Document;
    for (int i = 1; i < 4; ++i) {
        auto layer = std::make_unique<TLayer>();
        layer->name = "Layer" + std::to_string(i);
        layer->color = 0x00FF00u << (i * 4);
        doc.Layers.push_back(std::move(layer));
    }
    const int columns = 500;
    for (int i = 0; i < n; ++i) {
        const double x = (i % columns) * 2.0, y = (i / columns) * 2.0;
        TLayer* layer = doc.Layers[std::size_t(i % 4)].get();
        if (i % 4 == 3)
            doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(x + 0.5, y + 0.5, 0), 0.4, 3), layer, true);
        else
            doc.AddEntity(std::make_unique<TLineEntity>(x, y, 0, x + 1.5, y + 1.0, 0), layer, true);
    }
    const double rows = (n + columns - 1) / columns;
    doc.DisplaySettings.Range = {-2, columns * 2.0 + 2, -2, rows * 2.0 + 2, -1, 1};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int n = 200000;
    TDrawForm form;
    form.resize(1000, 800);
    form.NewDrawing(1);
    Fill(form, n);
    form.ApplyViewSettings();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || !form.GLBox->MakeCurrent()) {
        std::fprintf(stderr, "no OpenGL window: run under xvfb-run\n");
        return 1;
    }
    form.GLBox->MakeUncurrent();

    const auto built = std::chrono::steady_clock::now();
    form.RebuildDisplayLists(true);
    const double rebuild =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();

    const int centreX = form.GLBox->DeviceWidth() / 2, centreY = form.GLBox->DeviceHeight() / 2;
    const double click = MedianMillis(7, [&] { form.PickEntities(0, centreX, centreY, 5, 5, false); });
    const std::size_t clicked = std::size_t(form.Document.Selection->GetElementCount());
    const double rectangle = MedianMillis(5, [&] {
        form.PickEntities(0, centreX, centreY, form.GLBox->DeviceWidth() / 3, form.GLBox->DeviceHeight() / 3, false);
    });
    const std::size_t boxed = std::size_t(form.Document.Selection->GetElementCount());
    form.Document.Selection->ClearEntities(true);
    const double repaint = MedianMillis(7, [&] { form.GLBox->grabFramebuffer(); });
    form.Document.DisplaySettings.ViewCount = 4;
    form.ApplyViewSettings();
    const double repaintFour = MedianMillis(7, [&] { form.GLBox->grabFramebuffer(); });

    std::printf("drawing window, %d entities on 4 layers, view %dx%d pixels\n", n, form.GLBox->DeviceWidth(),
                form.GLBox->DeviceHeight());
    std::printf("  display lists of all layers built:  %8.1f ms\n", rebuild);
    std::printf("  one click (5x5 pick, %zu hit):       %8.1f ms\n", clicked, click);
    std::printf("  rectangle of a ninth (%zu hits):  %8.1f ms\n", boxed, rectangle);
    std::printf("  one repaint, one view:              %8.1f ms\n", repaint);
    std::printf("  one repaint, four views:            %8.1f ms\n", repaintFour);
    return 0;
}
