/*
 * Opens the five tables of the parameter database, links them to each other and to the data
 * sources that forms bind to, and answers questions about tools by T code. LocateTool moves the
 * one cursor of tbTools, and the offset, size and diameter getters read the record it stops on, so
 * they change the current tool as a side effect. OtherToolHasTCode and CurrentToolDiameter leave
 * the cursor alone. Adding a tool runs from ToolForNewTask or FindOrOfferTool into InsertTool,
 * which fills a pending record, lets the registered editor confirm it and then posts or cancels.
 */
#include "machdata/ParamsDataModule.h"

#include "machdata/Schemas.h"
#include "machdata/ToolUnits.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <charconv>

TParamsDataModule* ParamsDataModule = nullptr;

using machdata::Table;

namespace {

// A single-precision value as the decimal the user meant (5.1f stores 5.1,
// not 5.099999904632568).
double WidenSingle(float value)
{
    char text[32];
    // Without a precision, to_chars writes the shortest decimal that reads back as the same float,
    // here "5.1"; parsing that text as a double gives the double nearest to 5.1. Should the
    // conversion fail, the plain widened value is returned.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    if (ec == std::errc()) std::from_chars(text, end, wide);
    return wide;
}

} // namespace

// The order matters: the database comes before the tables that refer to it, and links and look-ups
// are set before any table opens. An exception on the way leaves the global ParamsDataModule as it
// was, since it is assigned last.
TParamsDataModule::TParamsDataModule(QObject* owner, const std::string& installPath) : QObject(owner)
{
    using namespace machdata;
    folder_ = platform::ResolvePath(installPath, kParamsFolder);
    database_ = std::make_unique<Database>(platform::ResolvePath(folder_, kParamsFile), ParamsSchema(),
                                           platform::ResolvePath(folder_, kParamsSeed));
    const auto& schema = ParamsSchema();
    tbManufacturers = std::make_unique<Table>(*database_, TableDefOf(schema, "Manufacturers"));
    tbMachines = std::make_unique<Table>(*database_, TableDefOf(schema, "Machines"));
    tbToolNames = std::make_unique<Table>(*database_, TableDefOf(schema, "ToolName"));
    tbMaterialNames = std::make_unique<Table>(*database_, TableDefOf(schema, "MaterialNames"));
    tbTools = std::make_unique<Table>(*database_, TableDefOf(schema, "ToolFile"));

    dsManufacturers.dataSet = tbManufacturers.get();
    dsMachines.dataSet = tbMachines.get();
    dsToolNames.dataSet = tbToolNames.get();
    // Typing in a control bound to the tool names must not start an edit of that list.
    dsToolNames.autoEdit = false;
    dsMaterialNames.dataSet = tbMaterialNames.get();
    dsTools.dataSet = tbTools.get();

    // Machines follow the current manufacturer: a machine is shown when its Manufacturer number
    // equals that manufacturer's ID.
    tbMachines->SetMaster(tbManufacturers.get(), "ID", "Manufacturer");
    tbMachines->SetIndexFieldNames("Manufacturer");
    // NameString and MaterialString have no column of their own. They take their text from these
    // two tables, found by the numbers in Name and Material.
    tbTools->SetLookupDataSet("NameString", tbToolNames.get());
    tbTools->SetLookupDataSet("MaterialString", tbMaterialNames.get());

    // Fields are looked up by name once and kept as plain pointers. They belong to the tables, so
    // they must not be used after the tables are reset in the destructor.
    tbManufacturersManufacturer = &tbManufacturers->FieldByName("Manufacturer");
    tbManufacturersID = &tbManufacturers->FieldByName("ID");
    tbToolNamesID = &tbToolNames->FieldByName("ID");
    tbToolNamesName = &tbToolNames->FieldByName("Name");
    tbMaterialNamesID = &tbMaterialNames->FieldByName("ID");
    tbMaterialNamesName = &tbMaterialNames->FieldByName("Name");
    tbToolsName = &tbTools->FieldByName("Name");
    tbToolsNominalDiameter = &tbTools->FieldByName("NominalDiameter");
    tbToolsMaterial = &tbTools->FieldByName("Material");
    tbToolsTCode = &tbTools->FieldByName("TCode");
    tbToolsTeethNumber = &tbTools->FieldByName("TeethNumber");
    tbToolsOffsetNumber = &tbTools->FieldByName("OffsetNumber");
    tbToolsNameString = &tbTools->FieldByName("NameString");
    tbToolsMaterialString = &tbTools->FieldByName("MaterialString");
    tbToolsLength = &tbTools->FieldByName("Length");

    tbManufacturers->Open();
    tbMachines->Open();
    tbTools->Open();
    tbToolNames->Open();
    tbMaterialNames->Open();
    ParamsDataModule = this;
}

TParamsDataModule::~TParamsDataModule()
{
    if (ParamsDataModule == this) ParamsDataModule = nullptr;
    // Details and look-up users first, then what they read.
    tbTools.reset();
    tbMaterialNames.reset();
    tbToolNames.reset();
    tbMachines.reset();
    tbManufacturers.reset();
}

