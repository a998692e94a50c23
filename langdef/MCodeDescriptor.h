#pragma once
// One M-code of the language; its addresses are a plain sequence.
#include <cstdint>
#include <string>
#include <vector>

struct TMCodeAddr {
    char Letter = ' ';
    std::string Name;
    int Function = 0;   // address function under the code's built-in function
};

struct TMCodeDescriptor {
    std::int16_t Number = -1;   // the number after M; -1 none
    std::string Name;
    int Function = 0;           // built-in function it implements
    int ImageIndex = -1;
    int ButtonIndex = -1;
    std::string ImageFile;
    std::string ButtonFile;
    std::vector<TMCodeAddr> Addresses;
};
