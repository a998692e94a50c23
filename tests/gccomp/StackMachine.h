#pragma once
// A small runner of the compiler's code files for the tests, so that compiled
// programs are checked by what they compute: binary operations take the top
// entry as their left operand, TEST compares the entry below the top with the
// top, JCND jumps when the last TEST held. Functions take degrees.
#include "gccomp/ByteWriter.h"
#include "gccomp/Instructions.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace gccomptest {

struct MachineRun {
    std::map<int, double> vars;
    int steps = 0;
};

inline MachineRun RunCode(const std::string& code, std::map<int, double> vars = {}, int maxSteps = 100000)
{
    using namespace GCComp;
    if (code.compare(0, 3, "CIC") != 0) throw std::runtime_error("no signature");
    MachineRun run{std::move(vars), 0};
    std::vector<double> stack;
    auto pop = [&] {
        if (stack.empty()) throw std::runtime_error("stack empty");
        const double v = stack.back();
        stack.pop_back();
        return v;
    };
    bool condition = false;
    std::size_t pc = 3;
    const double rad = 3.14159265358979323846 / 180.0;
    while (run.steps++ < maxSteps) {
        if (pc >= code.size()) throw std::runtime_error("ran off the code");
        const auto op = static_cast<std::uint8_t>(code[pc]);
        const std::size_t at = pc + 1;
        pc = at + static_cast<std::size_t>(OperandSize(op));
        switch (op) {
        case opPushI: {
            const std::uint32_t bits = GetU32At(code, at);
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            stack.push_back(f);
            break;
        }
        case opPushV: stack.push_back(run.vars[GetU16At(code, at)]); break;
        case opPushS: stack.push_back(run.vars[static_cast<int>(pop())]); break;
        case opPopV: run.vars[GetU16At(code, at)] = pop(); break;
        case opPopS: {
            const double value = pop();
            run.vars[static_cast<int>(pop())] = value;
            break;
        }
        case opTest: {
            const double second = pop();
            const double first = pop();
            const int cmp = static_cast<std::uint8_t>(code[at]);
            condition = cmp == 0 ? first == second : cmp == 1 ? first != second : cmp == 2 ? first > second
                      : cmp == 3 ? first < second : cmp == 4 ? first >= second : first <= second;
            break;
        }
        case opJmp: pc = GetU32At(code, at); break;
        case opJcnd: if (condition) pc = GetU32At(code, at); break;
        case opInvD: std::swap(stack[stack.size() - 1], stack[stack.size() - 2]); break;
        case opEnd: return run;
        case opOperation: {
            const int operation = static_cast<std::uint8_t>(code[at]);
            const double a = pop();
            if (operation <= oPow || operation >= oAnd) {
                const double b = pop();
                const auto ia = static_cast<long>(a), ib = static_cast<long>(b);
                const double r = operation == oAdd ? a + b : operation == oSub ? a - b : operation == oMul ? a * b
                               : operation == oDiv ? a / b : operation == oMod ? std::fmod(a, b)
                               : operation == oPow ? std::pow(a, b) : operation == oAnd ? double(ia & ib)
                               : operation == oOr ? double(ia | ib) : double(ia ^ ib);
                stack.push_back(r);
                break;
            }
            double r = 0;
            switch (operation) {
            case oNeg: r = -a; break;
            case oAbs: r = std::fabs(a); break;
            case oSin: r = std::sin(a * rad); break;
            case oCos: r = std::cos(a * rad); break;
            case oTan: r = std::tan(a * rad); break;
            case oSqrt: r = std::sqrt(a); break;
            case oFloor: r = std::floor(a); break;
            case oCeil: r = std::ceil(a); break;
            case oRound: r = std::round(a); break;
            case oLn: r = std::log(a); break;
            case oLog: r = std::log10(a); break;
            case oExp: r = std::exp(a); break;
            default: throw std::runtime_error("operation not run here");
            }
            stack.push_back(r);
            break;
        }
        default: throw std::runtime_error("opcode not run here: " + std::to_string(op));
        }
    }
    throw std::runtime_error("too many steps");
}

} // namespace gccomptest
