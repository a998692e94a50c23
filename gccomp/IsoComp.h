#pragma once
// One compile of a program in the macro-capable G-code language: the source
// text in memory, the scan pass that records labels, the compile pass that
// turns statements into stack-machine code, and the output pass that writes
// the record, code, listing, debug and alarm files beside the source.
//
// Set up (construction) and clean-up (Finish, the destructor) run on the
// caller's thread; Execute may run on another thread, and Terminate may be
// called from any thread while it runs. Nothing here touches a window: what
// the compile shows goes to a TCompileObserver.
#include "gccomp/AlarmTable.h"
#include "gccomp/CodeGenerator.h"
#include "gccomp/CompileError.h"
#include "gccomp/IsoRecord.h"
#include "gccomp/Labels.h"
#include "gccomp/Lexer.h"
#include "gccomp/OutputFiles.h"
#include "gccomp/SourcePlaces.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GCComp {

class TCompileObserver;

struct TCompileOptions {
    bool DebugInfo = false;    // write the debug table ".dbi"
    bool Listing = false;      // write the assembler listing ".asm"
    std::string MacroPath;     // macro-library folder (called programs)
};

// The message that an output file cannot be created or written.
std::string OutputFailureText(const std::string& path);

enum class TCompileStatus { NotRun, Running, Success, CompileError, Cancelled, Failed };

// An open loop: its top label, its exit label (none for DO alone) and line.
struct TWhileInfo {
    TLabelText Top;
    std::optional<TLabelText> Exit;
    std::uint32_t Line = 0;
};

class TIsoComp {
public:
    static constexpr std::uint16_t kMaxLoopDepth = 256;

    TIsoComp(const std::string& sourcePath, const TCompileOptions& options, TCompErrorSink* errors = nullptr);
    ~TIsoComp();
    TIsoComp(const TIsoComp&) = delete;
    TIsoComp& operator=(const TIsoComp&) = delete;

    // False when the source could not be read or an output file not be
    // created; SetupMessage then says why and Execute does nothing.
    bool Ready() const { return FSetupMessage.empty(); }
    const std::string& SetupMessage() const { return FSetupMessage; }

    void SetObserver(TCompileObserver* observer) { FObserver = observer; }
    TCompileObserver* Observer() const { return FObserver; }
    void Execute();
    // Asks a running compile to stop; it stops at its next statement.
    void Terminate() { FTerminated.store(true, std::memory_order_relaxed); }
    bool Terminated() const { return FTerminated.load(std::memory_order_relaxed); }

    // Drops the temporary outputs of a compile that did not succeed (the
    // outputs of the last good compile stay). True on success.
    bool Finish();

    TCompileStatus Status() const { return FStatus; }
    const std::optional<TCompError>& FirstError() const { return FFirstError; }
    // Why a compile failed without a compile error (an output could not be written).
    const std::string& FailureMessage() const { return FFailureMessage; }
    const std::string& SourceName() const { return FSourceName; }
    std::uint32_t TotalLines() const { return FTotalLines; }
    std::uint32_t SourceLine() const { return FLexer.Line(); }
    std::uint32_t AlarmCount() const { return FAlarms.Count(); }

private:
    // Compile driver
    void Run();
    bool ScanLabels();
    void CompileLoop();
    void CloseMainProgramAtLibrary();
    void StartLine();
    void DefineLineLabel(TTokenKind kind);
    void DispatchStatement();
    void EchoSourceLine();
    void WriteDebugLineRecord(TTokenKind lookAhead);
    void ShowPercent(bool always);
    void FinishDebugTable();
    void OutputPass();
    bool WriteOutputs();
    void EndWith(TCompileStatus status, int statusText);

    // Statements
    void CompileAssignment();
    void CompileIf();
    void CompileGoto();
    void CompileLoopStart(bool doOnly);
    void CompileEnd();
    bool CompileCondition(bool inWhile);
    const TLabel* LookupLabel(const TLabelText& name, std::uint16_t scope) const;
    std::optional<TLabelText> NewLoopLabel();

