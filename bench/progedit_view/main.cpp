// Program window timings: open a program of 1,000,000 lines into a program
// window and paint it; then page from the top to the bottom with Page Down,
// each page painted at once, as a user holding the key sees it.
// Prints the time to the first paint, per page, and for the last screenful.
//   bench_progedit_view [lines]
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Press(QWidget* editor, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(editor, &press);
}

} // namespace

int main(int argc, char** argv)
{
    const long lineCount = argc > 1 ? std::atol(argv[1]) : 1000000;
    const auto dir = std::filesystem::temp_directory_path() / ("torvane-bench-view-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string registry = (dir / "registry.reg").string();
    ::setenv("TORVANE_REGISTRY", registry.c_str(), 1);
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    // A program with remarks, so that the classifier has its whole work to do.
    const std::string path = (dir / "BIG.GCD").string();
    {
        std::ofstream out(path, std::ios::binary);
        for (long i = 0; i < lineCount; ++i) {
            out << "N" << i << " G01 X" << (i % 1000) << ".25 Y-" << (i % 777) << " F250.";
            if (i % 10 == 0) out << " (pass " << i / 10 << ")";
            if (i + 1 < lineCount) out << "\r\n";
        }
    }

    TLangDefFile lang;
    TEditForm form(false, 0, nullptr);
    form.SetLangDefFile(&lang);
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    ProgEdit::TProgramEdit* editor = form.Editor;
    QWidget* view = editor->viewport();

    auto t0 = std::chrono::steady_clock::now();
    if (!form.OpenFile(path, true)) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    const double openTime = Seconds(t0);
    auto t1 = std::chrono::steady_clock::now();
    view->repaint();
    const double firstPaint = Seconds(t1);
    const double toFirstPaint = Seconds(t0);

    // Page Down to the end, each page painted before the next key.
    long pages = 0;
    double slowest = 0;
    t0 = std::chrono::steady_clock::now();
    while (editor->Model().CaretLine + 1 < editor->Model().LineCount()) {
        const auto tp = std::chrono::steady_clock::now();
        Press(editor, Qt::Key_PageDown);
        QApplication::processEvents();
        view->repaint();
        slowest = std::max(slowest, Seconds(tp));
        ++pages;
    }
    const double pagingTime = Seconds(t0);

    // A screenful at the end, painted anew, and the way back to the top.
    editor->Model().InvalidateAll();
    t0 = std::chrono::steady_clock::now();
    view->repaint();
    const double lastScreen = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    Press(editor, Qt::Key_PageUp, Qt::ControlModifier);
    QApplication::processEvents();
    view->repaint();
    const double toTop = Seconds(t0);

    std::printf("program: %ld lines, %.1f MB, window %dx%d, %d lines a page\n", lineCount,
                std::filesystem::file_size(path) / 1e6, view->width(), view->height(), editor->Model().VisibleLines);
    std::printf("open:                     %8.3f s\n", openTime);
    std::printf("first paint:              %8.3f ms\n", firstPaint * 1e3);
    std::printf("open to first paint:      %8.3f s\n", toFirstPaint);
    std::printf("page down to the end:     %8.3f s for %ld pages, %.3f ms a page, slowest %.3f ms\n", pagingTime, pages,
                pagingTime * 1e3 / std::max(pages, 1L), slowest * 1e3);
    std::printf("last screen, reclassified:%8.3f ms\n", lastScreen * 1e3);
    std::printf("Ctrl+Page Up to the top:  %8.3f ms\n", toTop * 1e3);

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
