/*
 * Renames source files one step at a time and logs each success, so that a caller can reverse the
 * whole series. Both public moves go through Rename, the one place that adds to the log; after a
 * failure the earlier steps stay logged until Undo is called.
 */
#include "machdata/MacroSourceMoves.h"

#include "machdata/MacroSources.h"
#include "platform/Paths.h"
#include "platform/SafeSave.h"
#include "progedit/ProgramEditModel.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace machdata {

namespace {

bool Exists(const std::string& path)
{
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link still counts as a file in
    // the way.
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

MacroSourceMoves::MacroSourceMoves(std::string installDir) : installDir_(std::move(installDir)) {}

bool MacroSourceMoves::PutAside(int number, MacroSourceMoveFailure& failure)
{
    const std::string source = MacroSourcePath(installDir_, number);
    if (!Exists(source)) return true;
    const fs::path path(source);
    // Found whatever the case of the stored name, as the source itself is.
    const std::string backup = platform::ResolvePath(path.parent_path().string(),
                                                     ProgEdit::BackupFileName(path.filename().string()));
    return Rename(source, backup, failure);
}

bool MacroSourceMoves::Move(int from, int to, MacroSourceMoveFailure& failure)
{
    // Moving 120 to 130 first renames O130.Mac to O130.~Ma, then O120.Mac to O130.Mac.
    if (!PutAside(to, failure)) return false;
    const std::string source = MacroSourcePath(installDir_, from);
    if (!Exists(source)) return true;
    return Rename(source, MacroSourcePath(installDir_, to), failure);
}

bool MacroSourceMoves::Rename(const std::string& from, const std::string& to, MacroSourceMoveFailure& failure)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        failure = {from, to, ec.message()};
        return false;
    }
    platform::SyncFolderOf(to);
    done_.push_back({from, to});
    return true;
}

void MacroSourceMoves::Undo()
{
    // Going backwards frees O130.Mac before its backup returns to that name. A step that fails
    // does not stop the others.
    for (auto step = done_.rbegin(); step != done_.rend(); ++step) {
        std::error_code ec;
        fs::rename(step->to, step->from, ec);
    }
    if (!done_.empty()) platform::SyncFolderOf(done_.front().from);
    done_.clear();
}

} // namespace machdata
