#pragma once
// A generated program of the macro language for long compiles (benchmark,
// cancel tests): numbered blocks, assignments with functions and indirect
// variables, WHILE loops, conditional jumps and comments, in groups of ten lines.
// Up to 490,000 lines (block numbers have at most six digits).
#include <string>

namespace gccomptest {

inline std::string GeneratedProgram(int lines)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 28);
    int block = 10;
    for (int i = 0; i < lines; ++i) {
        const std::string v = std::to_string(1 + i % 30);
        switch (i % 10) {
        case 0: text += "N" + std::to_string(block) + " #" + v + " = #" + v + " * 2 + [#3 - 1.5] / 4"; block += 10; break;
        case 1: text += "#100 = 0 (loop counter)"; break;
        case 2: text += "WHILE [#100 LT 5] DO 1"; break;
        case 3: text += "  #100 = #100 + 1"; break;
        case 4: text += "  #[#100 + 200] = SIN[#100 * 10] + COS[30]"; break;
        case 5: text += "END 1"; break;
        case 6: text += "IF [#" + v + " GT 1000] GOTO " + std::to_string(block - 10); break;
        case 7: text += "N" + std::to_string(block) + " #5 = ABS[#5 - 1] ^ 2"; block += 10; break;
        case 8: text += "#6 = -#5 + FIX[#2 / 3] AND 7"; break;
        default: break;
        }
        text += "\r\n";
    }
    return text;
}

} // namespace gccomptest
