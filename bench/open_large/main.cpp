// Opening large files the way a user waits for them, in the real workbench
// on an X display (run it under xvfb-run):
//  - a generated DXF drawing of about 53 MB (200,000 lines, 60,000 arcs,
//    30,000 circles, 10,000 closed polylines with bulges, 2,000 block
//    inserts, three layers), from the open command to the first frame the
//    drawing window swaps; then one repaint as zoom and pan cause it;
//  - a generated program of 1,000,000 lines, from the open command to the
//    first page the program window paints;
// each with its time and peak memory above what the workbench held before,
// and the same files read by the readers alone. Where Python's ezdxf is
// installed, its ezdxf.readfile on the same DXF file is timed too.
//
// Usage: bench_open_large [--keep]   (--keep leaves the files in /tmp and
// uses them again on the next run, so that a profile sees only the open)
#include "bench/support/BenchTiming.h"
#include "bench/support/DxfBenchWriter.h"
#include "drawfiles/DxfParser.h"
#include "drawing/DrawDocument.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ProgramEditModel.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMdiArea>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Resident memory of the process now, and the peak since the last reset, in MB.
double StatusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// The peak starts again from what the process holds now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Measure {
    double seconds = 0;
    double peakAbove = 0;  // MB of peak resident memory above the start
};

Measure Measured(const std::function<void()>& work)
{
    ResetPeak();
    const double before = StatusMegabytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    work();
    Measure m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakAbove = StatusMegabytes("VmHWM:") - before;
    return m;
}

// The drawing of the measurement; returns the entities the reader makes.
long WriteLargeDrawing(const std::string& path)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<double> coordinate(0, 2000), size(0.5, 20), angle(0, 360);
    benchdxf::Writer w(path);
    w.LayerTable(3);
    w.BoltBlock();

    w.Group(0, "SECTION");
    w.Group(2, "ENTITIES");
    long made = 0;
    // Kinds spread evenly through the file: 200 lines, 60 arcs, 30 circles,
    // 10 polylines and 2 inserts in every run of 302 records.
    for (int block = 0; block < 1000; ++block) {
        for (int k = 0; k < 302; ++k) {
            const int layer = k % 3;
            const double x = coordinate(random), y = coordinate(random);
            if (k < 200) {
                w.Line(layer, x, y, x + size(random), y + size(random));
                made += 1;
            } else if (k < 260) {
                w.Arc(layer, x, y, size(random), angle(random), angle(random));
                made += 1;
            } else if (k < 290) {
                w.Circle(layer, x, y, size(random));
                made += 1;
            } else if (k < 300) {
                w.BulgedSquare(layer, x, y);
                made += 4;
            } else {
                w.Insert(layer, "BOLTS", x, y, angle(random));
                made += 8;
            }
        }
    }
    w.Group(0, "ENDSEC");
    w.Group(0, "EOF");
    return made;
}

void WriteLargeProgram(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    char line[96];
    for (int i = 0; i < 1000000; ++i) {
        const int n = std::snprintf(line, sizeof line, "N%d G01 X%.3f Y%.3f Z-%.3f F%d\r\n", i + 1,
                                    (i % 997) * 0.731, (i % 991) * 1.137, (i % 7) * 0.25, 600 + i % 5 * 100);
        out.write(line, n);
    }
}

// Runs the event loop until done says so (or a minute passes).
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Notes the end of the first paint of a widget.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint && !painted) {
            // Let the widget paint, then note it.
            widget_->removeEventFilter(this);
            QCoreApplication::sendEvent(widget_, event);
            painted = true;
            return true;
        }
        return false;
    }

private:
    QWidget* widget_;
};

