#pragma once
// The files a compile leaves beside its source (the source's name with another
// extension): created anew when the compile is set up, written when it has
// succeeded, removed again after a failure.
#include <cstdio>
#include <string>

namespace GCComp {

class TOutputFiles {
public:
    enum TFile { fRec, fBin, fAlm, fAsm, fDbi, fCount };

    TOutputFiles(const std::string& sourcePath, bool listing, bool debugInfo);
    ~TOutputFiles();
    TOutputFiles(const TOutputFiles&) = delete;
    TOutputFiles& operator=(const TOutputFiles&) = delete;

    // ".rec", ".bin", ".alm", ".asm", ".dbi".
    static const char* Extension(TFile file);
    std::string PathOf(TFile file) const;
    bool Used(TFile file) const;

    // Creates every file in use; on failure names the file that failed.
    bool Create(std::string& failedPath);
    // Writes the whole content of one file and closes it.
    bool WriteAndClose(TFile file, const std::string& bytes, std::string& failedPath);
    void CloseAll();
    void Remove(TFile file);
    // After a failed compile: every output goes, with a ".dba" left by others
    // when debug information is on; a listing is kept when none was made.
    void RemoveAfterFailure();

private:
    void RemovePath(const std::string& path) const;

    std::string source_;
    bool listing_;
    bool debugInfo_;
    std::FILE* files_[fCount] = {};
};

} // namespace GCComp