    // Expressions
    void CompileExpression(bool putBack, bool indexed);
    void CompileSum(bool indexed);
    void CompileProduct(bool indexed);
    void CompilePower(bool indexed);
    void CompileSigned(bool indexed);
    void CompileBracket(bool indexed);
    void CompilePrimary(bool indexed);
    void CompileFunctionCall();
    void CompileOperator(std::uint8_t kind, void (TIsoComp::*right)(bool));
    bool TokenIs(char delimiter) const;

    // NC blocks and program calls
    void CompileBlock();
    void FinishRecord();
    void FinishContinuedRecord();
    void PopAddress(char letter);
    void CompileMacroCall(bool modal);
    void CompileSubprogramCall();
    void CompileCall(std::uint8_t opcode);
    void CompileCallArguments();
    void CompileRepeatCount();
    bool StepPastLetterAndCompileValue();
    std::optional<long long> LiteralValue() const;
    bool AtBlockEnd() const;
    bool AppendLibraryProgram(std::uint16_t number, std::uint32_t callLine);
    std::string FindLibraryFile(std::uint16_t number) const;

    // Errors: only the first of a compile is kept and passed on. Each names
    // the file and line where the text of the given line of the compiled text stands.
    void ReportError(int number);
    void ReportErrorAt(int number, std::uint32_t line);
    void ReportErrorIn(int number, TSourcePlace place);
    bool Failed() const { return FErrorReported != 0; }

    void Show(int stringId);

    std::string FSourceName;
    TCompileOptions FOptions;
    TCompErrorSink* FErrors;
    TCompileObserver* FObserver = nullptr;
    std::string FSetupMessage;
    std::string FFailureMessage;
    TCompileStatus FStatus = TCompileStatus::NotRun;
    std::atomic<bool> FTerminated {false};
    std::optional<TCompError> FFirstError;

    std::string FText;              // the source, a line feed behind it
    std::uint32_t FClRefusedLine = 0;   // a CL line with a bad number (0: none)
    std::uint32_t FSourceLength = 0;
    TSourcePlaces FPlaces;          // where the lines of FText stand
    TLexer FLexer;
    TCodeGenerator FGen;
    TOutputFiles FFiles;
    TAlarmTable FAlarms;
    TLabelTree FLabels;
    std::vector<TWhileInfo> FWhileStack;
    std::vector<TIsoRecord> FRecords;
    TIsoRecord FBlockState;
    std::vector<TLabelText> FLoadedMacros;   // programs taken from the macro library
    std::vector<std::string> FAppendedFiles; // files whose text follows the source's
    std::size_t FLibraryStart = 0;           // where the first appended text begins (0: none)
    bool FLibraryReached = false;            // the compile pass has passed the source's end
    std::string FDebug;                      // the debug table
    TOperand FOperand;

    std::size_t FSourceBuffer = 0;   // where the text scanned last begins
    std::uint16_t FLoopDepth = 0;
    std::uint32_t FLoopLabelNo = 1;
    std::uint32_t FInSubprogram = 0;
    std::uint32_t FStartDefined = 0;
    std::uint32_t FBlockSkip = 0;
    std::uint32_t FTotalLines = 1;
    std::uint32_t FLastLine = 0;
    std::uint32_t FDebugCount = 0;
    std::uint32_t FNextRecordNo = 1;
    std::uint32_t FListingLines = 0;
    std::uint32_t FSequenceNo = 0;
    std::uint32_t FSequenceLine = 0;         // the line of the N word that set FSequenceNo
    std::uint32_t FPendingIfLine = 0;        // an IF whose GOTO has not come yet
    bool FBlockContinues = false;            // the last block ended at a comma
    bool FBlockHasContent = false;           // the record in hand has addresses
    std::uint32_t FErrorReported = 0;
    int FShownPercent = 0;
    bool FFirstRecord = true;
    bool FFinished = false;
};

} // namespace GCComp
