// The builder's window as built: actions, menus, tool bar and the four pages.
#include "lexwright/MainForm.h"

#include "langdef/BuiltInFunctions.h"
#include "lexwright/TreeImages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Lexwright {

namespace {

// Builds the widgets of the main window and joins their signals to its handlers. CreateActions
// turns a table of rows into QAction objects held in window members; CreateMenus reads those
// members, so it has to run second. The four page builders fill further members with their fields
// and return a parentless widget for the caller to place. The Syntax page connects its own signals
// at its end and the tree pages connect only their selection; ConnectFields joins the remaining
// fields and buttons, and needs the three tree pages and PageControl to exist.
struct TActionDef {
    QAction* TMainForm::*Field;
    const char* Name;
    const char* Category;
    const char* Caption;
    QKeySequence Shortcut;
    const char* Hint;
    TActionIcon Icon;
    void (TMainForm::*Execute)();
};

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The frame is drawn inside the 64 x 64 pixels, so a picture has slightly less room than that. The
// label starts hidden and is shown once there is a picture for it.
QLabel* Preview(QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setFixedSize(64, 64);
    image->setFrameShape(QFrame::StyledPanel);
    image->setAlignment(Qt::AlignCenter);
    // Its room is kept while no picture shows: the page's size does not
    // depend on the item chosen, so the first start can give it all it needs.
    QSizePolicy keep = image->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    image->setSizePolicy(keep);
    image->hide();
    return image;
}

// The hint serves twice: as the tool tip at the pointer and as the text the status bar shows while
// the pointer is over the button.
QToolButton* PictureButton(const QString& hint, TActionIcon icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(ActionIcon(icon));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

QTreeWidget* Tree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);   // captions change only through the fields
    // Together with the splitter's ban on collapsing in TreePage, this keeps the tree at 220
    // pixels or wider however far the divider is dragged.
    tree->setMinimumWidth(220);
    return tree;
}

// One field group beside a tree: its caption over a two-column form.
QFormLayout* FieldGroup(QVBoxLayout* column, QLabel* caption)
{
    // The caption is added first, so it stands over its form. The form is created without a
    // parent; addLayout hands it to the column. The left margin of 12 indents the fields under
    // their caption and the bottom margin of 10 parts one group from the next.
    column->addWidget(caption);
    auto* form = new QFormLayout;
    form->setContentsMargins(12, 2, 0, 10);
    column->addLayout(form);
    return form;
}

// The picture row of a code or keyword set: load and clear buttons and the
// picture's file name, with the preview to the right.
QHBoxLayout* PictureRow(QToolButton* load, QToolButton* clear, QLabel* name, QLabel* preview)
{
    auto* row = new QHBoxLayout;
    row->addWidget(load);
    row->addWidget(clear);
    // Stretch 1 gives the file name all the spare width, so the buttons stay at the left edge and
    // the preview at the right one, whatever the length of the name.
    row->addWidget(name, 1);
    row->addWidget(preview);
    return row;
}

// A page that scrolls when the window is smaller than it is, and asks for
// all the room its content needs (a plain scroll area asks for less).
class TPageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The base class caps its hint at a size derived from the font height, which would make a tall
    // page ask for too little. This hint takes the content's full size instead, so a window sized
    // from its pages' hints can show them without scroll bars.
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        if (!widget()) return QScrollArea::sizeHint();
        // The larger value wins in each direction separately: a content hint of 500 x 700 with a
        // minimum of 520 x 650 gives 520 x 700. The frame is then added on both sides; it adds
        // nothing for the areas made here, which are set to have no frame.
        return widget()->sizeHint().expandedTo(widget()->minimumSize()) + QSize(frame, frame);
    }
};

