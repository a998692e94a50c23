// The compile driver: scan pass, compile pass and output pass.
#include "gccomp/IsoComp.h"

#include "gccomp/ByteWriter.h"
#include "gccomp/CompileObserver.h"
#include "gccomp/Instructions.h"

#include <exception>

namespace GCComp {

namespace {

bool StartsWithLineEnd(const char* token) { return token[0] == '\r' || token[0] == '\n'; }

} // namespace

void TIsoComp::Execute()
{
    // A compile object runs once: after the first call the status is no longer NotRun and further
    // calls return at once.
    if (!Ready() || FStatus != TCompileStatus::NotRun) return;
    FStatus = TCompileStatus::Running;
    try {
        Run();
    } catch (const std::exception& e) {
        FFailureMessage = e.what();
        EndWith(TCompileStatus::Failed, 11006);
    }
}

void TIsoComp::EndWith(TCompileStatus status, int statusText)
{
    // The status is stored before the observer hears of the end, so that it finds the final state.
    // The error's place is shown ahead of ShowFinished.
    FStatus = status;
    Show(statusText);
    if (FObserver) {
        if (status == TCompileStatus::CompileError && FFirstError)
            FObserver->ShowErrorPlace(FFirstError->SourceName, FFirstError->Line);
        FObserver->ShowFinished();
    }
}

void TIsoComp::Run()
{
    if (FOptions.DebugInfo) PutU32(FDebug, 0);   // the entry count, written at the end

    // A CL number that is no number is an operand that is none: error 18,
    // at the CL line, before anything is compiled.
    if (FClRefusedLine != 0) {
        ReportErrorIn(18, {FSourceName, FClRefusedLine});
        EndWith(TCompileStatus::CompileError, 11006);
        return;
    }

    Show(11002);
    // ScanLabels returns false for an error as well as for a cancel; Failed tells the two apart.
    if (!ScanLabels()) {
        EndWith(Failed() ? TCompileStatus::CompileError : TCompileStatus::Cancelled, Failed() ? 11006 : 11008);
        return;
    }

    Show(11003);
    FLexer.SetCode(tcLineEnd);   // so that "/" on the first line is a block-skip mark
    FBlockSkip = 0;
    FShownPercent = 0;
    FFirstRecord = true;
    CompileLoop();
    // A block left open is otherwise closed by the next statement of another kind; at the end of
    // the text none follows.
    FinishContinuedRecord();
    // An IF whose GOTO never came.
    if (FGen.CondPending() && !Terminated()) ReportErrorAt(1, FPendingIfLine);
    // A loop that no END closes: the outermost one lacks its END, as loops
    // pair by nesting. (Its exit would otherwise be an undefined label.)
    if (!FWhileStack.empty() && !Terminated()) ReportErrorAt(kEndMissingError, FWhileStack.front().Line);

    if (!FGen.EndEmitted()) FGen.EmitInstruction(opEnd);
    if (!FStartDefined) {
        // No main program: it starts, and ends, behind all the code.
        FGen.EmitInstruction(ikStart);
        FGen.EmitInstruction(opEnd);
    }
    // Comes after the closing instructions, so that they are included in the last instruction
    // count.
    FinishDebugTable();
    ShowPercent(true);

    // An error is asked for before a cancel, so a compile that has both ends as CompileError.
    if (Failed()) {
        EndWith(TCompileStatus::CompileError, 11006);
        return;
    }
    if (Terminated()) {
        EndWith(TCompileStatus::Cancelled, 11008);
        return;
    }
    OutputPass();
}

// Reads the whole text once before any code is made, entering the N and O labels in FLabels,
// counting the lines and passing FAlarms what it needs. On success the lexer is put back where it
// stood, ready for CompileLoop; on failure it stays where the scan stopped.
bool TIsoComp::ScanLabels()
{
    const std::size_t startPos = FLexer.Pos();
    const std::uint32_t startLine = FLexer.Line();
    FSourceBuffer = startPos;
    // Counting goes on from the present FTotalLines, and the count reached at the end becomes the
    // new total.
    FLexer.SetLine(FTotalLines);
    FLexer.SetAlarms(&FAlarms);
    bool inSubprogram = false;
    std::uint16_t programNo = 0;

    do {
        if (Terminated()) return false;
        TTokenKind kind = FLexer.GetToken();
        if (kind == tkDelimiter && StartsWithLineEnd(FLexer.Token())) FAlarms.LineEnd();
        // A program has to be ended by M99 before the next O word may open another one.
        if (kind == tkProgram && inSubprogram) {
            ReportError(2);
            return false;
        }
        if (kind == tkNumber) FAlarms.Number(TokenInteger(FLexer.TokenView()));
        if (kind == tkSequence || kind == tkProgram) {
            const char letter = kind == tkSequence ? 'N' : 'O';
            if (FLexer.GetToken() != tkNumber) {
                ReportError(12);
                return false;
            }
            const long long number = TokenInteger(FLexer.TokenView());
            const auto name = TLabelText::Numbered(letter, number);
            // A program number also serves as a 16-bit scope, so O65535 is the highest accepted
            // and O65536 gives error 12.
            if (!name || (letter == 'O' && number > 0xFFFF)) {
                ReportError(12);
                return false;
            }
            // An N label belongs to the program around it, 0 being the main program, and an O
            // label to its own number. N10 may thus stand in the main program and again in O5, but
            // twice in one of them gives error 3.
            const std::uint16_t scope = letter == 'N' ? programNo : static_cast<std::uint16_t>(number);
            if (FLabels.Find(*name, scope)) {
                ReportError(3);
                return false;
            }
            if (letter == 'O') {
                inSubprogram = true;
                programNo = scope;
            }
            // inSubprogram and programNo are already updated, so an O label is entered as part of
            // the program it opens. The stored position lies behind the label's number.
            FLabels.Insert(TLabel{FLexer.Pos(), *name, inSubprogram ? 1u : 0u, programNo, FLexer.Line()});
            // A second N or O word right behind a label is not a label.
            kind = FLexer.GetToken();
            // This token was fetched outside the loop's head, so its line end has to be passed on
            // here.
            if (kind == tkDelimiter && StartsWithLineEnd(FLexer.Token())) FAlarms.LineEnd();
        }
        if (kind == tkVariable && FLexer.TokenView() == "#3000") {
            FAlarms.Assignment();
        } else if (kind == tkComment || kind == tkBlockSkip) {
            // nothing more
        } else if (kind == tkAddress && FLexer.TokenView() == "M") {
            // The number behind M is looked at without taking a token, so the next round still
            // reads it as a number and passes it to FAlarms. The digits are taken to their end, so
            // M990 is not M99.
            std::size_t p = FLexer.Pos();
            while (TLexer::IsBlank(FLexer.At(p))) ++p;
            std::size_t q = p;
            while (FLexer.At(q) >= '0' && FLexer.At(q) <= '9') ++q;
            if (TokenInteger(std::string_view(FLexer.Text()).substr(p, q - p)) == 99) {
                if (!inSubprogram) {
                    ReportError(4);
                    return false;
                }
                // From here on the text belongs to the main program again, so its N labels go into
                // scope 0.
                inSubprogram = false;
                programNo = 0;
            }
        } else if (kind == tkIllegal) {
            ReportError(5);
            return false;
        }
    } while (FLexer.Code() != tcEndOfText && !Failed());
    if (Failed()) return false;

    // The compile pass reads the same text with the same lexer and must not feed the alarms a
    // second time.
    FLexer.SetAlarms(nullptr);
    FLexer.SetPos(startPos);
    // The total has to be taken before SetLine puts the counter back.
    FTotalLines = FLexer.Line();
    FLexer.SetLine(startLine);
    if (FObserver) FObserver->ShowTotalLines(FTotalLines);
    return true;
}

void TIsoComp::CompileLoop()
{
    do {
        if (Terminated()) break;
        CloseMainProgramAtLibrary();
        EchoSourceLine();
        ShowPercent(false);
        // A line above FLastLine has not been started yet; further statements on a started line go
        // straight to DispatchStatement.
        if (FLexer.Line() > FLastLine) StartLine();
        else DispatchStatement();
    } while (FLexer.Code() != tcEndOfText && !Failed() && !Terminated());
}

// Reads one token ahead to see how the line begins, does what is due once per line, then puts the
// lexer back so that DispatchStatement reads the same token again.
void TIsoComp::StartLine()
{
    const std::size_t savedPos = FLexer.Pos();
    const std::uint32_t savedLine = FLexer.Line();
    const std::uint32_t savedCode = FLexer.Code();
    const TTokenKind kind = FLexer.GetToken();
    // The lexer judges a "/" by the code before it, so the old code is restored for the second
    // reading.
    FLexer.SetCode(savedCode);

    // The start is set at the first main program token that is neither a delimiter nor an O word,
    // so programs placed in front of the main program do not become its beginning.
    if (!FStartDefined && !FInSubprogram && kind != tkDelimiter && kind != tkProgram) {
        FGen.EmitInstruction(ikStart);
        FStartDefined = 1;
    }
    if (kind == tkSequence || kind == tkProgram) {
        // A label between an IF and its GOTO would be jumped to with the
        // condition of another TEST.
        if (FGen.CondPending()) {
            ReportError(1);
            return;
        }
        // FLastLine is left alone, so CompileLoop comes back to StartLine for the text behind the
        // label.
        DefineLineLabel(kind);
        return;
    }
    // A line's block number and skip mark belong to its own blocks only.
    FBlockSkip = 0;
    // A block number counts for blocks on the line of its N word; a block further down gets 0.
    if (FSequenceLine != FLexer.TokenLine()) FSequenceNo = 0;
    FLastLine = FLexer.Line();
    WriteDebugLineRecord(kind);
    if (kind == tkDelimiter) {
        FLexer.UngetToken();
        // FLastLine goes below the current line, so that the line behind this line end is started
        // in its turn.
        if (StartsWithLineEnd(FLexer.Token())) FLastLine = FLexer.Line() - 1;
    } else {
        FLexer.SetPos(savedPos);
        FLexer.SetLine(savedLine);
    }
    DispatchStatement();
}

void TIsoComp::DefineLineLabel(TTokenKind kind)
{
    const bool program = kind == tkProgram;
    FLexer.GetToken();
    const long long number = TokenInteger(FLexer.TokenView());
    const auto name = TLabelText::Numbered(program ? 'O' : 'N', number);
    if (FLexer.Kind() != tkNumber || !name || (program && number > 0xFFFF)) {
        ReportError(12);
        return;
    }
    if (program) {
        FInSubprogram = 1;
        // The scope changes before DefineLabel is called, so the O label lies in its own program's
        // scope, just as ScanLabels entered it.
        FGen.SetScope(static_cast<std::uint16_t>(number));
    } else {
        FSequenceNo = static_cast<std::uint32_t>(number);
        FSequenceLine = FLexer.TokenLine();
    }
    FGen.DefineLabel(name->View());

    // Blanks and line ends behind the label are skipped, so a label alone on its line leads on to
    // the next text. Counting the line feeds alone makes a CR LF pair one line.
    std::size_t p = FLexer.Pos();
    std::uint32_t line = FLexer.Line();
    for (char c = FLexer.At(p); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = FLexer.At(++p))
        if (c == '\n') ++line;
    FLexer.SetPos(p);
    FLexer.SetLine(line);
}

void TIsoComp::DispatchStatement()
{
    const TTokenKind kind = FLexer.GetToken();
    const std::uint32_t code = FLexer.Code();
    // An IF makes only the GOTO that follows it conditional, on its own line
    // or on the next; nothing may come between.
    if (FGen.CondPending() && !(kind == tkStatement && code == tcGoto)) {
        if (kind == tkDelimiter && StartsWithLineEnd(FLexer.Token())) return;
        // At the end of the text there is no token to point at, so the line of the IF is reported
        // instead.
        ReportErrorAt(1, FLexer.TokenView().empty() ? FPendingIfLine : FLexer.TokenLine());
        return;
    }
    // Address words, delimiters, comments and skip marks may stand within a continued block;
    // anything else closes its record before its own code is made.
    if (FBlockContinues && kind != tkAddress && kind != tkDelimiter && kind != tkComment && kind != tkBlockSkip)
        FinishContinuedRecord();
    switch (kind) {
    case tkVariable: CompileAssignment(); return;
    case tkComment:
    case tkDelimiter: return;
    case tkBlockSkip: FBlockSkip = 1; return;
    case tkAddress:
        // CompileBlock reads the block from its first address word, so the word is put back.
        FLexer.UngetToken();
        CompileBlock();
        return;
    case tkSequence:
    // An N or O word behind other text on its line defines no label; its number is just read as an
    // expression.
    case tkProgram: CompileExpression(false, false); return;
    default: break;
    }
    switch (code) {
    case tcIf: CompileIf(); return;
    case tcGoto: CompileGoto(); return;
    case tcWhile: CompileLoopStart(false); return;
    case tcDo: CompileLoopStart(true); return;
    case tcEnd: CompileEnd(); return;
    default: ReportError(1); return;
    }
}

// Copies the text from the lexer's position to the line's end into the listing as a comment, ahead
// of the instructions made from it. A second statement on a line is therefore echoed with the rest
// of the line alone.
void TIsoComp::EchoSourceLine()
{
    if (!FOptions.Listing) return;
    std::size_t p = FLexer.Pos();
    while (FLexer.At(p) == ' ') ++p;
    std::size_t q = p;
    for (char c = FLexer.At(q); c != '\0' && c != '\r' && c != '\n'; c = FLexer.At(++q)) {
    }
    if (q == p) return;
    FGen.AppendListing("\r\n;");
    FGen.AppendListing(std::string_view(FText).substr(p, q - p));
    FGen.AppendListing("\r\n");
    // The text added holds two line ends, one before the semicolon and one behind the source.
    FListingLines += 2;
}

void TIsoComp::ShowPercent(bool always)
{
    const std::uint64_t line = FLexer.Line();
    int percent = FTotalLines == 0 ? 0 : static_cast<int>(line * 100 / FTotalLines);
    if (percent > 100) percent = 100;
    // The observer is called when the figure has grown by a whole percent, not for each statement;
    // always forces the closing report.
    if (!always && percent < FShownPercent + 1) return;
    FShownPercent = percent;
    if (FObserver) FObserver->ShowProgress(FLexer.Line(), percent);
}

void TIsoComp::WriteDebugLineRecord(TTokenKind lookAhead)
{
    if (!FOptions.DebugInfo || lookAhead == tkDelimiter) return;
    // Each statement's entry is closed by the number of its instructions.
    if (!FFirstRecord) {
        // The count belongs to the entry before this one, as a statement's instructions are known
        // only when the next one begins.
        PutU16(FDebug, FGen.LineCodeCount());
        FGen.ResetLineCodeCount();
    } else {
        FFirstRecord = false;
    }
    if (FLexer.AtEnd()) return;
    // An entry starts with the line number less one and the code address, four bytes each; its
    // two-byte count follows later.
    PutU32(FDebug, FLexer.Line() - 1);
    PutU32(FDebug, FGen.CodePos());
    ++FDebugCount;
}

void TIsoComp::FinishDebugTable()
{
    if (!FOptions.DebugInfo) return;
    if (FGen.LineCodeCount() != 0) PutU16(FDebug, FGen.LineCodeCount());
    for (const auto& macro : FLoadedMacros) FDebug.append(macro.Field().data(), macro.Field().size());
    // Goes over the four zero bytes that Run put at the front before the first entry.
    SetU32At(FDebug, 0, FDebugCount);
}

void TIsoComp::OutputPass()
{
    Show(11004);
    if (const auto missing = FGen.ResolveTargets(FTerminated)) {
        // A jump to a block whose number no block defines at its start.
        ReportErrorAt(13, missing->Line);
        EndWith(TCompileStatus::CompileError, 11006);
        return;
    }
    // ResolveTargets also returns no reference when a cancel stopped it, so this has to be asked
    // before files are written.
    if (Terminated()) {
        EndWith(TCompileStatus::Cancelled, 11008);
        return;
    }
    if (!WriteOutputs()) {
        EndWith(TCompileStatus::Failed, 11006);
        return;
    }
    EndWith(TCompileStatus::Success, 11005);
}

bool TIsoComp::WriteOutputs()
{
    std::string records;
    records.reserve(FRecords.size() * TIsoRecord::kSize);
    for (const auto& record : FRecords) record.AppendTo(records);

    std::string failed;
    // The chain ends at the first failure, so Commit is reached only after each required file has
    // been written.
    bool ok = FFiles.Write(TOutputFiles::fRec, records, failed) &&
              FFiles.Write(TOutputFiles::fBin, FGen.Code(), failed) &&
              (!FOptions.Listing || FFiles.Write(TOutputFiles::fAsm, FGen.Listing(), failed)) &&
              (!FOptions.DebugInfo || FFiles.Write(TOutputFiles::fDbi, FDebug, failed)) &&
              // Without alarms the alarm file is not written, and an old one goes.
              (FAlarms.Count() == 0 || FFiles.Write(TOutputFiles::fAlm, FAlarms.Bytes(), failed)) &&
              FFiles.Commit(failed, [this](const std::string& path) {
                  if (FObserver) FObserver->OutputPlaced(path);
              });
    if (!ok) FFailureMessage = OutputFailureText(failed);
    return ok;
}

} // namespace GCComp
