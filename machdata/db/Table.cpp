/*
 * Holds a table's rows in memory and gives them a cursor, a buffer for one pending record, and
 * change notices. Load fills rows_, BuildView then picks and sorts indexes into view_, and cur_
 * points into view_. Edit and Insert fill buffer_, and Post writes it to the database and reads
 * the rows again. The public cursor moves first go through CheckBrowseMode, which posts or cancels
 * a pending record and can refuse the move. Links hear of changes through DataLink; a detail table
 * listens to its master the same way and rebuilds its view when the master's key value changes.
 */
#include "machdata/db/Table.h"

#include "machdata/db/DatabaseError.h"
#include "platform/TextUtil.h"

#include <algorithm>

namespace machdata {

namespace {

// Thrown by Abort() and caught by the table operation that ran the event.
struct AbortSignal {};

// A null matches only another null, whatever CompareValues makes of a null against a real value.
bool SameValue(const FieldValue& a, const FieldValue& b)
{
    return IsNull(a) == IsNull(b) && CompareValues(a, b) == 0;
}

} // namespace

// Call this from inside a handler started by RunEvent, which catches the signal; from elsewhere
// the exception travels on up the caller's stack.
void Abort() { throw AbortSignal{}; }

// Makes a detail table follow its master's current record.
class Table::MasterLink : public DataLink {
public:
    explicit MasterLink(Table& detail) : detail_(detail) {}
    // These three notices may all mean a new key; MasterMoved compares keys and ignores the ones
    // that change nothing.
    void DataSetChanged() override { detail_.MasterMoved(); }
    void RecordMoved() override { detail_.MasterMoved(); }
    void FieldChanged(const Field*) override { detail_.MasterMoved(); }
    // Clearing the pointer keeps the detail's destructor from calling RemoveLink on a master that
    // is gone.
    void TableGone() override { detail_.master_ = nullptr; }

private:
    Table& detail_;
};

// filter_ is built from the member def_, which is declared earlier and so already filled; the
// parameter def has been moved from by then.
Table::Table(Database& database, TableDef def) : db_(&database), def_(std::move(def)), filter_("", def_)
{
    int stored = 0;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& fd = def_.fields[i];
        const int index = static_cast<int>(i);
        // Stored fields are numbered without gaps, as positions in a row's values. For stored A,
        // look-up B, stored C the numbers are 0, -1 and 1.
        auto field = std::unique_ptr<Field>(new Field(*this, fd, index, fd.Stored() ? stored++ : -1));
        if (!fd.Stored()) field->keyStored_ = def_.StoredIndex(fd.keyField);
        fields_.push_back(std::move(field));
    }
    // With no names given, the order is the primary key alone; the table is still inactive, so no
    // view is built yet.
    SetIndexFieldNames({});
    db_->Attach(this);
}

