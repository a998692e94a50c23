#pragma once
// A generated program of the macro language for long compiles (benchmark,
// cancel tests): numbered blocks, assignments with functions and indirect
// variables, WHILE loops, conditional jumps and comments, in groups of ten lines.
// Up to 490,000 lines (block numbers have at most six digits).
#include <string>

namespace gccomptest {

// Lines in groups of ten, made by line(i, v, block) where v is a variable
// number 1..30 and block the next block number; the two numbered lines of a
// group (0 and 7) take a number each, and line 6 may jump back to the first.
template <typename Line>
std::string TenLineGroups(int lines, Line line)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 28);
    int block = 10;
    for (int i = 0; i < lines; ++i) {
        text += line(i % 10, std::to_string(1 + i % 30), block);
        if (i % 10 == 0 || i % 10 == 7) block += 10;
        text += "\r\n";
    }
    return text;
}

inline std::string GeneratedProgram(int lines)
{
    return TenLineGroups(lines, [](int k, const std::string& v, int block) -> std::string {
        switch (k) {
        case 0: return "N" + std::to_string(block) + " #" + v + " = #" + v + " * 2 + [#3 - 1.5] / 4";
        case 1: return "#100 = 0 (loop counter)";
        case 2: return "WHILE [#100 LT 5] DO 1";
        case 3: return "  #100 = #100 + 1";
        case 4: return "  #[#100 + 200] = SIN[#100 * 10] + COS[30]";
        case 5: return "END 1";
        case 6: return "IF [#" + v + " GT 1000] GOTO " + std::to_string(block - 10);
        case 7: return "N" + std::to_string(block) + " #5 = ABS[#5 - 1] ^ 2";
        case 8: return "#6 = -#5 + FIX[#2 / 3] AND 7";
        default: return "";
        }
    });
}

// Mostly NC blocks: numbered moves of three to five addresses, with a macro
// call and a subprogram call in every twenty lines; the called programs stand
// behind the main program's M30.
inline std::string GeneratedBlockProgram(int lines)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 30);
    for (int i = 0; i < lines - 8; ++i) {
        const std::string x = std::to_string(i % 500) + "." + std::to_string(i % 7);
        const std::string n = "N" + std::to_string(i + 1);   // six digits at most: up to 999,999 lines
        switch (i % 20) {
        case 0: text += "G65 P9100 L2 X" + x + " Y-4.5 R2 Z-3 F120"; break;
        case 10: text += "M98 P9200"; break;
        case 3:
        case 13: text += n + " G02 X" + x + " Y-" + x + " I5 J-2.5 F300"; break;
        case 5: text += n + " G00 X#1 Y[#2 + 1] Z5"; break;
        default: text += n + " G01 X" + x + " Y" + std::to_string(i % 90) + " Z-1.5 F250"; break;
        }
        text += "\r\n";
    }
    text += "M30\r\nO9100\r\nG00 X#24 Y#25\r\nG01 Z#26 F#9\r\nM99\r\nO9200\r\nG91 G28 Z0\r\nM99\r\n";
    return text;
}

// Numbered motion blocks among assignments with functions, WHILE loops,
// IF/GOTO and comments, in groups of ten lines (up to 490,000 lines).
inline std::string GeneratedMixedProgram(int lines)
{
    return TenLineGroups(lines, [](int k, const std::string& v, int block) -> std::string {
        switch (k) {
        case 0: return "N" + std::to_string(block) + " G01 X" + v + ".5 Y-#" + v + " F200";
        case 1: return "#100 = 0 (loop counter)";
        case 2: return "WHILE [#100 LT 3] DO 1";
        case 3: return "  G00 X[#100 * 2] Z1";
        case 4: return "  #100 = #100 + SIN[30] * COS[#" + v + "]";
        case 5: return "END 1";
        case 6: return "IF [#" + v + " GT 1000] GOTO " + std::to_string(block - 10);
        case 7: return "N" + std::to_string(block) + " G02 X10 Y10 I5 J0 (arc)";
        case 8: return "#6 = ABS[#5 - 1] + FIX[#2 / 3]";
        default: return "(comment line)";
        }
    });
}

} // namespace gccomptest
