// The Auto approach and Auto escape pages: the blocks the automatic paths
// are computed from, stored into the working contour at every change so that
// the drawing shows the result at once.
#include "contour/Contour.h"
#include "geometry/GeomEntity.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourWords.h"
#include "machdata/ParamsDataModule.h"
#include "machdata/SelectToolForm.h"
#include "platform/MessageService.h"
#include "platform/NumberField.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Text(double value) { return QString::fromStdString(platform::FloatToStr(value)); }

// Indexed by the row of a type list. Row 0 is the entry without a lead and has no caption, so
// callers must test for a row above 0 before they look one up.
const char* const kParamCaptions[] = {nullptr, "Tangent &length:", "Normal &length:", "Arc &radius:"};

QLineEdit* NewEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// The order of the two entries is part of the data: the store methods write the list's index
// straight into offset_side and normal_dir, and FillAuto selects the second entry for a stored 1
// and the first for anything else.
QComboBox* NewSideList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems({kSideNames[0], kSideNames[1]});
    return c;
}

// The buddy is what makes the "&" letter of the caption move the focus to the field, so each
// captioned field needs its own label.
QLabel* NewLabel(QWidget* parent, const char* text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// The row picked here is stored as the type of the lead, so the rows must stay in the order of
// kLeadTypeNames and kParamCaptions. Only row 0 differs between the pages, which word "none" their
// own way.
QListWidget* NewTypeList(QWidget* parent, const char* name, const char* none)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->addItems({none, kLeadTypeNames[1], kLeadTypeNames[2], kLeadTypeNames[3]});
    l->setMaximumHeight(4 * 20 + 6);
    return l;
}

