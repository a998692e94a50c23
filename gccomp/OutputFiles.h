#pragma once
// The files a compile leaves beside its source (the source's name with another
// extension). Each is written to a temporary file beside it while the compile
// runs its output pass, and only a compile that succeeded puts them in place
// of the old ones. A compile that fails, is cancelled or is killed leaves the
// outputs of the last good compile as they were (or none), never a cut one;
// one killed while it puts them in place leaves the list of the rest to do.
#include "platform/SafeSave.h"

#include <functional>
#include <string>

namespace GCComp {

class TOutputFiles {
public:
    enum TFile { fRec, fBin, fAlm, fAsm, fDbi, fCount };

    TOutputFiles(const std::string& sourcePath, bool listing, bool debugInfo);
    TOutputFiles(const TOutputFiles&) = delete;
    TOutputFiles& operator=(const TOutputFiles&) = delete;

    // ".rec", ".bin", ".alm", ".asm", ".dbi".
    static const char* Extension(TFile file);
    std::string PathOf(TFile file) const;
    bool Used(TFile file) const;

    // Starts the temporary file of every output in use; on failure names the
    // output that cannot be written.
    bool Create(std::string& failedPath);
    // The whole content of one output, held in its temporary file until Commit.
    bool Write(TFile file, const std::string& bytes, std::string& failedPath);
    // Puts every written output in place; an output in use that was not
    // written (the alarm file of a compile without alarms) is removed. The
    // code file goes last, so that to a reader that does not finish the list
    // a changed source still counts as outdated. Before the first rename the
    // list of them all is written beside the outputs (OutputList.h), so that
    // a kill between two renames leaves no mix of old and new outputs once
    // the next compile or reader has finished the list. placed hears of each
    // output put in place or removed.
    bool Commit(std::string& failedPath, const std::function<void(const std::string& path)>& placed = {});
    // Drops the temporary files; the outputs stay as they were.
    void Discard();

private:
    std::string source_;
    bool listing_;
    bool debugInfo_;
    platform::SafeFileWriter writers_[fCount];
    bool written_[fCount] = {};
};

} // namespace GCComp
