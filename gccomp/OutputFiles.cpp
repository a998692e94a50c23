#include "gccomp/OutputFiles.h"

#include "platform/TextUtil.h"

#include <cstdio>

namespace GCComp {

TOutputFiles::TOutputFiles(const std::string& sourcePath, bool listing, bool debugInfo)
    : source_(sourcePath), listing_(listing), debugInfo_(debugInfo)
{
}

TOutputFiles::~TOutputFiles() { CloseAll(); }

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
        if (!Used(file)) continue;
        files_[f] = std::fopen(PathOf(file).c_str(), "wb");
        if (!files_[f]) {
            failedPath = PathOf(file);
            CloseAll();
            return false;
        }
    }
    return true;
}

bool TOutputFiles::WriteAndClose(TFile file, const std::string& bytes, std::string& failedPath)
{
    std::FILE* f = files_[file];
    files_[file] = nullptr;
    bool ok = f != nullptr;
    if (ok && !bytes.empty()) ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (ok) ok = std::fflush(f) == 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) failedPath = PathOf(file);
    return ok;
}

void TOutputFiles::CloseAll()
{
    for (auto& f : files_) {
        if (f) std::fclose(f);
        f = nullptr;
    }
}

void TOutputFiles::Remove(TFile file) { RemovePath(PathOf(file)); }

void TOutputFiles::RemovePath(const std::string& path) const
{
    if (path != source_) std::remove(path.c_str());
}

void TOutputFiles::RemoveAfterFailure()
{
    CloseAll();
    Remove(fRec);
    Remove(fBin);
    if (listing_) Remove(fAsm);
    if (debugInfo_) {
        RemovePath(platform::ChangeFileExt(source_, ".dba"));
        Remove(fDbi);
    }
    Remove(fAlm);
}

} // namespace GCComp