QFrame* NewBevel(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

// Creates the fields, lays them out and connects them last. The order matters: a combo box selects
// its first entry as soon as it gets one and signals the change, which would otherwise run a store
// on a page still being built.
QWidget* TContourPropsForm::BuildAutoApproachPage()
{
    auto* page = new QWidget;
    page->setObjectName("AutoApproachTabSheet");
    AutoAppTypeListBox = NewTypeList(page, "AutoAppTypeListBox", "No approach");
    AutoAppSafeEdit = NewEdit(page, "AutoAppSafeEdit");
    AutoAppWorkEdit = NewEdit(page, "AutoAppWorkEdit");
    AutoAppZFeedEdit = NewEdit(page, "AutoAppZFeedEdit");
    AutoAppParamEdit = NewEdit(page, "AutoAppParamEdit");
    AutoAppFeedEdit = NewEdit(page, "AutoAppFeedEdit");
    AutoAppOffsetNumberEdit = NewEdit(page, "AutoAppOffsetNumberEdit");
    AutoAppNormalComboBox = NewSideList(page, "AutoAppNormalComboBox");
    AutoAppOffsetSideComboBox = NewSideList(page, "AutoAppOffsetSideComboBox");
    AutoAppToolComboBox = new QComboBox(page);
    AutoAppToolComboBox->setObjectName("AutoAppToolComboBox");
    AutoAppOffsetCheckBox = new QCheckBox(page);
    AutoAppOffsetCheckBox->setObjectName("AutoAppOffsetCheckBox");
    AutoAppOffsetCheckBox->setFixedWidth(16);
    ToolsDBButton = new QToolButton(page);
    ToolsDBButton->setObjectName("ToolsDBButton");
    ToolsDBButton->setText("...");
    ToolsDBButton->setToolTip("Display database of registered tools");
    AutoAppZAxisLabel = new QLabel("Z-axis", page);
    AutoAppParamLabel = NewLabel(page, "Tangent &length:", AutoAppParamEdit);
    AutoAppNormalLabel = NewLabel(page, "Approach si&de:", AutoAppNormalComboBox);
    AutoAppOffsetLabel = NewLabel(page, "&Offset number:", AutoAppOffsetNumberEdit);

    auto* grid = new QGridLayout(page);
    grid->addWidget(NewLabel(page, "&Approach type", AutoAppTypeListBox), 0, 0, 1, 2);
    grid->addWidget(AutoAppTypeListBox, 1, 0, 1, 2);
    grid->addWidget(AutoAppZAxisLabel, 2, 0);
    grid->addWidget(NewBevel(page), 2, 1);
    grid->addWidget(NewLabel(page, "&Safe level:", AutoAppSafeEdit), 3, 0);
    grid->addWidget(AutoAppSafeEdit, 3, 1);
    grid->addWidget(NewLabel(page, "&Workpiece level:", AutoAppWorkEdit), 4, 0);
    grid->addWidget(AutoAppWorkEdit, 4, 1);
    grid->addWidget(NewLabel(page, "Fee&d rate:", AutoAppZFeedEdit), 5, 0);
    grid->addWidget(AutoAppZFeedEdit, 5, 1);
    grid->addWidget(new QLabel("Parameters", page), 0, 2);
    grid->addWidget(NewBevel(page), 0, 3);
    grid->addWidget(AutoAppParamLabel, 1, 2);
    grid->addWidget(AutoAppParamEdit, 1, 3);
    grid->addWidget(AutoAppNormalLabel, 2, 2);
    grid->addWidget(AutoAppNormalComboBox, 2, 3);
    grid->addWidget(NewLabel(page, "Approach &feed rate:", AutoAppFeedEdit), 3, 2);
    grid->addWidget(AutoAppFeedEdit, 3, 3);
    grid->addWidget(NewLabel(page, "Tool offset s&ide:", AutoAppOffsetSideComboBox), 4, 2);
    grid->addWidget(AutoAppOffsetSideComboBox, 4, 3);
    auto* tool = new QHBoxLayout;
    tool->addWidget(AutoAppToolComboBox, 1);
    tool->addWidget(ToolsDBButton);
    grid->addWidget(NewLabel(page, "&Tool number:", AutoAppToolComboBox), 5, 2);
    grid->addLayout(tool, 5, 3);
    auto* offset = new QHBoxLayout;
    offset->addWidget(AutoAppOffsetCheckBox);
    offset->addWidget(AutoAppOffsetLabel);
    grid->addLayout(offset, 6, 2);
    grid->addWidget(AutoAppOffsetNumberEdit, 6, 3);
    grid->setRowStretch(7, 1);

    // The size is proposed before the click handler runs, because that handler stores the page:
    // the other way round the path would be computed with the old size of 0.
    connect(AutoAppTypeListBox, &QListWidget::currentRowChanged, this, [this] {
        if (Updating) return;
        ProposeLeadSize(*AutoAppTypeListBox, *AutoAppParamEdit);
        AutoAppTypeListBoxClick();
    });
    // editingFinished comes on Enter or when the focus leaves, so a number half typed is not
    // stored and no path is computed from it.
    for (QLineEdit* e : {AutoAppSafeEdit, AutoAppWorkEdit, AutoAppZFeedEdit, AutoAppParamEdit, AutoAppFeedEdit,
                         AutoAppOffsetNumberEdit})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!Updating) StoreAutoApproach();
        });
    for (QComboBox* c : {AutoAppNormalComboBox, AutoAppOffsetSideComboBox})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!Updating) StoreAutoApproach();
        });
    // The tool has a handler of its own because another tool also resets the offset number; that
    // handler stores the page itself.
    connect(AutoAppToolComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Updating) AutoAppToolComboBoxClick();
    });
    // clicked, unlike toggled, is not sent when code calls setChecked, so only the user's click
    // comes through here. The handler sets the offset number and its field, and the store after it
    // recomputes the path.
    connect(AutoAppOffsetCheckBox, &QCheckBox::clicked, this, [this] {
        if (!Updating) {
            AutoAppOffsetCheckBoxClick();
            StoreAutoApproach();
        }
    });
    connect(ToolsDBButton, &QToolButton::clicked, this, &TContourPropsForm::ToolsDBButtonClick);
    return page;
}

