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
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace ProgEdit {

namespace {

// The file read in pieces, so that a large program is never held twice
// (once as file bytes, once as lines).
class TChunkReader {
public:
    explicit TChunkReader(const std::string& path) : in_(path, std::ios::binary)
    {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return;
        size_ = fs::file_size(path, ec);
        ok_ = !ec && bool(in_);
    }
    bool Ok() const { return ok_; }
    std::uintmax_t Size() const { return size_; }
    // The next piece; empty at the end.
    std::string_view Next()
    {
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        return std::string_view(buffer_.data(), static_cast<std::size_t>(in_.gcount()));
    }
    void Rewind()
    {
        in_.clear();
        in_.seekg(0);
    }

private:
    std::ifstream in_;
    std::vector<char> buffer_ = std::vector<char>(std::size_t(1) << 20);
    std::uintmax_t size_ = 0;
    bool ok_ = false;
};

// Line ends of the whole file: CR LF, LF or a lone CR each end one line.
std::size_t CountLineEnds(TChunkReader& file)
{
    std::size_t n = 0;
    bool afterCr = false;
    for (std::string_view piece = file.Next(); !piece.empty(); piece = file.Next()) {
        for (const char c : piece) {
            if (c == '\n') {
                if (!afterCr) ++n;
            } else if (c == '\r') {
                ++n;
            }
            afterCr = c == '\r';
        }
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
    TChunkReader file(fileName);
    if (!file.Ok()) {
        if (!append) DiskCopy = platform::StampOfMissing(fileName);
        if (!quiet)
            platform::ShowMessage(platform::LoadStr(920), platform::LoadStr(200), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    if (file.Size() == 0) return true;

    const std::size_t lineCount = CountLineEnds(file) + 1;
    file.Rewind();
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

    // Lines end at CR LF, LF or a lone CR; lines of any length are kept whole,
    // also across the pieces the file is read in.
    ProgressReported = 0;
    // Before this position no step of progress is due: a line costs one comparison.
    auto nextStep = [&] {
        const std::uintmax_t due = (std::uintmax_t(ProgressReported) + 5) * file.Size() / 100;
        return due > 0 ? due - 1 : 0;
    };
    std::uintmax_t stepAt = nextStep();
    std::uintmax_t consumed = 0;
    std::string pending;     // the line read so far
    platform::ContentHash bytes;
    bool afterCr = false;    // the last byte was a CR: an LF right after it ends nothing
    auto addLine = [&] {
        TLine line(std::move(pending));
        pending.clear();
        if (TrimSpaces) TrimTrailingBlanks(line.Text);
        Lines.Append(std::move(line));
    };
    for (std::string_view piece = file.Next(); !piece.empty(); piece = file.Next()) {
        bytes.Add(piece);
        std::size_t start = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            if (c != '\r' && c != '\n') {
                afterCr = false;
                continue;
            }
            if (c == '\n' && afterCr) {
                start = i + 1;
                afterCr = false;
                continue;
            }
            pending.append(piece.data() + start, i - start);
            addLine();
            start = i + 1;
            afterCr = c == '\r';
            if (OnStatusChange && consumed + start >= stepAt) {
                const double position = static_cast<double>(consumed + start);
                ReportProgressStep(static_cast<unsigned>(position / file.Size() * 100.0));
                stepAt = nextStep();
            }
        }
        pending.append(piece.data() + start, piece.size() - start);
        consumed += piece.size();
    }
    addLine();
    if (!append) DiskCopy = platform::StampOf(fileName, bytes);

    ClampCaret();
    if (TopLine >= LineCount()) TopLine = 0;
    LayoutChanged();
    ReportProgress(100);
    RepaintAll = true;
    ViewRedraw();
    return true;
}

void TProgramEditModel::TakeEmptyFile(const std::string& fileName)
{
    FileName = fileName;
    UndoStack.Clear();
    Lines.Clear();
    Lines.Append(TLine());
    DiskCopy = platform::StampOf(fileName, platform::ContentHash());
    CaretCol = 1;
    Selected = false;
    ClampCaret();
    TopLine = 0;
    LayoutChanged();
    RepaintAll = true;
    ViewRedraw();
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
    platform::ContentHash bytes;
    const auto write = [&] {
        bytes.Add(chunk);
        out.Write(chunk);
        chunk.clear();
    };
    ProgressReported = 0;
    const unsigned count = LineCount();
    for (unsigned i = 0; i < count; ++i) {
        chunk += Lines[i].Text;
        if (i + 1 < count) chunk += "\r\n";
        if (chunk.size() >= kChunk) write();
        if (OnStatusChange && count > 1) {
            const unsigned percent = static_cast<unsigned>(static_cast<double>(i) / (count - 1) * 100.0);
            ReportProgressStep(percent);
        }
    }
    write();
    const std::string backup = CreateBackup && exists ? BackupFileName(FileName) : std::string();
    // The backup shares the old file's data; the program name then moves on to the new file.
    if (!out.Commit(backup != FileName ? backup : std::string(), error)) return fail();

    DiskCopy = platform::StampOf(FileName, bytes);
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
