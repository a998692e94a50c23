#pragma once
// The compiler component: decides whether a program needs compiling (file
// times of the source against its outputs), runs the compile through its
// presenter (the progress dialog in the workbench, directly elsewhere), and
// tells other processes about the first error of a failed build through the
// shared record "TorvaneCompErrorMsg" and the event "TorvaneCompErrorEvent".
//
// The workbench makes one at start-up:
//     GcComp = std::make_unique<GCComp::TGcCompiler>(GCComp::MakeDialogPresenter(this));
//     GcComp->SetSystemPath(installDir, macroPath);
#include "gccomp/CompileError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class NamedEvent;
class SharedMemory;
} // namespace platform

namespace GCComp {

class TIsoComp;

// How a compile is shown.
class TCompilePresenter {
public:
    virtual ~TCompilePresenter() = default;
    // Runs the compile until it ends or is cancelled, and returns then.
    virtual void RunCompile(TIsoComp& compile) = 0;
    // Says that the outputs of the source are current ("Success" at once).
    virtual void ShowUpToDate(const std::string& sourceName) = 0;
};

// Runs the compile on the calling thread and shows nothing.
class TDirectPresenter : public TCompilePresenter {
public:
    void RunCompile(TIsoComp& compile) override;
    void ShowUpToDate(const std::string&) override {}
};

class TGcCompiler : public TCompErrorSink {
public:
    // Opens or creates the shared error record and event; without a presenter
    // compiles run directly on the calling thread.
    explicit TGcCompiler(std::unique_ptr<TCompilePresenter> presenter = nullptr);
    ~TGcCompiler() override;
    TGcCompiler(const TGcCompiler&) = delete;
    TGcCompiler& operator=(const TGcCompiler&) = delete;

    bool DebugInfo() const { return FDebugInfo; }
    void SetDebugInfo(bool on) { FDebugInfo = on; }
    bool Assembler() const { return FAssembler; }
    void SetAssembler(bool on) { FAssembler = on; }
    const std::string& SysPath() const { return FSysPath; }
    void SetSysPath(const std::string& path) { FSysPath = path; }
    const std::string& MacroPath() const { return FMacroPath; }
    void SetSystemPath(const std::string& sysPath, const std::string& macroPath);

    // Compiles unless the outputs are current. With prompt set nothing is shown
    // for current outputs and the user is asked before outdated ones are
    // rebuilt. False only when a build ran and failed.
    bool Compile(const std::string& fileName, bool prompt);
    // Always compiles; true when the compile succeeded.
    bool Build(const std::string& fileName);
    // True when the outputs are at least as new as the source; missing tells
    // that an output file cannot be opened.
    bool CheckUpToDate(const std::string& fileName, bool& missing) const;

    // Records the first error of a compile (called on the compile's thread).
    void WriteCompError(const TCompError& error) override;

    // The last build: whether it reported a compile error, its first error,
    // and why it failed otherwise (the source could not be read, an output not written).
    bool ErrorFound() const { return FErrorFound; }
    const std::optional<TCompError>& LastError() const { return FLastError; }
    const std::string& LastFailure() const { return FLastFailure; }

    // What a failed build starts when the workbench is not active: by default
    // Bin/Plenwork under the installation folder. The command-line driver and
    // the tests give their own (or none).
    void SetMainProgramStarter(std::function<void()> starter) { FStartMainProgram = std::move(starter); }

private:
    void SignalFailedBuild();
    void ShowFailure(const std::string& text) const;

    std::unique_ptr<TCompilePresenter> FPresenter;
    bool FDebugInfo = true;
    bool FAssembler = false;
    std::unique_ptr<platform::NamedEvent> FErrorEvent;
    std::unique_ptr<platform::SharedMemory> FErrorMapping;
    bool FErrorFound = false;
    std::optional<TCompError> FLastError;
    std::string FLastFailure;
    std::string FSysPath;
    std::string FMacroPath;
    std::function<void()> FStartMainProgram;
};

} // namespace GCComp
