// Seeded sequences of what a user does to drawings that share program files
// (two drawings named alike in two folders, one made with File > New or read
// from a DXF file; one or two program files): translations of one task or
// all, renames, copies and deletes, code changed, saves and Save As of
// drawings and programs with the other window open or closed, windows
// closed unsaved and files opened again, drawing files copied and folders
// moved outside the workbench, a DXF file read again, a deleted task's name
// given to another, the program written anew, tool changes typed into code,
// lines typed on top of a program, markers and records changed by hand,
// a drawing's folder copied with its program (cp -r, cp -a), the original
// folder or file deleted, a drawing file hard-linked, every question
// answered by Enter.
// They run on the task list and the programs without windows as the
// workbench carries them out (tests/shell/SharedProgramBench.h), each step
// held to what the user may expect of every program
// (tests/shell/SharedProgramSequence.h), and the programs each sequence
// ends with run by rs274. A failing sequence is told by its seed, its steps,
// fewer steps that fail the same way, and its programs.
// TORVANE_SHARED_SEED=N runs that one sequence and tells its steps
// (TORVANE_SHARED_STEPS=3,7,9 only those of them); TORVANE_SHARED_COUNT=N
// runs N sequences (from seed TORVANE_SHARED_FIRST=M on, 1 unless
// given); TORVANE_SHARED_SURVEY=1 tells each failing one in a
// line with the fewest steps that fail so.
#include "langdef/LangDefFile.h"
#include "progedit/EditorOptions.h"
#include "tests/shell/SharedProgramBench.h"
#include "tests/shell/SharedProgramSequence.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/Rs274Batch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace sharedseq;

namespace {

// Both tests share this fixture, and googletest makes a fresh one for each, so the language
// definition is loaded once per test and then serves all sequences of that test. What a sequence
// changes lives in the Bench that Run, or the kept test itself, makes for it. A new member that a
// run writes to would carry over from one sequence to the next and make a seed's outcome depend on
// the seeds run before it.
class SharedProgramSequences : public testing::Test {
protected:
    // Members are initialised before this body runs, so lang already holds the bundled
    // definition's name when Load is called on it.
    SharedProgramSequences() { lang.Load(nullptr); }

    // The sequence of the seed, or the steps given in its place.
    Outcome Run(std::uint64_t seed, const std::vector<Step>* steps = nullptr, bool traced = false)
    {
        // The seed has to settle everything: the layout is drawn first, then the number of steps,
        // and the runner goes on with the same generator. A draw added or moved here gives every
        // seed another sequence, and seeds and step positions noted from earlier runs no longer
        // fit.
        Rng rng(seed);
        // The layout is drawn from the seed even where steps are given. Replays and shrunk step
        // lists thus start from the same drawings and programs as the sequence they were taken
        // from, without which the same steps could end differently.
        const Layout layout = Layout::Drawn(rng);
        Bench bench(layout, lang, editorOptions);
        Runner runner(bench);
        // Tracing touches only the output and draws nothing from rng, so a traced run takes the
        // same course as an untraced one.
        if (traced) {
            std::cout << "layout: " << layout.Told() << "\n";
            runner.trace = PrintedTrace();
        }
        // The length, at least 10 steps, is worked out before the runner's body starts, so this
        // draw comes ahead of any the runner makes. It is drawn for given steps too, which take
        // the place of the drawn ones.
        return runner.Run(&rng, 10 + rng.Below(31), steps);
    }

    // The steps of the seed's sequence at the positions given (from 1).
    Outcome Replayed(std::uint64_t seed, const std::vector<int>& positions, bool traced = false)
    {
        // The seed is run twice. The first run, untraced, only yields the list of steps from which
        // the positions are picked; the second carries out the picked ones on a fresh bench.
        // Positions 3,7,9 thus mean the third, seventh and ninth step of the whole sequence, not
        // of an already shortened one.
        const std::vector<Step> steps = tasktextseq::StepsAt(Run(seed).steps, positions);
        return Run(seed, &steps, traced);
    }

    // The programs a sequence ended with, each under a line with its name, as the failure messages
    // show them. An outcome without programs gives an empty string.
    static std::string Programs(const Outcome& o)
    {
        std::string text;
        for (const auto& [name, lines] : o.programs) text += "--- " + name + ":\n" + tasktextseq::Joined(lines);
        return text;
    }

    // The whole account of one run: seed, layout, fault, steps and programs. The fault is put in
    // whether or not the run failed, as a single seed asked for by hand is told either way.
    static std::string Told(std::uint64_t seed, const Outcome& o)
    {
        // The layout is drawn again from a new generator, which gives the one Run used only as
        // long as the layout is the first thing drawn in both places. A draw put before it in Run
        // would make this tell a layout the sequence did not have.
        Rng rng(seed);
        return "seed " + std::to_string(seed) + " (" + Layout::Drawn(rng).Told() + "): " + o.fault + "\nsteps:\n" +
               tasktextseq::Listing(o.steps) + "programs:\n" + Programs(o);
    }

    // Loaded by the constructor and then handed to every Bench of the test.
    TLangDefFile lang{tasktextseq::BundledDefinition()};
    // Left at its default values, so all sequences run with the same editor options.
    TEditorOptionsStruct editorOptions;
};

} // namespace