// Fields that scroll when the window is smaller than they are.
QScrollArea* Scrollable(QWidget* content)
{
    // The content must have its layout before it comes here, as setWidget needs it to size the
    // content properly. The area becomes the content's owner.
    auto* area = new TPageScrollArea;
    area->setWidget(content);
    // Resizable content grows with the area, so the fields use the full width of their side;
    // scroll bars come only below the content's minimum size. The Syntax page leaves this off
    // because its panel has a fixed size.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

// A letter field: one ASCII character, so that what it shows is what is stored.
void LetterField(QLineEdit* edit)
{
    // Text pasted into the field is cut to one character too, so the validator has no more than
    // one to judge.
    edit->setMaxLength(1);
    // The range runs from the space to the tilde, the printable ASCII characters: "X" is accepted,
    // "é" and a tab are not. The question mark makes the empty text valid as well, so the field
    // can be cleared. The edit owns the validator and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[\\x20-\\x7e]?"), edit));
}

// Puts a tree and its fields side by side with a movable divider. Both arguments get their owner
// here: the splitter takes the tree, and the scroll area around the fields takes those.
QWidget* TreePage(QTreeWidget* tree, QWidget* fields)
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tree);
    splitter->addWidget(Scrollable(fields));
    // Stretch factors go by position, 0 for the tree and 1 for the fields, so they depend on the
    // order of the two addWidget calls. The fields get the larger share when the window grows.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

} // namespace

