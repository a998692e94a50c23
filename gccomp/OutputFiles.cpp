#include "gccomp/OutputFiles.h"

#include "gccomp/OutputList.h"

#include "platform/TextUtil.h"

#include <cstdio>
#include <vector>

namespace GCComp {

namespace {

// Every output but the code file, then the code file.
constexpr TOutputFiles::TFile kCommitOrder[] = {TOutputFiles::fRec, TOutputFiles::fAlm, TOutputFiles::fAsm,
                                                TOutputFiles::fDbi, TOutputFiles::fBin};

} // namespace

TOutputFiles::TOutputFiles(const std::string& sourcePath, bool listing, bool debugInfo)
    : source_(sourcePath), listing_(listing), debugInfo_(debugInfo)
{
}

const char* TOutputFiles::Extension(TFile file)
{
    static const char* const kExt[fCount] = {".rec", ".bin", ".alm", ".asm", ".dbi"};
    return kExt[file];
}

std::string TOutputFiles::PathOf(TFile file) const { return platform::ChangeFileExt(source_, Extension(file)); }

bool TOutputFiles::Used(TFile file) const
{
    if (file == fAsm) return listing_;
    if (file == fDbi) return debugInfo_;
    return true;
}

bool TOutputFiles::Create(std::string& failedPath)
{
    // An output named like the source (a source called x.bin) would overwrite it.
    for (int f = 0; f < fCount; ++f) {
        if (PathOf(static_cast<TFile>(f)) == source_) {
            failedPath = source_;
            return false;
        }
    }
    for (int f = 0; f < fCount; ++f) {
        const auto file = static_cast<TFile>(f);
        std::string error;
        if (Used(file) && !writers_[f].Open(PathOf(file), error)) {
            failedPath = PathOf(file);
            Discard();
            return false;
        }
    }
    return true;
}

bool TOutputFiles::Write(TFile file, const std::string& bytes, std::string& failedPath)
{
    written_[file] = writers_[file].Write(bytes);
    if (!written_[file]) failedPath = PathOf(file);
    return written_[file];
}

bool TOutputFiles::Commit(std::string& failedPath, const std::function<void(const std::string&)>& placed)
{
    std::string error;
    // Every content on disk before the first output is replaced.
    for (const TFile file : kCommitOrder) {
        if (written_[file] && !writers_[file].Flush(error)) {
            failedPath = PathOf(file);
            Discard();
            return false;
        }
    }
    // Then the list of what follows, so that a kill between two renames
    // leaves what the next comer needs to finish them.
    std::vector<TOutputStep> steps;
    for (const TFile file : kCommitOrder) {
        if (!Used(file)) continue;
        if (written_[file]) {
            steps.push_back({writers_[file].TempPath(), writers_[file].TargetPath()});
        } else {
            writers_[file].Discard();   // its empty temporary file is no output
            steps.push_back({{}, PathOf(file)});
        }
    }
    TOutputList list;
    if (!list.Write(OutputListPath(source_), steps, error)) {
        failedPath = OutputListPath(source_);
        Discard();
        return false;
    }
    for (const TFile file : kCommitOrder) {
        if (!Used(file)) continue;
        if (!written_[file]) {
            std::remove(PathOf(file).c_str());
        } else {
            written_[file] = false;
            if (!writers_[file].Commit({}, error)) {
                failedPath = PathOf(file);
                list.Remove();
                Discard();
                return false;
            }
        }
        if (placed) placed(PathOf(file));
    }
    list.Remove();
    return true;
}

void TOutputFiles::Discard()
{
    for (int f = 0; f < fCount; ++f) {
        writers_[f].Discard();
        written_[f] = false;
    }
}

} // namespace GCComp