// With a seed set, that one sequence is run and told and nothing else happens. Otherwise the seeds
// are run in turn, failures are gathered by kind, one sequence of each kind is shrunk and
// reported, and the programs of the sequences that passed go through rs274 at the end, in one
// batch.
TEST_F(SharedProgramSequences, EveryStepLeavesEachDrawingItsOwnTextsOnceAndTheOthersTheirs)
{
    // Being set is what counts here: a value that is no number is read as seed 0 and still runs a
    // single sequence. This branch returns before the batch, so rs274 does not see the programs of
    // a single seed.
    if (const char* only = std::getenv("TORVANE_SHARED_SEED")) {
        const std::uint64_t seed = std::strtoull(only, nullptr, 10);
        // Looked at only together with a seed, since positions mean nothing without the sequence
        // they count in.
        const char* kept = std::getenv("TORVANE_SHARED_STEPS");
        const Outcome o = kept ? Replayed(seed, tasktextseq::PositionsFrom(kept), true) : Run(seed, nullptr, true);
        // Told before the check, so that the steps and programs can be read for a sequence that
        // passes too.
        std::cout << Told(seed, o);
        EXPECT_FALSE(o.failed);
        return;
    }
    const char* count = std::getenv("TORVANE_SHARED_COUNT");
    const char* from = std::getenv("TORVANE_SHARED_FIRST");
    // A count from the environment is taken as it stands, while the default of 400 goes through
    // CasesThisRun, which decides how many cases this run gets. Text that is no number counts as
    // 0, and then no sequence is run.
    const int Sequences = count ? std::atoi(count) : int(testsupport::CasesThisRun(400));
    const std::uint64_t firstSeed = from ? std::strtoull(from, nullptr, 10) : 1;
    // Seeds are added in rising order, so the front of each list is the lowest seed that failed in
    // that way. The report below relies on it.
    std::map<std::string, std::vector<std::uint64_t>> failedByKind;
    // Holds the outcome of that lowest seed: emplace leaves an entry alone that is already there,
    // so later failures of the same kind do not replace it.
    std::map<std::string, Outcome> firstByKind;
    std::vector<testsupport::Rs274Job> jobs;
    // Runs beside jobs, entry for entry: jobTold[i] tells where jobs[i] came from. Whatever adds
    // to one has to add to the other.
    std::vector<std::string> jobTold;
    // The programs already in the batch, in the form ReadAlike gives them. Two texts with the same
    // form are run once, which keeps the batch small when many sequences end alike.
    std::set<std::string> seen;
    const auto started = std::chrono::steady_clock::now();
    // First seed 401 and a count of 200 run seeds 401 to 600. The max is needed because a negative
    // count turned into an unsigned number would be huge, and the loop would hardly end.
    for (std::uint64_t seed = firstSeed; seed < firstSeed + std::uint64_t(std::max(Sequences, 0)); ++seed) {
        const Outcome o = Run(seed);
        // A failed sequence is kept for the report and its programs are left out of the batch, so
        // one fault is not told a second time as a program rs274 refused.
        if (o.failed) {
            failedByKind[o.kind].push_back(seed);
            firstByKind.emplace(o.kind, o);
            continue;
        }
        for (const auto& [name, lines] : o.programs) {
            const std::string program = tasktextseq::Joined(lines);
            // The test for an empty program comes first, so an empty one is neither run nor
            // remembered. For the rest, insert both looks the form up and enters it, and second is
            // false where it was there before.
            if (lines.empty() || !seen.insert(tasktextseq::ReadAlike(program)).second) continue;
            // The job gets the program's full text; the ReadAlike form serves only to compare.
            // Where several sequences end in programs that read alike, the one told is the first
            // that came up.
            jobs.push_back({program});
            jobTold.push_back("seed " + std::to_string(seed) + ", " + name);
        }
    }
    // Taken before the survey, whose time is therefore counted with the shrinking in the summary
    // line.
    const auto sequencesDone = std::chrono::steady_clock::now();
    // Every failing sequence told in one line with the fewest steps that
    // fail so: what a survey of the faults sorts.
    if (std::getenv("TORVANE_SHARED_SURVEY"))
        for (const auto& [kind, seeds] : failedByKind)
            for (const std::uint64_t seed : seeds) {
                // Run again because only the first outcome of each kind was kept, while the survey
                // wants every failing seed. The same seed gives the same steps and the same fault.
                const Outcome o = Run(seed);
                // Each shorter list Shrink tries is run with the same seed, hence on the same
                // layout and a new bench. A survey of many failures takes its time here, as each
                // of them is shrunk on its own.
                const Outcome fewest = tasktextseq::Shrink(o, [&](const std::vector<Step>& steps) { return Run(seed, &steps); });
                Rng rng(seed);
                std::string steps;
                // Every step is put in with " | " before it, so two steps give " | x | y". The
                // substr below drops the first three characters and leaves "x | y". Its min
                // matters when no step is left: starting at 3 in an empty string would throw.
                for (const Step& step : fewest.steps) steps += " | " + Describe(step);
                // One line for each seed with tabs between the fields, to be sorted by kind or by
                // steps. The last field holds the positions in the full sequence, ready to be
                // given as TORVANE_SHARED_STEPS with that seed.
                std::cout << "SURVEY\t" << seed << "\t" << kind << "\t" << Layout::Drawn(rng).Told() << "\t"
                          << fewest.fault << "\t" << steps.substr(std::min<std::size_t>(steps.size(), 3)) << "\t"
                          << tasktextseq::Positions(fewest.steps, o.steps) << "\n";
            }
    int failed = 0;
    for (const auto& [kind, seeds] : failedByKind) {
        // Counts sequences, not kinds: two kinds with 5 and 2 seeds make 7 here, though only two
        // failures are reported.
        failed += static_cast<int>(seeds.size());
        const std::uint64_t seed = seeds.front();
        const Outcome& first = firstByKind.at(kind);
        // Only the first sequence of each kind is shrunk, since shrinking means running it many
        // times over. The seed must be the one first came from, or the steps would be tried on
        // another layout.
        const Outcome fewest = tasktextseq::Shrink(first, [&](const std::vector<Step>& steps) { return Run(seed, &steps); });
        std::string others;
        // Names up to eleven seeds after the first, twelve in all. With 12 failing seeds all are
        // listed; with 13 the last is left out and the dots below stand for it.
        for (std::size_t i = 1; i < seeds.size() && i < 12; ++i) others += " " + std::to_string(seeds[i]);
        // ADD_FAILURE does not end the test, so the other kinds are still reported and the batch
        // still runs. The seed and positions are printed in the form of the two environment
        // variables, so that the shortest failing run can be started again by copying them.
        ADD_FAILURE() << kind << ": " << seeds.size() << " of " << Sequences << " sequences (seeds " << seed << others
                      << (seeds.size() > 12 ? " ..." : "") << ")\n"
                      << Told(seed, first) << "fewest steps that fail so (TORVANE_SHARED_SEED=" << seed
                      << " TORVANE_SHARED_STEPS=" << tasktextseq::Positions(fewest.steps, first.steps) << "):\n"
                      << tasktextseq::Listing(fewest.steps) << "  (" << fewest.fault << ")\nprograms:\n"
                      << Programs(fewest);
    }
    // Whatever the user did, rs274 reads every program through (once each
    // that reads differently to it).
    const auto shrunk = std::chrono::steady_clock::now();
    // The results are matched to jobs and jobTold by their index below, so they have to come back
    // in the order the jobs were given.
    const auto runs = testsupport::RunRs274Together(jobs);
    const auto ran = std::chrono::steady_clock::now();
    // Takes two points of the steady clock, the earlier first, and gives the time between them in
    // seconds with fractions. Its parameter from hides the environment value of that name, which
    // is not needed any more.
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    // Printed for passing runs as well, so that a growing share of time in one of the three parts
    // is noticed.
    std::cout << Sequences << " sequences, " << failed << " failed, in " << seconds(started, sequencesDone)
              << " s; failures shrunk in " << seconds(sequencesDone, shrunk) << " s; " << jobs.size()
              << " programs through rs274 in " << seconds(shrunk, ran) << " s\n";
    int refused = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].ok) continue;
        // The count goes up before it is compared, so the first three refused programs are shown
        // in full and the rest only counted. With 5 refused, three texts are printed and the check
        // below tells 5.
        if (++refused <= 3) ADD_FAILURE() << jobTold[i] << ": " << runs[i] << "\n" << jobs[i].program;
    }
    EXPECT_EQ(refused, 0) << "programs rs274 refused";
}