Table::~Table()
{
    // TableGone may change links_, so the loop runs over a copy and skips links that have been
    // removed meanwhile.
    const auto links = links_;
    for (DataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->TableGone();
    // Look-up fields of other tables that read this one lose their source and give null from now
    // on.
    for (Table* user : lookupUsers_)
        for (auto& f : user->fields_)
            if (f->lookupTable_ == this) f->lookupTable_ = nullptr;
    for (auto& f : fields_)
        if (f->lookupTable_) {
            auto& users = f->lookupTable_->lookupUsers_;
            users.erase(std::remove(users.begin(), users.end(), this), users.end());
        }
    // The master holds a raw pointer to masterLink_, so it must drop it before the link is freed
    // with this object.
    if (master_) master_->RemoveLink(masterLink_.get());
    db_->Detach(this);
}

Field* Table::FindField(const std::string& name) const
{
    for (const auto& f : fields_)
        if (platform::SameTextNoCase(f->Name(), name)) return f.get();
    return nullptr;
}

Field& Table::FieldByName(const std::string& name) const
{
    Field* f = FindField(name);
    if (!f) throw DatabaseError(def_.name + ": Field '" + name + "' not found.");
    return *f;
}

void Table::SetLookupDataSet(const std::string& lookupField, Table* source)
{
    Field& f = FieldByName(lookupField);
    if (f.Type() != FieldType::Lookup) throw DatabaseError("Field '" + lookupField + "' is not a look-up field.");
    f.lookupTable_ = source;
    // Being listed in the source's lookupUsers_ lets the source announce changed rows and clear
    // lookupTable_ when it is destroyed. Two fields reading the same source need just one entry.
    if (source && std::find(source->lookupUsers_.begin(), source->lookupUsers_.end(), this) == source->lookupUsers_.end())
        source->lookupUsers_.push_back(this);
}

void Table::SetMaster(Table* master, const std::string& masterField, const std::string& detailField)
{
    // The old master must forget the old link before make_unique below replaces it. The new master
    // must not be null.
    if (master_) master_->RemoveLink(masterLink_.get());
    master_ = master;
    masterField_ = master->FieldByName(masterField).Index();
    // The master field may be a look-up field, but the detail field must be stored, since
    // BuildView compares it directly in the row values.
    detailStored_ = def_.StoredIndex(detailField);
    if (detailStored_ < 0) throw DatabaseError("Field '" + detailField + "' not found.");
    masterLink_ = std::make_unique<MasterLink>(*this);
    master->AddLink(masterLink_.get());
}

void Table::SetIndexFieldNames(const std::string& names)
{
    // The order is collected in a local list, so an unknown name throws before the current order
    // is touched.
    std::vector<int> order;
    for (const auto& part : platform::Split(names, ';')) {
        const std::string name = platform::Trim(part);
        if (name.empty()) continue;
        const int index = def_.StoredIndex(name);
        if (index < 0) throw DatabaseError("Field '" + name + "' not found.");
        order.push_back(index);
    }
    // Key fields not yet named go last and break ties: "Name" on a table with key Number sorts by
    // Name, then Number.
    for (const auto& key : def_.primaryKey) {
        const int index = def_.StoredIndex(key);
        if (std::find(order.begin(), order.end(), index) == order.end()) order.push_back(index);
    }
    indexFieldNames_ = names;
    order_ = std::move(order);
    if (Active()) {
        BuildView(CurrentRowId());
        NotifyDataSetChanged();
    }
}

void Table::SetFilter(const std::string& text)
{
    // Parsed before anything is assigned, so malformed text throws and the previous filter stays
    // in force.
    Filter filter(text, def_);
    filterText_ = text;
    filter_ = std::move(filter);
    if (Active() && filtered_) {
        if (!CheckBrowseMode()) return;
        BuildView(0);
        NotifyDataSetChanged();
        First();
    }
}

void Table::SetFiltered(bool on)
{
    if (on == filtered_) return;
    filtered_ = on;
    if (Active()) {
        if (!CheckBrowseMode()) return;
        BuildView(0);
        NotifyDataSetChanged();
        First();
    }
}

void Table::Open()
{
    if (Active()) return;
    Load();
    // The state must change before First, which does nothing on an inactive table.
    state_ = DataSetState::Browse;
    // BuildView compares rows with this key, so it is read first. If the master is still closed
    // the key is null and no rows show until the master's own notice arrives.
    masterKey_ = MasterKey();
    BuildView(0);
    NotifyDataSetChanged();
    First();
}

// Drops a pending record without posting it or asking the controls for typed text.
void Table::Close()
{
    if (!Active()) return;
    state_ = DataSetState::Inactive;
    buffer_.clear();
    modified_ = false;
    rows_.clear();
    view_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    // An open detail table reads a null master key on this notice.
    NotifyDataSetChanged();
}

void Table::Refresh()
{
    if (!Active() || !CheckBrowseMode()) return;
    Load();
    BuildView(CurrentRowId());
    NotifyDataSetChanged();
    // Look-up values are read from this table on demand, so its users need a notice but no reload.
    for (Table* user : lookupUsers_) user->NotifyDataSetChanged();
}

// Unlike Refresh, this doesn't settle a pending record: state_ and buffer_ stay as they are while
// the rows beneath are replaced.
void Table::ReloadAfterWrite()
{
    if (!Active()) return;
    Load();
    BuildView(CurrentRowId());
    NotifyDataSetChanged();
    for (Table* user : lookupUsers_) user->NotifyDataSetChanged();
}

void Table::Load() { rows_ = db_->LoadRows(def_); }

// Selects rows by master key and filter, sorts them, and puts the cursor on keepRowId if that row
// still shows. It sends no notice; callers do that once their state is consistent.
void Table::BuildView(std::int64_t keepRowId)
{
    const bool detail = master_ && detailStored_ >= 0;
    view_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& values = rows_[i].values;
        // A null master key matches nothing, so detail rows with a null key are hidden too.
        if (detail && (IsNull(masterKey_) || !SameValue(values[static_cast<std::size_t>(detailStored_)], masterKey_)))
            continue;
        if (filtered_ && !filter_.Matches(values)) continue;
        view_.push_back(static_cast<int>(i));
    }
    std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) {
        const auto& ra = rows_[static_cast<std::size_t>(a)];
        const auto& rb = rows_[static_cast<std::size_t>(b)];
        for (int index : order_) {
            const int c = CompareValues(ra.values[static_cast<std::size_t>(index)], rb.values[static_cast<std::size_t>(index)]);
            if (c != 0) return c < 0;
        }
        // Row ids settle the order of rows equal in all the sort fields.
        return ra.rowId < rb.rowId;
    });
    if (keepRowId != 0) {
        for (std::size_t i = 0; i < view_.size(); ++i)
            if (rows_[static_cast<std::size_t>(view_[i])].rowId == keepRowId) {
                cur_ = static_cast<int>(i);
                return;
            }
    }
    const int count = static_cast<int>(view_.size());
    if (count == 0) {
        cur_ = -1;
        bof_ = eof_ = true;
    } else {
        // With no row to keep, the cursor stays at its old position within the new bounds: 4
        // becomes 2 when three rows remain, and -1 becomes 0.
        cur_ = std::clamp(cur_, 0, count - 1);
    }
}