// Built as the approach page is, with the connections last. All but the type list sits in
// AutoEscFields, so that AutoEscTypeListBoxClick can show or hide the direct children in one loop,
// including the labels that have no member.
QWidget* TContourPropsForm::BuildAutoEscapePage()
{
    auto* page = new QWidget;
    page->setObjectName("AutoEscapeTabSheet");
    AutoEscTypeListBox = NewTypeList(page, "AutoEscTypeListBox", "No escape");
    AutoEscFields = new QWidget(page);
    QWidget* f = AutoEscFields;
    AutoEscSafeEdit = NewEdit(f, "AutoEscSafeEdit");
    AutoEscZFeedEdit = NewEdit(f, "AutoEscZFeedEdit");
    AutoEscParamEdit = NewEdit(f, "AutoEscParamEdit");
    AutoEscFeedEdit = NewEdit(f, "AutoEscFeedEdit");
    AutoEscNormalComboBox = NewSideList(f, "AutoEscNormalComboBox");
    // Left or Right only, stored when it changes, as its twin on the approach page.
    AutoEscOffsetSideComboBox = NewSideList(f, "AutoEscOffsetSideComboBox");
    AutoEscParamLabel = NewLabel(f, "Tangent &length:", AutoEscParamEdit);
    AutoEscNormalLabel = NewLabel(f, "Escape si&de:", AutoEscNormalComboBox);

    AutoEscZAxisLabel = new QLabel("Z-axis", f);
    AutoEscZAxisBevel = NewBevel(f);
    AutoEscSafeLabel = NewLabel(f, "&Safe level:", AutoEscSafeEdit);

    auto* grid = new QGridLayout(f);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(AutoEscZAxisLabel, 0, 0);
    grid->addWidget(AutoEscZAxisBevel, 0, 1);
    grid->addWidget(AutoEscSafeLabel, 1, 0);
    grid->addWidget(AutoEscSafeEdit, 1, 1);
    grid->addWidget(NewLabel(f, "Fee&d rate:", AutoEscZFeedEdit), 2, 0);
    grid->addWidget(AutoEscZFeedEdit, 2, 1);
    grid->addWidget(new QLabel("Parameters", f), 0, 2);
    grid->addWidget(NewBevel(f), 0, 3);
    grid->addWidget(AutoEscParamLabel, 1, 2);
    grid->addWidget(AutoEscParamEdit, 1, 3);
    grid->addWidget(AutoEscNormalLabel, 2, 2);
    grid->addWidget(AutoEscNormalComboBox, 2, 3);
    grid->addWidget(NewLabel(f, "Escape &feed rate:", AutoEscFeedEdit), 3, 2);
    grid->addWidget(AutoEscFeedEdit, 3, 3);
    grid->addWidget(NewLabel(f, "Tool offset s&ide:", AutoEscOffsetSideComboBox), 4, 2);
    grid->addWidget(AutoEscOffsetSideComboBox, 4, 3);
    // "No escape" hides all but the Safe level, which keeps its place.
    for (QWidget* field : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QSizePolicy policy = field->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        field->setSizePolicy(policy);
    }

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewLabel(page, "&Escape type", AutoEscTypeListBox));
    layout->addWidget(AutoEscTypeListBox);
    layout->addWidget(AutoEscFields);
    layout->addStretch();

    // Proposal first and store second, for the same reason as on the approach page.
    connect(AutoEscTypeListBox, &QListWidget::currentRowChanged, this, [this] {
        if (Updating) return;
        ProposeLeadSize(*AutoEscTypeListBox, *AutoEscParamEdit);
        AutoEscTypeListBoxClick();
    });
    for (QLineEdit* e : {AutoEscSafeEdit, AutoEscZFeedEdit, AutoEscParamEdit, AutoEscFeedEdit})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!Updating) StoreAutoEscape();
        });
    for (QComboBox* c : {AutoEscNormalComboBox, AutoEscOffsetSideComboBox})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!Updating) StoreAutoEscape();
        });
    return page;
}

// Fills the list with one row per record in the table's order and returns the row of toolNumber,
// or -1 when there is no table or no such tool. With the codes 3, 5 and 8, tool 5 gives row 1.
// Call it with Updating set, since clearing and filling change the selection, and always select
// the returned row: the first entry added selects itself, even when the answer is -1.
int TContourPropsForm::FillToolList(int toolNumber)
{
    AutoAppToolComboBox->clear();
    TParamsDataModule* tools = ParamsDataModule;
    if (!tools || !tools->tbTools) return -1;
    // A contour without a tool (-1) writes none: the list selects none
    // rather than show a tool that is not used.
    int found = -1;
    machdata::Table& table = *tools->tbTools;
    int position = 0;
    // The walk moves the table's own cursor and leaves it at the end, so nothing may rely on the
    // current record after a fill.
    for (table.First(); !table.Eof(); table.Next(), ++position) {
        const int tCode = tools->tbToolsTCode->AsInteger();
        AutoAppToolComboBox->addItem(QString::number(tCode));
        if (tCode == toolNumber) found = position;
    }
    return found;
}