namespace {

// Indices into the bench's drawings. C is the layout's third drawing where it has one, and
// otherwise the first drawing file a step adds: with Arranged(false, 0), CopyFile(B, true) makes
// the drawing that is then opened as C. Files added after D have no letter and go by 4, 5 and 6 in
// the sequences.
constexpr int A = 0, B = 1, C = 2, D = 3;

// The start of every step that concerns a drawing; the helpers below add the one or two fields
// their act needs and leave the others as Step sets them. Rows count from 0: in the sequences
// Translate(A, 0) writes the text named Start and Translate(A, 3) the one named Stop.
Step OnDrawing(Act act, int drawing, int row = 0)
{
    Step s;
    s.act = act;
    s.drawing = drawing;
    s.row = row;
    return s;
}
// Left false, takeOver leaves the question about another drawing's texts to the answer Enter
// gives. The sequences set it where this drawing is meant to take those texts over.
Step TranslateAll(int drawing, bool takeOver = false)
{
    Step s = OnDrawing(Act::TranslateAll, drawing);
    s.takeOver = takeOver;
    return s;
}
Step Translate(int drawing, int row, bool takeOver = false)
{
    Step s = OnDrawing(Act::TranslateOne, drawing, row);
    s.takeOver = takeOver;
    return s;
}
// The same new name can be given in two ways, in the list or in the dialog, which are separate
// acts of the bench; dialog chooses between them.
Step Rename(int drawing, int row, const std::string& name, bool dialog = false)
{
    Step s = OnDrawing(dialog ? Act::RenameInDialog : Act::RenameInList, drawing, row);
    s.name = name;
    return s;
}
// The lines are the task's code after the change, the whole of it and not an addition.
Step Change(int drawing, int row, const std::vector<std::string>& lines)
{
    Step s = OnDrawing(Act::ChangeTask, drawing, row);
    s.lines = lines;
    return s;
}
// For acts that need a file name: Save As of a drawing, and the program file a drawing names.
// Names are relative, with the folder in front, such as d1/Mix2.qrx or progs/p2.gcd.
Step WithFile(Act act, int drawing, const std::string& file)
{
    Step s = OnDrawing(act, drawing);
    s.file = file;
    return s;
}
// With save false the drawing's unsaved changes are dropped, which is how a sequence brings back
// the state of the file for a later OpenDrawing.
Step CloseDrawing(int drawing, bool save)
{
    Step s = OnDrawing(Act::CloseDrawing, drawing);
    s.save = save;
    return s;
}
// The counterpart of OnDrawing for steps in a program's window. Window 0 is what the kept
// sequences use throughout.
Step OnProgram(Act act, int window = 0)
{
    Step s;
    s.act = act;
    s.window = window;
    return s;
}
Step CloseProgram(bool save, int window = 0)
{
    Step s = OnProgram(Act::CloseProgram, window);
    s.save = save;
    return s;
}
Step PutOnTop(const std::string& line, int window = 0)
{
    Step s = OnProgram(Act::TypeLine, window);
    s.line = line;
    return s;
}
// The marker's present name goes into Step::name and the new one into Step::line, the field
// PutOnTop uses for its typed line. Only the program's text is changed this way; the task keeps
// its name, so the two no longer agree.
Step HandRename(const std::string& name, const std::string& to, int window = 0)
{
    Step s = OnProgram(Act::EditMarker, window);
    s.name = name;
    s.line = to;
    return s;
}

// A record line of the program edited by hand: how as Step::how.
Step EditRecord(int which, int how, int window = 0)
{
    Step s = OnProgram(Act::EditRecord, window);
    // Which of the program's record lines is meant, and what is done to it. In the sequences
    // below, how 1 puts the record in capitals and how 2 in small letters.
    s.which = which;
    s.how = how;
    return s;
}

// Builds a layout from the choices the sequences differ in. With twin, B has A's tasks under names
// of its own; without it, A's task names with other code. A bFile of 0 gives B the file name of A
// in another folder, 1 the same name in capitals. A third of 1 adds a drawing made with File >
// New, 2 one read from a DXF file, 0 none. Whatever is not a parameter keeps the default of
// Layout.
Layout Arranged(bool twin, int bFile, int third = 0, bool secondProgram = false, bool jobFolder = false)
{
    Layout l;
    l.jobFolder = jobFolder;
    l.twin = twin;
    l.bFile = bFile;
    l.third = third;
    l.secondProgram = secondProgram;
    return l;
}

// Leaving the row out and giving row 0 are different steps, though both store row 0: WriteAnew(B)
// has how 0 and is the program written from the drawing as a whole, WriteAnew(B, 0) has how 1 and
// names the row. Step::how has to be set along with the row for that reason.
Step WriteAnew(int drawing, int row = -1)
{
    Step s = OnDrawing(Act::WriteAnew, drawing, row < 0 ? 0 : row);
    s.how = row < 0 ? 0 : 1;
    return s;
}
// Copies the drawing's file alone, beside it or into another folder; its program stays where it
// is. CopyFolder is the step that takes a whole folder along.
Step CopyFile(int drawing, bool intoAnotherFolder)
{
    Step s = OnDrawing(Act::CopyFile, drawing);
    s.how = intoAnotherFolder ? 1 : 0;
    return s;
}
// The save flag tells whether open drawings are saved first. Unsaved work matters here, as the
// drawing is afterwards opened from what its file held when the folder was moved.
Step MoveFolder(int drawing, bool save)
{
    Step s = OnDrawing(Act::MoveFolder, drawing);
    s.save = save;
    return s;
}

// The task of the row deleted, a copy of row other given its name (the
// program's window closed unsaved between, where closedBetween).
Step TakeGoneName(int drawing, int row, int other, bool closedBetween = true)
{
    Step s = OnDrawing(Act::TakeGoneName, drawing, row);
    s.other = other;
    // The window is closed between the two halves unless a sequence says otherwise. That is the
    // harder case, since the deleted task's text is then known only from what the files still
    // hold.
    s.how = closedBetween ? 1 : 0;
    return s;
}

Step SaveProgramAs(const std::string& file, int window = 0)
{
    Step s = OnProgram(Act::SaveProgramAs, window);
    s.file = file;
    return s;
}
// Without a file the step carries an empty name. One sequence uses both forms: C, made with File >
// New, is first saved as d3/Plate.qrx and later just saved again.
Step SaveDrawing(int drawing, const std::string& file = {})
{
    Step s = OnDrawing(Act::SaveDrawing, drawing);
    s.file = file;
    return s;
}
// Takes the layout by value and gives back the changed copy, as EarlierA does, so that the two can
// be put around Arranged in either order: EarlierA(ClosedB(Arranged(true, 1))).
Layout ClosedB(Layout l)
{
    l.bOpen = false;
    return l;
}
// Sets the flag the sequences use where A's file is to be one of an earlier version, which matters
// for telling a copied file from its original.
Layout EarlierA(Layout l)
{
    l.earlierA = true;
    return l;
}
// The workbench closed (open drawings saved or not), the drawing's folder
// copied (cp -a: keepTimes) or deleted, or its file deleted, started again.
Step CopyFolder(int drawing, bool keepTimes, bool save)
{
    Step s = OnDrawing(Act::CopyFolder, drawing);
    s.how = keepTimes ? 1 : 0;
    s.save = save;
    return s;
}
Step RemoveOriginal(int drawing, bool folder, bool save)
{
    Step s = OnDrawing(Act::RemoveOriginal, drawing);
    // The numbers run the other way round than in CopyFile and CopyFolder, where true gives 1:
    // here the whole folder is 0 and the drawing's file alone is 1.
    s.how = folder ? 0 : 1;
    s.save = save;
    return s;
}

// Sequences that once failed, each as few steps as show what went wrong,
// every question answered by Enter but where a step says otherwise.
struct KeptSequence {
    // Says what the sequence shows and what must hold at its end. It is also the only name the
    // sequence has in a failure, both in the trace and before a program rs274 refuses.
    const char* what;
    // Written out and not drawn from a seed, so a kept sequence stays the same when the drawing of
    // layouts or steps changes.
    Layout layout;
    // Every one of these has to be carried out. A step the bench leaves out makes the test fail,
    // even if the rest goes well.
    std::vector<Step> steps;
};

// Several descriptions read "the same with", meaning the entry just before, so entries should not
// be moved singly. Drawings are numbered as they come up: where the layout has a third drawing, 0
// to 2 are there from the start, CopyFile(B, false) adds 3, CopyFile(3, false) adds 4, and
// OpenDrawing and TranslateAll of 4 then act on the copy of the copy. A copy, link or Save As put
// into a sequence can therefore shift the numbers its later steps use.
const KeptSequence KeptSequences[] = {
    {"B, A's tasks under names of its own, saved under A's file name in another folder, translated after A was "
     "translated, saved and closed: A's texts stay",
     Arranged(true, 0),
     {TranslateAll(A), OnProgram(Act::SaveProgram), CloseDrawing(A, true), TranslateAll(B)}},
    {"the same with A's task names and other code: no text of A's is replaced by B's",
     Arranged(false, 0),
     {TranslateAll(A), OnProgram(Act::SaveProgram), CloseDrawing(A, true), TranslateAll(B)}},
    {"the same with B's file name in capitals",
     Arranged(false, 1),
     {TranslateAll(A), OnProgram(Act::SaveProgram), CloseDrawing(A, true), TranslateAll(B)}},
    {"A translated after B, one task each, the texts of both alike: neither renames the other's",
     Arranged(true, 0),
     {Translate(B, 3), TranslateAll(A)}},
    {"A saved as another file after a translation of B: B's texts stay B's",
     Arranged(true, 0),
     {TranslateAll(A), TranslateAll(B), WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), TranslateAll(B)}},
    {"a task renamed while the program's window was closed (No to saving the program), the drawing saved as "
     "another file, closed, opened again and translated: its old text goes",
     Arranged(false, 2),
     {TranslateAll(A), OnProgram(Act::SaveProgram), CloseProgram(false), Rename(A, 1, "Outline"), CloseProgram(false),
      WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), CloseDrawing(A, false), OnDrawing(Act::OpenDrawing, A),
      Translate(A, 1)}},
    {"a drawing saved as another file with its program closed, then translated: its texts are its own, "
     "nothing is asked",
     Arranged(false, 2),
     {TranslateAll(A), OnProgram(Act::SaveProgram), CloseProgram(false),
      WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), TranslateAll(A)}},
    {"a drawing saved as another file while its program's window was open, which is closed without saving: the "
     "renamed task's old text goes",
     Arranged(false, 2),
     {TranslateAll(A), OnProgram(Act::SaveProgram), Rename(A, 1, "Outline"),
      WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), CloseProgram(false), CloseDrawing(A, false),
      OnDrawing(Act::OpenDrawing, A), Translate(A, 1)}},
    {"a drawing opened again and saved as another file while the program's window stayed open: its texts are "
     "its own",
     Arranged(true, 1),
     {Translate(A, 2), HandRename("Pocket1", "Hand1"), CloseDrawing(A, true), OnDrawing(Act::OpenDrawing, A),
      WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), TranslateAll(A)}},
    {"B's texts taken over by A, G21 put on top of the program, B translated: A's texts are not taken unasked",
     Arranged(false, 2),
     {TranslateAll(B), TranslateAll(A, true), OnProgram(Act::SaveProgram), PutOnTop("G21"), Translate(B, 1)}},
    {"a line put on top of the program after B's translation, then A's translation: B's texts stay",
     Arranged(false, 2),
     {TranslateAll(B), PutOnTop("G17 G40"), TranslateAll(A)}},
    {"a text's markers renamed by hand below a line put on top: the translation of its task leaves it once",
     Arranged(false, 2),
     {Translate(A, 0), HandRename("Start", "Hand1"), PutOnTop("G17 G40"), TranslateAll(A)}},
    {"a drawing made with File > New naming a program another drawing wrote: that drawing's text of one name "
     "stays",
     Arranged(true, 2, 1),
     {TranslateAll(A), OnProgram(Act::SaveProgram), Translate(C, 0)}},
    {"the same with a drawing read from a DXF file", Arranged(true, 2, 2),
     {TranslateAll(A), OnProgram(Act::SaveProgram), Translate(C, 0)}},
    {"A's text translated after C's of one name, C made with File > New: C's stays",
     Arranged(false, 2, 1),
     {Translate(C, 0), TranslateAll(A)}},
    {"the tools list of a program two drawings write into names the tools of both", Arranged(false, 2),
     {TranslateAll(A), TranslateAll(B)}},
    {"the tools list after a drawing made with File > New wrote into the program", Arranged(true, 2, 1),
     {Translate(A, 1), OnDrawing(Act::OpenProgram, C), Translate(C, 1)}},
    {"a text of a drawing made with File > New, its markers renamed by hand, translated again: once",
     Arranged(false, 2, 1),
     {TranslateAll(C), HandRename("Outline", "Hand1"), TranslateAll(C)}},
    {"a task renamed in one program, its text translated into a second program before: the second loses the "
     "old text",
     Arranged(true, 2, 0, true),
     {WithFile(Act::ProgramFileName, A, "progs/p2.gcd"), TranslateAll(A), OnProgram(Act::SaveProgram),
      CloseProgram(false), WithFile(Act::ProgramFileName, A, "progs/Plate.gcd"), Rename(A, 0, "Head", true),
      Change(A, 0, {"G90", "M03 S1200"}), TranslateAll(A), OnProgram(Act::SaveProgram), CloseProgram(false),
      WithFile(Act::ProgramFileName, A, "progs/p2.gcd"), TranslateAll(A)}},
    {"a task deleted after its drawing was opened again unsaved: its text goes at the next translation",
     Arranged(false, 2),
     {TranslateAll(B), CloseDrawing(B, false), OnDrawing(Act::OpenDrawing, B), OnDrawing(Act::Delete, B, 0),
      Translate(B, 0)}},
    {"a text's markers renamed by hand, its task's code changed and translated: the old text goes",
     Arranged(false, 2),
     {TranslateAll(A), HandRename("Stop", "Hand1"), Change(A, 3, {"M05", "M09"}), TranslateAll(A)}},
    {"a task whose text's markers were renamed by hand, deleted: its text goes at the next translation",
     Arranged(true, 2),
     {Translate(A, 3), HandRename("Stop", "Hand1"), OnDrawing(Act::Delete, A, 3), TranslateAll(A)}},
    {"B, with A's task names, translating one task where A's texts stand, one record of them typed in small "
     "letters: the tools list names the tools A's texts call",
     Arranged(false, 0),
     {TranslateAll(A), OnProgram(Act::SaveProgram), TranslateAll(B, true), CloseProgram(false), TranslateAll(B),
      EditRecord(1, 2), Translate(B, 2)}},
    {"the program written anew from A where B's text of one of A's names stands: B's text stays, A's task of "
     "that name is not written beside it",
     Arranged(false, 0),
     {Translate(A, 0), Translate(B, 3), WriteAnew(A)}},
    {"the program written anew from B where a hand renamed C's text: C's text stays, and goes at C's next "
     "translation",
     Arranged(true, 2, 1, true),
     {TranslateAll(B), Translate(C, 2), Translate(A, 2), HandRename("CStop", "Hand1"), WriteAnew(B, 0),
      TranslateAll(C)}},
    {"a copy of a copy of B's file, opened after B's folder moved: it is a drawing of its own and B's text stays",
     Arranged(false, 0, 1),
     {Translate(B, 2), CopyFile(B, false), CopyFile(3, false), OnProgram(Act::SaveProgram), MoveFolder(B, false),
      OnDrawing(Act::OpenDrawing, 4), TranslateAll(4)}},
    {"B's file copied into another folder after B's folder moved: the copy's texts are its own, and B's its own",
     Arranged(false, 0),
     {MoveFolder(B, false), CopyFile(B, true), OnDrawing(Act::OpenDrawing, C), Rename(C, 1, "Outline"),
      TranslateAll(C), MoveFolder(B, true), OnDrawing(Act::OpenDrawing, B), TranslateAll(B)}},
    {"a task deleted and its name given to a copy with the program closed unsaved between, then one task "
     "translated whose name another drawing's text holds: the gone task's text goes though nothing is written",
     Arranged(false, 0, 0),
     {TranslateAll(A), Rename(B, 3, "Outline", true), TranslateAll(B), CloseProgram(true), TakeGoneName(B, 3, 0),
      Translate(B, 0)}},
    {"the copy that took a gone task's name translated into a window closed unsaved, then another task: the "
     "gone task's text goes",
     Arranged(false, 1, 2, true),
     {TranslateAll(B, true), OnProgram(Act::SaveProgram), TakeGoneName(B, 2, 1), TranslateAll(B),
      CloseProgram(false), Translate(B, 0)}},
    {"a copy of a renamed task given a deleted task's name, the drawing closed unsaved and translated again: "
     "each task's text once, none taken for the gone copy's",
     Arranged(true, 0, 0, true),
     {TakeGoneName(B, 2, 1, false), Rename(B, 1, "BFinish", true), TranslateAll(B), CloseDrawing(B, false),
      OnDrawing(Act::OpenDrawing, B), TranslateAll(B)}},
    {"the program written anew from A, whose renamed task took the name of C's text, that text's record in "
     "small letters: C's text stays, A's of that name is not written beside it",
     Arranged(true, 0, 2),
     {TranslateAll(A), Translate(C, 1), Rename(A, 0, "Outline", true), EditRecord(0, 2), WriteAnew(A)}},
    {"B's file copied beside it, B's folder moved: the copy is another drawing in the program both name, which "
     "is told of no texts taken over and leaves B's",
     Arranged(false, 0),
     {Translate(B, 1), OnProgram(Act::SaveProgram), CopyFile(B, false), MoveFolder(B, false),
      OnDrawing(Act::OpenDrawing, C), TranslateAll(C), OnDrawing(Act::OpenDrawing, B), TranslateAll(B)}},
    {"the same with the copy in a folder of its own",
     Arranged(false, 0),
     {Translate(B, 1), OnProgram(Act::SaveProgram), CopyFile(B, true), MoveFolder(B, true),
      OnDrawing(Act::OpenDrawing, C), TranslateAll(C), OnDrawing(Act::OpenDrawing, B), TranslateAll(B)}},
    {"A's file copied beside it, the program saved under another name while A is open: the copy is told of no "
     "texts taken over, A naming that program",
     ClosedB(Arranged(false, 1, 1, true)),
     {CopyFile(A, false), TranslateAll(A), OnDrawing(Act::OpenDrawing, D), SaveProgramAs("progs/p2.gcd"),
      Translate(D, 0)}},
    {"the same with the copy's copy in another folder, the original translated one task",
     Arranged(true, 1, 0, true),
     {CopyFile(A, false), CopyFile(C, true), Translate(A, 2), OnDrawing(Act::OpenDrawing, D),
      SaveProgramAs("progs/Other.gcd"), Translate(D, 3)}},
    {"C's file copied into another folder, C then naming another program and saved: the copy's rename renames "
     "C's text as its own",
     Arranged(false, 1, 1),
     {TranslateAll(C), SaveDrawing(C, "d3/Plate.qrx"), CopyFile(C, true), OnProgram(Act::SaveProgram),
      SaveProgramAs("progs/Other.gcd"), SaveDrawing(C), OnDrawing(Act::OpenDrawing, D),
      Rename(D, 1, "CEnd")}},
    {"a copy of a copy of A, A naming another program, told at its translation that it takes A's texts over, "
     "the program closed unsaved and one task translated: it is told again, the file holding A's texts still",
     ClosedB(Arranged(true, 0, 1)),
     {CopyFile(A, false), CopyFile(D, true), TranslateAll(A), CopyFile(B, false), OnProgram(Act::SaveProgram),
      CopyFile(A, true), SaveProgramAs("progs/Other.gcd"), CloseProgram(false), OnDrawing(Act::OpenDrawing, 4),
      TranslateAll(4), CloseProgram(false), Translate(4, 3)}},
    {"texts of A and B that read alike, both renamed by hand, then C translated and the program written anew from "
     "C: neither record can tell which text is whose, and both texts stay",
     Arranged(true, 0, 1),
     {Translate(B, 3), Translate(A, 3), HandRename("BStop", "Hand1"), HandRename("Stop", "Hand2"), Translate(C, 0),
      WriteAnew(C, 1)}},
    {"the same where C is a copy of A whose task goes by the name of A's text, A saved under another name: A's "
     "record of that name goes, B's stays for both texts",
     ClosedB(Arranged(true, 2)),
     {CopyFile(A, true), OnDrawing(Act::OpenDrawing, C), OnDrawing(Act::OpenDrawing, B), TranslateAll(B),
      TranslateAll(A), WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), HandRename("BStart", "Hand1"),
      HandRename("Start", "Hand2"), TranslateAll(C), WriteAnew(C)}},
    {"B's text renamed by hand, its record and A's of text that reads alike put in capitals, B translated: each "
     "record follows the text of its name in other letters, and B's old text goes",
     Arranged(true, 0, 2),
     {CopyFile(B, false), Translate(B, 0), TranslateAll(A, true), OnDrawing(Act::OpenDrawing, D), TranslateAll(D),
      HandRename("BStart", "Hand1"), OnDrawing(Act::Delete, D, 1), EditRecord(2, 1), EditRecord(5, 1),
      TranslateAll(B)}},
    {"A's file of an earlier version, translated and closed unsaved, its folder copied with its program: the copy "
     "cannot tell it was copied and is another drawing, asked of A's text",
     EarlierA(ClosedB(Arranged(false, 1, 1, false, true))),
     {Translate(A, 1), CloseProgram(true), CopyFolder(A, false, false), OnDrawing(Act::OpenDrawing, D),
      TranslateAll(D)}},
    {"A moved and saved, its folder copied, A then saved under another name and translated, the program saved "
     "under another name: the copy, of the file A left, is another drawing than the variant",
     EarlierA(Arranged(true, 0)),
     {MoveFolder(A, true), CopyFolder(A, true, false), OnDrawing(Act::OpenDrawing, A),
      WithFile(Act::SaveDrawingAs, A, "d1m/Mix2.qrx"), TranslateAll(A), OnProgram(Act::SaveProgram),
      SaveProgramAs("progs/Other.gcd"), OnDrawing(Act::OpenDrawing, C), TranslateAll(C)}},
    {"A's folder copied with the program A translated into, the copy's folder moved: the program went along, and "
     "the copy is told it takes A's texts over",
     ClosedB(Arranged(true, 0, 2, true, true)),
     {Translate(A, 1), OnProgram(Act::SaveProgram), CopyFolder(B, false, false), CopyFolder(A, true, false),
      MoveFolder(4, false), OnDrawing(Act::OpenDrawing, 4), TranslateAll(4)}},
    {"a copy of a copy never saved, beside it in a copied folder, the folder of the two then deleted: the copy's "
     "original is A, which is left, so it is another drawing",
     Arranged(true, 1),
     {CopyFolder(A, false, false), CopyFolder(B, false, true), CopyFile(C, false), CopyFolder(4, true, true),
      OnDrawing(Act::OpenDrawing, C), TranslateAll(C), RemoveOriginal(C, true, true),
      OnDrawing(Act::OpenDrawing, 5), Translate(5, 2)}},
    {"A's file copied into another folder and A's deleted, the copy renaming a task and the program saved under "
     "another name: the copy is told at its first translation into that program",
     Arranged(false, 0),
     {TranslateAll(A), CopyFile(B, false), CopyFile(C, false), CopyFile(A, true), RemoveOriginal(A, false, true),
      OnDrawing(Act::OpenDrawing, 4), Rename(4, 1, "Finish"), SaveProgramAs("progs/Other.gcd"), TranslateAll(4)}},
    {"a copy of the file B's Save As left, its folder copied and deleted, told at its translation, the program "
     "then saved under another name: translated again, it is told no more",
     Arranged(false, 0, 2, true, true),
     {CopyFile(A, true), WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), TranslateAll(B), CloseProgram(true),
      WithFile(Act::SaveDrawingAs, B, "d2/Mix2.qrx"), CopyFolder(5, true, true), RemoveOriginal(5, true, true),
      OnDrawing(Act::OpenDrawing, 6), TranslateAll(6), SaveProgramAs("progs/p2.gcd"), TranslateAll(6)}},
    {"A's program saved under another name, A then naming its old program file: A's translation goes into the "
     "file it names, and its copy's texts in the other stay",
     EarlierA(ClosedB(Arranged(true, 1))),
     {MoveFolder(A, true), CopyFile(A, true), CopyFile(C, false), OnDrawing(Act::OpenDrawing, A),
      OnDrawing(Act::OpenDrawing, C), TranslateAll(A), SaveProgramAs("progs/Other.gcd"),
      WithFile(Act::ProgramFileName, A, "progs/Plate.gcd"), OnDrawing(Act::Delete, C, 0), TranslateAll(A)}},
    {"B, A's tasks under names of its own, writing the program anew after a blank was typed into its text's "
     "marker, A's record of the text B's repeats put in capitals: A's text stays A's",
     Arranged(true, 0),
     {Translate(A, 0), TranslateAll(B), EditRecord(4, 1), WriteAnew(B, 2)}},
    {"B's file hard-linked beside it, the folder copied and then moved away, B saved first: the link's copy, whose "
     "drawing lies on under the link's name in the moved folder, renames none of B's texts",
     Arranged(true, 0, 1, false, true),
     {TranslateAll(B), OnDrawing(Act::LinkFile, B), OnProgram(Act::SaveProgram), CopyFolder(D, true, false),
      OnDrawing(Act::OpenDrawing, B), MoveFolder(B, true), OnDrawing(Act::OpenDrawing, 4), Rename(4, 2, "BFinish"),
      TranslateAll(4)}},
    {"a copy of A, A's file then deleted, the copy's file hard-linked: the link, one drawing with the copy, is told it "
     "takes A's texts over",
     ClosedB(Arranged(false, 0, 0, false, true)),
     {Translate(A, 0), CopyFile(A, true), RemoveOriginal(A, false, true), OnDrawing(Act::OpenDrawing, B),
      WithFile(Act::SaveDrawingAs, B, "d2/Mix2.qrx"), CopyFolder(B, true, true), OnDrawing(Act::LinkFile, C),
      OnDrawing(Act::OpenDrawing, 5), WithFile(Act::ProgramFileName, 5, "d1/Plate.gcd"), Translate(5, 2)}},
    {"A's folder copied twice over after A's file was deleted: the copy of the copy never saved goes on with A's texts "
     "and is told so",
     EarlierA(Arranged(false, 2, 0)),
     {OnDrawing(Act::LinkFile, A), SaveDrawing(A), TranslateAll(A), OnProgram(Act::SaveProgram),
      CopyFolder(A, false, false), RemoveOriginal(A, false, false), CopyFolder(D, false, true),
      CopyFolder(D, false, true), OnDrawing(Act::OpenDrawing, 5), Translate(5, 0)}},
    {"A saved under another name with the program's window open, its folder then copied: the variant's copy takes none "
     "of the texts the variant shares with the file it left",
     Arranged(true, 1, 0, true, true),
     {Translate(A, 1), OnProgram(Act::SaveProgram), WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"),
      CopyFolder(C, true, false), OnDrawing(Act::LinkFile, B), CopyFile(C, true), CopyFolder(A, true, true),
      OnDrawing(Act::OpenDrawing, 6), Translate(6, 2)}},
    {"a copy of a copy saved, its folder moved and the copy of it naming another program unsaved: the copy made of its "
     "file is a copy of that copy",
     Arranged(false, 1, 1, true, true),
     {CopyFolder(B, false, false), CopyFile(D, false), OnDrawing(Act::OpenDrawing, 4), Translate(4, 0),
      MoveFolder(D, true), OnDrawing(Act::OpenDrawing, 4), WithFile(Act::ProgramFileName, 4, "progs/p2.gcd"),
      CopyFile(4, true), OnDrawing(Act::OpenDrawing, 5), TranslateAll(5)}},
    {"B's folder copied and deleted, the copy's file hard-linked and then deleted under its first name: the link goes "
     "on as the copy, told it takes B's texts over",
     ClosedB(Arranged(false, 2, 2, true)),
     {CopyFolder(B, false, false), OnDrawing(Act::OpenDrawing, B), TranslateAll(B), RemoveOriginal(B, true, true),
      CopyFile(A, true), CopyFolder(A, false, false), OnDrawing(Act::LinkFile, D), RemoveOriginal(D, false, true),
      OnDrawing(Act::OpenDrawing, 6), TranslateAll(6, true)}},
    {"a copy of B saved, a copy of that copy in a copied folder, B's file then deleted: the copy of the copy goes on "
     "with B's texts and is told so",
     ClosedB(Arranged(true, 0, 2, false, true)),
     {OnDrawing(Act::OpenDrawing, B), CopyFile(B, true), Translate(B, 1, true), OnProgram(Act::SaveProgram),
      OnDrawing(Act::OpenDrawing, D), CloseDrawing(D, true), CopyFile(D, true), CopyFolder(4, false, false),
      RemoveOriginal(B, false, false), OnDrawing(Act::OpenDrawing, 5), OnDrawing(Act::OpenDrawing, D),
      TranslateAll(5)}},
    {"A's folder copied with its program, a copy's file hard-linked and the link saved: both names go on with what the "
     "copy was to be told of",
     Arranged(false, 0, 0, false, true),
     {TranslateAll(A), CopyFolder(A, true, true), CopyFile(C, false), CopyFolder(D, true, false),
      CopyFolder(A, false, false), OnDrawing(Act::LinkFile, C), OnDrawing(Act::OpenDrawing, 6), SaveDrawing(6),
      TranslateAll(6)}},
    {"B's file hard-linked and B saved, a copy of the folder then made and B's file deleted: the copy, of the link's "
     "file, is a copy of the drawing the link stayed, and B's texts are nobody's",
     Arranged(false, 0, 0),
     {OnDrawing(Act::LinkFile, B), OnDrawing(Act::Copy, B, 0), TranslateAll(B), SaveProgramAs("progs/Other.gcd"),
      CopyFile(A, false), CopyFolder(D, false, false), CopyFolder(C, false, true), RemoveOriginal(B, false, true),
      OnDrawing(Act::OpenDrawing, 5)}},
    {"a copy of B, B's file deleted, the copy's folder copied: the copy of the copy owns B's texts as the copy does",
     EarlierA(Arranged(false, 0, 0, true, true)),
     {TranslateAll(B), OnProgram(Act::SaveProgram), CopyFile(B, false), RemoveOriginal(B, false, false),
      OnDrawing(Act::OpenDrawing, C), CopyFolder(C, true, true), OnDrawing(Act::OpenDrawing, D), Translate(D, 2)}},
    {"A's file hard-linked, A translated and the folder copied: the link's translation keeps A's text, the text of a "
     "task it has",
     Arranged(false, 0, 1, true),
     {OnDrawing(Act::LinkFile, A), Translate(A, 2), OnProgram(Act::SaveProgram), CopyFolder(D, false, false),
      OnDrawing(Act::OpenDrawing, D), Translate(D, 0)}},
    {"A's file of an earlier version hard-linked under another name: the link is another drawing, whose translation "
     "leaves A's text to A",
     EarlierA(Arranged(false, 2, 2, true)),
     {Translate(A, 2), HandRename("Pocket1", "Hand1"), CloseDrawing(A, false),
      WithFile(Act::SaveDrawingAs, B, "d2/Mix2.qrx"), CopyFolder(A, true, true), OnDrawing(Act::LinkFile, A),
      OnDrawing(Act::OpenDrawing, 5), TranslateAll(5)}},
    {"A saved under another name, its folder copied with its program, copies of the copy made beside it: a copy of a "
     "copy in the copied folder owns the variant's texts there too and is told so",
     Arranged(true, 0, 2, true, true),
     {Translate(A, 2), WithFile(Act::SaveDrawingAs, A, "d1/Mix2.qrx"), CopyFolder(A, true, true), CopyFile(D, false),
      CopyFile(4, false), OnDrawing(Act::OpenDrawing, 6), TranslateAll(6)}},
    {"A's folder copied with its program and that copy's folder copied again, a program saved under another name: the "
     "first copy owns A's texts there as the second does, and is told so",
     Arranged(false, 1, 0, false, true),
     {Translate(A, 2), CopyFile(B, true), RemoveOriginal(B, false, true), CopyFolder(A, true, false),
      CopyFolder(D, true, false), OnDrawing(Act::OpenDrawing, D), Translate(D, 1), OnDrawing(Act::OpenDrawing, 4),
      SaveProgramAs("progs/Other.gcd"), CloseProgram(true), TakeGoneName(4, 0, 1), SaveProgramAs("progs/Other.gcd"),
      TranslateAll(D, true)}},
    {"a copy of B in a copied folder, B's file deleted, the copy renaming a task and writing the program anew: it is "
     "told that it takes B's texts over",
     Arranged(false, 0, 2, true),
     {TranslateAll(B), CopyFolder(B, true, true), RemoveOriginal(B, false, false), OnDrawing(Act::OpenDrawing, D),
      Rename(D, 1, "Outline"), WriteAnew(D, 1)}},
};

} // namespace