// While editing, the id comes from editRowId_ and doesn't depend on cur_. The result 0 means no
// row, which BuildView takes as nothing to keep.
std::int64_t Table::CurrentRowId() const
{
    if (state_ == DataSetState::Edit) return editRowId_;
    if (cur_ >= 0 && cur_ < static_cast<int>(view_.size())) return rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(cur_)])].rowId;
    return 0;
}

// Gives 0 when there is no current row, since cur_ is then -1.
int Table::RecNo() const
{
    if (state_ == DataSetState::Insert) return -1;
    return cur_ + 1;
}

// The index must be valid in view_, or -1 for an empty view. Links hear of the move before
// AfterScroll runs, and an Abort there doesn't undo it.
void Table::MoveTo(int index)
{
    cur_ = index;
    bof_ = eof_ = view_.empty();
    NotifyRecordMoved();
    RunEvent(AfterScroll);
}

void Table::SetRecNo(int recNo)
{
    if (!Active() || !CheckBrowseMode() || view_.empty()) return;
    // The count is read after CheckBrowseMode, because a post may have changed it. With 5 records,
    // 9 goes to record 5 and 0 to record 1.
    MoveTo(std::clamp(recNo, 1, RecordCount()) - 1);
}

void Table::First()
{
    if (!Active() || !CheckBrowseMode()) return;
    MoveTo(view_.empty() ? -1 : 0);
    // Set after MoveTo, which clears both flags when the view has rows.
    bof_ = true;
}

void Table::Last()
{
    if (!Active() || !CheckBrowseMode()) return;
    MoveTo(RecordCount() - 1);
    eof_ = true;
}

void Table::Next()
{
    if (!Active() || !CheckBrowseMode()) return;
    if (cur_ + 1 < RecordCount()) {
        MoveTo(cur_ + 1);
    } else {
        // The cursor stays on the last record and no notice goes out, so a loop that runs until
        // Eof handles that record once.
        eof_ = true;
    }
}

void Table::Prior()
{
    if (!Active() || !CheckBrowseMode()) return;
    if (cur_ > 0) {
        MoveTo(cur_ - 1);
    } else {
        bof_ = true;
    }
}

