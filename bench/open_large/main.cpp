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
// The end gives ratios that a loaded machine moves little, each part of
// them measured in the same run: the program window's open to its first
// page against the program model alone; at each zoom step the first frame
// against the frames after it (a step that needs a finer level of detail
// shows a kept one first; the frames after it, and the saved pictures, are
// of the exact level, once made); and each peak against its file's size
// (both in MiB).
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
#include <new>
#include <random>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

// Resident memory of the process now, or the peak since the last reset, in
// MiB (the kernel gives kB of 1024 bytes).
double StatusMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// The program window and the model alone are measured in this many rounds,
// one after the other in each (first one, then the other), so that both
// meet much the same load.
constexpr int kProgramRounds = 5;

// What the parts (each in a process of its own) hand to the summary.
struct TFigures {
    int round = 0;                              // of the program parts
    double programOpen[kProgramRounds] = {};    // seconds
    double programModel[kProgramRounds] = {};
    double programPeak = 0, drawingPeak = 0;    // times the file
    double worstZoom = 0;                      // first frame / the frames after it
    int zoomSteps = 0;
};

// Shared with the parts' processes.
TFigures* SharedFigures()
{
    void* memory = ::mmap(nullptr, sizeof(TFigures), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    return new (memory) TFigures;
}

// The peak starts again from what the process holds now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Measure {
    double seconds = 0;
    double peakAbove = 0;  // MiB of peak resident memory above the start
};

Measure Measured(const std::function<void()>& work)
{
    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    work();
    Measure m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakAbove = StatusMiB("VmHWM:") - before;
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

// The two files of the measurement.
struct TFiles {
    std::string dxf, program;
    double dxfMB = 0, programMB = 0;    // decimal megabytes, for the rates
    double dxfMiB = 0, programMiB = 0;  // for the memory ratios
    long expected = 0;                  // entities the drawing holds
};

// The zoom and pan steps, from the scale the drawing opened at: the first
// frame at each (which may have to show a kept level of detail while the
// exact one is made), the time until the exact level shows, then the
// repaints. The steps run in rounds, each from the lists the open makes;
// each figure is the median of the rounds. With TORVANE_BENCH_SHOTS=FOLDER
// the exact frame of each step is saved there (and the first one, where it
// differs), to compare pictures between builds.
void ZoomSteps(TDrawForm& drawing, TFigures& figures)
{
    constexpr int kRounds = 5;
    TGLBox& box = *drawing.GLBox;
    const char* shots = std::getenv("TORVANE_BENCH_SHOTS");
    const bool eachRound = std::getenv("TORVANE_BENCH_ROUNDS") != nullptr;
    float scale0 = 1;
    double shiftX0 = 0, shiftY0 = 0;
    box.GetScale(0, scale0, shiftX0, shiftY0);
    struct Step {
        float scale;
        double shiftX, shiftY;
        std::vector<double> first, exact, again;
    };
    std::vector<Step> steps = {{1, 0, 0, {}, {}, {}},       {2, 0, 0, {}, {}, {}},        {4, 0, 0, {}, {}, {}},
                               {4, 250, -150, {}, {}, {}}, {16, 300, -200, {}, {}, {}}, {64, 300, -200, {}, {}, {}},
                               {1, 0, 0, {}, {}, {}}};
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) {
            // The lists as the open left them.
            box.SetScale(0, scale0, shiftX0, shiftY0);
            drawing.RebuildDisplayLists(true);
            box.grabFramebuffer();
        }
        for (Step& step : steps) {
            box.SetScale(0, scale0 * step.scale, step.shiftX, step.shiftY);
            QImage first, exact;
            step.first.push_back(benchtiming::MedianMillis(1, [&] { first = box.grabFramebuffer(); }));
            const bool stoodIn = drawing.FinerDetailPending();
            // From the zoom to the exact level's lists made.
            step.exact.push_back(step.first.back() + benchtiming::MedianMillis(1, [&] {
                                     WaitFor([&] { return !drawing.FinerDetailPending(); });
                                 }));
            if (stoodIn) exact = box.grabFramebuffer();
            step.again.push_back(benchtiming::MedianMillis(5, [&] { box.grabFramebuffer(); }));
            if (!stoodIn) step.exact.back() = -1;
            if (eachRound)
                std::printf("    round %d x%-3g %4g,%-5g first %7.1f ms, exact after %7.1f ms, then %6.1f ms\n", round,
                            double(step.scale), step.shiftX, step.shiftY, step.first.back(), step.exact.back(),
                            step.again.back());
            if (shots && round == 0) {
                const QString name =
                    QString("%1/zoom%2_%3_%4").arg(shots).arg(double(step.scale)).arg(step.shiftX).arg(step.shiftY);
                (stoodIn ? exact : first).save(name + ".png");
                if (stoodIn) first.save(name + "_first.png");
            }
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("  zoom steps, medians of %d rounds (the ratio: of each round's first frame to its frames after it):\n",
                kRounds);
    for (const Step& step : steps) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < step.first.size(); ++i) ratios.push_back(step.first[i] / step.again[i]);
        const double ratio = median(ratios), exact = median(step.exact);
        figures.worstZoom = std::max(figures.worstZoom, ratio);
        ++figures.zoomSteps;
        std::printf("  zoom x%-3g shift %4g,%-5g  first frame %7.1f ms, then %6.1f ms  (%.2f x)", double(step.scale),
                    step.shiftX, step.shiftY, median(step.first), median(step.again), ratio);
        if (exact >= 0) std::printf("  exact level made after %.0f ms", exact);
        std::printf("\n");
    }
}

