// Reading and writing program files.
#include "progedit/ProgramEditModel.h"

#include "platform/MessageService.h"
#include "platform/SafeSave.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramView.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace ProgEdit {

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const auto size = fs::file_size(path, ec);
    if (ec) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

std::size_t CountLineEnds(const std::string& data)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == data.size() || data[i + 1] != '\n'))) ++n;
    }
    return n;
}

void TrimTrailingBlanks(std::string& s)
{
    std::size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ') --end;
    s.erase(end);
}

bool IsReadOnlyFile(const std::string& path)
{
    std::error_code ec;
    const auto perms = fs::status(path, ec).permissions();
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (perms & writeBits) == fs::perms::none || ::access(path.c_str(), W_OK) != 0;
}

} // namespace

std::string BackupFileName(const std::string& fileName)
{
    const std::string ext = platform::ExtractFileExt(fileName);
    // The characters after the dot, without the last one.
    const std::string kept = ext.size() >= 2 ? ext.substr(1, ext.size() - 2) : std::string();
    return platform::ChangeFileExt(fileName, ".~" + kept);
}

bool TProgramEditModel::OpenFile(const std::string& fileName, bool append, bool quiet)
{
    TBusy busy(View);
    std::string data;
    if (!ReadWholeFile(fileName, data)) {
        if (!quiet)
            platform::ShowMessage(platform::LoadStr(920), platform::LoadStr(200), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    if (data.empty()) return true;

    const std::size_t lineCount = CountLineEnds(data) + 1;
    if (append) {
        // Records before the appended lines stay valid.
        UndoStack.UnrecordedChangeAt({LineCount(), 0});
        Lines.Reserve(Lines.size() + lineCount);
    } else {
        FileName = fileName;
        UndoStack.Clear();
        Lines.Clear();
        // Room for the file and for a good share of translated text after it.
        Lines.Reserve(lineCount + lineCount / 8 + 64);
    }

    // Lines end at CR LF, LF or a lone CR; lines of any length are kept whole.
    ProgressReported = 0;
    std::size_t start = 0;
    auto addLine = [&](std::size_t end) {
        TLine line(data.substr(start, end - start));
        if (TrimSpaces) TrimTrailingBlanks(line.Text);
        Lines.Append(std::move(line));
    };
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] != '\r' && data[i] != '\n') continue;
        addLine(i);
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        start = i + 1;
        if (OnStatusChange) {
            const unsigned percent = static_cast<unsigned>(static_cast<double>(start) / data.size() * 100.0);
            ReportProgressStep(percent);
        }
    }
    addLine(data.size());

    ClampCaret();
    if (TopLine >= LineCount()) TopLine = 0;
    LayoutChanged();
    ReportProgress(100);
    RepaintAll = true;
    ViewRedraw();
    return true;
}

bool TProgramEditModel::SaveFile()
{
    TBusy busy(View);
    Caption = platform::LoadStr(901) + FileName;
    auto fail = [&] {
        platform::ShowMessage(platform::LoadStr(921), platform::LoadStr(200), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    };

    std::error_code ec;
    const bool exists = !FileName.empty() && fs::exists(FileName, ec);
    // A file marked read-only is not replaced, although its folder would allow it.
    if (FileName.empty() || (exists && IsReadOnlyFile(FileName))) return fail();

    // The text goes to a temporary file beside the program first, so that a
    // failed or killed save leaves the old file as it was.
    platform::SafeFileWriter out;
    std::string error;
    if (!out.Open(FileName, error)) return fail();
    constexpr std::size_t kChunk = 1 << 20;
    std::string chunk;
    chunk.reserve(kChunk + 4096);
    ProgressReported = 0;
    const unsigned count = LineCount();
    for (unsigned i = 0; i < count; ++i) {
        chunk += Lines[i].Text;
        if (i + 1 < count) chunk += "\r\n";
        if (chunk.size() >= kChunk) {
            out.Write(chunk);
            chunk.clear();
        }
        if (OnStatusChange && count > 1) {
            const unsigned percent = static_cast<unsigned>(static_cast<double>(i) / (count - 1) * 100.0);
            ReportProgressStep(percent);
        }
    }
    out.Write(chunk);
    const std::string backup = CreateBackup && exists ? BackupFileName(FileName) : std::string();
    // The backup shares the old file's data; the program name then moves on to the new file.
    if (!out.Commit(backup != FileName ? backup : std::string(), error)) return fail();

    ReportProgress(100);
    if (!UndoAfterSave) UndoStack.Clear();
    Saved = true;
    TStatusChange change;
    change.Change = StatusModified;
    change.Modified = false;
    ReportStatus(change);
    return true;
}

} // namespace ProgEdit