// The code is widened because integers are held as std::int64_t in field values.
bool TParamsDataModule::LocateTool(int tCode) { return tbTools->Locate("TCode", std::int64_t{tCode}); }

bool TParamsDataModule::OtherToolHasTCode(int tCode) const
{
    const machdata::Table& tools = *tbTools;
    const machdata::Field& code = tools.FieldByName("TCode");
    // While a record is being inserted or edited, the current display row is that record itself.
    // Skipping it lets a tool keep its own code: editing T5 without changing the code finds no
    // other T5. In Browse state no row is skipped.
    const bool pending = tools.State() != machdata::DataSetState::Browse;
    for (int row = 0; row < tools.DisplayRowCount(); ++row) {
        if (pending && row == tools.DisplayRow()) continue;
        if (machdata::CompareValues(tools.DisplayValue(row, code), std::int64_t{tCode}) == 0) return true;
    }
    return false;
}

// A tool that is found stays current afterwards, so a caller that needs the former record must
// locate it again.
int TParamsDataModule::GetToolOffsetNumber(int tCode)
{
    if (!LocateTool(tCode)) return -1;
    return tbTools->FieldByName("OffsetNumber").AsInteger();
}

void TParamsDataModule::GetToolSize(int tCode, float& diameter, float& length)
{
    if (!LocateTool(tCode)) {
        diameter = 0.0f;
        length = 0.0f;
        return;
    }
    diameter = static_cast<float>(tbTools->FieldByName("NominalDiameter").AsFloat());
    length = static_cast<float>(tbTools->FieldByName("Length").AsFloat());
}

bool TParamsDataModule::GetToolDiameter(int tCode, double& diameter)
{
    if (!LocateTool(tCode)) return false;
    diameter = tbToolsNominalDiameter->AsFloat();
    return true;
}

// Does no look-up: the caller must already have made the wanted tool current. With units 1 a
// stored 3.175 gives 3.175 / 25.4 = 0.125.
double TParamsDataModule::CurrentToolDiameter(int units) const
{
    return ToolSizeInUnits(tbToolsNominalDiameter->AsFloat(), units);
}

// The values go into a pending record, which the editor's controls then show and change. Every way
// out after a successful Insert ends in Post or Cancel, so the shared table is not left in Insert
// state.
bool TParamsDataModule::InsertTool(int tCode, int offsetNumber, float diameter, int toolType, int material, int teeth)
{
    tbTools->Insert();
    // No record was started in this case, so there is nothing to cancel.
    if (tbTools->State() != machdata::DataSetState::Insert) return false;
    try {
        tbTools->FieldByName("TCode").SetAsInteger(tCode);
        tbTools->FieldByName("OffsetNumber").SetAsInteger(offsetNumber);
        tbTools->FieldByName("Name").SetAsInteger(toolType);
        tbTools->FieldByName("NominalDiameter").SetAsFloat(WidenSingle(diameter));
        tbTools->FieldByName("Material").SetAsInteger(material);
        tbTools->FieldByName("TeethNumber").SetAsInteger(teeth);
        // The order of the tests carries the logic: without an editor, or when it returns false,
        // Post is not reached. A Post that returns false also falls through to Cancel below.
        if (toolEditor_ && toolEditor_() && tbTools->Post()) return true;
    } catch (...) {
        // The pending record is dropped before the exception goes on to the caller.
        tbTools->Cancel();
        throw;
    }
    tbTools->Cancel();
    return false;
}

bool TParamsDataModule::ToolForNewTask(int& tCode, QWidget* owner)
{
    if (tbTools->IsEmpty()) {
        platform::ShowMessage(platform::LoadStr(271), {}, platform::MB_OK | platform::MB_ICONINFORMATION, owner);
        // Its compensation offset is its own number, as a machinist sets
        // the register up: offset 0 is the register that is always empty.
        if (!InsertTool(1, 1, kDefaultToolDiameter, kDefaultToolType, kDefaultToolMaterial, kDefaultToolTeeth))
            return false;
    }
    tbTools->First();
    // Read back instead of assuming 1, because the user may have changed the proposed T code in
    // the editor.
    tCode = tbTools->FieldByName("TCode").AsInteger();
    return true;
}

// A tool already in the library becomes current without any question. Otherwise any answer but Yes
// returns false and adds nothing.
bool TParamsDataModule::FindOrOfferTool(int tCode, const std::string& taskName, int offsetNumber, QWidget* owner)
{
    if (LocateTool(tCode)) return true;
    const std::string question = platform::Format(platform::LoadStr(269).c_str(), tCode, taskName.c_str());
    if (platform::ShowMessage(question, {}, platform::MB_YESNO | platform::MB_ICONQUESTION, owner) != platform::IDYES)
        return false;
    return InsertTool(tCode, offsetNumber, kDefaultToolDiameter, kDefaultToolType, kDefaultToolMaterial,
                      kDefaultToolTeeth);
}