// One part of the measurement, in a process of its own so that what one
// part freed does not hide the next one's peak.
int RunPart(int argc, char** argv, const std::string& part, const TFiles& files, TFigures& figures)
{
    if (part == "dxf-reader") {
        std::string layers;  // what was read: entities per layer
        const Measure alone = Measured([&] {
            TDrawDocument document;
            std::string error;
            ReadDxf(files.dxf, document, {}, error);
            for (const auto& layer : document.Layers)
                layers += " " + layer->name + " " + std::to_string(layer->entities.Count());
            layers += ", end-point vertices " + std::to_string(document.VertexTree().Count());
        });
        std::printf("  reader alone         %7.3f s  %6.1f MB/s  peak %+7.1f MiB\n", alone.seconds,
                    files.dxfMB / alone.seconds, alone.peakAbove);
        std::printf("  entities by layer:%s\n", layers.c_str());
        std::fflush(stdout);
        return 0;
    }
    if (part == "program-model") {
        const Measure alone = Measured([&] {
            ProgEdit::TProgramEditModel model;
            model.OpenFile(files.program, false, false);
        });
        std::printf("  round %d  model alone         %7.3f s  peak %+7.1f MiB\n", figures.round + 1, alone.seconds,
                    alone.peakAbove);
        figures.programModel[figures.round] = alone.seconds;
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
    const double emptyStart = StatusMiB("VmRSS:");

    if (part == "drawing") {
        // Open command to the first swapped frame.
        TDrawForm* drawing = nullptr;
        bool swapped = false;
        const auto opened = std::chrono::steady_clock::now();
        auto openReturned = opened;
        const Measure open = Measured([&] {
            if (!main.OpenFile(files.dxf)) return;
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
        const double openCommand = std::chrono::duration<double>(openReturned - opened).count();
        figures.drawingPeak = open.peakAbove / files.dxfMiB;
        std::printf("DXF %.1f MB (%.1f MiB), %d entities (expected %ld), in the drawing window (empty start %.0f MiB):\n",
                    files.dxfMB, files.dxfMiB, drawing->Document.EntityCount(), files.expected, emptyStart);
        std::printf("  open to first frame  %7.3f s  %6.1f MB/s  peak %+7.1f MiB (%.2f x the file)\n", open.seconds,
                    files.dxfMB / open.seconds, open.peakAbove, figures.drawingPeak);
        std::printf("  of which the open command (file read, window made) %.3f s, then to the frame %.3f s\n",
                    openCommand, open.seconds - openCommand);
        std::printf("  one repaint (zoom, pan)  %7.1f ms\n", repaint);
        ZoomSteps(*drawing, figures);
    } else {
        // Open command to the first painted page.
        bool painted = false;
        const auto opened = std::chrono::steady_clock::now();
        auto openReturned = opened;
        const Measure open = Measured([&] {
            if (!main.OpenFile(files.program)) return;
            openReturned = std::chrono::steady_clock::now();
            TEditForm* form = main.ActiveProgram();
            if (!form) return;
            TPaintWatch watch(form->Editor->viewport());
            WaitFor([&] { return watch.painted; });
            painted = watch.painted;
        });
        const double openCommand = std::chrono::duration<double>(openReturned - opened).count();
        figures.programOpen[figures.round] = painted ? open.seconds : 0;
        figures.programPeak = std::max(figures.programPeak, open.peakAbove / files.programMiB);
        std::printf("  round %d  open to first page  %7.3f s  peak %+7.1f MiB (%.2f x the file; empty start %.0f MiB)%s\n",
                    figures.round + 1, open.seconds, open.peakAbove, open.peakAbove / files.programMiB, emptyStart,
                    painted ? "" : "  (no paint seen)");
        std::printf("           of which the open command (file read, window made) %.3f s, then to the page %.3f s\n",
                    openCommand, open.seconds - openCommand);
    }
    std::fflush(stdout);
    main.MdiArea->closeAllSubWindows();
    return 0;
}

// The ratios of the run, against their bounds.
void PrintRatios(const TFigures& f, bool wholeRun)
{
    auto verdict = [](bool met) { return met ? "met" : "NOT MET"; };
    std::printf("ratios:\n");
    std::vector<double> programRatios;
    for (int r = 0; r < kProgramRounds; ++r)
        if (f.programOpen[r] > 0 && f.programModel[r] > 0) programRatios.push_back(f.programOpen[r] / f.programModel[r]);
    if (!programRatios.empty()) {
        std::string each;
        for (double ratio : programRatios) each += (each.empty() ? "" : ", ") + std::to_string(ratio).substr(0, 4);
        std::sort(programRatios.begin(), programRatios.end());
        const double ratio = programRatios[programRatios.size() / 2];
        std::printf("  program open to first page / model alone, median of the rounds (%s)  %5.2f x  (at most 1.4: %s)\n",
                    each.c_str(), ratio, verdict(ratio <= 1.4));
    }
    if (f.zoomSteps > 0)
        std::printf("  zoom steps, first frame / frames after it, worst of %d  %5.2f x  (at most 2: %s)\n", f.zoomSteps,
                    f.worstZoom, verdict(f.worstZoom <= 2));
    if (f.programPeak > 0)
        std::printf("  program window's peak / program file (MiB)  %5.2f x  (under 3: %s)\n", f.programPeak,
                    verdict(f.programPeak < 3));
    if (f.drawingPeak > 0)
        std::printf("  drawing window's peak / drawing file (MiB)  %5.2f x  (under 8: %s)\n", f.drawingPeak,
                    verdict(f.drawingPeak < 8));
    if (!wholeRun) std::printf("  (one part only)\n");
}

} // namespace

int main(int argc, char** argv)
{
    const bool keep = argc > 1 && std::string(argv[1]) == "--keep";
    const fs::path folder = fs::temp_directory_path() / "torvane-bench-open";
    fs::create_directories(folder);
    TFiles files;
    files.dxf = (folder / "large.dxf").string();
    files.program = (folder / "large.gcd").string();
    ::setenv("TORVANE_REGISTRY", (folder / "registry.reg").c_str(), 1);
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    // The generator is seeded: kept files are the same files.
    const bool reuse = keep && fs::exists(files.dxf) && fs::exists(files.program);
    files.expected = 1000 * (200 + 60 + 30 + 10 * 4 + 2 * 8);
    if (!reuse) {
        if (WriteLargeDrawing(files.dxf) != files.expected) std::fprintf(stderr, "the generator made another drawing\n");
        WriteLargeProgram(files.program);
    }
    const double dxfBytes = double(fs::file_size(files.dxf)), programBytes = double(fs::file_size(files.program));
    files.dxfMB = dxfBytes / 1e6;
    files.programMB = programBytes / 1e6;
    files.dxfMiB = dxfBytes / kMiB;
    files.programMiB = programBytes / kMiB;

    TFigures* figures = SharedFigures();
    if (!figures) {
        std::fprintf(stderr, "no shared memory for the figures\n");
        return 1;
    }
    const char* only = std::getenv("TORVANE_BENCH_PART");  // one part alone, for a profiler
    auto run = [&](const char* part) {
        if (only && std::string(only) != part) return;
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) ::_exit(RunPart(argc, argv, part, files, *figures));
        int status = 0;
        ::waitpid(child, &status, 0);
    };
    run("drawing");
    run("dxf-reader");
    if (!only || std::string(only).rfind("program", 0) == 0)
        std::printf("program %.1f MB (%.1f MiB), 1,000,000 lines, in the program window and in the model alone, "
                    "%d rounds:\n",
                    files.programMB, files.programMiB, kProgramRounds);
    for (figures->round = 0; figures->round < kProgramRounds; ++figures->round) {
        const bool windowFirst = figures->round % 2 == 0;
        run(windowFirst ? "program" : "program-model");
        run(windowFirst ? "program-model" : "program");
    }

    if (!only) {
        // Python's reader on the same file, where it is installed.
        const std::string python = "/usr/bin/python3 -c \"import sys, time, ezdxf; t = time.perf_counter(); "
                                   "ezdxf.readfile(sys.argv[1]); d = time.perf_counter() - t; "
                                   "print('ezdxf.readfile       %7.3f s  %6.1f MB/s' % (d, " +
                                   std::to_string(files.dxfMB) + " / d))\" " + files.dxf + " 2>/dev/null";
        std::fflush(stdout);
        if (std::system(python.c_str()) != 0) std::printf("ezdxf: not installed (Debian python3-ezdxf)\n");
    }
    PrintRatios(*figures, !only);
    ::munmap(figures, sizeof(TFigures));

    if (!keep) fs::remove_all(folder);
    return 0;
}