// Sets the action members, which have no value before this runs. Anything that uses an action,
// such as CreateMenus, must come later.
void TMainForm::CreateActions()
{
    using K = QKeySequence;
    // One row makes one action. A new row needs its own QAction member in the class and a shortcut
    // no other row uses, since Qt runs neither of two actions that share a key in the same window.
    // K() means no shortcut. The handler column holds only methods that return nothing, which is
    // why the row of SaveFileAsAction, whose method returns bool, has nullptr there.
    const TActionDef defs[] = {
        {&TMainForm::NewFileAction, "NewFileAction", "File", "&New", K(Qt::CTRL | Qt::Key_N),
         "Create new language definition file", TActionIcon::New, &TMainForm::NewFileActionExecute},
        {&TMainForm::OpenFileAction, "OpenFileAction", "File", "&Open...", K(Qt::CTRL | Qt::Key_O),
         "Open existing language defintion file", TActionIcon::Open, &TMainForm::OpenFileActionExecute},
        {&TMainForm::SaveFileAction, "SaveFileAction", "File", "&Save", K(Qt::CTRL | Qt::Key_S),
         "Save changed in current file", TActionIcon::Save, &TMainForm::SaveFileActionExecute},
        {&TMainForm::SaveFileAsAction, "SaveFileAsAction", "File", "Save File &As...", K(),
         "Save file under new name", TActionIcon::None, nullptr},
        {&TMainForm::AddGCodeAction, "AddGCodeAction", "Edit", "Add &G-Code", K(Qt::Key_F2), "Add new G-code",
         TActionIcon::AddGCode, &TMainForm::AddGCodeActionExecute},
        {&TMainForm::AddGroupAction, "AddGroupAction", "Edit", "Add G&roup", K(Qt::Key_F3),
         "Add G-code address group", TActionIcon::AddGroup, &TMainForm::AddGroupActionExecute},
        {&TMainForm::AddCaseAction, "AddCaseAction", "Edit", "Add &Case", K(Qt::Key_F4),
         "Add G-code address group case", TActionIcon::AddCase, &TMainForm::AddCaseActionExecute},
        {&TMainForm::AddAddressAction, "AddAddressAction", "Edit", "Add G-Code &Address", K(Qt::Key_F5),
         "Add G-code address", TActionIcon::AddGAddress, &TMainForm::AddAddressActionExecute},
        {&TMainForm::AddMCodeAction, "AddMCodeAction", "Edit", "Add &M-Code", K(Qt::Key_F6), "Add new M-code",
         TActionIcon::AddMCode, &TMainForm::AddMCodeActionExecute},
        {&TMainForm::AddMCodeAddressAction, "AddMCodeAddressAction", "Edit", "Add M-co&de Address", K(Qt::Key_F7),
         "Add new M-code address", TActionIcon::AddMAddress, &TMainForm::AddMCodeAddressActionExecute},
        {&TMainForm::AddKeywordSetAction, "AddKeywordSetAction", "Edit", "Add Keyword &Set", K(Qt::Key_F8),
         "Add new keyword set", TActionIcon::AddKeywordSet, &TMainForm::AddKeywordSetActionExecute},
        {&TMainForm::AddKeywordAction, "AddKeywordAction", "Edit", "Add &Keyword", K(Qt::Key_F9),
         "Add new keyword", TActionIcon::AddKeyword, &TMainForm::AddKeywordActionExecute},
        {&TMainForm::AddSpecAction, "AddSpecAction", "Edit", "Add &Tag", K(Qt::Key_F10), "Add new keyword tag",
         TActionIcon::AddTag, &TMainForm::AddSpecActionExecute},
        {&TMainForm::DeleteItemAction, "DeleteItemAction", "Edit", "&Delete", K(Qt::CTRL | Qt::Key_Delete),
         "Delete selected item", TActionIcon::Delete, &TMainForm::DeleteItemActionExecute},
        {&TMainForm::ViewSyntaxAction, "ViewSyntaxAction", "View", "&Syntax", K(Qt::CTRL | Qt::Key_1),
         "Open syntax section", TActionIcon::None, &TMainForm::ViewSyntaxActionExecute},
        {&TMainForm::ViewGCodeAction, "ViewGCodeAction", "View", "&G-Codes", K(Qt::CTRL | Qt::Key_2),
         "Open G-code section", TActionIcon::None, &TMainForm::ViewGCodeActionExecute},
        {&TMainForm::ViewMCodeAction, "ViewMCodeAction", "View", "&M-Codes", K(Qt::CTRL | Qt::Key_3),
         "Open M-code section", TActionIcon::None, &TMainForm::ViewMCodeActionExecute},
        {&TMainForm::ViewKeywordsAction, "ViewKeywordsAction", "View", "&Keywords", K(Qt::CTRL | Qt::Key_4),
         "Open keywords section", TActionIcon::None, &TMainForm::ViewKeywordsActionExecute},
        {&TMainForm::HelpContentsAction, "HelpContentsAction", "Help", "&Contents", K(Qt::Key_F1),
         "Displays contents of on-line help", TActionIcon::None, &TMainForm::HelpContentsActionExecute},
        {&TMainForm::HelpAboutAction, "HelpAboutAction", "Help", "&About...", K(),
         "Displays information about the program", TActionIcon::None, &TMainForm::HelpAboutActionExecute},
    };
    // The rows are taken in order, so ActionList keeps the order of the table. The window is the
    // parent of the actions and deletes them; the members and the list only point to them.
    for (const TActionDef& def : defs) {
        auto* action = new QAction(def.Caption, this);
        action->setObjectName(def.Name);
        action->setProperty("Category", def.Category);
        action->setShortcut(def.Shortcut);
        action->setToolTip(def.Hint);
        action->setStatusTip(def.Hint);
        if (def.Icon != TActionIcon::None) action->setIcon(ActionIcon(def.Icon));
        if (def.Execute) connect(action, &QAction::triggered, this, def.Execute);
        // The row names the member through a pointer to member, so this single line fills a
        // different QAction member on each pass.
        this->*def.Field = action;
        ActionList.push_back(action);
    }
    // The lambda drops the bool result, which a signal cannot use; it matters to code that calls
    // the method directly and must know whether the document was written.
    connect(SaveFileAsAction, &QAction::triggered, this, [this] { SaveFileAsActionExecute(); });
}

