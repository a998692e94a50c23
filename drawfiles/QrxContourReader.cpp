// The machining tasks in the native file. A contour binds drawing entities
// by their position in the file's entity list, gives each its direction and
// technology commands for this contour, takes its manual moves and its
// automatic approach and escape blocks, rebuilds the automatic paths as
// those blocks close, and joins the drawing's task list when it closes.
// Every task element may name the name its text in the program was last
// written under (written_name), read here for all kinds.
//
// The procedure, pocket, code block and mesh task elements are read here
// too once those tasks exist; until then their elements are unknown names
// and are passed over.
#include "drawfiles/QrxParser.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "geometry/TechCommand.h"
#include "tasks/CodeBlock.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

using namespace xercesc;

namespace {

// The kind of a technology command from the word the file gives, or -1
// when the word is not one of them.
int TechCommandKind(const std::string& word)
{
    const auto* found = std::find(std::begin(TechCommandWords), std::end(TechCommandWords), word);
    return found == std::end(TechCommandWords) ? -1 : int(found - std::begin(TechCommandWords));
}

// The elements whose text is a value of the contour being read.
bool IsContourValue(TQrxContext context)
{
    switch (context) {
    case cxContourState:
    case cxElementId:
    case cxElementSwap:
    case cxMoveX:
    case cxMoveY:
    case cxMoveZ:
    case cxMoveType:
    case cxMoveFeedRate:
    case cxAutoType:
    case cxAutoZSafe:
    case cxAutoZWork:
    case cxAutoZFeed:
    case cxAutoParam:
    case cxAutoFeed:
    case cxAutoOffsetSide:
    case cxAutoNormalDir:
    case cxAutoOffsetNum:
    case cxAutoToolNum: return true;
    default: return false;
    }
}

} // namespace

void TQrxParser::ReadTaskTag(const Attributes& attrs, std::string& name, std::string& description) const
{
    ForEachAttribute(attrs, [&](const std::string& attribute, const std::string& value) {
        if (attribute == "name")
            name = value;
        else if (attribute == "description")
            description = value;
    });
}

std::int8_t TQrxParser::TaskState(const std::string& text) const
{
    if (text == "none" || text == "contour") return TTask::StateNotMarked;
    if (text == "marked") return TTask::StateMarked;
    if (text == "translated") return TTask::StateTranslated;
    Refuse();
}

TTask& TQrxParser::EnclosingTask() const
{
    switch (open_[open_.size() - 2]) {
    case cxProcedure: return *procedure_;
    case cxPocket: return *pocket_;
    case cxCodeBlock: return *codeBlock_;
    case cxMeshTask: return *meshTask_;
    default: return *contour_;
    }
}

void TQrxParser::StartTaskElement(TQrxContext context, const Attributes& attrs)
{
    switch (context) {
    case cxContour: {
        CheckSecondBoundary();
        std::string name, description;
        ReadTaskTag(attrs, name, description);
        contour_ = std::make_unique<TContour>(name, description, langDef_, &drawing_);
        if (InPocketList()) {
            // A pocket's contours keep each entity's direction and commands.
            contour_->persistent = true;
            contour_->pocketMember = true;
        }
        pending_.clear();
        break;
    }
    case cxContourDepth:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "contour")
                contour_->depth = ToNumber(value);
            else if (name == "pass")
                contour_->depthPerPass = ToNumber(value);
        });
        break;
    case cxContourCutCond:
        ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
            if (name == "feed")
                contour_->cutCond.feed = ToNumber(value);
            else if (name == "spindle")
                contour_->cutCond.spindle = ToNumber(value);
        });
        break;
    case cxElement: currentElement_ = -1; break;
    case cxElementTech: ReadTechCommand(attrs); break;
    case cxManApproach: manualApproach_ = true; break;
    case cxManEscape: manualApproach_ = false; break;
    case cxManualMove: move_ = std::make_unique<TManualApproachElement>(); break;
    case cxAutoApproach: autoApproach_ = true; break;
    case cxAutoEscape: autoApproach_ = false; break;
    default: break;
    }
}