// The database's offset number for the tool selected in the list. With nothing selected the text
// is empty, the conversion fails and the answer is -1, the same value that FillAuto takes for a
// tool the database lacks.
int TContourPropsForm::ShownToolOffset()
{
    bool ok = false;
    const int tCode = AutoAppToolComboBox->currentText().toInt(&ok);
    return ok && ParamsDataModule ? ParamsDataModule->GetToolOffsetNumber(tCode) : -1;
}

// Loads both pages from the working contour. Updating holds the signal handlers back meanwhile;
// without it the first control set would store the page, and the old contents of the other fields
// would overwrite the contour's values before they were shown.
void TContourPropsForm::FillAuto()
{
    Updating = true;
    TAutoApproachData& a = WorkContour->autoApproach;
    AutoAppTypeListBox->setCurrentRow(a.type);
    ShowLength(AutoAppSafeEdit, a.z_safe);
    ShowLength(AutoAppWorkEdit, a.z_work);
    ShowRate(AutoAppZFeedEdit, a.z_feed);
    ShowRate(AutoAppFeedEdit, a.feed);
    ShowLength(AutoAppParamEdit, a.param);
    AutoAppOffsetSideComboBox->setCurrentIndex(a.offset_side == 1 ? 1 : 0);
    AutoAppNormalComboBox->setCurrentIndex(a.normal_dir == 1 ? 1 : 0);

    // A tool the database lacks is offered for it; refused, the contour has
    // none. Added, its offset is the contour's own number, or else its T code.
    if (ParamsDataModule && ParamsDataModule->GetToolOffsetNumber(a.tool_num) == -1) {
        // Tool 7 without an own number is offered with offset 7; with offset_num 12 it is offered
        // with 12. A contour whose tool is -1 is never offered for the database.
        const int offset = a.offset_num == -1 ? a.tool_num : a.offset_num;
        if (a.tool_num == -1 || !ParamsDataModule->FindOrOfferTool(a.tool_num, WorkContour->name, offset, this))
            a.tool_num = -1;
    }
    AutoAppToolComboBox->setCurrentIndex(FillToolList(a.tool_num));
    // An offset_num of -1 means the contour follows the database. The field then shows the
    // database's number but is disabled, so that it can be read and not edited.
    const bool own = a.offset_num != -1;
    AutoAppOffsetNumberEdit->setText(QString::number(own ? a.offset_num : ShownToolOffset()));
    AutoAppOffsetCheckBox->setChecked(own);
    AutoAppOffsetLabel->setEnabled(own);
    AutoAppOffsetNumberEdit->setEnabled(own);
    Updating = false;
    // Called by hand because the signal was held back, and none comes anyway when the row is
    // unchanged. It fits the visible fields to the type, stores the page and has the path
    // computed.
    AutoAppTypeListBoxClick();

    Updating = true;
    TAutoApproachData& e = WorkContour->autoEscape;
    AutoEscTypeListBox->setCurrentRow(e.type);
    ShowLength(AutoEscSafeEdit, e.z_safe);
    ShowRate(AutoEscZFeedEdit, e.z_feed);
    ShowRate(AutoEscFeedEdit, e.feed);
    ShowLength(AutoEscParamEdit, e.param);
    AutoEscNormalComboBox->setCurrentIndex(e.normal_dir == 1 ? 1 : 0);
    AutoEscOffsetSideComboBox->setCurrentIndex(e.offset_side == 1 ? 1 : 0);
    Updating = false;
    AutoEscTypeListBoxClick();
}

void TContourPropsForm::ProposeLeadSize(const QListWidget& types, QLineEdit& size)
{
    // A lead of no size is no lead: one picked while its size is 0 takes
    // the tool's diameter, as typed. A 0 typed after that stays.
    double value = 0;
    // Leaves the field alone without a lead, when its text is no number, and when a size is
    // already there.
    if (types.currentRow() <= 0 || !platform::TryFieldNumber(size, value) || value != 0) return;
    // Rounded to three decimals: 6.35049 becomes 6350.49, then 6350, then 6.35. setText does not
    // send editingFinished, so the value reaches the contour only through the click handler that
    // follows.
    size.setText(Text(std::round(WorkContour->EntryLength() * 1000) / 1000));
}

