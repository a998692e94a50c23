#include "drawfiles/DxfParser.h"

#include "drawfiles/DxfBlocks.h"
#include "drawfiles/DxfEntities.h"
#include "drawfiles/DxfImport.h"
#include "drawfiles/DxfTables.h"
#include "drawing/DrawDocument.h"
#include "drawing/Layer.h"
#include "drawing/LineType.h"
#include "platform/TextUtil.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace {

// Walks the sections of one file and sends their records where they go.
class TSectionReader {
public:
    TSectionReader(TDxfRecordReader& records, TDxfImport& import)
        : records_(records), import_(import), entities_(import, blocks_)
    {
    }

    void Run()
    {
        bool more = records_.Next(record_);
        while (more) {
            if (record_.Is("EOF")) return;
            // Records outside any section mean nothing here. A section that
            // ends without its ENDSEC leaves the record that ended it.
            if (!record_.Is("SECTION") || !ReadSection()) more = records_.Next(record_);
        }
    }

private:
    // Reads the section that record_ opens; true when it ended at the next
    // section or the end of file instead of ENDSEC, which record_ then holds.
    bool ReadSection()
    {
        const std::string name = SectionName(record_).value_or(std::string());
        const int line = record_.Line();
        // The header's variables are groups of the SECTION record itself.
        if (name == "HEADER") ReadHeader();
        bool endedByNext = false;
        while (NextInSection(name, line, endedByNext)) {
            if (name == "TABLES")
                ReadTableRecord();
            else if (name == "BLOCKS")
                ReadBlockRecord();
            else if (name == "ENTITIES")
                entities_.Read(record_, import_);
        }
        if (name == "TABLES") import_.AddStandardTables();
        if (name == "BLOCKS") {
            EndBlock();
            blocks_.PlaceInserts(import_);
        }
        if (name == "ENTITIES") entities_.Finish();
        return endedByNext;
    }

    // The next record of the section; false at its end. A section whose
    // ENDSEC is missing ends where the next section or the end of file
    // begins (endedByNext set): all its records are whole. A file whose
    // data stops inside a section has been cut short.
    bool NextInSection(const std::string& name, int line, bool& endedByNext)
    {
        if (!records_.Next(record_))
            throw TDxfError(line, platform::Format("Line %d: the file ends inside the %s section, which has no "
                                                   "ENDSEC; it may have been cut short.",
                                                   line, name.empty() ? "unnamed" : name.c_str()));
        if (record_.Is("ENDSEC")) return false;
        endedByNext = record_.Is("EOF") || (record_.Is("SECTION") && SectionName(record_));
        return !endedByNext;
    }

    // The name (code 2) of a SECTION record; null for a section-plane
    // entity, which shares the record type but has no code 2.
    static std::optional<std::string> SectionName(const TDxfRecord& record)
    {
        for (int i = 0; i < record.Count(); ++i)
            if (record.Code(i) == 2) return platform::UpperCase(platform::Trim(record.Value(i)));
        return std::nullopt;
    }

    void ReadHeader()
    {
        std::string variable;
        double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
        bool haveMin = false, haveMax = false;
        for (int i = 0; i < record_.Count(); ++i) {
            const int code = record_.Code(i);
            if (code == 9) {
                variable = platform::UpperCase(platform::Trim(record_.Value(i)));
                continue;
            }
            const bool isMin = variable == "$EXTMIN", isMax = variable == "$EXTMAX";
            if ((!isMin && !isMax) || (code != 10 && code != 20 && code != 30)) continue;
            (isMin ? min : max)[code / 10 - 1] = record_.Real(i);
            (isMin ? haveMin : haveMax) = true;
        }
        import_.SetHeaderExtents(haveMin ? min : nullptr, haveMax ? max : nullptr);
    }

    void ReadTableRecord()
    {
        if (record_.Is("LTYPE")) {
            if (auto lineType = ReadLineType(record_)) import_.AddLineType(std::move(lineType));
        } else if (record_.Is("LAYER")) {
            if (auto layer = ReadLayer(record_, import_)) import_.AddLayer(std::move(layer));
        }
    }

    void ReadBlockRecord()
    {
        if (record_.Is("BLOCK")) {
            EndBlock();  // one whose ENDBLK is missing
            block_ = std::make_unique<TBlockDescriptor>();
            for (int i = 0; i < record_.Count(); ++i) {
                switch (record_.Code(i)) {
                case 2: block_->name = record_.Text(i); break;
                case 10: block_->baseX = record_.Real(i); break;
                case 20: block_->baseY = record_.Real(i); break;
                case 30: block_->baseZ = record_.Real(i); break;
                default: break;
                }
            }
        } else if (record_.Is("ENDBLK")) {
            EndBlock();
        } else if (!record_.Is("TEXT")) {
            // Texts of block definitions are not kept.
            TDxfEntitySink& target = block_ ? static_cast<TDxfEntitySink&>(*block_) : import_;
            entities_.Read(record_, target);
        }
    }

    void EndBlock()
    {
        entities_.Finish();
        if (block_) blocks_.Add(std::move(block_));
    }

    TDxfRecordReader& records_;
    TDxfImport& import_;
    TDxfRecord record_;
    TBlockArray blocks_;
    std::unique_ptr<TBlockDescriptor> block_;  // being defined
    TDxfEntityReader entities_;
};

} // namespace

TDxfParser::TDxfParser(TDrawDocument& drawing, std::string fileName) : drawing_(drawing), fileName_(std::move(fileName))
{
}

TDxfParser::~TDxfParser() = default;

int TDxfParser::ReadFile()
{
    cannotOpen_ = false;
    errorText_.clear();
    errorLine_ = 0;
    passedOver_ = {};
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName_, ec);
    std::FILE* file = ec ? nullptr : std::fopen(fileName_.c_str(), "rb");
    if (!file) {
        cannotOpen_ = true;
        errorText_ = "Cannot open file";
        if (progress_) progress_(100);
        return 1;
    }
    int result = 0;
    try {
        TDxfGroupReader groups(file, size, progress_);
        TDxfRecordReader records(groups);
        TDxfImport import(drawing_, size);
        TSectionReader(records, import).Run();
        import.CommitTo(drawing_);
        passedOver_ = import.PassedOver();
        // Each reading is a new drawing: the one saved from an earlier
        // reading keeps its texts in the programs they share.
        drawing_.TakeNewIdentity();
    } catch (const TDxfError& error) {
        errorText_ = error.what();
        errorLine_ = error.Line();
        result = 1;
    } catch (const std::bad_alloc&) {
        errorText_ = "There is not enough memory to read the file.";
        result = 1;
    }
    std::fclose(file);
    if (progress_) progress_(100);
    return result;
}

bool ReadDxf(const std::string& path, TDrawDocument& drawing, const TDxfProgress& progress, std::string& error,
             TDxfPassedOver* passedOver)
{
    TDxfParser parser(drawing, path);
    parser.SetProgress(progress);
    const bool read = parser.ReadFile() == 0;
    if (passedOver) *passedOver = parser.PassedOver();
    if (read) return true;
    error = parser.CannotOpen() ? parser.ErrorText() : "Invalid file format.\n" + parser.ErrorText();
    return false;
}
