// Opens a large language definition in the builder's window (reading it and
// filling the three trees) and writes it back, and prints how long each takes.
// The definition is the bundled one with its G-code and keyword sections
// repeated until it holds the number of codes asked for.
#include "langdef/LangDefFile.h"
#include "lexwright/LdfWriter.h"
#include "lexwright/MainForm.h"
#include "lexwright/ProgramStrings.h"
#include "platform/SafeSave.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns what lies between the two markers, without them. Both must be in the text, and the first
// `close` must come after `open`, because the search for it starts at the beginning.
std::string Section(const std::string& text, const std::string& open, const std::string& close)
{
    const std::size_t begin = text.find(open) + open.size();
    return text.substr(begin, text.find(close) - begin);
}

// Puts `times` copies of the section's body in place of the one, leaving the markers and
// everything outside them as they were. With markers <k> and </k> and three times, <k>ab</k>
// becomes <k>ababab</k>.
std::string Repeated(const std::string& text, const std::string& open, const std::string& close, int times)
{
    const std::string body = Section(text, open, close);
    std::string all;
    for (int i = 0; i < times; ++i) all += body;
    std::string out = text;
    out.replace(out.find(open) + open.size(), body.size(), all);
    return out;
}

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The times are taken by value, so sorting them leaves the caller's list in its order.
void Print(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("  %-34s min %8.2f ms, median %8.2f ms\n", what, ms.front(), ms[ms.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto dir = std::filesystem::temp_directory_path() / "torvane-bench-lexwright";
    std::filesystem::create_directories(dir);
    ::setenv("TORVANE_REGISTRY", (dir / "registry.reg").c_str(), 1);
    QApplication app(argc, argv);
    Lexwright::RegisterProgramStrings();

    // Binary mode keeps the CRLF line ends, which the opening markers searched for below include.
    std::ifstream in(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf", std::ios::binary);
    std::stringstream bundled;
    bundled << in.rdbuf();
    for (int times : {5, 50, 250}) {
        std::string text = Repeated(bundled.str(), "<g-codes>\r\n", "</g-codes>", times);
        // The second call works on the result of the first, so both sections grow by the same
        // factor.
        text = Repeated(text, "<keywords>\r\n", "</keywords>", times);
        const std::string path = (dir / "large.ldf").string();
        std::ofstream(path, std::ios::binary) << text;

        // One form serves all five rounds of a size. From the second round on, opening also has to
        // replace the definition and trees of the round before.
        Lexwright::TMainForm form;
        form.FormCreate();
        std::vector<double> open, format, write;
        for (int round = 0; round < 5; ++round) {
            auto start = std::chrono::steady_clock::now();
            if (!form.OpenLangDefFile(path)) return 1;
            open.push_back(Ms(start));
            start = std::chrono::steady_clock::now();
            // The text is formed in its own interval and kept, so the save below times the file
            // work without the formatting.
            const std::string written = Lexwright::FormatLangDefFile(*form.LangDefFile);
            format.push_back(Ms(start));
            start = std::chrono::steady_clock::now();
            std::string error;
            platform::SaveFileSafely((dir / "written.ldf").string(), written, {}, error);
            write.push_back(Ms(start));
        }
        // The counts come from the form after the last round, so they tell what was really read,
        // while the byte count is that of the generated input.
        std::printf("builder, %zu G-codes, %zu keyword sets, %zu bytes\n", form.LangDefFile->GCodes.size(),
                    form.LangDefFile->KeywordSets.size(), text.size());
        Print("open (read and fill the trees)", open);
        Print("file text", format);
        Print("save (temporary file and rename)", write);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
