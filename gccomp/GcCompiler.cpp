#include "gccomp/GcCompiler.h"

#include "gccomp/CompErrorRecord.h"
#include "gccomp/IsoComp.h"
#include "gccomp/OutputList.h"

#include "platform/MessageService.h"
#include "platform/NamedEvent.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SharedMemory.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GCComp {

namespace {

enum class FileTime { Missing, Unreadable, Read };

// Opens a file for reading only to take its last-write time.
FileTime LastWriteTime(const std::string& path, timespec& time)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileTime::Missing;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok) return FileTime::Unreadable;
    time = st.st_mtim;
    return FileTime::Read;
}

bool Later(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

} // namespace

void TDirectPresenter::RunCompile(TIsoComp& compile) { compile.Execute(); }

TGcCompiler::TGcCompiler(std::unique_ptr<TCompilePresenter> presenter)
    : FPresenter(presenter ? std::move(presenter) : std::make_unique<TDirectPresenter>())
{
    // Either may fail; the component then works on without telling others.
    FErrorMapping = platform::SharedMemory::OpenOrCreate(kCompErrorRecordName, kCompErrorRecordSize);
    FErrorEvent = platform::NamedEvent::OpenOrCreate(kCompErrorEventName);
    FStartMainProgram = [this] { platform::StartProgram(platform::ResolvePath(FSysPath, "Bin/Plenwork")); };
}

TGcCompiler::~TGcCompiler() = default;

void TGcCompiler::SetSystemPath(const std::string& sysPath, const std::string& macroPath)
{
    FSysPath = sysPath;
    FMacroPath = macroPath;
}

bool TGcCompiler::CheckUpToDate(const std::string& fileName, bool& missing) const
{
    missing = false;
    // A list that a killed compile left is finished first: the times are then
    // those of one compile's outputs.
    FinishOutputList(fileName);
    timespec source {}, output {};
    if (LastWriteTime(fileName, source) != FileTime::Read) return false;

    std::vector<std::string> outputs = {".bin", ".rec"};
    if (FDebugInfo) outputs.push_back(".dbi");
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const FileTime t = LastWriteTime(platform::ChangeFileExt(fileName, outputs[i]), output);
        if (t == FileTime::Missing) missing = true;
        if (t != FileTime::Read) return false;
        // The code file must not be older than the source; after it, only the
        // last of the record and debug files is compared.
        if (i == 0 && Later(source, output)) return false;
    }
    return !Later(source, output);
}

bool TGcCompiler::Compile(const std::string& fileName, bool prompt)
{
    bool missing = false;
    if (CheckUpToDate(fileName, missing)) {
        if (!prompt) FPresenter->ShowUpToDate(fileName);
        return true;
    }
    if (prompt && !missing) {
        const int answer = platform::ShowMessage(platform::LoadStr(11007), platform::LoadStr(11000),
                                                 platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::IDNO) return true;
    }
    return Build(fileName);
}

bool TGcCompiler::Build(const std::string& fileName)
{
    // Each build starts clean: nothing of the last one is carried over.
    FErrorFound = false;
    FLastError.reset();
    FLastFailure.clear();

    TCompileOptions options;
    options.DebugInfo = FDebugInfo;
    options.Listing = FAssembler;
    options.MacroPath = FMacroPath;
    TIsoComp compile(fileName, options, this);
    if (!compile.Ready()) {
        FLastFailure = compile.SetupMessage();
        ShowFailure(FLastFailure);
        return false;
    }
    FPresenter->RunCompile(compile);
    const bool ok = compile.Finish();
    if (compile.Status() == TCompileStatus::Failed) {
        FLastFailure = compile.FailureMessage();
        ShowFailure(FLastFailure);
    }
    if (FErrorFound) SignalFailedBuild();
    return ok;
}

void TGcCompiler::WriteCompError(const TCompError& error)
{
    if (FErrorFound) return;
    FErrorFound = true;
    FLastError = error;
    if (FErrorMapping && FErrorMapping->Size() >= kCompErrorRecordSize)
        WriteCompErrorRecord(FErrorMapping->Data(), error);
}

void TGcCompiler::SignalFailedBuild()
{
    // The record is complete here: the compile has ended.
    const auto active = platform::NamedEvent::Open(kPlenworkActiveEventName);
    if ((!active || !active->IsSet()) && FStartMainProgram) FStartMainProgram();
    if (FErrorEvent) FErrorEvent->Set();
}

void TGcCompiler::ShowFailure(const std::string& text) const
{
    platform::ShowMessage(text, platform::LoadStr(11000), platform::MB_OK | platform::MB_ICONSTOP);
}

} // namespace GCComp