// Places the finished actions in the menu bar and the tool bar. Both show the same QAction
// objects, so enabling or disabling one changes the menu item and the button at once. The M-code
// address item is the exception and is kept in step by hand.
void TMainForm::CreateMenus()
{
    FileMenuItem = menuBar()->addMenu("&File");
    FileMenuItem->addActions({NewFileAction, OpenFileAction, SaveFileAction, SaveFileAsAction});
    FileMenuItem->addSeparator();
    // The entries for recent files are created once and stay hidden until they have a file to
    // show. MRUItems[0] is MRU1, and so on up to the capacity of the list. One handler serves them
    // all, as the lambda passes it the item that was clicked.
    for (int i = 1; i <= TMruFileList::Capacity; ++i) {
        QAction* item = FileMenuItem->addAction(QString("MRU%1").arg(i));
        item->setObjectName(QString("MRU%1").arg(i));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, item] { MRU5Click(item); });
        MRUItems.push_back(item);
    }
    // Kept in a member so that it can be shown and hidden along with the recent files; without
    // them the menu needs no second line before Exit.
    MRUSeparator = FileMenuItem->addSeparator();
    MRUSeparator->setVisible(false);
    ExitMenuItem = FileMenuItem->addAction("E&xit");
    ExitMenuItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    ExitMenuItem->setStatusTip("Quit this application");
    connect(ExitMenuItem, &QAction::triggered, this, &TMainForm::ExitMenuItemClick);
    // aboutToShow comes each time the menu is opened and before it is drawn, so what the handler
    // changes in the menu is already visible in that opening.
    connect(FileMenuItem, &QMenu::aboutToShow, this, &TMainForm::FileMenuItemClick);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addActions({AddGCodeAction, AddGroupAction, AddCaseAction, AddAddressAction});
    edit->addSeparator();
    edit->addAction(AddMCodeAction);
    // The menu item's own caption; the action keeps "Add M-co&de Address".
    QAction* mAddress = edit->addAction("Add M-c&ode Address", AddMCodeAddressAction, &QAction::trigger);
    // The key is copied so that the menu shows F7 beside the item. With the usual window-wide
    // context the two actions would compete for F7 and Qt would run neither, hence the narrower
    // context on the next line.
    mAddress->setShortcut(AddMCodeAddressAction->shortcut());
    mAddress->setShortcutContext(Qt::WidgetShortcut);   // the action's own shortcut serves
    mAddress->setStatusTip(AddMCodeAddressAction->statusTip());
    // changed is sent for a change of any property, so the lambda simply copies the current
    // enabled state. As mAddress is the receiver, the connection ends when the menu item is
    // deleted.
    connect(AddMCodeAddressAction, &QAction::changed, mAddress,
            [this, mAddress] { mAddress->setEnabled(AddMCodeAddressAction->isEnabled()); });
    addAction(AddMCodeAddressAction);
    edit->addSeparator();
    edit->addActions({AddKeywordSetAction, AddKeywordAction, AddSpecAction});
    edit->addSeparator();
    edit->addAction(DeleteItemAction);

    QMenu* view = menuBar()->addMenu("&View");
    view->addActions({ViewSyntaxAction, ViewGCodeAction, ViewMCodeAction, ViewKeywordsAction});

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(HelpContentsAction);
    help->addSeparator();
    help->addAction(HelpAboutAction);

    ToolBar = addToolBar("Tool Bar");
    ToolBar->setObjectName("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->addActions({NewFileAction, OpenFileAction, SaveFileAction});
    ToolBar->addSeparator();
    ToolBar->addActions({AddGCodeAction, AddGroupAction, AddCaseAction, AddAddressAction});
    ToolBar->addSeparator();
    ToolBar->addActions({AddMCodeAction, AddMCodeAddressAction});
    ToolBar->addSeparator();
    ToolBar->addActions({AddKeywordSetAction, AddKeywordAction, AddSpecAction});
    ToolBar->addSeparator();
    ToolBar->addAction(DeleteItemAction);
}

