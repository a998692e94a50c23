// Translation of the task list's tasks into the drawing's program: where each
// task's text goes, and the runs over one, the marked or all tasks with one
// progress count for the whole run.
#include "tasks/TaskList.h"

#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "machdata/ToolUnits.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"
#include "tasks/SafetyLevelCheck.h"
#include "tasks/Task.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptions.h"

#include <algorithm>
#include <functional>

namespace {

void CaretTo(ProgEdit::TProgramEditModel& editor, unsigned line, unsigned col)
{
    editor.CaretLine = line;
    editor.CaretCol = col;
}

// Behind the last character of the line, then a line break: the caret
// stands at column 1 of a new empty line below it.
void OpenLineAfter(ProgEdit::TProgramEditModel& editor, unsigned line)
{
    CaretTo(editor, line, static_cast<unsigned>(editor.LineText(line).size()) + 1);
    editor.InsertStringEx({}, true, false, false, false);
}

// The caret at column 1 of an empty line of its own at line: the line
// itself when it is empty, else a new one opened before its text, so that
// the text stays below; past the program's end, a new last line.
void CaretOnLineOfItsOwn(ProgEdit::TProgramEditModel& editor, unsigned line)
{
    if (line >= editor.LineCount()) {
        OpenLineAfter(editor, editor.LineCount() - 1);
        return;
    }
    CaretTo(editor, line, 1);
    if (editor.LineText(line).empty()) return;
    editor.InsertStringEx({}, true, false, false, false);
    CaretTo(editor, line, 1);
}

// A copy's first translation into a program that holds texts of the
// drawing it was copied from takes them over: the user is told, naming
// that drawing, once (the records are the copy's afterwards).
void TakeOverCopiedTextsTelling(ProgEdit::TProgramEditModel& editor)
{
    for (const std::string& original : TakeOverCopiedTexts(editor))
        platform::ShowMessage(platform::Format(platform::LoadStr(1744).c_str(), original.c_str()),
                              platform::AppTitle(), platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Percent of done in total; integer arithmetic that cannot overflow.
int Percent(int done, int total) { return static_cast<int>(static_cast<long long>(done) * 100 / std::max(total, 1)); }

// The task just written fed, where it asked for a feed that the program
// prints as 0, at the smallest feed the program prints: the user is told
// which feeds, and at what they run.
void TellRaisedFeeds(const TTask& task, TNcOutput& out)
{
    if (out.raisedFeeds.empty()) return;
    std::string feeds;
    for (double feed : out.raisedFeeds) feeds += (feeds.empty() ? "" : ", ") + platform::FloatToStr(feed);
    const std::string written = out.lang.FormatNumber(WritableFeed(out.lang, out.raisedFeeds.front()));
    out.raisedFeeds.clear();
    platform::ShowMessage(platform::Format(platform::LoadStr(1790).c_str(), task.name.c_str(), feeds.c_str(),
                                           written.c_str()),
                          platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

} // namespace

TNcOutput TTaskList::MakeOutput(ProgEdit::TProgramEditModel& editor) const
{
    TNcOutput out(editor, host_->LangDef());
    out.verboseOutput = host_->TaskOptions().VerboseOutput;
    out.autoBlockNumbers = host_->AutoBlockNumbers();
    const TDrawDocument* drawing = host_->GetActiveDrawing();
    out.inches = drawing && drawing->Units != 0;
    TTaskListHost* host = host_;
    out.setProgress = [host](int percent) { host->SetProgress(percent); };
    return out;
}

std::optional<unsigned> TTaskList::EarlierTextEnd(const ProgEdit::TProgramEditModel& editor, int index,
                                                  unsigned searchOrigin, bool endMarkerOnly) const
{
    for (int j = index - 1; j >= 0; --j) {
        const TTask& earlier = *(*tasks_)[static_cast<std::size_t>(j)];
        if (earlier.state != TTask::StateTranslated) continue;
        unsigned start = 0, end = 0;
        if (FindTaskText(editor, TaskTextNames(earlier, tasks_), start, end, searchOrigin, endMarkerOnly)) return end;
    }
    return std::nullopt;
}

void TTaskList::PlaceCaret(ProgEdit::TProgramEditModel& editor, int index, unsigned searchOrigin,
                           bool endMarkerOnly) const
{
    if (const std::optional<unsigned> end = EarlierTextEnd(editor, index, searchOrigin, endMarkerOnly)) {
        if (*end + 1 < editor.LineCount() && editor.LineText(*end + 1).empty())
            CaretTo(editor, *end + 1, 1);
        else
            OpenLineAfter(editor, *end);
        return;
    }
    unsigned settingsEnd = 0;
    editor.FindInitSettings(settingsEnd);
    // When the block ends the program, the task goes on a new line after it.
    CaretOnLineOfItsOwn(editor, settingsEnd + 1);
}

std::vector<std::string> TTaskList::ReplacedTextNames(const TTask& task) const
{
    // Under its own name too, whatever the drawing knows of it (never
    // translated, no name kept for it), unless another task of the drawing
    // has its text there; one another drawing wrote is left out as
    // FindTaskText leaves it out.
    std::vector<std::string> names = TaskTextNames(task, tasks_);
    const bool another = std::any_of(tasks_->begin(), tasks_->end(), [&](const std::unique_ptr<TTask>& other) {
        return other.get() != &task && other->writtenName == task.name;
    });
    if (!another && std::find(names.begin(), names.end(), task.name) == names.end()) names.push_back(task.name);
    return names;
}

void TTaskList::MakeRoomFor(ProgEdit::TProgramEditModel& editor, int index, unsigned searchOrigin,
                            bool endMarkerOnly) const
{
    const TTask& task = *(*tasks_)[static_cast<std::size_t>(index)];
    // The old text's place keeps the texts in list order when it lies below
    // the text of the nearest earlier task that has one.
    std::optional<unsigned> keptEnd;
    unsigned start = 0, end = 0;
    if (FindTaskText(editor, ReplacedTextNames(task), start, end)) {
        const std::optional<unsigned> earlier = EarlierTextEnd(editor, index, 0, endMarkerOnly);
        if (!earlier || *earlier < start) keptEnd = end;
        // Taking the old text out moves the lines below it.
        searchOrigin = 0;
    }
    if (const std::optional<unsigned> place = ClearTheWayFor(editor, task, keptEnd))
        CaretOnLineOfItsOwn(editor, *place);
    else
        PlaceCaret(editor, index, searchOrigin, endMarkerOnly);
}

namespace {

// The texts as a question lists them: each by the name the user knows it
// by (as told), the first ten of them and how many more there are.
std::string Listed(const std::vector<TUnclaimedText>& texts,
                   const std::function<std::string(const TUnclaimedText&)>& told)
{
    std::vector<std::string> entries;
    for (const TUnclaimedText& text : texts) {
        std::string entry = told(text);
        // Texts set aside twice under one name are listed once.
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
    }
    constexpr std::size_t Named = 10;
    std::string list;
    for (std::size_t i = 0; i < std::min(entries.size(), Named); ++i) list += (i > 0 ? ", " : "") + entries[i];
    if (entries.size() > Named)
        list += platform::Format(platform::LoadStr(1541).c_str(), static_cast<int>(entries.size() - Named));
    return list;
}

// The text by the name the user knows it by: its markers' own, or the one
// it stood under before it was set aside.
std::string KnownName(const TUnclaimedText& text)
{
    if (text.setAsideFrom.empty()) return "\"" + text.name + "\"";
    return platform::Format(platform::LoadStr(1543).c_str(), text.setAsideFrom.c_str());
}

} // namespace

void TTaskList::OfferToRemoveUnclaimed(ProgEdit::TProgramEditModel& editor) const
{
    if (!tasks_) return;
    // Read anew for each question: the answer to the one before moves lines.
    const auto unclaimed = [&](const std::function<bool(const TUnclaimedText&)>& which) {
        std::vector<TUnclaimedText> texts;
        for (TUnclaimedText& text : UnclaimedTaskTexts(editor, *tasks_))
            if (which(text)) texts.push_back(std::move(text));
        return texts;
    };
    const auto repeat = [](const TUnclaimedText& text) {
        return platform::Format(platform::LoadStr(1544).c_str(), KnownName(text).c_str(), text.repeats.c_str());
    };
    const auto ask = [&](int message, const std::string& list, bool yesByDefault) {
        unsigned flags = platform::MB_YESNO | platform::MB_ICONQUESTION;
        if (!yesByDefault) flags |= platform::MB_DEFBUTTON2;
        return platform::ShowMessage(platform::Format(platform::LoadStr(message).c_str(), list.c_str()),
                                     platform::AppTitle(), flags) == platform::IDYES;
    };
    // A text of this drawing's that repeats a task's own is that task cut
    // twice: Yes, the default, takes it out.
    const std::vector<TUnclaimedText> own = unclaimed([](const TUnclaimedText& text) {
        return !text.repeats.empty() && text.writer == TTextWriter::This;
    });
    if (!own.empty() && ask(1542, Listed(own, repeat), true)) RemoveUnclaimedTexts(editor, own);
    // One that the program records as no drawing's may be the text of
    // another drawing naming the program: No, the default, keeps it.
    const std::vector<TUnclaimedText> alike = unclaimed([](const TUnclaimedText& text) {
        return !text.repeats.empty() && text.writer == TTextWriter::Unknown;
    });
    if (!alike.empty() && ask(1545, Listed(alike, repeat), false)) RemoveUnclaimedTexts(editor, alike);
    // One the program records as this drawing's for certain that no task of
    // it claims any longer (renamed or deleted while the drawing wrote into
    // another program) is the drawing's stale text: Yes, the default, takes
    // it out.
    const std::vector<TUnclaimedText> stale = unclaimed(
        [](const TUnclaimedText& text) { return text.repeats.empty() && text.stale && !text.nameTaken; });
    if (!stale.empty() && ask(1540, Listed(stale, KnownName), true)) RemoveUnclaimedTexts(editor, stale);
    // The same where another task took the name since: the question says
    // whose text it is not.
    const std::vector<TUnclaimedText> taken = unclaimed(
        [](const TUnclaimedText& text) { return text.repeats.empty() && text.stale && text.nameTaken; });
    if (!taken.empty() && ask(1743, Listed(taken, KnownName), true)) RemoveUnclaimedTexts(editor, taken);
    // Any other is the user's to give up: No is the default.
    const std::vector<TUnclaimedText> others =
        unclaimed([](const TUnclaimedText& text) { return text.repeats.empty() && !text.stale; });
    if (!others.empty() && ask(1540, Listed(others, KnownName), false)) RemoveUnclaimedTexts(editor, others);
}

bool TTaskList::AgreeOnOtherDrawingsTexts(ProgEdit::TProgramEditModel& editor, std::vector<int>& run) const
{
    std::vector<std::string> names, entries;
    // Each record under the name of the text it follows (a hand may have
    // changed a record's letters or a text's markers).
    const std::vector<TTextRecord> records = FollowedTextRecords(editor);
    for (int index : run) {
        const TTask& task = *(*tasks_)[static_cast<std::size_t>(index)];
        std::string writer;
        if (WriterOfText(editor, records, task.name, &writer) != TTextWriter::Another) continue;
        names.push_back(task.name);
        entries.push_back(platform::Format(platform::LoadStr(1547).c_str(), task.name.c_str(),
                                           platform::FromProgramText(writer).c_str()));
    }
    if (names.empty()) return true;
    std::string list;
    for (std::size_t i = 0; i < entries.size(); ++i) list += (i > 0 ? ", " : "") + entries[i];
    // No is the default: the other drawing's text is not given up by a key.
    if (platform::ShowMessage(platform::Format(platform::LoadStr(1546).c_str(), list.c_str()), platform::AppTitle(),
                              platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) ==
        platform::IDYES) {
        RecordTextsAsThisDrawings(editor, names);
        return true;
    }
    run.erase(std::remove_if(run.begin(), run.end(),
                             [&](int index) {
                                 const std::string& name = (*tasks_)[static_cast<std::size_t>(index)]->name;
                                 return std::find(names.begin(), names.end(), name) != names.end();
                             }),
              run.end());
    return false;
}

std::optional<unsigned> TTaskList::ClearTheWayFor(ProgEdit::TProgramEditModel& editor, const TTask& task,
                                                  std::optional<unsigned> keptEnd) const
{
    // Whatever its state says and whatever name its markers carry, the
    // task's old text goes first, and one under its name: a program never
    // holds it twice. An empty line opened after the text it is found by
    // keeps the text's place.
    std::optional<unsigned> place;
    if (keptEnd) {
        OpenLineAfter(editor, *keptEnd);
        place = *keptEnd + 1;
    }
    RemoveTaskText(editor, ReplacedTextNames(task), place ? &*place : nullptr);
    SetKeptTextAside(editor, *tasks_, task.name);
    // The text written now under the name is this task's, though the name's
    // record still names a task gone.
    const std::vector<TTextRecord> records = TextRecords(editor);
    if (const TTextRecord* record = RecordOfText(records, task.name);
        record && RecordedForGoneTask(editor, *record, *tasks_))
        RecordTextsAsThisDrawings(editor, {task.name});
    return place;
}

void TTaskList::ShowTranslationNotes(const TTask& task) const
{
    TTaskListHost* host = host_;
    // The task's values are in the drawing's unit, as its program is.
    const TDrawDocument* drawing = host_->GetActiveDrawing();
    const int units = UnitsOf(drawing);
    const auto toolDiameter = [host, units](int tCode, double& diameter) {
        if (!host->ToolDiameter(tCode, diameter)) return false;
        diameter = ToolSizeInUnits(diameter, units);
        return true;
    };
    for (const std::string& note : task.TranslationNotes(host_->LangDef(), toolDiameter))
        platform::ShowMessage(note, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void TTaskList::Prepare(TTask& task) const
{
    TTaskListHost* host = host_;
    bool shown = false;
    task.buildProgress = [host, &shown](int percent) {
        shown = true;
        host->SetProgress(percent);
    };
    task.PrepareTranslation(host_->LangDef());
    task.buildProgress = nullptr;
    // The bar goes until the writing shows its own: the task may not be
    // written at all.
    if (shown) host_->SetProgress(100);
}

void TTaskList::TranslateTask()
{
    int index = -1;
    TTask* task = Selected(index);
    TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr;
    if (!task || !drawing) return;
    if (!CheckSafetyLevel(*task, RapidLevelsOf(*drawing, &host_->LangDef()))) return;
    // Contours have their path already; the kinds with built paths rebuild
    // theirs here when it is out of date, before the program changes.
    Prepare(*task);
    if (!task->CheckTranslation()) return;
    ShowTranslationNotes(*task);
    host_->OpenProgramForTranslation();
    ProgEdit::TProgramEditModel* editor = Editor();
    if (!editor) return;
    TakeOverCopiedTextsTelling(*editor);
    RecordTaskTexts(*editor, *tasks_);
    std::vector<int> run = {index};
    // The other drawing's text kept, the task is not written; the program
    // is still tidied of the drawing's texts no task claims.
    const bool agreed = AgreeOnOtherDrawingsTexts(*editor, run);
    BringTaskTextsToTheirNames(*editor, *tasks_);
    if (agreed) {
        MakeRoomFor(*editor, index, 0, false);
        int done = 0;
        const int total = std::max(task->GetOutputCount(), 1);
        TNcOutput out = MakeOutput(*editor);
        task->Translate(out, done, total);
        TellRaisedFeeds(*task, out);
        drawing->SetModified(true);
    }
    OfferToRemoveUnclaimed(*editor);
    RecordTaskTexts(*editor, *tasks_);
    host_->TextsWritten();
    host_->SetProgress(100);
    UpdateRowImages();
}

void TTaskList::TranslateMarkedTasks() { TranslateRun(false); }

void TTaskList::TranslateAllTasks() { TranslateRun(true); }

std::vector<int> TTaskList::RunIntoNewProgram(TRun run) const
{
    std::vector<int> indices;
    if (!tasks_) return indices;
    const int selected = SelectedIndex();
    for (std::size_t i = 0; i < tasks_->size(); ++i) {
        const TTask& task = *(*tasks_)[i];
        if (run == TRun::All || task.state == TTask::StateTranslated ||
            (run == TRun::Marked ? task.state == TTask::StateMarked : static_cast<int>(i) == selected))
            indices.push_back(static_cast<int>(i));
    }
    return indices;
}

std::vector<std::string> TTaskList::AgreeBeforeWritingAnew(ProgEdit::TProgramEditModel& editor, TRun run) const
{
    // Written anew, the program loses the drawing's texts: those it takes
    // over from the drawing it was copied from are told of first, as at
    // any first translation.
    TakeOverCopiedTextsTelling(editor);
    std::vector<int> indices = RunIntoNewProgram(run);
    const std::vector<int> asked = indices;
    if (AgreeOnOtherDrawingsTexts(editor, indices)) return {};
    std::vector<std::string> leftOut;
    for (int index : asked)
        if (std::find(indices.begin(), indices.end(), index) == indices.end())
            leftOut.push_back((*tasks_)[static_cast<std::size_t>(index)]->name);
    return leftOut;
}

void TTaskList::TranslateIntoNewProgram(TRun run, const std::vector<std::string>& leftOut)
{
    if (run == TRun::All) {
        TranslateRun(true, leftOut);
        return;
    }
    if (!tasks_) return;
    const std::vector<int> wanted = RunIntoNewProgram(run);
    std::vector<TTask*> keptMarks;
    for (std::size_t i = 0; i < tasks_->size(); ++i) {
        TTask& task = *(*tasks_)[i];
        if (std::find(wanted.begin(), wanted.end(), static_cast<int>(i)) != wanted.end()) {
            task.state = TTask::StateMarked;
        } else if (task.state == TTask::StateMarked) {
            task.state = TTask::StateNotMarked;
            keptMarks.push_back(&task);
        }
    }
    TranslateRun(false, leftOut);
    for (TTask* task : keptMarks) task->state = TTask::StateMarked;
    UpdateRowImages();
}

void TTaskList::TranslateRun(bool all, const std::vector<std::string>& leftOut)
{
    TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr;
    if (!tasks_ || !drawing) return;

    // Paths built on demand are built before the program changes. A task
    // whose work a level its rapids run at would take them through is left
    // out.
    const TRapidLevels levels = RapidLevelsOf(*drawing, &host_->LangDef());
    std::vector<int> run;
    long long sum = 0;
    for (std::size_t i = 0; i < tasks_->size(); ++i) {
        TTask& task = *(*tasks_)[i];
        if (!all && task.state != TTask::StateMarked) continue;
        if (std::find(leftOut.begin(), leftOut.end(), task.name) != leftOut.end()) continue;
        if (!CheckSafetyLevel(task, levels)) continue;
        Prepare(task);
        if (!task.CheckTranslation()) continue;
        ShowTranslationNotes(task);
        run.push_back(static_cast<int>(i));
        sum += task.GetOutputCount();
    }
    host_->OpenProgramForTranslation();
    ProgEdit::TProgramEditModel* editor = Editor();
    if (!editor) return;
    TakeOverCopiedTextsTelling(*editor);
    RecordTaskTexts(*editor, *tasks_);
    if (!AgreeOnOtherDrawingsTexts(*editor, run)) {
        sum = 0;
        for (int index : run) sum += (*tasks_)[static_cast<std::size_t>(index)]->GetOutputCount();
    }
    BringTaskTextsToTheirNames(*editor, *tasks_);
    const int total = sum <= 0 ? 1 : static_cast<int>(std::min<long long>(sum, 0x7FFFFFFF));
    int done = 0;
    unsigned origin = 0;
    TNcOutput out = MakeOutput(*editor);
    for (int index : run) {
        TTask& task = *(*tasks_)[static_cast<std::size_t>(index)];
        MakeRoomFor(*editor, index, origin, true);
        task.Translate(out, done, total);
        TellRaisedFeeds(task, out);
        drawing->SetModified(true);
        host_->SetProgress(Percent(done, total));
        // The search for the next task's place starts at this one's text.
        origin = editor->CaretLine > 0 ? editor->CaretLine - 1 : 0;
    }
    host_->SetProgress(100);
    OfferToRemoveUnclaimed(*editor);
    RecordTaskTexts(*editor, *tasks_);
    host_->TextsWritten();
    UpdateRowImages();
}

std::optional<TKnownText> TTaskList::KnownText(const std::string& name) const
{
    if (!tasks_ || !host_) return std::nullopt;
    TTask* task = nullptr;
    for (const auto& t : *tasks_)
        if (!task && (t->name == name || t->writtenName == name || t->fileTextName == name)) task = t.get();
    const std::string lower = platform::LowerCase(name);
    for (const auto& t : *tasks_)
        if (!task && platform::LowerCase(t->name) == lower) task = t.get();
    if (!task) return std::nullopt;
    TKnownText known;
    known.task = task->name;
    if (!task->writtenLines.empty()) known.lines.push_back(task->writtenLines);
    // The text as it would be written now, in a program of its own; the
    // task stays as it was, and says nothing: its translation speaks.
    ProgEdit::TProgramEditModel scratch;
    scratch.SetLangDefFile(&host_->LangDef());
    const platform::MessageHandler previous =
        platform::SetMessageHandler([](const platform::MessageRequest& r) { return platform::DefaultButton(r.flags); });
    const int8_t state = task->state;
    const std::string writtenName = task->writtenName;
    const std::vector<std::string> writtenLines = task->writtenLines;
    try {
        task->PrepareTranslation(host_->LangDef());
        TNcOutput out = MakeOutput(scratch);
        out.setProgress = nullptr;
        int done = 0;
        task->Translate(out, done, std::max(task->GetOutputCount(), 1));
        if (task->writtenLines != writtenLines) known.lines.push_back(task->writtenLines);
    } catch (const std::exception&) {
        // No text it would write: the one it last wrote tells it.
    }
    platform::SetMessageHandler(previous);
    task->state = state;
    task->writtenName = writtenName;
    task->writtenLines = writtenLines;
    return known;
}
