#pragma once
// A small runner of the compiler's code files for the tests, so that compiled
// programs are checked by what they compute: binary operations take the top
// entry as their left operand, TEST compares the entry below the top with the
// top, JCND jumps when the last TEST held. Functions take degrees. Blocks
// are recorded with their address values; a call's arguments become the
// called program's #1 .. #33, its repeat count (@33) runs it that often, and a
// modal call (G66) runs its set-up and program after each block of the main
// program that moves.
#include "gccomp/ByteWriter.h"
#include "gccomp/Instructions.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gccomptest {

// One block handed to the control by EXE: its record number and the address
// registers the code set before it (by letter).
struct ExecutedBlock {
    std::uint32_t record = 0;
    std::map<char, double> addresses;
};

struct MachineRun {
    std::map<int, double> vars;
    int steps = 0;
    std::vector<ExecutedBlock> blocks;
    std::map<int, double> parameters;   // the last values of @0 .. @34
};

namespace machine {

// A call in progress: where it returns to, the caller's local variables
// (#1 .. #33, replaced by the arguments of a macro call), the repeats left.
struct Frame {
    std::size_t returnTo = 0;
    std::size_t target = 0;
    bool macro = false;         // G65/G66: locals are the arguments
    bool modalSetup = false;    // running a modal call's set-up after a block
    int repeatsLeft = 0;
    std::map<int, double> callerLocals;
    std::map<int, double> arguments;
};

constexpr int kLocalCount = 33;

inline std::map<int, double> TakeLocals(std::map<int, double>& vars)
{
    std::map<int, double> locals;
    for (int v = 1; v <= kLocalCount; ++v) {
        if (const auto it = vars.find(v); it != vars.end()) {
            locals[v] = it->second;
            vars.erase(it);
        }
    }
    return locals;
}

inline void PutLocals(std::map<int, double>& vars, const std::map<int, double>& locals)
{
    for (int v = 1; v <= kLocalCount; ++v) vars.erase(v);
    for (const auto& [v, value] : locals) vars[v] = value;
}

} // namespace machine

inline MachineRun RunCode(const std::string& code, std::map<int, double> vars = {}, int maxSteps = 100000)
{
    using namespace GCComp;
    if (code.compare(0, 3, "CIC") != 0) throw std::runtime_error("no signature");
    MachineRun run;
    run.vars = std::move(vars);
    std::vector<double> stack;
    auto pop = [&] {
        if (stack.empty()) throw std::runtime_error("stack empty");
        const double v = stack.back();
        stack.pop_back();
        return v;
    };
    bool condition = false;
    std::size_t pc = 3;
    std::map<char, double> registers;
    std::vector<machine::Frame> frames;
    bool modal = false;
    std::size_t modalSetup = 0;
    constexpr std::string_view kLetters = "XYZABCUVWRIJKFPQTSDHLNGMOE";
    // Enters a called program: a macro call's arguments become its locals
    // #1 .. #33 (parameter n is #n+1).
    auto enter = [&](machine::Frame frame) {
        if (frame.macro) {
            frame.callerLocals = machine::TakeLocals(run.vars);
            for (const auto& [p, value] : run.parameters)
                if (p < 33) frame.arguments[p + 1] = value;
            machine::PutLocals(run.vars, frame.arguments);
        }
        frame.repeatsLeft = run.parameters.count(33) ? static_cast<int>(run.parameters[33]) : 1;
        for (int p = 0; p < 33; ++p) run.parameters.erase(p);
        if (frame.repeatsLeft < 1) {
            if (frame.macro) machine::PutLocals(run.vars, frame.callerLocals);
            pc = frame.returnTo;
            return;
        }
        pc = frame.target;
        frames.push_back(std::move(frame));
    };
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
        case opPopA: {
            const auto address = static_cast<std::uint8_t>(code[at]);
            if (address >= kLetters.size()) throw std::runtime_error("no address letter");
            registers[kLetters[address]] = pop();
            break;
        }
        case opPopP: run.parameters[static_cast<std::uint8_t>(code[at])] = pop(); break;
        case opPushP: stack.push_back(run.parameters[static_cast<std::uint8_t>(code[at])]); break;
        case opExe: {
            const bool moves = registers.count('X') || registers.count('Y') || registers.count('Z');
            run.blocks.push_back({GetU32At(code, at), std::move(registers)});
            registers.clear();
            // A modal call runs its set-up, and so the program, after each move.
            if (modal && moves && frames.empty()) {
                machine::Frame setup;
                setup.returnTo = pc;
                setup.modalSetup = true;
                frames.push_back(setup);
                pc = modalSetup;
            }
            break;
        }
        case opCall:
        case opMCall: {
            machine::Frame frame;
            frame.returnTo = pc;
            frame.target = GetU32At(code, at);
            frame.macro = op == opCall;
            enter(std::move(frame));
            break;
        }
        case opCallM: {
            pc += 4;   // the set-up address
            if (!frames.empty() && frames.back().modalSetup) {
                machine::Frame frame;
                frame.returnTo = pc;
                frame.target = GetU32At(code, at);
                frame.macro = true;
                enter(std::move(frame));
            } else {
                modal = true;
                modalSetup = GetU32At(code, at + 4);
                for (int p = 0; p <= 33; ++p) run.parameters.erase(p);
            }
            break;
        }
        case opRetSetup:
            if (!frames.empty() && frames.back().modalSetup) {
                pc = frames.back().returnTo;
                frames.pop_back();
            }
            break;
        case opClrM: modal = false; break;
        case opRet:
        case opRetM: {
            if (frames.empty()) throw std::runtime_error("return without a call");
            machine::Frame& frame = frames.back();
            if (--frame.repeatsLeft > 0) {
                if (frame.macro) machine::PutLocals(run.vars, frame.arguments);
                pc = frame.target;
                break;
            }
            if (frame.macro) machine::PutLocals(run.vars, frame.callerLocals);
            pc = frame.returnTo;
            frames.pop_back();
            break;
        }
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