// Lays out the Syntax fields in a fixed panel and returns the scroll area around it. SyntaxPanel
// points to the panel inside, not to the returned widget.
QWidget* TMainForm::CreateSyntaxPage()
{
    auto* page = new QWidget;
    page->setObjectName("SyntaxPanel");
    // The fields are born as children of the panel with a starting text. The signals are connected
    // only at the end of this method, so these texts call no handler.
    const auto edit = [page](const char* text) { return new QLineEdit(QString::fromUtf8(text), page); };
    // Returns the group box and sets form, passed by reference, to the layout inside it. The
    // caller's layout pointer has no value until this has run.
    const auto box = [page](const char* caption, QFormLayout*& form) {
        auto* group = new QGroupBox(caption, page);
        form = new QFormLayout(group);
        return group;
    };

    QFormLayout* program;
    QGroupBox* programBox = box("Program", program);
    // The assignment inside the call stores the member and passes the same pointer to the row.
    // addRow makes the label itself and ties it to the field, so the letter after the ampersand
    // moves the focus there: Alt+S for this one.
    program->addRow("Program &start:", ProgStartEdit = edit(""));
    // Alt+E, Alt+F, Alt+V and Alt+X belong to the menus and Exit.
    program->addRow("Program end:", ProgEndEdit = edit(""));
    program->addRow("Aux funct&ion:", AuxFuncEdit = edit(""));
    program->addRow("Defa&ult feedrate:", DefaultFeedEdit = edit(""));
    program->addRow("Default spindle speed:", DefaultSpindleEdit = edit(""));

    QFormLayout* blocks;
    QGroupBox* blocksBox = box("G-Code blocks", blocks);
    blocks->addRow("B&lock designation:", BlockEdit = edit("N"));
    blocks->addRow("Mi&n block number:", MinBlockNumberEdit = edit("0"));
    blocks->addRow("Max block number:", MaxBlockNumberEdit = edit("65535"));

    QFormLayout* macros;
    QGroupBox* macrosBox = box("Macro-programs", macros);
    macros->addRow("&Macro designation:", MacroEdit = edit("O"));
    macros->addRow("Ma&cro call code:", MacroCallEdit = edit("G65"));
    macros->addRow("M&odal call code:", ModalCallEdit = edit("G66"));

    QFormLayout* remarks;
    QGroupBox* remarksBox = box("Remarks", remarks);
    remarks->addRow("&Begin:", RemarkBeginEdit = edit("("));
    remarks->addRow("En&d:", RemarkEndEdit = edit(")"));

    QFormLayout* output;
    QGroupBox* outputBox = box("Output format", output);
    output->addRow("Before decimal point:", BeforeDecPointEdit = edit(""));
    output->addRow("Af&ter decimal point:", AfterDecPointEdit = edit(""));
    output->addRow(CaseSensCheckBox = new QCheckBox("Case sensitive language", page));
    output->addRow(DecimalPointCheckBox = new QCheckBox("Use decimal point for inte&gers", page));
    output->addRow(AddSpacesCheckBox = new QCheckBox("Add se&parating spaces", page));
    output->addRow(ModalCodesCheckBox = new QCheckBox("Omit mod&al codes", page));
    output->addRow(ModalAddressesCheckBox = new QCheckBox("Omit modal add&resses", page));

    auto* left = new QVBoxLayout;
    left->addWidget(programBox);
    left->addWidget(blocksBox);
    // The stretch at the foot of each column takes the spare height, so the boxes stay at the top
    // when the two columns differ in height.
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(macrosBox);
    right->addWidget(remarksBox);
    right->addWidget(outputBox);
    right->addStretch();
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The panel keeps its size and stands in the middle of the sheet; a sheet
    // smaller than the panel scrolls, from the panel's top left corner.
    SyntaxPanel = page;
    // Must come after the last row is added, because the hint is worked out from the layout as it
    // is now. A row added later would be squeezed into the old size.
    page->setFixedSize(page->sizeHint());
    auto* sheet = new TPageScrollArea;
    sheet->setFrameShape(QFrame::NoFrame);
    sheet->setAlignment(Qt::AlignCenter);
    sheet->setWidget(page);
    ConnectSyntaxFields();
    return sheet;
}

