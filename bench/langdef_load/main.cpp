// Loads a large language definition (200 G-codes with address syntax and
// 2,000 keywords) and prints how long a load takes.
#include "langdef/LangDefFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds the whole file in memory with CRLF line ends. Each code carries plain addresses and one
// group of three cases, the last of them empty, so that nested and empty elements are both read.
std::string LargeDefinition(int gcodes, int keywords)
{
    std::string s = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE LDF>\r\n\r\n<body>\r\n\r\n<!--G-Code Section-->\r\n<g-codes>\r\n";
    for (int g = 0; g < gcodes; ++g) {
        // The postproc numbers repeat every 20 codes: code 25 gets 5.
        s += "  <g id=\"" + std::to_string(g) + "\" name=\"Code " + std::to_string(g) + "\" postproc=\"" +
             std::to_string(g % 20) + "\">\r\n";
        s += "    <addr id=\"X\" postproc=\"1\"/>\r\n    <addr id=\"Y\" postproc=\"2\"/>\r\n";
        s += "    <group name=\"Choice\">\r\n";
        s += "      <case text=\"A\">\r\n        <addr id=\"R\"/>\r\n      </case>\r\n";
        s += "      <case text=\"B\">\r\n        <addr id=\"I\"/>\r\n        <addr id=\"J\"/>\r\n      </case>\r\n";
        s += "      <case text=\"C\">\r\n      </case>\r\n";
        s += "    </group>\r\n    <addr id=\"F\"/>\r\n  </g>\r\n";
    }
    s += "</g-codes>\r\n\r\n<!--Keywords Section-->\r\n<keywords>\r\n";
    // Each element holds two keywords, KEYk and Wordk, so 2,000 keywords take 1,000 elements. An
    // odd count would lose one to the integer division.
    for (int k = 0; k < keywords / 2; ++k)
        s += "  <kwrd name=\"Set " + std::to_string(k) + "\" word1=\"KEY" + std::to_string(k) +
             "\" spec1=\"[value]\" word2=\"Word" + std::to_string(k) + "\"/>\r\n";
    s += "</keywords>\r\n</body>\r\n";
    return s;
}

} // namespace

int main()
{
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    const int gcodes = 200, keywords = 2000, rounds = 20;
    const auto path = std::filesystem::temp_directory_path() / "torvane-bench-large.ldf";
    {
        // The inner block closes the stream, so the file is complete on disk before the first
        // load.
        std::ofstream out(path, std::ios::binary);
        out << LargeDefinition(gcodes, keywords);
    }
    std::vector<double> ms;
    std::size_t words = 0;
    // Each round makes a new object, so no load starts from the results of an earlier one; the
    // construction is part of the time.
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        TLangDefFile lang(path.string());
        if (!lang.Load(nullptr)) {
            std::fprintf(stderr, "load failed\n");
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        words = lang.KeywordTree.Count();
    }
    std::filesystem::remove(path);
    // Once sorted, the ends are the minimum and maximum, and index 20 / 2 = 10 is the upper of the
    // two middle times.
    std::sort(ms.begin(), ms.end());
    // The text is generated again only for its size; it depends on nothing but the two counts, so
    // it matches the file.
    std::printf("language definition load: %d G-codes, %zu keywords, %ju bytes\n", gcodes, words,
                static_cast<std::uintmax_t>(LargeDefinition(gcodes, keywords).size()));
    std::printf("  %d rounds: min %.2f ms, median %.2f ms, max %.2f ms\n", rounds, ms.front(), ms[ms.size() / 2],
                ms.back());
    return 0;
}
