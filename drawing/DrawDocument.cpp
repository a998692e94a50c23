/*
 * Holds a drawing: its entities, layers, line types, meshes, tasks and working contours, and the
 * identity by which it is known. Entities are owned by entities_, while layers, meshes, contours
 * and the vertex tree refer to them, so TakeEntity files a new one under its layer and
 * DeleteEntities takes it out of all those places before it is destroyed. The identity is
 * KeptIdentity, or a fingerprint of the path while that is empty; renaming keeps it, and a variant
 * derives a new one from it.
 */
#include "drawing/DrawDocument.h"

#include "contour/Contour.h"
#include "geometry/GeomEntity.h"
#include "platform/FileStamp.h"
#include "platform/Fingerprint.h"
#include "platform/TextUtil.h"
#include "tasks/Mesh.h"
#include "tasks/Task.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <system_error>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The list without the given entities, in the same order.
TGeomEntitiesArray Without(const TGeomEntitiesArray& list, const std::unordered_set<const TGeomEntity*>& gone)
{
    TGeomEntitiesArray kept(list.Count(), 0, 10);
    for (TGeomEntity* entity : list)
        if (!gone.count(entity)) kept.Add(entity);
    return kept;
}

} // namespace

// Takes two or three groups of digits with colons between: "12:345" and "12:345:6" pass, "12:"
// fails on its empty group, and a fourth group fails because its colon stays in the third. A group
// may have 20 digits at most; its value is not checked.
bool IsFileNumber(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 20 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (colon == std::string_view::npos || !digits(text.substr(0, colon))) return false;
    // The inode, and the time the file was made where it keeps one.
    const std::string_view rest = text.substr(colon + 1);
    const std::size_t second = rest.find(':');
    return digits(rest.substr(0, second)) && (second == std::string_view::npos || digits(rest.substr(second + 1)));
}

