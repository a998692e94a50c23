/*
 * Lets the user check a tool record that is already being inserted, typing straight into it
 * through data-bound controls. The constructor builds and binds the controls, then hands the data
 * module a function that shows the window modally; InsertTool calls it once the proposed values
 * are in the record. OK first writes typed text into the record, then refuses a T code that
 * another tool has, and only then accepts. The window neither posts nor cancels the record itself:
 * its result tells InsertTool which to do.
 */
#include "machdata/NewToolForm.h"

#include "machdata/ParamsDataModule.h"
#include "machdata/db/DatabaseError.h"
#include "machdata/dbctrls/DBEdit.h"
#include "machdata/dbctrls/DBLookupComboBox.h"
#include "machdata/dbctrls/RecordActions.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/Paths.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TNewToolForm* NewToolForm = nullptr;

// The fallback to the global ParamsDataModule is read once, here, so that module has to exist
// before the window is made. With neither module the controls stay unbound and OK simply accepts.
TNewToolForm::TNewToolForm(QWidget* owner, TParamsDataModule* data)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      data_(data ? data : ParamsDataModule)
{
    setWindowTitle("New Tool");
    TCodeDBEdit = new machdata::DBEdit(this);
    OffsetDBEdit = new machdata::DBEdit(this);
    DiameterDBEdit = new machdata::DBEdit(this);
    TeethDBEdit = new machdata::DBEdit(this);
    TypeDBLookupComboBox = new machdata::DBLookupComboBox(this);
    MaterialDBLookupComboBox = new machdata::DBLookupComboBox(this);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    auto* fields = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"&T-Code:", TCodeDBEdit},     {"&Offset:", OffsetDBEdit},
        {"&Diameter:", DiameterDBEdit}, {"&Teeth num:", TeethDBEdit},
        {"&Type:", TypeDBLookupComboBox}, {"&Material:", MaterialDBLookupComboBox},
    };
    int row = 0;
    for (const auto& [caption, control] : rows) {
        auto* label = new QLabel(caption, this);
        // The ampersand in a caption works through the buddy: Alt+D on "&Diameter:" moves the
        // focus to DiameterDBEdit.
        label->setBuddy(control);
        fields->addWidget(label, row, 0);
        fields->addWidget(control, row, 1);
        ++row;
    }
    TypeDBLookupComboBox->setMinimumWidth(160);
    MaterialDBLookupComboBox->setMinimumWidth(160);

    auto* buttons = platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Each call places its second control right after its first, so the chain has to run from
    // front to back as written.
    setTabOrder(TCodeDBEdit, OffsetDBEdit);
    setTabOrder(OffsetDBEdit, DiameterDBEdit);
    setTabOrder(DiameterDBEdit, TeethDBEdit);
    setTabOrder(TeethDBEdit, TypeDBLookupComboBox);
    setTabOrder(TypeDBLookupComboBox, MaterialDBLookupComboBox);
    setTabOrder(MaterialDBLookupComboBox, OkBtn);
    setTabOrder(OkBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    if (data_) {
        TCodeDBEdit->SetDataSource(&data_->dsTools);
        TCodeDBEdit->SetDataField("TCode");
        OffsetDBEdit->SetDataSource(&data_->dsTools);
        OffsetDBEdit->SetDataField("OffsetNumber");
        DiameterDBEdit->SetDataSource(&data_->dsTools);
        DiameterDBEdit->SetDataField("NominalDiameter");
        TeethDBEdit->SetDataSource(&data_->dsTools);
        TeethDBEdit->SetDataField("TeethNumber");
        TypeDBLookupComboBox->SetDataSource(&data_->dsTools);
        // In the tool table Name holds a number, not text. The combo box looks that number up as
        // ID in the tool names and shows the Name found there, so a stored 7 appears as the name
        // of type 7.
        TypeDBLookupComboBox->SetDataField("Name");
        TypeDBLookupComboBox->SetListSource(&data_->dsToolNames);
        TypeDBLookupComboBox->SetKeyField("ID");
        TypeDBLookupComboBox->SetListField("Name");
        MaterialDBLookupComboBox->SetDataSource(&data_->dsTools);
        MaterialDBLookupComboBox->SetDataField("Material");
        MaterialDBLookupComboBox->SetListSource(&data_->dsMaterialNames);
        MaterialDBLookupComboBox->SetKeyField("ID");
        MaterialDBLookupComboBox->SetListField("Name");
        // The function captures this window, so it may be called only while the window lives; the
        // destructor takes it back. The window is reused for each insert, hence the focus is put
        // on the T code every time.
        data_->SetToolEditor([this] {
            TCodeDBEdit->setFocus();
            return exec() == QDialog::Accepted;
        });
    }

    connect(OkBtn, &QPushButton::clicked, this, &TNewToolForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TNewToolForm::HelpBtnClick);
    NewToolForm = this;
    FormCreate();
    // Comes last, when the layout holds every control, because the size hint taken here becomes
    // the window's permanent size.
    setFixedSize(sizeHint());
}

TNewToolForm::~TNewToolForm()
{
    // The global is cleared only if it still names this window; one made later keeps its entry.
    if (NewToolForm == this) NewToolForm = nullptr;
    // data_ is a QPointer and turns null if the module is destroyed first, so the two may go in
    // either order.
    if (data_) data_->SetToolEditor({});
}

void TNewToolForm::FormCreate() { platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn}); }

// UpdateRecord has to run before the duplicate check, which reads the T code from the record and
// not from the edit control.
void TNewToolForm::OkBtnClick()
{
    // A value the field cannot hold keeps the window open on that value.
    if (data_ && !data_->tbTools->UpdateRecord()) return;
    // A task finds its tool by the first tool of its T code: a second tool
    // with the same code could never be used.
    if (data_ && !data_->tbToolsTCode->IsNull() && data_->OtherToolHasTCode(data_->tbToolsTCode->AsInteger())) {
        // The tool table has no primary key, so the database would accept a repeated T code; this
        // check is what reports it, in the words used for a key violation.
        machdata::ShowDataError(machdata::DatabaseError(machdata::kKeyViolation), this);
        TCodeDBEdit->setFocus();
        TCodeDBEdit->selectAll();
        return;
    }
    accept();
}

void TNewToolForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "ParamTools.htm"));
}
