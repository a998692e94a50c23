/*
 * Runs a program text through the interpreter and parses what comes back. The text and a generated
 * tool table go into a temporary folder, a child process reads them, and its standard output and
 * standard error become an Rs274Result. Canonical calls and their block numbers are kept as two
 * parallel vectors, which Rs274Moves later turns into typed moves. Rs274Accepts wraps the same run
 * for assertions. The text helpers keep no state between calls.
 */
#include "tests/support/Rs274.h"

#include "tests/support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>

namespace testsupport {
namespace {

// The limit counts separately for the start of the process and for its run.
constexpr int TimeoutMs = 60000;
constexpr double MmPerInch = 25.4;

// Takes LF, CR and CRLF as line ends, also mixed. Blank lines are kept, so that index + 1 is the
// line number RunRs274 reports: "a\r\n\nb" gives "a", "" and "b". A line end at the very end of
// the text adds no empty line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::string Trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Removes the lines that hold only a tape mark; everything else, line ends
// included, stays byte for byte.
std::string WithoutTapeMarks(const std::string& text)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::size_t next = end;
        if (end == std::string::npos) {
            end = next = text.size();
        } else {
            next = end + 1;
            if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        }
        // The copied range reaches to next, so a dropped line takes its line end with it. The
        // lines behind it move up by one in the interpreter's file, which is why RunRs274 finds an
        // error's line by its text in the original program.
        if (Trimmed(text.substr(pos, end - pos)) != "%") out.append(text, pos, next - pos);
        pos = next;
    }
    return out;
}

std::string ToolTable(const std::vector<Rs274Tool>& tools)
{
    std::string table;
    char buf[96];
    for (const auto& t : tools) {
        // A hair larger than the tool, never smaller: a path that fits the
        // tool exactly (an arc as large as the tool) must not fit the
        // interpreter's tool by the rounding of the table.
        const double inches = (std::floor(t.diameterMm / MmPerInch * 1e9) + 1) / 1e9;
        // For 6 mm, 6 / 25.4 = 0.23622047244..., so floor plus one gives 236220473 billionths and
        // the table reads D0.236220473. An exact value moves up too: 25.4 mm becomes 1.000000001.
        // With fewer decimals in the format that step would be lost.
        std::snprintf(buf, sizeof buf, "T%d P%d D%.9f Z0\n", t.number, t.number, inches);
        table += buf;
    }
    return table;
}

// "   17 N30    STRAIGHT_FEED(...)" -> "STRAIGHT_FEED(...)"
std::string CanonCall(const std::string& line)
{
    // A line that ends before a call is reached gives an empty string, which RunRs274 takes as "no
    // call here" and skips.
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos) return {};
    i = line.find(' ', i);                        // after the running number
    if (i == std::string::npos) return {};
    i = line.find_first_not_of(' ', i);
    if (i == std::string::npos) return {};
    if (line[i] != 'N') return Trimmed(line.substr(i));
    i = line.find(' ', i);                        // after the block-number column
    if (i == std::string::npos) return {};
    return Trimmed(line.substr(i));
}

// "   17 N30    STRAIGHT_FEED(...)" -> 30; "N....." (no N word) -> 0.
int CanonBlock(const std::string& line)
{
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    i = line.find(' ', i);
    if (i == std::string::npos) return 0;
    i = line.find_first_not_of(' ', i);
    if (i == std::string::npos || line[i] != 'N') return 0;
    // atoi stops at the first character that is no digit, so the dots of an absent number give 0
    // without a case of their own.
    return std::atoi(line.c_str() + i + 1);
}

// Splits the text between the first "(" and the last ")" at commas; "F(10.0, -1.0)" gives 10 and
// -1, and empty parentheses give nothing. An item that is no number becomes 0, so the values mean
// something only for calls known to take numbers.
std::vector<double> Arguments(const std::string& call)
{
    std::vector<double> args;
    const auto open = call.find('(');
    const auto close = call.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return args;
    std::istringstream in(call.substr(open + 1, close - open - 1));
    std::string item;
    while (std::getline(in, item, ',')) args.push_back(std::strtod(item.c_str(), nullptr));
    return args;
}

} // namespace

std::vector<Rs274Tool> DefaultRs274Tools()
{
    std::vector<Rs274Tool> tools;
    for (int n = 1; n <= 99; ++n) tools.push_back({n, 1.0});
    return tools;
}

const std::vector<Rs274Tool>& BundledEndMills()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Rs274Tool> tools = {{1, 10.0}, {2, 6.0}, {3, 3.0}, {4, 16.0}, {5, 20.0}};
    return tools;
}

std::ostream& operator<<(std::ostream& out, const Rs274Result& r)
{
    if (r.ok) return out << "rs274: ok";
    out << "rs274: " << r.message;
    // The line number is known only if the reported block was found in the program text; otherwise
    // the block is printed without one.
    if (r.line > 0) out << " at line " << r.line << ": " << r.lineText;
    else if (!r.lineText.empty()) out << " in block: " << r.lineText;
    return out;
}