// Fits the page to the type picked and stores it. A list with no selection gives row -1 and is
// treated as row 0, without a lead. Hidden fields keep their contents and are stored with the
// others.
void TContourPropsForm::AutoAppTypeListBoxClick()
{
    const int type = AutoAppTypeListBox->currentRow();
    const bool lead = type > 0;
    AutoAppZAxisLabel->setVisible(lead);
    AutoAppParamLabel->setVisible(lead);
    AutoAppParamEdit->setVisible(lead);
    // A lead along the tangent, type 1, has no side to choose; types 2 and 3 do.
    AutoAppNormalLabel->setVisible(type >= 2);
    AutoAppNormalComboBox->setVisible(type >= 2);
    if (lead) AutoAppParamLabel->setText(kParamCaptions[type]);
    StoreAutoApproach();
}

void TContourPropsForm::AutoEscTypeListBoxClick()
{
    const int type = AutoEscTypeListBox->currentRow();
    // Without an escape path the tool still rises straight up to the Safe
    // level: that stays, the rest of the page goes.
    for (QWidget* field : AutoEscFields->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        field->setVisible(type > 0);
    // Undoes the loop above for the four widgets of the Safe level, so it has to come after it.
    // The casts give the entries of the list one common type, which the braces need.
    for (QWidget* kept : {AutoEscZAxisLabel, AutoEscZAxisBevel, static_cast<QWidget*>(AutoEscSafeLabel),
                          static_cast<QWidget*>(AutoEscSafeEdit)})
        kept->setVisible(true);
    // Also after the loop, which shows every child for any type above 0: for type 1 the side must
    // be hidden again.
    AutoEscNormalLabel->setVisible(type >= 2);
    AutoEscNormalComboBox->setVisible(type >= 2);
    if (type > 0) AutoEscParamLabel->setText(kParamCaptions[type]);
    StoreAutoEscape();
}

// Copies the page into the working contour, then recomputes the approach and redraws. The tool is
// not among the values: AutoAppToolComboBoxClick sets it. The first field that cannot be read ends
// the store with false; what came before it is already in the contour, and the path is left as it
// was.
bool TContourPropsForm::StoreAutoApproach()
{
    TAutoApproachData& a = WorkContour->autoApproach;
    // currentRow is -1 when nothing is selected, which must not be stored as a type.
    a.type = static_cast<int8_t>(std::max(0, AutoAppTypeListBox->currentRow()));
    for (auto [edit, field] : {std::pair{AutoAppSafeEdit, &a.z_safe}, std::pair{AutoAppWorkEdit, &a.z_work},
                               std::pair{AutoAppZFeedEdit, &a.z_feed}, std::pair{AutoAppParamEdit, &a.param},
                               std::pair{AutoAppFeedEdit, &a.feed}}) {
        // Read into a local first, so that a field that fails leaves its value in the contour
        // unchanged.
        double value = 0;
        if (!Number(edit, value)) return false;
        *field = value;
    }
    // The number counts only while the box is ticked; otherwise the field shows the database's
    // one, which must not be stored as the contour's own.
    if (AutoAppOffsetCheckBox->isChecked()) {
        int offset = 0;
        if (!Integer(AutoAppOffsetNumberEdit, offset)) return false;
        // A negative number is refused because -1 is the mark for "no own number": stored, it
        // would silently turn the ticked box into an unticked one. 0 is accepted.
        if (offset < 0) {
            platform::ShowMessage(platform::LoadStr(265), platform::AppTitle(),
                                  platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
            AutoAppOffsetNumberEdit->setFocus();
            return false;
        }
        a.offset_num = offset;
    } else {
        a.offset_num = -1;
    }
    a.offset_side = static_cast<int8_t>(AutoAppOffsetSideComboBox->currentIndex());
    a.normal_dir = static_cast<int8_t>(AutoAppNormalComboBox->currentIndex());
    WorkContour->CalcApproach();
    Redraw();
    return true;
}

// The counterpart of StoreAutoApproach, with the same early end at a field that cannot be read.
// The escape page has no workpiece level, tool or offset number, so these stay untouched in
// autoEscape.
bool TContourPropsForm::StoreAutoEscape()
{
    TAutoApproachData& e = WorkContour->autoEscape;
    e.type = static_cast<int8_t>(std::max(0, AutoEscTypeListBox->currentRow()));
    for (auto [edit, field] : {std::pair{AutoEscSafeEdit, &e.z_safe}, std::pair{AutoEscZFeedEdit, &e.z_feed},
                               std::pair{AutoEscParamEdit, &e.param}, std::pair{AutoEscFeedEdit, &e.feed}}) {
        double value = 0;
        if (!Number(edit, value)) return false;
        *field = value;
    }
    e.normal_dir = static_cast<int8_t>(AutoEscNormalComboBox->currentIndex());
    e.offset_side = static_cast<int8_t>(AutoEscOffsetSideComboBox->currentIndex());
    WorkContour->CalcEscape();
    Redraw();
    return true;
}

// Another tool starts with its database offset: an own number set for the tool before is dropped.
// setChecked sends no clicked signal, so the box's handler is called by hand to reset offset_num
// and disable the field, and only then is the page stored.
void TContourPropsForm::AutoAppToolComboBoxClick()
{
    bool ok = false;
    const int tCode = AutoAppToolComboBox->currentText().toInt(&ok);
    // Set here because StoreAutoApproach does not read the list. An empty selection gives -1, a
    // contour without a tool.
    WorkContour->autoApproach.tool_num = ok ? tCode : -1;
    AutoAppOffsetCheckBox->setChecked(false);
    AutoAppOffsetNumberEdit->setText(QString::number(ShownToolOffset()));
    AutoAppOffsetCheckBoxClick();
    StoreAutoApproach();
}

// Switches between the database's offset number and the contour's own. With 5 in the database,
// ticking makes 5 the own number and opens the field for editing; unticking stores -1 and shows 5
// again in the disabled field. It does not compute the path, so callers run StoreAutoApproach
// after it.
void TContourPropsForm::AutoAppOffsetCheckBoxClick()
{
    const bool own = AutoAppOffsetCheckBox->isChecked();
    AutoAppOffsetLabel->setEnabled(own);
    AutoAppOffsetNumberEdit->setEnabled(own);
    const int database = ShownToolOffset();
    WorkContour->autoApproach.offset_num = own ? database : -1;
    AutoAppOffsetNumberEdit->setText(QString::number(database));
}

// The tool is taken from the table's current record after the dialog. Records count from 1 and
// rows from 0, so record 3 is row 2; this holds only while the list has the table's records in the
// table's order, as FillToolList writes them. Selecting the row runs AutoAppToolComboBoxClick
// through the signal, which stores the tool.
void TContourPropsForm::ToolsDBButtonClick()
{
    if (!ParamsDataModule) return;
    TSelectToolForm dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Choosing a tool here is choosing it in the list.
    AutoAppToolComboBox->setCurrentIndex(ParamsDataModule->tbTools->RecNo() - 1);
}

// Checks the page without changing the contour; the numbers read are thrown away. The offset field
// is read even when the box is unticked, but a negative number is refused only when it is ticked,
// since an unticked page shows -1 itself when there is no database offset.
bool TContourPropsForm::ValidateAutoApproach()
{
    double value = 0;
    for (QLineEdit* e : {AutoAppSafeEdit, AutoAppWorkEdit, AutoAppZFeedEdit, AutoAppParamEdit, AutoAppFeedEdit})
        if (!Number(e, value)) return false;
    int offset = 0;
    if (!Integer(AutoAppOffsetNumberEdit, offset)) return false;
    // A negative own offset would be dropped for the old one: the page stays
    // open on it instead.
    if (AutoAppOffsetCheckBox->isChecked() && offset < 0) {
        // The page comes to the front before the message, so that the field named is in view and
        // can take the focus.
        PageControl->setCurrentWidget(AutoApproachTabSheet);
        platform::ShowMessage(platform::LoadStr(265), platform::AppTitle(),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        AutoAppOffsetNumberEdit->setFocus();
        return false;
    }
    return true;
}

// Reads all four fields whatever the type, hidden ones included, because StoreAutoEscape reads
// them all too and would stop at the same one.
bool TContourPropsForm::ValidateAutoEscape()
{
    double value = 0;
    for (QLineEdit* e : {AutoEscSafeEdit, AutoEscZFeedEdit, AutoEscParamEdit, AutoEscFeedEdit})
        if (!Number(e, value)) return false;
    return true;
}