bool Table::Locate(const std::string& fieldName, const FieldValue& value)
{
    const Field& field = FieldByName(fieldName);
    const FieldValue wanted = field.Converted(value);
    // Settling a pending record can rebuild view_, so it has to come before the scan.
    if (!Active() || !CheckBrowseMode()) return false;
    for (std::size_t i = 0; i < view_.size(); ++i) {
        // ValueInRow also resolves look-up fields, so they can be searched like stored ones.
        if (SameValue(ValueInRow(rows_[static_cast<std::size_t>(view_[i])].values, field), wanted)) {
            MoveTo(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// An empty handler counts as consent. Exceptions other than the abort signal pass through to the
// caller.
bool Table::RunEvent(const TableEvent& event)
{
    if (!event) return true;
    try {
        event(*this);
    } catch (const AbortSignal&) {
        return false;
    }
    return true;
}

bool Table::Edit()
{
    if (!Active()) throw DatabaseError("Cannot perform this operation on a closed dataset.");
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return true;
    if (view_.empty()) {
        Insert();
        return state_ == DataSetState::Insert;
    }
    const auto& row = rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(cur_)])];
    // The edit works on a copy, so Cancel has no row to restore.
    buffer_ = row.values;
    editRowId_ = row.rowId;
    state_ = DataSetState::Edit;
    modified_ = false;
    NotifyDataSetChanged();
    // The handler runs in Edit state and may set fields; unlike those of OnNewRecord, its changes
    // count as modifications. An Abort takes the record back out of Edit.
    if (!RunEvent(AfterEdit)) {
        Cancel();
        return false;
    }
    // The handler may itself have posted or cancelled the record.
    return state_ == DataSetState::Edit;
}

void Table::Insert()
{
    if (!Active()) throw DatabaseError("Cannot perform this operation on a closed dataset.");
    if (!CheckBrowseMode()) return;
    // cur_ stays put during the insert; the new record exists only in buffer_ and at insertPos_ in
    // the display rows.
    beforeInsert_ = cur_;
    insertPos_ = std::max(cur_, 0);
    std::size_t stored = 0;
    for (const auto& f : def_.fields)
        if (f.Stored()) ++stored;
    buffer_.assign(stored, std::monostate{});
    // The new record takes the master's key, so it belongs to the rows now shown; OnNewRecord can
    // still change it.
    if (master_ && detailStored_ >= 0) buffer_[static_cast<std::size_t>(detailStored_)] = masterKey_;
    state_ = DataSetState::Insert;
    RunEvent(OnNewRecord);
    // Defaults don't count as changes, so CheckBrowseMode cancels a new record nobody touched
    // instead of posting it.
    modified_ = false;
    bof_ = eof_ = false;
    NotifyDataSetChanged();
    RunEvent(AfterScroll);
}

void Table::Append()
{
    if (!Active()) throw DatabaseError("Cannot perform this operation on a closed dataset.");
    if (!CheckBrowseMode()) return;
    // Counted after CheckBrowseMode, which may have added a row. With 5 rows and cur_ 2, Insert
    // places the record at display row 2 and the lines below move it to 5.
    const int count = RecordCount();
    Insert();
    if (state_ == DataSetState::Insert && insertPos_ != count) {
        insertPos_ = count;
        NotifyDataSetChanged();
    }
}

void Table::CheckRequired() const
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    for (const auto& f : fields_) {
        if (!f->Required()) continue;
        const FieldValue v = ValueInRow(buffer_, *f);
        // An empty string counts as missing, just like null.
        const auto* text = std::get_if<std::string>(&v);
        if (IsNull(v) || (text && text->empty()))
            throw DatabaseError("Field '" + f->Name() + "' must have a value.");
    }
}

bool Table::Post()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DatabaseError("Dataset not in edit or insert mode.");
    // The controls store typed text first, so BeforePost and the required check see it. A refusal
    // here or in BeforePost leaves the record pending.
    if (!UpdateRecord()) return false;
    if (!RunEvent(BeforePost)) return false;
    // The handler may have cancelled or posted the record itself.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return false;
    std::int64_t rowId = editRowId_;
    try {
        CheckRequired();
        if (state_ == DataSetState::Insert) {
            for (const auto& f : fields_) {
                if (f->Type() != FieldType::AutoInc) continue;
                auto& slot = buffer_[static_cast<std::size_t>(f->stored_)];
                // A number already in the buffer is kept; a new one is drawn only for a null slot.
                if (IsNull(slot)) slot = db_->NextAutoIncValue(def_, f->Name());
            }
            rowId = db_->InsertRow(def_, buffer_);
        } else {
            db_->UpdateRow(def_, editRowId_, buffer_);
        }
    } catch (const DatabaseError&) {
        // The handler still finds the failed record pending. An Abort in it is absorbed, and the
        // database error is thrown on after the cancel.
        RunEvent(OnPostError);
        Cancel();
        throw;
    }
    // Back to Browse before the reload, so that links told by Written read the stored row and not
    // the buffer.
    state_ = DataSetState::Browse;
    modified_ = false;
    buffer_.clear();
    Written(rowId);
    return true;
}