// One part of the measurement, in a process of its own so that what one
// part freed does not hide the next one's peak.
int RunPart(int argc, char** argv, const std::string& part, const std::string& dxf, const std::string& program,
            double dxfMB, double programMB, long expected)
{
    if (part == "dxf-reader") {
        std::string layers;  // what was read: entities per layer
        const Measure alone = Measured([&] {
            TDrawDocument document;
            std::string error;
            ReadDxf(dxf, document, {}, error);
            for (const auto& layer : document.Layers)
                layers += " " + layer->name + " " + std::to_string(layer->entities.Count());
            layers += ", end-point vertices " + std::to_string(document.VertexTree().Count());
        });
        std::printf("  reader alone         %7.3f s  %6.1f MB/s  peak %+7.1f MB\n", alone.seconds, dxfMB / alone.seconds,
                    alone.peakAbove);
        std::printf("  entities by layer:%s\n", layers.c_str());
        std::fflush(stdout);
        return 0;
    }
    if (part == "program-model") {
        const Measure alone = Measured([&] {
            ProgEdit::TProgramEditModel model;
            model.OpenFile(program, false, false);
        });
        std::printf("  model alone          %7.3f s  peak %+7.1f MB\n", alone.seconds, alone.peakAbove);
        std::fflush(stdout);
        return 0;
    }

    QApplication app(argc, argv);
    TWorkbench workbench({});
    workbench.Show();
    TMainForm& main = workbench.Main();
    if (!QTest::qWaitForWindowExposed(&main)) {
        std::fprintf(stderr, "no window: run under xvfb-run\n");
        return 1;
    }
    QTest::qWait(200);
    const double emptyStart = StatusMegabytes("VmRSS:");

    if (part == "drawing") {
        // Open command to the first swapped frame.
        TDrawForm* drawing = nullptr;
        bool swapped = false;
        const auto opened = std::chrono::steady_clock::now();
        auto openReturned = opened;
        const Measure open = Measured([&] {
            if (!main.OpenFile(dxf)) return;
            openReturned = std::chrono::steady_clock::now();
            drawing = main.ActiveDrawing();
            if (!drawing) return;
            QObject::connect(drawing->GLBox, &QOpenGLWidget::frameSwapped, [&] { swapped = true; });
            WaitFor([&] { return swapped; });
        });
        if (!drawing || !swapped) {
            std::fprintf(stderr, "the drawing did not open\n");
            return 1;
        }
        // Zoom and pan repaint from the display lists.
        TGLBox& box = *drawing->GLBox;
        const double repaint = benchtiming::MedianMillis(7, [&] { box.grabFramebuffer(); });
        std::printf("DXF %.1f MB, %d entities (expected %ld), in the drawing window (empty start %.0f MB):\n", dxfMB,
                    drawing->Document.EntityCount(), expected, emptyStart);
        std::printf("  open to first frame  %7.3f s  %6.1f MB/s  peak %+7.1f MB (%.2f x the file)\n", open.seconds,
                    dxfMB / open.seconds, open.peakAbove, open.peakAbove / dxfMB);
        std::printf("  of which the open command (file read, window made) %.3f s, then to the frame %.3f s\n",
                    std::chrono::duration<double>(openReturned - opened).count(),
                    open.seconds - std::chrono::duration<double>(openReturned - opened).count());
        std::printf("  one repaint (zoom, pan)  %7.1f ms\n", repaint);
        // Zooming in by steps and panning: the first frame at a new scale
        // (which may compile the lists of a finer level of detail once), then
        // the repaints at that scale; with TORVANE_BENCH_SHOTS=FOLDER each
        // frame is saved there, to compare pictures between builds.
        const char* shots = std::getenv("TORVANE_BENCH_SHOTS");
        float scale0 = 1;
        double shiftX0 = 0, shiftY0 = 0;
        box.GetScale(0, scale0, shiftX0, shiftY0);
        struct Step {
            float scale;
            double shiftX, shiftY;
        };
        for (const Step step : {Step{1, 0, 0}, Step{2, 0, 0}, Step{4, 0, 0}, Step{4, 250, -150}, Step{16, 300, -200},
                                Step{64, 300, -200}, Step{1, 0, 0}}) {
            box.SetScale(0, scale0 * step.scale, step.shiftX, step.shiftY);
            QImage frame;
            const double first = benchtiming::MedianMillis(1, [&] { frame = box.grabFramebuffer(); });
            const double again = benchtiming::MedianMillis(5, [&] { box.grabFramebuffer(); });
            std::printf("  zoom x%-3g shift %4g,%-5g  first frame %7.1f ms, then %6.1f ms\n", double(step.scale),
                        step.shiftX, step.shiftY, first, again);
            if (shots)
                frame.save(QString("%1/zoom%2_%3_%4.png").arg(shots).arg(double(step.scale)).arg(step.shiftX).arg(step.shiftY));
        }
    } else {
        // Open command to the first painted page.
        bool painted = false;
        const Measure open = Measured([&] {
            if (!main.OpenFile(program)) return;
            TEditForm* form = main.ActiveProgram();
            if (!form) return;
            TPaintWatch watch(form->Editor->viewport());
            WaitFor([&] { return watch.painted; });
            painted = watch.painted;
        });
        std::printf("program %.1f MB, 1,000,000 lines, in the program window (empty start %.0f MB):\n", programMB,
                    emptyStart);
        std::printf("  open to first page   %7.3f s  peak %+7.1f MB (%.2f x the file)%s\n", open.seconds,
                    open.peakAbove, open.peakAbove / programMB, painted ? "" : "  (no paint seen)");
    }
    std::fflush(stdout);
    main.MdiArea->closeAllSubWindows();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool keep = argc > 1 && std::string(argv[1]) == "--keep";
    const fs::path folder = fs::temp_directory_path() / "torvane-bench-open";
    fs::create_directories(folder);
    const std::string dxf = (folder / "large.dxf").string(), program = (folder / "large.gcd").string();
    ::setenv("TORVANE_REGISTRY", (folder / "registry.reg").c_str(), 1);
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    // The generator is seeded: kept files are the same files.
    const bool reuse = keep && fs::exists(dxf) && fs::exists(program);
    const long expected = 1000 * (200 + 60 + 30 + 10 * 4 + 2 * 8);
    if (!reuse) {
        if (WriteLargeDrawing(dxf) != expected) std::fprintf(stderr, "the generator made another drawing\n");
        WriteLargeProgram(program);
    }
    const double dxfMB = double(fs::file_size(dxf)) / 1e6, programMB = double(fs::file_size(program)) / 1e6;

    const char* only = std::getenv("TORVANE_BENCH_PART");  // one part alone, for a profiler
    for (const char* part : {"drawing", "dxf-reader", "program", "program-model"}) {
        if (only && std::string(only) != part) continue;
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) ::_exit(RunPart(argc, argv, part, dxf, program, dxfMB, programMB, expected));
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    if (only) {
        if (!keep) fs::remove_all(folder);
        return 0;
    }
    // Python's reader on the same file, where it is installed.
    const std::string python = "/usr/bin/python3 -c \"import sys, time, ezdxf; t = time.perf_counter(); "
                               "ezdxf.readfile(sys.argv[1]); d = time.perf_counter() - t; "
                               "print('ezdxf.readfile       %7.3f s  %6.1f MB/s' % (d, " +
                               std::to_string(dxfMB) + " / d))\" " + dxf + " 2>/dev/null";
    if (std::system(python.c_str()) != 0) std::printf("ezdxf: not installed (Debian python3-ezdxf)\n");

    if (!keep) fs::remove_all(folder);
    return 0;
}
