#pragma once
// The machining parameter database: manufacturers, machines, tool type names,
// tool material names and the tool library, kept in the installation folder's
// Params/params.db. One module is made at start-up, right after the main
// window, and reached through ParamsDataModule. Besides its tables it finds a
// tool by its T code and adds a tool after the user confirmed it.
//
// The tool table's cursor is shared program-wide: look-ups move it and
// InsertTool inserts at it.
#include "machdata/db/Table.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QWidget;

// What every caller that adds a tool proposes, besides the T code and offset.
inline constexpr float kDefaultToolDiameter = 5.0f;
inline constexpr int kDefaultToolType = 7;      // End Mill
inline constexpr int kDefaultToolMaterial = 1;  // High Speed Steel
inline constexpr int kDefaultToolTeeth = 5;

class TParamsDataModule : public QObject {
    std::unique_ptr<machdata::Database> database_;   // declared first: outlives the tables

public:
    // Opens (creating when missing) installPath/Params/params.db and its five
    // tables, which stay open. Throws machdata::DatabaseError when it cannot.
    TParamsDataModule(QObject* owner, const std::string& installPath);
    ~TParamsDataModule() override;

    machdata::DataSource dsManufacturers;
    std::unique_ptr<machdata::Table> tbManufacturers;
    machdata::DataSource dsMachines;
    std::unique_ptr<machdata::Table> tbMachines;      // the current manufacturer's machines
    machdata::DataSource dsToolNames;                 // no automatic editing
    std::unique_ptr<machdata::Table> tbToolNames;
    std::unique_ptr<machdata::Table> tbMaterialNames;
    machdata::DataSource dsMaterialNames;
    std::unique_ptr<machdata::Table> tbTools;
    machdata::DataSource dsTools;

    machdata::Field* tbManufacturersManufacturer = nullptr;
    machdata::Field* tbManufacturersID = nullptr;
    machdata::Field* tbToolNamesID = nullptr;
    machdata::Field* tbToolNamesName = nullptr;
    machdata::Field* tbMaterialNamesID = nullptr;
    machdata::Field* tbMaterialNamesName = nullptr;
    machdata::Field* tbToolsName = nullptr;
    machdata::Field* tbToolsNominalDiameter = nullptr;
    machdata::Field* tbToolsMaterial = nullptr;
    machdata::Field* tbToolsTCode = nullptr;
    machdata::Field* tbToolsTeethNumber = nullptr;
    machdata::Field* tbToolsOffsetNumber = nullptr;
    machdata::Field* tbToolsNameString = nullptr;
    machdata::Field* tbToolsMaterialString = nullptr;
    machdata::Field* tbToolsLength = nullptr;

    // The folder of the database files.
    const std::string& Folder() const { return folder_; }

    // Moves the tool table to the first tool with this T code; false, not
    // moving, when there is none.
    bool LocateTool(int tCode);
    // Whether a stored tool other than the record being inserted or edited
    // has this T code. The cursor stays. Tasks find their tool by its T code,
    // so the New Tool window refuses a second one.
    bool OtherToolHasTCode(int tCode) const;
    // The tool's offset number; -1 when no tool has this T code.
    int GetToolOffsetNumber(int tCode);
    // The tool's diameter and length in single precision; 0 and 0 when no tool
    // has this T code.
    void GetToolSize(int tCode, float& diameter, float& length);
    // The tool's nominal diameter in millimetres as the database holds it,
    // not narrowed to single precision (a 1/8 in tool stays 3.175, as a
    // control's tool table holds it); false, leaving diameter, when no tool
    // has this T code. Whatever a tool's size is held against takes it
    // from here.
    bool GetToolDiameter(int tCode, double& diameter);
    // The current tool's nominal diameter in the unit of a drawing (units 0
    // millimetres, 1 inches): what a task of the drawing takes for its tool.
    double CurrentToolDiameter(int units) const;
    // Starts a new tool record at the cursor with these values and lets the
    // user confirm or correct it in the New Tool window. True when the tool was
    // stored; false, leaving the table as it was, when the user cancelled.
    bool InsertTool(int tCode, int offsetNumber, float diameter, int toolType, int material, int teeth);

    // A task being created takes the first tool of the library. With an empty
    // library the user is told (string 271) and asked to define a tool; false
    // when the user cancels that, and the command that asked should stop.
    bool ToolForNewTask(int& tCode, QWidget* owner = nullptr);
    // An existing task's tool that the library lacks: asks (string 269) whether
    // to add it with the default values and offsetNumber. True when the tool is
    // (now) in the library and current in the tool table.
    bool FindOrOfferTool(int tCode, const std::string& taskName, int offsetNumber = 0, QWidget* owner = nullptr);

    // The window that confirms a prepared tool record (the New Tool window
    // registers itself); it returns true for OK. Without one, inserts are
    // cancelled.
    using ToolEditor = std::function<bool()>;
    void SetToolEditor(ToolEditor editor) { toolEditor_ = std::move(editor); }

private:
    std::string folder_;
    ToolEditor toolEditor_;
};

// The application's one parameters module (set by its constructor).
extern TParamsDataModule* ParamsDataModule;