void Table::Written(std::int64_t rowId)
{
    Load();
    // If the filter or master key now excludes the written row, the cursor stays near its old
    // position.
    BuildView(rowId);
    bof_ = eof_ = view_.empty();
    NotifyDataSetChanged();
    for (Table* user : lookupUsers_) user->NotifyDataSetChanged();
    db_->NotifyWritten(def_.name, this);
}

void Table::Cancel()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    const bool wasInsert = state_ == DataSetState::Insert;
    state_ = DataSetState::Browse;
    buffer_.clear();
    modified_ = false;
    if (wasInsert) {
        const int count = RecordCount();
        // The rows may have been reloaded during the insert, so the remembered position is clamped
        // to the present count.
        cur_ = count == 0 ? -1 : std::clamp(beforeInsert_, 0, count - 1);
        bof_ = eof_ = count == 0;
    }
    NotifyDataSetChanged();
    if (wasInsert) RunEvent(AfterScroll);
}

bool Table::Delete()
{
    if (!Active()) throw DatabaseError("Cannot perform this operation on a closed dataset.");
    if (state_ == DataSetState::Insert) {
        // A record never written is simply dropped, without BeforeDelete.
        Cancel();
        return true;
    }
    if (view_.empty()) throw DatabaseError("Cannot perform this operation on an empty dataset.");
    // Discards changes of an edit under way; in Browse it does nothing.
    Cancel();
    if (!RunEvent(BeforeDelete)) return false;
    db_->DeleteRow(def_, CurrentRowId());
    Load();
    // cur_ keeps its position, so the record after the deleted one becomes current. Deleting the
    // last of 5 moves cur_ from 4 to 3.
    BuildView(0);
    bof_ = eof_ = view_.empty();
    NotifyDataSetChanged();
    for (Table* user : lookupUsers_) user->NotifyDataSetChanged();
    db_->NotifyWritten(def_.name, this);
    RunEvent(AfterScroll);
    return true;
}

bool Table::UpdateRecord()
{
    bool ok = true;
    ForEachLink([&](DataLink* link) {
        // After the first refusal the remaining links are no longer asked.
        if (ok && !link->UpdateData()) ok = false;
    });
    return ok;
}

bool Table::CheckBrowseMode()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return true;
    // This must come before the test of modified_, because storing typed text can set it.
    if (!UpdateRecord()) return false;
    if (modified_) return Post();
    Cancel();
    return true;
}

int Table::DisplayRowCount() const { return RecordCount() + (state_ == DataSetState::Insert ? 1 : 0); }

int Table::DisplayRow() const { return state_ == DataSetState::Insert ? insertPos_ : cur_; }

bool Table::IsPendingRow(int row) const { return state_ == DataSetState::Insert && row == insertPos_; }

FieldValue Table::DisplayValue(int row, const Field& field) const
{
    if (IsPendingRow(row)) return ValueInRow(buffer_, field);
    // Rows below the pending one are shifted down by one: with insertPos_ 2, display row 3 is view
    // index 2, while row 1 stays 1.
    const int index = (state_ == DataSetState::Insert && row > insertPos_) ? row - 1 : row;
    if (index < 0 || index >= RecordCount()) return {};
    if (state_ == DataSetState::Edit && index == cur_) return ValueInRow(buffer_, field);
    return ValueInRow(rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(index)])].values, field);
}