// Builds the tree and three field groups that are all present at once, one under the other, for
// codes, groups with their cases, and addresses. Here the labels are created by hand and kept in
// members, unlike on the Syntax page, so code can reach a label as well as its field.
QWidget* TMainForm::CreateGCodesPage()
{
    GCodesTreeView = Tree(nullptr);
    GCodesTreeView->setObjectName("GCodesTreeView");
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);

    QFormLayout* code = FieldGroup(column, GCodeLabel = Caption("G-Code", fields));
    code->addRow(GCodeNumberLabel = new QLabel("Number:", fields), GCodeNumEdit = new QLineEdit(fields));
    code->addRow(GCodeExtLabel = new QLabel("Extension:", fields), GCodeExtEdit = new QLineEdit(fields));
    code->addRow(GCodeNameLabel = new QLabel("Name:", fields), GCodeNameEdit = new QLineEdit(fields));
    code->addRow(GCodeFunctionLabel = new QLabel("Function:", fields),
                 GCodeFunctionComboBox = new QComboBox(fields));
    GCodeLoadBitmapButton = PictureButton("Load picture for G-code", TActionIcon::Open, fields);
    GCodeClearBitmapButton = PictureButton("Clear picture for G-code", TActionIcon::Delete, fields);
    GCodePictureNameLabel = new QLabel(fields);
    PreviewImage = Preview(fields);
    // A row given a layout alone spans both columns of the form, so the picture row starts at the
    // left edge under the labels.
    code->addRow(PictureRow(GCodeLoadBitmapButton, GCodeClearBitmapButton, GCodePictureNameLabel, PreviewImage));

    QFormLayout* group = FieldGroup(column, GCodeGroupLabel = Caption("Address Group", fields));
    group->addRow(GroupNameLabel = new QLabel("Group name:", fields), GroupNameEdit = new QLineEdit(fields));
    group->addRow(CaseLabel = new QLabel("Case:", fields), CaseNameEdit = new QLineEdit(fields));

    QFormLayout* address = FieldGroup(column, AddressLabel = Caption("Address", fields));
    address->addRow(AddressNameLabel = new QLabel("Address:", fields), AddressNameEdit = new QLineEdit(fields));
    LetterField(AddressNameEdit);
    address->addRow(AddressDescrLabel = new QLabel("Description:", fields),
                    AddressDescriptionEdit = new QLineEdit(fields));
    address->addRow(GAddressFunctionLabel = new QLabel("Function:", fields),
                    GAddressFunctionComboBox = new QComboBox(fields));
    column->addStretch();

    // The names go in by function number from 0, so an item's index in the list equals its
    // function number. Sorting the list or putting an extra item in front would break that match.
    // The address function list is left empty here; its content depends on the code function and
    // comes from FillAddressFunctionList.
    for (int f = 0; f < BuiltInFunctionCount; ++f) GCodeFunctionComboBox->addItem(BuiltInFunctionName(f));
    // The signal carries the new and the former item, but the handler takes neither and has to ask
    // the tree for its current item.
    connect(GCodesTreeView, &QTreeWidget::currentItemChanged, this, &TMainForm::GCodesTreeViewChange);
    return TreePage(GCodesTreeView, fields);
}

// Follows the G-Codes page with its own set of widgets, but has no extension field and no address
// groups: addresses stand directly under an M-code. A change to the shared look belongs in the
// helpers, so that both pages get it.
QWidget* TMainForm::CreateMCodesPage()
{
    MCodesTreeView = Tree(nullptr);
    MCodesTreeView->setObjectName("MCodesTreeView");
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);

    QFormLayout* code = FieldGroup(column, MCodeLabel = Caption("M-Code", fields));
    code->addRow(MCodeNumberLabel = new QLabel("Number:", fields), MCodeNumberEdit = new QLineEdit(fields));
    code->addRow(MCodeNameLabel = new QLabel("Name:", fields), MCodeNameEdit = new QLineEdit(fields));
    code->addRow(MCodeFunctionLabel = new QLabel("Function:", fields),
                 MCodeFunctionComboBox = new QComboBox(fields));
    MCodeLoadBitmapButton = PictureButton("Load M-code picture", TActionIcon::Open, fields);
    MCodeClearBitmapButton = PictureButton("Clear M-code picture", TActionIcon::Delete, fields);
    MCodePictureNameLabel = new QLabel(fields);
    MPreviewImage = Preview(fields);
    code->addRow(PictureRow(MCodeLoadBitmapButton, MCodeClearBitmapButton, MCodePictureNameLabel, MPreviewImage));

    QFormLayout* address = FieldGroup(column, MCodeAddressLabel = Caption("Address", fields));
    address->addRow(MAddressNameLabel = new QLabel("Address:", fields), MAddressNameEdit = new QLineEdit(fields));
    LetterField(MAddressNameEdit);
    address->addRow(MAddressDescrLabel = new QLabel("Description:", fields),
                    MAddressDescriptionEdit = new QLineEdit(fields));
    address->addRow(MAddressFunctionLabel = new QLabel("Function:", fields),
                    MAddressFunctionComboBox = new QComboBox(fields));
    column->addStretch();

    // As on the G-Codes page, index and function number must stay equal.
    for (int f = 0; f < BuiltInFunctionCount; ++f) MCodeFunctionComboBox->addItem(BuiltInFunctionName(f));
    connect(MCodesTreeView, &QTreeWidget::currentItemChanged, this, &TMainForm::MCodesTreeViewChange);
    return TreePage(MCodesTreeView, fields);
}