bool IsDrawingIdentity(std::string_view text)
{
    return text.size() == 16 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string IdentityOfPath(const std::string& fileName)
{
    // One file, however its path was written, is one drawing.
    return platform::HexDigits16(platform::Fingerprint(platform::SameFileKey(fileName)));
}

std::string DerivedIdentityOfFileNumber(const std::string& identity, const std::string& fileNumber)
{
    return platform::HexDigits16(platform::Fingerprint(platform::UpperCase(identity) + "\nfile " + fileNumber));
}

std::string DerivedIdentity(const std::string& identity, const std::string& fileName)
{
    return platform::HexDigits16(platform::Fingerprint(platform::UpperCase(identity) + "\n" +
                                                       platform::SameFileKey(fileName)));
}

// A relative name is taken from the drawing's folder: "../nc/b.nc" named by "/jobs/a.qrx" becomes
// "/nc/b.nc". The path is tidied as text, so the file need not exist.
std::string ProgramFileNamedBy(const std::string& drawingFile, const std::string& programFile)
{
    namespace fs = std::filesystem;
    const fs::path program(programFile);
    if (program.is_absolute()) return program.lexically_normal().string();
    std::error_code error;
    fs::path folder = fs::absolute(fs::path(drawingFile), error).parent_path();
    if (error) folder = fs::path(drawingFile).parent_path();
    return (folder / program).lexically_normal().string();
}

bool IsEntityShown(const TGeomEntity& entity) { return entity.drawable && entity.layer && entity.layer->visible; }

TViewSettings DrawingDefaultView()
{
    TViewSettings view;
    view.GridX = view.GridY = 10.0;
    view.ViewType = vtTop;
    view.RotationX = view.RotationY = view.RotationZ = 0.0f;
    return view;
}

TDrawDocument::TDrawDocument()
{
    Selection = std::make_unique<TContour>("", "Selection", nullptr, this);
    ParkedContour = std::make_unique<TContour>("", "", nullptr, this);
    // A drawing opens on a plain top view of its range.
    DisplaySettings.Views.fill(DrawingDefaultView());
}

TDrawDocument::~TDrawDocument()
{
    // Tasks and working contours first: a contour gives its entities back.
    Tasks.clear();
    ParkedContour.reset();
    Contour.reset();
    Texts.clear();
    vertices_.Clear();
    Selection.reset();
    Meshes.clear();
    // Entities before layers. Emptying the layers' lists first spares each
    // entity a search of its layer's list.
    for (const auto& layer : Layers) {
        layer->entities = TGeomEntitiesArray();
        layer->dirty = true;
    }
    for (const auto& entity : entities_) entity->layer = nullptr;
    entities_.clear();
    LineTypes.clear();
    Layers.clear();
}

void TDrawDocument::ClearCurrentTasks()
{
    CurrentContour = nullptr;
    CurrentProcedure = nullptr;
    CurrentPocket = nullptr;
    CurrentCodeBlock = nullptr;
    CurrentMeshTask = nullptr;
}

// 0 stands for not yet numbered; a task that has a number keeps it when inserted again.
void TDrawDocument::IdentifyTask(TTask& task)
{
    if (task.identity == 0) task.identity = NextTaskIdentity++;
}

TTask* TDrawDocument::InsertTask(std::unique_ptr<TTask> task, int index)
{
    const int count = static_cast<int>(Tasks.size());
    TTask* inserted = task.get();
    IdentifyTask(*inserted);
    // An index outside 0 to count appends: with three tasks, -1 and 4 both put the new one last,
    // while 0 puts it first.
    Tasks.insert(Tasks.begin() + (index < 0 || index > count ? count : index), std::move(task));
    return inserted;
}

void TDrawDocument::NewDrawing(int number)
{
    auto lineType = std::make_unique<TLineTypeStruct>();
    lineType->name = "Default";
    lineType->description = "Default linetype";
    lineType->scale = 1;
    lineType->pattern = 0xFFFF;
    LineTypes.push_back(std::move(lineType));

    auto layer = std::make_unique<TLayer>();
    layer->name = "Default";
    layer->lineTypeName = "Default";
    Layers.push_back(std::move(layer));

    Untitled = true;
    FileName = "Drawing" + std::to_string(number) + ".qrx";
    // Another new drawing can have the same number and so the same name; an identity from the path
    // would not tell them apart.
    TakeNewIdentity();
}

std::string TDrawDocument::Identity() const
{
    return KeptIdentity.empty() ? IdentityOfPath(FileName) : KeptIdentity;
}

void TDrawDocument::Rename(const std::string& fileName)
{
    // Must come before the new name is set, because an identity taken from the path would change
    // with it.
    KeepIdentity();
    FileName = fileName;
}

void TDrawDocument::BecomeVariant(const std::string& fileName, std::vector<std::string> prints)
{
    const std::string was = Identity();
    TContinuedWriter continued{was, platform::ExtractFileName(FileName), false, std::move(prints)};
    // A variant saved again before it wrote goes on with the same texts.
    Continues.erase(std::remove(Continues.begin(), Continues.end(), continued), Continues.end());
    Continues.push_back(std::move(continued));
    KeptIdentity = DerivedIdentity(was, fileName);
    FileName = fileName;
}

// Does nothing while the identity is free. Otherwise it tries the one derived from the present
// identity and path, which comes out the same each time, and falls back on a random one if that is
// taken as well.
void TDrawDocument::SetApartFrom(const std::function<bool(const std::string&)>& taken)
{
    if (!taken(Identity())) return;
    Continues.clear();
    KeptIdentity = DerivedIdentity(Identity(), FileName);
    if (taken(Identity())) TakeNewIdentity();
}

bool TDrawDocument::NamesProgram(const std::string& programFile) const
{
    return !ProgramFileName.empty() && !programFile.empty() &&
           platform::SameFileKey(ProgramFileName) == platform::SameFileKey(programFile);
}

void TDrawDocument::TakeNewIdentity()
{
    std::random_device random;
    // Two 32-bit draws are joined into 64 bits, which give the sixteen hex digits of an identity.
    const std::uint64_t high = random(), low = random();
    KeptIdentity = platform::HexDigits16((high << 32) | low);
}

TGeomEntity* TDrawDocument::AddEntity(std::unique_ptr<TGeomEntity> owned, TLayer* layer, bool mark)
{
    return TakeEntity(std::move(owned), layer, mark, true);
}

void TDrawDocument::AddEntities(std::vector<TLayeredEntity>& entities, TVertexTree& ends)
{
    // With an empty tree the caller's ready-made ends are swapped in as a whole, so they must
    // cover all the entities passed. With vertices already present, ends is ignored and each
    // entity is entered singly.
    const bool adopt = vertices_.Empty();
    entities_.reserve(entities_.size() + entities.size());
    // The entities were made long ago and are out of the cache: each is
    // fetched a few steps before it is marked.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (i + kAhead < entities.size()) {
            const char* ahead = reinterpret_cast<const char*>(entities[i + kAhead].entity.get());
            __builtin_prefetch(ahead, 1);
            __builtin_prefetch(ahead + 64, 1);
        }
        TakeEntity(std::move(entities[i].entity), entities[i].layer, true, !adopt);
    }
    if (adopt) vertices_.Swap(ends);
}

