#pragma once
// A keyword entry of the language: words of the language and specificators
// (placeholders such as "condition"; "cr" stands for a line break).
#include <string>
#include <vector>

struct TKeyword {
    bool IsWord = true;   // false for a specificator
    std::string Text;     // as written in the file
};

struct TKeywordSet {
    std::string Name;
    int ImageIndex = -1;
    int ButtonIndex = -1;
    std::string ImageFile;
    std::string ButtonFile;
    std::vector<TKeyword> Parts;
};