// Builds the groups for a keyword set, a keyword and a tag. There are no function lists here, and
// the picture belongs to the whole set, not to a single keyword.
QWidget* TMainForm::CreateKeywordsPage()
{
    KeywordsTreeView = Tree(nullptr);
    KeywordsTreeView->setObjectName("KeywordsTreeView");
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);

    QFormLayout* set = FieldGroup(column, KeywordSetLabel = Caption("Keyword Set", fields));
    set->addRow(KwrdDescriptLabel = new QLabel("Description:", fields), KwrdDescriptEdit = new QLineEdit(fields));
    KeywordLoadBitmapButton = PictureButton("Load keyword set picture", TActionIcon::Open, fields);
    KeywordClearBitmapButton = PictureButton("Clear keyword set picture", TActionIcon::Delete, fields);
    KeywordPictureNameLabel = new QLabel(fields);
    KeywordPreviewImage = Preview(fields);
    set->addRow(PictureRow(KeywordLoadBitmapButton, KeywordClearBitmapButton, KeywordPictureNameLabel,
                           KeywordPreviewImage));

    QFormLayout* keyword = FieldGroup(column, KeywordLabel = Caption("Keyword", fields));
    // Added without a label, the field spans the whole row; the caption above it already names it.
    keyword->addRow(KeywordEdit = new QLineEdit(fields));

    QFormLayout* tag = FieldGroup(column, SpecLabel = Caption("Tag", fields));
    // The two radio buttons exclude each other because they have the same parent widget. It does
    // not matter that the second sits in a nested layout, but giving one of them a container
    // widget of its own would let both be checked.
    tag->addRow(NewLineRadioButton = new QRadioButton("&New line", fields));
    auto* custom = new QHBoxLayout;
    custom->addWidget(CustomRadioButton = new QRadioButton("&Custom", fields));
    custom->addWidget(CustomEdit = new QLineEdit(fields), 1);
    tag->addRow(custom);
    column->addStretch();

    connect(KeywordsTreeView, &QTreeWidget::currentItemChanged, this, &TMainForm::KeywordsTreeViewChange);
    return TreePage(KeywordsTreeView, fields);
}

} // namespace Lexwright