// Each early return leaves ok false, a reason in message, and canon and blocks empty.
Rs274Result RunRs274(const std::string& programText, const std::vector<Rs274Tool>& tools)
{
    Rs274Result result;
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("rs274"));
    if (exe.isEmpty()) {
        result.message = "rs274 not found: install linuxcnc-uspace (scripts/packages.txt)";
        return result;
    }
    // Declared before proc, so it is destroyed after it: the folder must outlast the process that
    // works in it.
    TempDir dir;
    const std::string table = dir.Write("tools.tbl", ToolTable(tools));
    const std::string program = dir.Write("program.ngc", WithoutTapeMarks(programText));

    QProcess proc;
    const QString folder = QString::fromStdString(dir.Path().string());
    proc.setWorkingDirectory(folder);
    // The interpreter keeps its tool data in a file mapped from $HOME: each run
    // gets its own, or runs in parallel would read each other's tools.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), folder);
    proc.setProcessEnvironment(env);
    proc.start(exe, {QStringLiteral("-g"), QStringLiteral("-t"), QString::fromStdString(table),
                     QString::fromStdString(program)});
    if (!proc.waitForStarted(TimeoutMs)) {
        result.message = "rs274 did not start: " + proc.errorString().toStdString();
        return result;
    }
    // Gives the interpreter end of file on its standard input, so that a read there cannot wait
    // for input until the timeout.
    proc.closeWriteChannel();
    if (!proc.waitForFinished(TimeoutMs)) {
        proc.kill();
        // kill() only asks for the end; waiting for it keeps the folder from being removed under a
        // process that still runs.
        proc.waitForFinished();
        result.message = "rs274 did not finish within a minute";
        return result;
    }

    // Both vectors grow together, so blocks[i] belongs to canon[i]. They are filled before success
    // is judged: a failed run still holds the calls printed up to the stop.
    for (const auto& line : SplitLines(proc.readAllStandardOutput().toStdString())) {
        const std::string call = CanonCall(line);
        if (call.empty()) continue;
        result.canon.push_back(call);
        result.blocks.push_back(CanonBlock(line));
    }

    // The "executing" line and blank lines must go, since the number of lines left decides below
    // whether the last one is a block.
    std::vector<std::string> errors;
    for (const auto& line : SplitLines(proc.readAllStandardError().toStdString()))
        if (Trimmed(line) != "executing" && !Trimmed(line).empty()) errors.push_back(line);

    // The exit code means something only after a normal exit, so a crash has to be ruled out as
    // well.
    result.ok = proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    if (result.ok) return result;

    // The interpreter prints its message, then the block it stopped at.
    if (errors.size() >= 2) {
        // With two lines or more the last is the block and the rest, joined by spaces, the
        // message. A single line is the message, and the block stays unknown.
        result.lineText = errors.back();
        errors.pop_back();
    }
    for (const auto& e : errors) result.message += (result.message.empty() ? "" : " ") + e;
    if (result.message.empty())
        result.message = "rs274 exited with code " + std::to_string(proc.exitCode());
    if (!result.lineText.empty()) {
        // Searches the text as given, tape marks included, so the number fits the caller's
        // program. Blanks around the block are ignored, and a block that occurs several times gets
        // the number of its first occurrence.
        const auto lines = SplitLines(programText);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (Trimmed(lines[i]) == Trimmed(result.lineText)) {
                result.line = static_cast<int>(i) + 1;
                break;
            }
    }
    return result;
}

::testing::AssertionResult Rs274Accepts(const std::string& programText, const std::vector<Rs274Tool>& tools)
{
    const auto r = RunRs274(programText, tools);
    if (r.ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r << "\n--- program ---\n" << programText;
}

// Keeps the order of the calls and passes over those that are no motion or have too few arguments,
// so a move's index is not its index in canon.
std::vector<Rs274Move> Rs274Moves(const Rs274Result& run)
{
    std::vector<Rs274Move> moves;
    for (std::size_t i = 0; i < run.canon.size(); ++i) {
        const std::string& call = run.canon[i];
        Rs274Move m;
        m.block = i < run.blocks.size() ? run.blocks[i] : 0;
        const auto args = Arguments(call);
        // rfind with position 0 tests the start of the call only; the "(" in the pattern keeps
        // longer names from matching.
        if (call.rfind("STRAIGHT_TRAVERSE(", 0) == 0 || call.rfind("STRAIGHT_FEED(", 0) == 0) {
            if (args.size() < 3) continue;
            // "STRAIGHT_" has nine characters, so index 9 holds the T of TRAVERSE or the F of
            // FEED.
            m.kind = call[9] == 'T' ? Rs274Move::Kind::Traverse : Rs274Move::Kind::Feed;
            m.end = {args[0], args[1], args[2]};
        } else if (call.rfind("ARC_FEED(", 0) == 0) {
            if (args.size() < 6) continue;
            m.kind = Rs274Move::Kind::Arc;
            // The end on the normal axis comes sixth, behind centre and turn: ARC_FEED(10, 0, 5,
            // 0, -1, -2) ends at 10, 0, -2 around the centre 5, 0, with turn -1.
            m.end = {args[0], args[1], args[5]};
            m.centreFirst = args[2];
            m.centreSecond = args[3];
            m.turn = static_cast<int>(args[4]);
        } else {
            continue;
        }
        moves.push_back(m);
    }
    return moves;
}

} // namespace testsupport
