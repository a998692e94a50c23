// Program editor timings: open a program of 1,000,000 lines (about 20 MB),
// insert 100,000 lines through InsertStringEx in the middle of it as
// translation does, classify the lines of one screen, save it again; then
// search from the first line to the last and replace a word on every line;
// number, space and upper-case every line.
// Prints times and the process's peak memory against the file size.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/ProgramView.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A view that paints nothing and only counts the redraws the editor asks for, so the timed steps
// include no drawing cost. The counter is zeroed before a step and must be read before the next
// one zeroes it again.
class PaintCounter : public ProgEdit::TProgramView {
public:
    int redraws = 0;
    void Redraw() override { ++redraws; }
};

// The high-water mark of resident memory, which Linux reports in KiB. It never falls, so the
// difference of two calls is the growth of the peak, not the memory held at that moment.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    const long lineCount = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long insertCount = argc > 2 ? std::atol(argv[2]) : 100000;
    // The process id keeps runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("torvane-bench-progedit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string registry = (dir / "registry.reg").string();
    ::setenv("TORVANE_REGISTRY", registry.c_str(), 1);
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);

    const std::string path = (dir / "BIG.GCD").string();
    {
        // Binary mode writes the CR LF pairs unchanged, and the enclosing block closes the stream
        // before the file is measured and opened.
        std::ofstream out(path, std::ios::binary);
        for (long i = 0; i < lineCount; ++i) {
            out << "N" << i << " G1 X" << (i % 1000) << " Y-" << (i % 777);
            if (i + 1 < lineCount) out << "\r\n";
        }
    }
    const auto fileBytes = std::filesystem::file_size(path);
    // Taken once the file is written but before the editor exists, so the growth printed at the
    // end leaves out the cost of making the file.
    const long baseKiB = PeakKiB();

    TLangDefFile lang;
    ProgEdit::TProgramEditModel edit;
    edit.SetLangDefFile(&lang);
    edit.VisibleLines = 60;

    auto t0 = std::chrono::steady_clock::now();
    if (!edit.OpenFile(path, false, true)) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    const double openTime = Seconds(t0);

    edit.CaretLine = edit.LineCount() / 2;
    edit.CaretCol = 1;
    t0 = std::chrono::steady_clock::now();
    // Two calls make one inserted line, and the time per line covers both.
    for (long i = 0; i < insertCount; ++i) {
        edit.InsertStringEx("", true, false, false, false);
        edit.InsertStringEx("G01 X" + std::to_string(i) + ".5 Y20.", false, true, false, false);
    }
    edit.Redraw();
    const double insertTime = Seconds(t0);

    // Puts the caret half a screen down; within the first 30 lines the top stays at 0 instead of
    // going below it.
    edit.SetTopLine(edit.CaretLine > 30 ? edit.CaretLine - 30 : 0);
    t0 = std::chrono::steady_clock::now();
    edit.ClassifyLines(edit.TopLine, edit.TopLine + static_cast<unsigned>(edit.VisibleLines));
    const double classifyTime = Seconds(t0);

    edit.CreateBackup = false;
    t0 = std::chrono::steady_clock::now();
    const bool saved = edit.SaveFile();
    const double saveTime = Seconds(t0);

    // A search from the first line to a text on the last, then a replace-all
    // of a word that stands on (nearly) every line, counting the paints.
    PaintCounter view;
    edit.SetView(&view);
    edit.CaretLine = edit.LineCount() - 1;
    // Columns count from 1, so size + 1 is the place just behind the last character.
    edit.CaretCol = static_cast<unsigned>(edit.LineText(edit.CaretLine).size()) + 1;
    edit.InsertStringEx("", true, false, false, false);
    edit.InsertStringEx("M30", false, false, false, false);
    edit.CaretLine = 0;
    edit.CaretCol = 1;
    edit.Selected = false;
    edit.FindText = "M30";
    edit.FindCaseSensitive = true;
    edit.FindWholeWord = false;
    edit.FindDirection = 0;
    edit.FindOrigin = 0;
    t0 = std::chrono::steady_clock::now();
    // No generated or inserted line contains M30, so a hit counts only if the caret lands on the
    // line just appended.
    const bool found = edit.Find(false) && edit.CaretLine == edit.LineCount() - 1;
    const double findTime = Seconds(t0);

    // Each line from the file holds "G1" once, while the inserted lines hold "G01", which does not
    // match. The replacement does not contain the search text either.
    edit.FindText = "G1";
    edit.FindOrigin = 1;
    edit.ReplaceText = "G01";
    edit.ReplaceAll = true;
    edit.PromptOnReplace = false;
    view.redraws = 0;
    t0 = std::chrono::steady_clock::now();
    edit.Replace();
    const double replaceTime = Seconds(t0);
    const int replacePaints = view.redraws;

    // The whole-text commands, each over every line, painted once.
    edit.Selected = false;
    // Leaves the command's paint count in the view, so it has to be copied before the next call.
    // The commands run on each other's results.
    auto timed = [&](auto command) {
        view.redraws = 0;
        const auto start = std::chrono::steady_clock::now();
        command();
        return Seconds(start);
    };
    const double numberTime = timed([&] { edit.AddBlockNumbers(10, 10); });
    const int numberPaints = view.redraws;
    const double spacesTime = timed([&] { edit.InsertRemoveSpaces(true); });
    const double upperTime = timed([&] { edit.ChangeCase(true); });
    // The view is declared after the editor and destroyed before it, so it is detached while both
    // still exist.
    edit.SetView(nullptr);

    const long peakKiB = PeakKiB();
    std::printf("program: %ld lines, %.1f MB\n", lineCount, fileBytes / 1e6);
    std::printf("open:                 %8.3f s\n", openTime);
    std::printf("insert %ld lines:  %8.3f s (%.2f us per line)\n", insertCount, insertTime,
                insertTime * 1e6 / static_cast<double>(insertCount));
    std::printf("classify %d lines:    %8.6f s\n", edit.VisibleLines, classifyTime);
    std::printf("save:                 %8.3f s%s\n", saveTime, saved ? "" : " (failed)");
    std::printf("find on the last line: %8.3f s%s\n", findTime, found ? "" : " (NOT FOUND)");
    std::printf("replace all G1:       %8.3f s, %d paint(s)\n", replaceTime, replacePaints);
    std::printf("add block numbers:    %8.3f s, %d paint(s)\n", numberTime, numberPaints);
    std::printf("insert spaces:        %8.3f s\n", spacesTime);
    std::printf("make uppercase:       %8.3f s, line 0 now \"%s\"\n", upperTime, edit.LineText(0).c_str());
    std::printf("lines now:            %u\n", edit.LineCount());
    // Growth of 60,000 KiB over a 20,000,000 byte file prints as 3.1 x the file.
    std::printf("peak memory:          %.1f MB (%.1f MB above start, %.1f x the file)\n", peakKiB / 1024.0,
                (peakKiB - baseKiB) / 1024.0, (peakKiB - baseKiB) * 1024.0 / static_cast<double>(fileBytes));

    // With an error code the removal does not throw, so a failed cleanup leaves the exit status to
    // the save alone.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return saved ? 0 : 1;
}