namespace Lexwright {

// Only the feedrate is followed at each change of its text; the other text fields of this page are
// handled when the focus leaves them. textChanged and toggled also fire when the program sets a
// value, and the Filling flag marks the times when the pages are being filled.
void TMainForm::ConnectSyntaxFields()
{
    // Leaving the fields is seen by the window's event filter, installed by the constructor.
    connect(DefaultFeedEdit, &QLineEdit::textChanged, this, &TMainForm::DefaultFeedEditChange);
    connect(CaseSensCheckBox, &QCheckBox::toggled, this, &TMainForm::CaseSensCheckBoxClick);
    connect(DecimalPointCheckBox, &QCheckBox::toggled, this, &TMainForm::DecimalPointCheckBoxClick);
    connect(AddSpacesCheckBox, &QCheckBox::toggled, this, &TMainForm::AddSpacesCheckBoxClick);
    connect(ModalCodesCheckBox, &QCheckBox::toggled, this, &TMainForm::ModalCodesCheckBoxClick);
    connect(ModalAddressesCheckBox, &QCheckBox::toggled, this, &TMainForm::ModalAddressesCheckBoxClick);
}

// Reads the pointers of the three tree pages and of PageControl, so all of them must be set before
// it runs. The tables hold one pair of widget and handler per line; a new field is connected by
// adding a line.
void TMainForm::ConnectFields()
{
    const std::pair<QLineEdit*, void (TMainForm::*)()> edits[] = {
        {GCodeNumEdit, &TMainForm::GCodeNumEditChange},
        {GCodeExtEdit, &TMainForm::GCodeExtEditChange},
        {GCodeNameEdit, &TMainForm::GCodeNameEditChange},
        {GroupNameEdit, &TMainForm::GroupNameEditChange},
        {CaseNameEdit, &TMainForm::CaseNameEditChange},
        {AddressNameEdit, &TMainForm::AddressNameEditChange},
        {AddressDescriptionEdit, &TMainForm::AddressDescriptionEditChange},
        {MCodeNumberEdit, &TMainForm::MCodeNumberEditChange},
        {MCodeNameEdit, &TMainForm::MCodeNameEditChange},
        {MAddressNameEdit, &TMainForm::MAddressNameEditChange},
        {MAddressDescriptionEdit, &TMainForm::MAddressDescriptionEditChange},
        {KwrdDescriptEdit, &TMainForm::KwrdDescriptEditChange},
        {KeywordEdit, &TMainForm::KeywordEditChange},
        {CustomEdit, &TMainForm::CustomEditChange},
    };
    // The handler runs at every keystroke, not on leaving the field: typing 54 as a code number
    // calls it with "5" and again with "54". A handler must therefore cope with half-typed and
    // empty text.
    for (const auto& [edit, handler] : edits) connect(edit, &QLineEdit::textChanged, this, handler);
    // A choice of the user's; the lists refilled by the program do not count.
    const std::pair<QComboBox*, void (TMainForm::*)()> combos[] = {
        {GCodeFunctionComboBox, &TMainForm::GCodeFunctionComboBoxChange},
        {GAddressFunctionComboBox, &TMainForm::GAddressFunctionComboBoxChange},
        {MCodeFunctionComboBox, &TMainForm::MCodeFunctionComboBoxChange},
        {MAddressFunctionComboBox, &TMainForm::MAddressFunctionComboBoxChange},
    };
    // activated also comes when the user picks the entry that was already chosen, so a call does
    // not mean that the value differs.
    for (const auto& [combo, handler] : combos) connect(combo, &QComboBox::activated, this, handler);
    // clicked is sent for the user's click but not for setChecked, so showing a tag's kind from
    // the program calls neither handler. The button that loses its check sends no clicked either,
    // so one click runs one handler.
    connect(NewLineRadioButton, &QRadioButton::clicked, this, &TMainForm::NewLineRadioButtonClick);
    connect(CustomRadioButton, &QRadioButton::clicked, this, &TMainForm::CustomRadioButtonClick);
    const std::pair<QToolButton*, void (TMainForm::*)()> buttons[] = {
        {GCodeLoadBitmapButton, &TMainForm::GCodeLoadBitmapButtonClick},
        {GCodeClearBitmapButton, &TMainForm::GCodeClearBitmapButtonClick},
        {MCodeLoadBitmapButton, &TMainForm::MCodeLoadBitmapButtonClick},
        {MCodeClearBitmapButton, &TMainForm::MCodeClearBitmapButtonClick},
        {KeywordLoadBitmapButton, &TMainForm::KeywordLoadBitmapButtonClick},
        {KeywordClearBitmapButton, &TMainForm::KeywordClearBitmapButtonClick},
    };
    for (const auto& [button, handler] : buttons) connect(button, &QToolButton::clicked, this, handler);
    // Whether Delete applies depends on the page in front as well as on the selection, so it is
    // worked out again at each change of page. The page index sent by the signal is dropped.
    connect(PageControl, &QTabWidget::currentChanged, this, &TMainForm::UpdateDeleteAction);
}

} // namespace Lexwright