TGeomEntity* TDrawDocument::TakeEntity(std::unique_ptr<TGeomEntity> owned, TLayer* layer, bool mark, bool enterEnds)
{
    if (!owned) return nullptr;
    TGeomEntity* entity = owned.get();
    entities_.push_back(std::move(owned));
    entity->selected = 0;
    if (enterEnds) vertices_.AddEntity(entity);
    if (layer) {
        // An entity still listed by another layer leaves it first, or two layers would hold it.
        // The old layer is marked dirty whatever mark says.
        if (entity->layer) {
            entity->layer->entities.Detach(entity);
            entity->layer->dirty = true;
            entity->layer = nullptr;
        }
        layer->entities.Add(entity);
        entity->layer = layer;
        if (mark) layer->dirty = true;
    }
    return entity;
}

void TDrawDocument::ReserveEntities(std::size_t count)
{
    entities_.reserve(entities_.size() + count);
    vertices_.Reserve(count);
}

bool TDrawDocument::DeleteEntity(TGeomEntity* entity) { return DeleteEntities({entity}) == 1; }

int TDrawDocument::DeleteEntities(const std::vector<TGeomEntity*>& entities)
{
    std::unordered_set<const TGeomEntity*> doomed;
    // Entities in use are passed over, and the set drops repeats: {A, A, null, B} with B in use
    // leaves just A.
    for (TGeomEntity* entity : entities)
        if (entity && entity->useCount <= 0) doomed.insert(entity);
    if (doomed.empty()) return 0;

    // One pass over the drawing's entities takes out those that are ours.
    TEntityArray gone;
    // The remaining entities keep their order. The removed ones live on in gone until the end, so
    // the clean-up below can still read their type and layer.
    auto kept = std::stable_partition(entities_.begin(), entities_.end(),
                                      [&](const auto& entity) { return !doomed.count(entity.get()); });
    std::move(kept, entities_.end(), std::back_inserter(gone));
    entities_.erase(kept, entities_.end());
    if (gone.empty()) return 0;

    std::unordered_set<const TGeomEntity*> goneSet;
    std::unordered_set<TLayer*> layers;
    bool faces = false;
    for (const auto& entity : gone) {
        goneSet.insert(entity.get());
        if (entity->layer) layers.insert(entity->layer);
        faces = faces || entity->GetType() == TGeomEntity::TypeFace;
        vertices_.RemoveEntity(entity.get());
    }
    // Each layer's list is rebuilt once, however many of its entities go, instead of being
    // searched for each.
    for (TLayer* layer : layers) {
        layer->entities = Without(layer->entities, goneSet);
        layer->dirty = true;
    }
    if (faces)
        for (const auto& mesh : Meshes) mesh->faces = Without(mesh->faces, goneSet);
    for (TContour* contour : {Selection.get(), Contour.get(), ParkedContour.get()})
        if (contour) contour->DetachEntities(goneSet);
    if (goneSet.count(CandidateEntity)) CandidateEntity = nullptr;

    // Cleared before gone is destroyed, to spare each entity a search of its layer's list.
    for (const auto& entity : gone) entity->layer = nullptr;
    return int(gone.size());
}

// This changes the selection itself: hidden entities stay deselected even when their layer is
// shown again. They are collected first so that the list isn't altered while it is walked.
TContour& TDrawDocument::ShownSelection()
{
    std::vector<TGeomEntity*> hidden;
    for (TGeomEntity* entity : Selection->Elements())
        if (!IsEntityShown(*entity)) hidden.push_back(entity);
    if (!hidden.empty()) {
        Selection->DetachEntities({hidden.begin(), hidden.end()});
        for (TGeomEntity* entity : hidden) entity->ownSwap = 0;  // as deselected
    }
    return *Selection;
}

// Enters the entity anew so that the tree holds its present ends; needed after its points have
// been changed.
void TDrawDocument::UpdateEntityEnds(TGeomEntity* entity)
{
    vertices_.RemoveEntity(entity);
    vertices_.AddEntity(entity);
}

TGeomEntity* TDrawDocument::Entity(int index) const
{
    return index >= 0 && index < EntityCount() ? entities_[index].get() : nullptr;
}

TLayer* TDrawDocument::FindLayer(std::string_view name) const
{
    for (const auto& layer : Layers)
        if (layer->name == name) return layer.get();
    return nullptr;
}

// Both outputs are set in either case: an unknown name gives pattern 0xFFFF and scale 1, the
// values NewDrawing gives "Default".
bool TDrawDocument::FindLineType(std::string_view name, std::uint16_t& pattern, std::uint8_t& scale) const
{
    for (const auto& lineType : LineTypes)
        if (lineType->name == name) {
            pattern = lineType->pattern;
            scale = lineType->scale;
            return true;
        }
    pattern = 0xFFFF;
    scale = 1;
    return false;
}

// The host is told on each call, also when the value is the same as before.
void TDrawDocument::SetModified(bool modified)
{
    modified_ = modified;
    if (host_) host_->ModifiedChanged(modified);
}

// A second call puts both back.
void TDrawDocument::ExchangeSavedLimits() { std::swap(Limits, SavedLimits); }