void Table::MoveToDisplayRow(int row)
{
    if (IsPendingRow(row)) return;
    const int index = (state_ == DataSetState::Insert && row > insertPos_) ? row - 1 : row;
    if (index < 0 || index >= RecordCount()) return;
    // Posting or cancelling may re-sort the view and shift indexes, so the target is remembered by
    // row id and searched for again below.
    const std::int64_t rowId = rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(index)])].rowId;
    if (state_ == DataSetState::Browse && index == cur_) return;
    if (!CheckBrowseMode()) return;
    for (std::size_t i = 0; i < view_.size(); ++i)
        if (rows_[static_cast<std::size_t>(view_[i])].rowId == rowId) {
            MoveTo(static_cast<int>(i));
            return;
        }
}

// The pointer leads into buffer_ or rows_ and holds only until those are next changed.
const std::vector<FieldValue>* Table::CurrentRow() const
{
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return &buffer_;
    if (cur_ >= 0 && cur_ < static_cast<int>(view_.size())) return &rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(cur_)])].values;
    return nullptr;
}

FieldValue Table::CurrentValue(const Field& field) const
{
    const auto* row = CurrentRow();
    return row ? ValueInRow(*row, field) : FieldValue{};
}

// Gives the value as last loaded, even while an edit has a different one in buffer_; a new record
// has none.
FieldValue Table::StoredValue(const Field& field) const
{
    if (state_ == DataSetState::Insert) return {};
    if (cur_ < 0 || cur_ >= static_cast<int>(view_.size())) return {};
    return ValueInRow(rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(cur_)])].values, field);
}

FieldValue Table::ValueInRow(const std::vector<FieldValue>& values, const Field& field) const
{
    if (field.stored_ >= 0) return values[static_cast<std::size_t>(field.stored_)];
    if (field.keyStored_ < 0) return {};
    return LookupValue(field, values[static_cast<std::size_t>(field.keyStored_)]);
}

FieldValue Table::LookupValue(const Field& field, const FieldValue& key) const
{
    const Table* source = field.lookupTable_;
    if (!source || IsNull(key)) return {};
    const int keyIndex = source->def_.StoredIndex(field.def_.lookupKey);
    const int resultIndex = source->def_.StoredIndex(field.def_.lookupResult);
    if (keyIndex < 0 || resultIndex < 0) return {};
    // Scans the source's loaded rows, not its view, so its filter and cursor don't matter. The
    // first match wins, and a closed source has no rows and gives null.
    for (const auto& row : source->rows_)
        if (SameValue(row.values[static_cast<std::size_t>(keyIndex)], key))
            return row.values[static_cast<std::size_t>(resultIndex)];
    return {};
}

void Table::StoreValue(const Field& field, FieldValue value)
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DatabaseError("Dataset not in edit or insert mode.");
    if (field.ReadOnly()) throw DatabaseError("Field '" + field.Name() + "' cannot be modified.");
    buffer_[static_cast<std::size_t>(field.stored_)] = std::move(value);
    // Set even when the new value equals the old one.
    modified_ = true;
    NotifyFieldChanged(&field);
}

// CurrentValue reads the master's buffer while it is being edited, so details follow a key before
// it is posted.
FieldValue Table::MasterKey() const
{
    if (!master_ || !master_->Active()) return {};
    return master_->CurrentValue(*master_->fields_[static_cast<std::size_t>(masterField_)]);
}

void Table::MasterMoved()
{
    if (!Active()) return;
    const FieldValue key = MasterKey();
    // Changes to other master fields leave the detail's view and cursor alone.
    if (SameValue(key, masterKey_)) return;
    // A pending detail record is settled under the old key; if that is refused, the old key and
    // rows stay.
    if (!CheckBrowseMode()) return;
    masterKey_ = key;
    BuildView(0);
    NotifyDataSetChanged();
    First();
}

void Table::AddLink(DataLink* link)
{
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void Table::RemoveLink(DataLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

// A callback may add or remove links. The copy keeps the loop valid, the search skips links
// removed meanwhile, and links added during the pass are not called.
template <class F> void Table::ForEachLink(F f)
{
    const auto links = links_;
    for (DataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) f(link);
}

void Table::NotifyDataSetChanged()
{
    ForEachLink([](DataLink* link) { link->DataSetChanged(); });
}

void Table::NotifyRecordMoved()
{
    ForEachLink([](DataLink* link) { link->RecordMoved(); });
}

void Table::NotifyFieldChanged(const Field* field)
{
    ForEachLink([field](DataLink* link) { link->FieldChanged(field); });
}

} // namespace machdata