// Runs each kept sequence on its own layout and bench, then all their programs through rs274. A
// failure does not stop the loop, so one run shows every sequence that fails.
TEST_F(SharedProgramSequences, KeptSequencesLeaveEachDrawingItsOwnTextsOnceAndTheOthersTheirs)
{
    std::vector<testsupport::Rs274Job> jobs;
    std::vector<std::string> jobTold;
    for (const KeptSequence& kept : KeptSequences) {
        // Puts the description on each failure raised until the end of this turn of the loop. The
        // rs274 checks come after the loop, which is why jobTold has to carry it as well.
        SCOPED_TRACE(kept.what);
        Bench bench(kept.layout, lang, editorOptions);
        Runner runner(bench);
        // Neither a generator nor a length is given, as the steps are all there; nothing in these
        // runs is left to chance.
        const Outcome o = runner.Run(nullptr, 0, &kept.steps);
        if (!o.failed) {
            // A sequence that passes with steps left out would no longer show what it is kept for,
            // so the number carried out is compared with the number written down. A failed run is
            // not held to it, as its fault is told just below.
            EXPECT_EQ(o.steps.size(), kept.steps.size()) << "steps left out:\n" << tasktextseq::Listing(o.steps);
        }
        EXPECT_FALSE(o.failed) << kept.layout.Told() << ": " << o.fault << "\nsteps:\n"
                               << tasktextseq::Listing(o.steps) << "programs:\n"
                               << Programs(o);
        // Programs of failed sequences go to rs274 too, and those that read alike are not merged:
        // the list is short, and each refusal should name its own sequence. Only empty programs
        // are passed over.
        for (const auto& [name, lines] : o.programs)
            if (!lines.empty()) {
                jobs.push_back({tasktextseq::Joined(lines)});
                jobTold.push_back(std::string(kept.what) + ", " + name);
            }
    }
    const auto runs = testsupport::RunRs274Jobs(jobs);
    // Every refused program is shown in full here, without the limit of three the seeded test has.
    // As there, results, jobs and descriptions belong together by index.
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_TRUE(runs[i].ok) << jobTold[i] << ": " << runs[i] << "\n" << jobs[i].program;
}