void TQrxParser::EndTaskElement(TQrxContext context, const std::string* text)
{
    switch (context) {
    case cxContour:
        // Registered on every entity of its chain, the contour gives them
        // back when it is deleted.
        RegisterPending();
        if (InPocketList())
            AdoptPocketContour();
        else
            drawing_.Tasks.push_back(std::move(contour_));
        return;
    case cxElement: currentElement_ = -1; return;
    // An empty one names nothing: the task's state tells.
    case cxTaskWrittenName: EnclosingTask().writtenName = text ? *text : std::string(); return;
    case cxTaskId:
        EnclosingTask().identity = static_cast<std::uint32_t>(ToIntIn(text ? *text : std::string(), 1, 0x7FFFFFFF));
        return;
    case cxManualMove:
        (manualApproach_ ? contour_->manualApproach : contour_->manualEscape).push_back(*move_);
        move_.reset();
        return;
    // The automatic paths start and end on the chain as read so far.
    case cxAutoApproach:
        RegisterPending();
        contour_->CalcApproach();
        autoApproach_ = true;
        return;
    case cxAutoEscape:
        RegisterPending();
        contour_->CalcEscape();
        autoApproach_ = true;
        return;
    default: break;
    }
    if (!IsContourValue(context)) return;
    // A value of a contour must be there: an empty one would leave the
    // contour half made.
    if (!text) Refuse();
    TAutoApproachData& block = autoApproach_ ? contour_->autoApproach : contour_->autoEscape;
    switch (context) {
    case cxContourState: contour_->state = TaskState(*text); break;
    case cxElementId: BindElement(*text); break;
    case cxElementSwap:
        // A direction before the element names its entity has nothing to go to.
        if (currentElement_ >= 0) pending_[std::size_t(currentElement_)].swap = ToFlag(*text) ? 1 : 0;
        break;
    case cxMoveX: move_->x = ToNumber(*text); break;
    case cxMoveY: move_->y = ToNumber(*text); break;
    case cxMoveZ: move_->z = ToNumber(*text); break;
    case cxMoveType:
        if (*text == "rapid")
            move_->rapid = true;
        else if (*text == "feed")
            move_->rapid = false;
        else
            Refuse();
        break;
    case cxMoveFeedRate: move_->feedRate = ToNumber(*text); break;
    case cxAutoType: block.type = std::int8_t(ToIntIn(*text, 0, 3)); break;
    case cxAutoZSafe: block.z_safe = ToNumber(*text); break;
    case cxAutoZWork: block.z_work = ToNumber(*text); break;
    case cxAutoZFeed: block.z_feed = ToNumber(*text); break;
    case cxAutoParam: block.param = ToNumber(*text); break;
    case cxAutoFeed: block.feed = ToNumber(*text); break;
    case cxAutoOffsetSide: block.offset_side = ToField<std::int8_t>(*text); break;
    case cxAutoNormalDir: block.normal_dir = ToField<std::int8_t>(*text); break;
    case cxAutoOffsetNum: block.offset_num = ToInt(*text); break;
    case cxAutoToolNum: block.tool_num = ToInt(*text); break;
    default: break;
    }
}

// The entity at that position of the drawing's entities joins the chain.
// A position outside the entities, a face (faces never take part in
// contours) and an entity already in the chain make the file unreadable.
// An element of no length, which chains of earlier versions could hold,
// runs nowhere and has no direction to meet its neighbours by: the chain
// runs without it, and the drawing keeps it.
void TQrxParser::BindElement(const std::string& text)
{
    TGeomEntity* entity = drawing_.Entity(ToInt(text));
    if (!entity || entity->GetType() == TGeomEntity::TypeFace || contour_->Contains(entity)) Refuse();
    const auto* geometry = dynamic_cast<const TGeomObject*>(entity);
    const bool inChain = !geometry || !geometry->HasNoLength();
    if (inChain) contour_->AppendEntity(entity);
    pending_.push_back({entity, std::nullopt, {}, inChain});
    currentElement_ = int(pending_.size()) - 1;
}

void TQrxParser::ReadTechCommand(const Attributes& attrs)
{
    // A command before the element names its entity is left out.
    if (currentElement_ < 0) return;
    auto command = std::make_unique<TTechCommand>(contour_->defaultFeed);
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "type") {
            const int kind = TechCommandKind(value);
            command->type = kind >= 0 ? std::uint8_t(kind) : ToField<std::uint8_t>(value);
        } else if (name == "prm1") {
            command->prm1 = ToInt(value);
        } else if (name == "prm2") {
            // A custom command's code, any other command's value.
            if (command->type == TTechCommand::Custom)
                command->text = value;
            else
                command->prm2 = ToNumber(value);
        } else if (name == "nf") {
            command->nf = ToFlag(value) ? 1 : 0;
        }
    });
    pending_[std::size_t(currentElement_)].commands.push_back(std::move(command));
}

// An element left out of the chain moves the tool nowhere: its other
// commands are written where it stood, before the next element's, or after
// the one before it at the chain's end.
void TQrxParser::CarryLeftOutCommands()
{
    const auto inChain = [](const TPendingElement& element) { return element.inChain; };
    for (auto left = pending_.begin(); left != pending_.end(); ++left) {
        if (left->inChain) continue;
        TTechCommandArray carried;
        for (auto& command : left->commands)
            if (command->type != TTechCommand::Motion) carried.push_back(std::move(command));
        left->commands.clear();
        const auto next = std::find_if(left + 1, pending_.end(), inChain);
        if (next != pending_.end()) {
            next->commands.insert(next->commands.begin(), std::make_move_iterator(carried.begin()),
                                  std::make_move_iterator(carried.end()));
            continue;
        }
        const auto before = std::find_if(std::make_reverse_iterator(left), pending_.rend(), inChain);
        if (before != pending_.rend())
            before->commands.insert(before->commands.end(), std::make_move_iterator(carried.begin()),
                                    std::make_move_iterator(carried.end()));
    }
}

void TQrxParser::RegisterPending()
{
    CarryLeftOutCommands();
    contour_->RegisterEntities();
    for (TPendingElement& element : pending_) {
        // A contour without a name keeps no record on its entities, nor
        // one on an element left out of its chain.
        if (!element.inChain) continue;
        TTechCommandArrayStruct* record = element.entity->FindOwnerStruct(contour_.get());
        if (!record) continue;
        record->commands = std::move(element.commands);
        if (element.swap) record->swap = *element.swap;
    }
    pending_.clear();
    currentElement_ = -1;
}
