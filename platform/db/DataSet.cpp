/*
 * Keeps all rows of a dataset in memory and shows a window of them through buffers_, as wide as
 * the most demanding data source asks. Fields read by slot: a column of the row, or a calculated
 * value held in the buffer. An edit or insert works on editRow_, and rows_ changes only when Post
 * hands that copy to InternalPost. Moves first settle a pending edit through CheckBrowseMode, then
 * shift the window and notify the sources; after rows change, Resync rebuilds the window.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/CaselessName.h"
#include "platform/rtl/Exceptions.h"

#include <QStringList>
#include <algorithm>

namespace db {

namespace {

[[noreturn]] void Fail(const QString& message) { throw rtl::EDatabaseError(message); }

// Type and exact name, in order, decide; a different size or flag alone counts as the same layout,
// and LoadData then keeps the fields and their slots.
bool SameLayout(const std::vector<remote::ColumnDef>& a, const std::vector<remote::ColumnDef>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].name != b[i].name)
            return false;
    return true;
}

bool KeyMatches(const rtl::Variant& stored, const rtl::Variant& key, bool text, TLocateOptions options)
{
    // Null matches null and nothing else, whatever the options.
    if (key.IsClear() || stored.IsClear())
        return key.IsClear() && stored.IsClear();
    if (!text || options.Empty())
        return stored == key;
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString value = stored.AsString();
    const QString wanted = key.AsString();
    // With both options set, a stored "Martinez" matches the key "mar"; with loCaseInsensitive
    // alone the whole text must agree.
    return (options & loPartialKey) ? value.startsWith(wanted, cs) : value.compare(wanted, cs) == 0;
}

} // namespace

TDataSet::TDataSet(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TDataSet::~TDataSet()
{
    // The list is copied and emptied first, so a source that calls RemoveDataSource while being
    // told does not upset the loop.
    const std::vector<TDataSource*> sources = sources_;
    sources_.clear();
    for (TDataSource* source : sources)
        source->DataSetDestroyed();
    // Fields are detached here, not deleted, so that none keeps a pointer to a dataset that is
    // gone.
    for (TField* field : fields_)
        field->dataSet_ = nullptr;
    fields_.clear();
}

// ---------------------------------------------------------------- fields

void TDataSet::AddField(TField* field)
{
    CheckInactive();
    // Names must be unique regardless of letter case. A field without a name passes the check and
    // stays out of both indexes until RenameField enters it.
    const QString upper = field->FieldName().toUpper();
    if (!upper.isEmpty() && fieldsByUpper_.contains(upper))
        Fail(QStringLiteral("Nombre de campo duplicado '%1'").arg(field->FieldName()));
    fields_.push_back(field);
    field->dataSet_ = this;
    IndexName(field, upper);
    fieldsBound_ = false;
}

void TDataSet::RemoveField(TField* field)
{
    fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
    // An index entry is removed only when it points to this very field, so another field
    // registered under the name stays reachable.
    if (fieldsByName_.value(field->FieldName()) == field)
        fieldsByName_.remove(field->FieldName());
    if (fieldsByUpper_.value(field->FieldName().toUpper()) == field)
        fieldsByUpper_.remove(field->FieldName().toUpper());
    field->dataSet_ = nullptr;
    field->slot_ = -1;
    fieldsBound_ = false;
}

void TDataSet::MoveField(TField* field, int index)
{
    const auto it = std::find(fields_.begin(), fields_.end(), field);
    if (it == fields_.end())
        return;
    fields_.erase(it);
    // The index counts positions after the field has been taken out: moving A to 2 in A, B, C
    // gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(fields_.size()));
    fields_.insert(fields_.begin() + index, field);
    DataEvent(deLayoutChange);
}

void TDataSet::RenameField(TField* field, const QString& oldName)
{
    CheckInactive();
    // The field must already carry its new name when this runs; oldName serves to drop the old
    // entries. A duplicate raises before either index is touched.
    const QString upper = field->FieldName().toUpper();
    TField* other = fieldsByUpper_.value(upper);
    if (other && other != field)
        Fail(QStringLiteral("Nombre de campo duplicado '%1'").arg(field->FieldName()));
    if (fieldsByName_.value(oldName) == field)
        fieldsByName_.remove(oldName);
    if (fieldsByUpper_.value(oldName.toUpper()) == field)
        fieldsByUpper_.remove(oldName.toUpper());
    IndexName(field, upper);
    fieldsBound_ = false;
}

void TDataSet::IndexName(TField* field, const QString& upper)
{
    if (field->FieldName().isEmpty())
        return;
    fieldsByName_.insert(field->FieldName(), field);
    fieldsByUpper_.insert(upper, field);
}

TField* TDataSet::FindField(const QString& name) const
{
    // An exact spelling wins; the upper-case index is the fallback.
    if (TField* exact = fieldsByName_.value(name))
        return exact;
    return fieldsByUpper_.value(name.toUpper());
}

TField& TDataSet::FieldByName(const QString& name) const
{
    if (TField* field = FindField(name))
        return *field;
    Fail(QStringLiteral("Campo '%1' no encontrado").arg(name));
}

std::vector<TField*> TDataSet::GetFieldList(const QString& names) const
{
    std::vector<TField*> result;
    for (const QString& name : SplitFieldNames(names))
        result.push_back(&FieldByName(name));
    return result;
}

void TDataSet::BindFields()
{
    // The columns by name, letter case ignored, the first of a name kept: a work-group
    // record has a hundred of them.
    QHash<rtl::CaselessName, int> columnByName;
    columnByName.reserve(static_cast<qsizetype>(columns_.size()));
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const rtl::CaselessName key{columns_[c].name};
        if (!columnByName.contains(key))
            columnByName.insert(key, static_cast<int>(c));
    }
    // Calculated fields are numbered on their own, as their slots index Buffer::calc and not the
    // row. With columns ID, NAME and fields NAME, TOTAL (calculated), ID, the slots are 1, 0, 0
    // and calcCount_ is 1.
    int calc = 0;
    for (TField* field : fields_) {
        if (field->Calculated()) {
            field->slot_ = calc++;
            continue;
        }
        const auto it = columnByName.constFind(rtl::CaselessName{field->FieldName()});
        if (it == columnByName.constEnd())
            Fail(QStringLiteral("Campo '%1' no encontrado").arg(field->FieldName()));
        field->slot_ = *it;
    }
    calcCount_ = calc;
    fieldsBound_ = true;
}

void TDataSet::CreateDefaultFields()
{
    for (const remote::ColumnDef& column : columns_) {
        TField* field = TFieldDef::FromColumn(column).CreateField(this);
        field->SetProviderFlags(column.providerFlags);
        AddField(field);
    }
    defaultFields_ = true;
}

void TDataSet::DestroyDefaultFields()
{
    if (!defaultFields_)
        return;
    defaultFields_ = false;
    // Loops over a copy because RemoveField shortens fields_, and a field may call it while being
    // deleted.
    const std::vector<TField*> fields = fields_;
    for (TField* field : fields)
        delete field;
    fieldsBound_ = false;
}

void TDataSet::LoadData(std::vector<remote::ColumnDef> columns, std::vector<remote::Row> rows)
{
    // When the layout is unchanged and the fields are bound, only the rows are replaced, so a
    // repeated fetch keeps fields and slots. Otherwise the definitions, columns and slots are all
    // made anew.
    if (!SameLayout(columns_, columns) || !fieldsBound_) {
        // Default fields go before binding, since BindFields raises for a field whose column has
        // disappeared. Fields added by others stay and must find their columns.
        if (defaultFields_ && !SameLayout(columns_, columns))
            DestroyDefaultFields();
        std::vector<TFieldDef> defs;
        defs.reserve(columns.size());
        for (const remote::ColumnDef& column : columns)
            defs.push_back(TFieldDef::FromColumn(column));
        fieldDefs_.Assign(std::move(defs));
        columns_ = std::move(columns);
        if (fields_.empty())
            CreateDefaultFields();
        BindFields();
    }
    rows_ = std::move(rows);
    // Every row gets exactly one value per column, missing ones null, so a bound slot is a valid
    // index into any stored row.
    for (remote::Row& row : rows_)
        row.resize(columns_.size(), NullVariant());
}

void TDataSet::ReplaceRows(std::vector<remote::Row> rows)
{
    rows_ = std::move(rows);
    for (remote::Row& row : rows_)
        row.resize(columns_.size(), NullVariant());
}

void TDataSet::InternalOpen()
{
    std::vector<remote::ColumnDef> columns;
    // Without a provider the dataset opens empty. Its columns come from the field definitions if
    // there are some, otherwise from the fields already added; calculated fields have no column.
    if (fieldDefs_.Count() > 0) {
        for (int i = 0; i < fieldDefs_.Count(); ++i)
            columns.push_back(fieldDefs_.Items(i).ToColumn());
    } else {
        for (const TField* field : fields_) {
            if (field->Calculated())
                continue;
            remote::ColumnDef column;
            column.name = field->FieldName();
            column.type = ToRemoteType(field->DataType());
            column.size = field->Size();
            column.required = field->Required();
            column.providerFlags = field->ProviderFlags();
            if (auto* text = qobject_cast<const TStringField*>(field))
                column.fixed = text->FixedChar();
            columns.push_back(column);
        }
    }
    LoadData(std::move(columns), {});
}

// ---------------------------------------------------------------- storage

int TDataSet::StoreRecord(int row, bool inserting, const remote::Row& values)
{
    if (inserting) {
        // An insert position equal to RecordCount() appends. The answer is the row actually used,
        // which can differ from the one asked for.
        row = std::clamp(row, 0, RecordCount());
        rows_.insert(rows_.begin() + row, values);
    } else {
        rows_.at(static_cast<std::size_t>(row)) = values;
    }
    return row;
}

void TDataSet::ReplaceRecord(int row, remote::Row values) { rows_.at(static_cast<std::size_t>(row)) = std::move(values); }

void TDataSet::RemoveRecord(int row) { rows_.erase(rows_.begin() + row); }

void TDataSet::InsertRecordAt(int row, remote::Row values)
{
    rows_.insert(rows_.begin() + std::clamp(row, 0, RecordCount()), std::move(values));
}

void TDataSet::InternalPost(int row, bool inserting, const remote::Row& values)
{
    // The check comes before the store, so a refused record leaves rows_ as it was.
    CheckUniqueKeys(row, inserting, values);
    StoreRecord(row, inserting, values);
}

void TDataSet::InternalDelete(int row) { RemoveRecord(row); }

void TDataSet::CheckUniqueKeys(int row, bool inserting, const remote::Row& values) const
{
    for (int i = 0; i < indexDefs_.Count(); ++i) {
        const TIndexDef& index = indexDefs_.Items(i);
        if (!index.IsUnique())
            continue;
        const std::vector<TField*> keys = GetFieldList(index.Fields());
        const TLocateOptions options = index.Options().Contains(ixCaseInsensitive) ? loCaseInsensitive : TLocateOptions{};
        std::vector<rtl::Variant> wanted;
        // The key values are read from the record about to be stored, not through the fields. A
        // key field without a column is given null here and matches no row below, so an index
        // containing one refuses nothing.
        for (const TField* key : keys)
            wanted.push_back(key->FieldNo() > 0 ? values[static_cast<std::size_t>(key->slot_)] : NullVariant());
        for (int r = 0; r < RecordCount(); ++r) {
            // An edited record is not compared with its own stored version, or posting it with an
            // unchanged key would fail.
            if (!inserting && r == row)
                continue;
            bool same = true;
            // All key fields must match for a duplicate. Nulls match each other, so a second
            // record whose whole key is null is refused too.
            for (std::size_t k = 0; same && k < keys.size(); ++k)
                same = keys[k]->FieldNo() > 0
                       && KeyMatches(rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(keys[k]->slot_)], wanted[k],
                                     keys[k]->DataType() == ftString, options);
            if (!same)
                continue;
            QStringList parts;
            for (std::size_t k = 0; k < keys.size(); ++k)
                parts << QStringLiteral("%1 = %2").arg(keys[k]->DisplayName(), wanted[k].ToStringOrEmpty());
            Fail(QStringLiteral("Registro duplicado: ya existe la llave %1").arg(parts.join(QStringLiteral(", "))));
        }
    }
}

// ---------------------------------------------------------------- values

const remote::Row* TDataSet::RowOfBuffer(int index) const
{
    // The buffer being edited reads from editRow_, so pending values are visible while rows_ still
    // holds the stored ones.
    if (index == editBuffer_)
        return &editRow_;
    const int row = buffers_[static_cast<std::size_t>(index)].row;
    return row >= 0 ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

const rtl::Variant& TDataSet::ReadValue(const TField& field) const
{
    const int index = ReadingBuffer();
    // A field that is not bound, or a position outside the buffers, reads as null instead of
    // raising; an empty dataset can therefore be read.
    if (index < 0 || index >= BufferedRecordCount() || field.slot_ < 0)
        return NullVariant();
    const auto slot = static_cast<std::size_t>(field.slot_);
    if (field.Calculated()) {
        const std::vector<rtl::Variant>& calc = buffers_[static_cast<std::size_t>(index)].calc;
        return slot < calc.size() ? calc[slot] : NullVariant();
    }
    const remote::Row* row = RowOfBuffer(index);
    return row && slot < row->size() ? (*row)[slot] : NullVariant();
}

rtl::Variant TDataSet::ReadOldValue(const TField& field) const
{
    const int index = ReadingBuffer();
    // Old and current values differ only in the edit buffer. There the row in rows_ is still the
    // one from before the edit; an inserted record has no such row and answers null.
    if (field.Calculated() || index != editBuffer_ || index < 0)
        return ReadValue(field);
    const int row = buffers_[static_cast<std::size_t>(index)].row;
    if (row < 0 || field.slot_ < 0)
        return rtl::Variant(rtl::Variant::Null);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field.slot_)];
}

void TDataSet::CheckWritable(const TField& field) const
{
    // During OnCalcFields only calculated fields may be written, even read-only ones; at other
    // times the dataset must be in edit or insert.
    const bool calculating = state_ == dsCalcFields;
    if (calculating ? !field.Calculated() : !IsEditing(state_))
        Fail(QStringLiteral("El conjunto de datos no está en modo de edición o inserción"));
    if (field.ReadOnly() && !calculating)
        Fail(QStringLiteral("El campo '%1' no se puede modificar").arg(field.DisplayName()));
}

// One assignment: the value arrives converted and cut (TField::SetValue).
void TDataSet::AssignValue(TField& field, rtl::Variant value)
{
    CheckWritable(field);
    // Validation runs before anything is stored, so a value refused by raising leaves the record
    // unchanged.
    field.Validate(value);
    const auto slot = static_cast<std::size_t>(field.slot_);
    // A calculation writes into the buffer being calculated and returns without events or the
    // modified mark; otherwise each calculated value would be announced as a user change.
    if (state_ == dsCalcFields) {
        buffers_[static_cast<std::size_t>(calcBuffer_)].calc[slot] = std::move(value);
        return;
    }
    if (field.Calculated()) {
        buffers_[static_cast<std::size_t>(editBuffer_)].calc[slot] = std::move(value);
    } else {
        // Only a column value marks the record as modified. Calculated values are renewed before
        // Changed and the event, so whoever listens reads totals that fit the new value.
        editRow_[slot] = std::move(value);
        modified_ = true;
        if (calcCount_ > 0 && autoCalcFields_)
            CalculateBuffer(editBuffer_);
    }
    field.Changed();
    DataEvent(deFieldChange, &field);
}

// ---------------------------------------------------------------- state

void TDataSet::Fire(const rtl::TNotifyEvent& event)
{
    if (event)
        event(this);
}

void TDataSet::SetState(TDataSetState state)
{
    if (state == state_)
        return;
    // The state changes before the event, since links react to it by asking for the state.
    // Entering browse also forgets the modified mark.
    state_ = state;
    if (state == dsBrowse)
        modified_ = false;
    DataEvent(deUpdateState);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        Fail(QStringLiteral("No se puede realizar esta operación en un conjunto de datos cerrado"));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        Fail(QStringLiteral("No se puede realizar esta operación en un conjunto de datos abierto"));
}

void TDataSet::CheckEditing() const
{
    if (!IsEditing(state_))
        Fail(QStringLiteral("El conjunto de datos no está en modo de edición o inserción"));
}

void TDataSet::DataEvent(TDataEvent event, TField* field, int distance)
{
    // Events are dropped while controls are disabled, not queued; only the fact that something
    // happened is kept for EnableControls.
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    // Walked by index because a handler may add a source, and a growing vector invalidates
    // iterators.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        sources_[i]->DataEvent(event, field, distance);
}

void TDataSet::EnableControls()
{
    // Calls nest: with two disables only the second enable gets through, and a surplus enable is
    // ignored. However many events were missed, one state event and, if open, one dataset change
    // stand in for them.
    if (disableCount_ == 0 || --disableCount_ > 0 || !changedWhileDisabled_)
        return;
    changedWhileDisabled_ = false;
    DataEvent(deUpdateState);
    if (Active())
        DataEvent(deDataSetChange);
}

// ---------------------------------------------------------------- open and close

void TDataSet::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active)
        OpenData();
    else
        CloseData();
}

void TDataSet::OpenData()
{
    Fire(BeforeOpen);
    try {
        // Rows first, then the buffer count, then the window. The state turns to browse only
        // afterwards, so links that become active on that event already find the buffers filled.
        InternalOpen();
        UpdateBufferCount();
        FillWindow(0, 0);
    } catch (...) {
        ResetData();
        throw;
    }
    bof_ = true;
    eof_ = rows_.empty();
    SetState(dsBrowse);
    Fire(AfterOpen);
    if (!rows_.empty())
        Fire(AfterScroll);
}

// What a closed dataset holds: no rows, no buffers, no record in hand, nothing changed.
void TDataSet::ClearData()
{
    InternalClose();
    rows_.clear();
    buffers_.clear();
    editBuffer_ = -1;
    calcBuffer_ = -1;
    active_ = 0;
    bof_ = eof_ = true;
    modified_ = false;
}

// A failed open goes back to inactive without the close events: the dataset never opened.
void TDataSet::ResetData()
{
    ClearData();
    // Set directly and not through SetState, so the sources get no deUpdateState.
    state_ = dsInactive;
}

void TDataSet::CloseData()
{
    Fire(BeforeClose);
    ClearData();
    SetState(dsInactive);
    Fire(AfterClose);
}

// ---------------------------------------------------------------- buffers

int TDataSet::WindowTop(int row, int offset, int count) const
{
    // The count must lie between 1 and RecordCount(). For 100 records, 10 buffers, row 97 and
    // offset 2, top would be 95 and is limited to 90, which puts the row in buffer 7.
    const int top = row - std::clamp(offset, 0, count - 1);
    return std::clamp(top, 0, RecordCount() - count);
}

void TDataSet::ClearCalc(Buffer& buffer) const { buffer.calc.assign(static_cast<std::size_t>(calcCount_), NullVariant()); }

void TDataSet::CalculateBuffer(int index)
{
    Buffer& buffer = buffers_[static_cast<std::size_t>(index)];
    ClearCalc(buffer);
    if (calcCount_ == 0 || !OnCalcFields)
        return;
    // State and buffer are put back even when the handler raises. state_ is assigned directly, so
    // the passage through dsCalcFields is not announced to the sources.
    struct Restore {
        TDataSet& ds;
        TDataSetState state;
        int buffer;
        ~Restore()
        {
            ds.state_ = state;
            ds.calcBuffer_ = buffer;
        }
    } restore{*this, state_, calcBuffer_};
    state_ = dsCalcFields;
    calcBuffer_ = index;
    OnCalcFields(this);
}

// Buffers for the records top .. top+count-1; those already buffered keep their
// calculated values, the others are calculated in order.
void TDataSet::RebuildWindow(int top, int count, int active)
{
    std::vector<Buffer> old;
    old.swap(buffers_);
    // The old buffers are taken to hold consecutive rows. A buffer for a new record breaks that,
    // which is why heldBefore also compares the row itself. Going from rows 20-24 to 22-26 moves
    // three buffers and calculates two.
    const int oldTop = old.empty() ? 0 : old.front().row;
    // The old buffer that held `row`, if any; a buffer moved from keeps its row.
    const auto heldBefore = [&](int row) -> Buffer* {
        const int was = row - oldTop;
        if (was < 0 || was >= static_cast<int>(old.size()) || old[static_cast<std::size_t>(was)].row != row)
            return nullptr;
        return &old[static_cast<std::size_t>(was)];
    };
    buffers_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Buffer& buffer = buffers_[static_cast<std::size_t>(i)];
        if (Buffer* kept = heldBefore(top + i)) {
            buffer = std::move(*kept);
            continue;
        }
        buffer.row = top + i;
        ClearCalc(buffer);
    }
    // Calculation waits until every buffer has its row and active_ is set, as the handler may read
    // the dataset while it runs.
    active_ = active;
    for (int i = 0; i < count; ++i)
        if (!heldBefore(top + i))
            CalculateBuffer(i);
}

void TDataSet::FillWindow(int row, int offset, TWindowFill fill)
{
    // Buffers that already hold their records keep them (and their calculated values)
    // when only the position moves.
    if (fill == TWindowFill::Fresh || rows_.empty())
        buffers_.clear();
    active_ = 0;
    if (rows_.empty())
        return;
    const int count = std::min(bufferCount_, RecordCount());
    // Callers may pass -1 or a row past the end; the nearest record is taken.
    row = std::clamp(row, 0, RecordCount() - 1);
    const int top = WindowTop(row, offset, count);
    RebuildWindow(top, count, row - top);
}

// Brings `row` into the window with the least movement; answers how far the window
// moved (positive: towards the end).
int TDataSet::MoveWindow(int row)
{
    // Needs at least one buffer, so callers must not come here with an empty dataset.
    const int count = BufferedRecordCount();
    const int top = buffers_.front().row;
    if (row >= top && row < top + count) {
        active_ = row - top;
        return 0;
    }
    // With rows 10-14 in the window, row 17 gives a new top of 13 and the answer 3; row 8 gives
    // top 8 and the answer -2.
    const int newTop = row < top ? row : row - count + 1;
    RebuildWindow(newTop, count, row - newTop);
    return newTop - top;
}

void TDataSet::Resync(int row)
{
    // Keeping the offset leaves the current record on the same line of a grid where the number of
    // rows allows it.
    const int offset = active_;
    FillWindow(row, offset);
    bof_ = eof_ = rows_.empty();
    DataEvent(deDataSetChange);
}

void TDataSet::UpdateBufferCount()
{
    int wanted = 1;
    for (const TDataSource* source : sources_)
        wanted = std::max(wanted, source->MaxBufferCount());
    if (wanted == bufferCount_)
        return;
    bufferCount_ = wanted;
    // During an insert only the count is stored, because the new record has no row from which the
    // window could be rebuilt; the Resync after Post or Cancel uses it.
    if (!Active() || state_ == dsInsert || buffers_.empty())
        return;
    const int row = CurrentRow();
    const int count = std::min(bufferCount_, RecordCount());
    const int top = WindowTop(row, active_, count);
    const bool editing = editBuffer_ >= 0;
    // The edit buffer is an index, so it is lifted during the rebuild and set again where the
    // edited row lands. Left in place, it would show editRow_ for some other record.
    editBuffer_ = -1;
    RebuildWindow(top, count, row - top);
    if (editing)
        editBuffer_ = active_;
    DataEvent(deDataSetChange);
}

int TDataSet::CurrentRow() const
{
    if (buffers_.empty())
        return -1;
    return buffers_[static_cast<std::size_t>(active_)].row;
}

int TDataSet::RecNo() const
{
    // Numbers start at 1. An empty dataset answers 0, since CurrentRow is -1 there, and a record
    // being inserted answers -1.
    if (state_ == dsInsert)
        return -1;
    return CurrentRow() + 1;
}

// ---------------------------------------------------------------- navigation

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!IsEditing(state_))
        return;
    // Controls hand over their pending input first, as that may be what sets modified_. An edit
    // that changed nothing is then cancelled instead of posted.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::UpdateRecord()
{
    CheckEditing();
    DataEvent(deUpdateRecord);
}

void TDataSet::First()
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    FillWindow(0, 0, TWindowFill::Keep);
    bof_ = true;
    eof_ = rows_.empty();
    DataEvent(deDataSetChange);
    Fire(AfterScroll);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    // The large offset places the last record at the bottom of the window, with the ones before it
    // above.
    FillWindow(RecordCount() - 1, bufferCount_ - 1, TWindowFill::Keep);
    eof_ = true;
    bof_ = rows_.empty();
    DataEvent(deDataSetChange);
    Fire(AfterScroll);
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    if (!((distance > 0 && !eof_) || (distance < 0 && !bof_)))
        return 0;
    // From row 7 of 10 records, a distance of 5 aims at 12, stops at 9, sets eof_ and answers 2.
    // Stepping exactly onto the last record leaves eof_ false; the next step forward sets it and
    // answers 0.
    bof_ = eof_ = false;
    const int current = CurrentRow();
    int target = current + distance;
    if (target >= RecordCount()) {
        target = RecordCount() - 1;
        eof_ = true;
    }
    if (target < 0) {
        target = 0;
        bof_ = true;
    }
    const int shift = MoveWindow(target);
    // The sign is reversed because links store positions inside the buffers: when the window moves
    // 3 towards the end, the same record sits 3 buffers lower in index.
    DataEvent(deDataSetScroll, nullptr, -shift);
    Fire(AfterScroll);
    return target - current;
}

void TDataSet::ScrollTo(int row)
{
    const int shift = MoveWindow(row);
    // Both flags are cleared even if the row is the first or the last one.
    bof_ = eof_ = false;
    DataEvent(deDataSetScroll, nullptr, -shift);
    Fire(AfterScroll);
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    if (rows_.empty())
        return;
    Fire(BeforeScroll);
    ScrollTo(std::clamp(recNo, 1, RecordCount()) - 1);
}

int TDataSet::FindRow(const std::vector<TField*>& keys, const std::vector<rtl::Variant>& values,
                      TLocateOptions options) const
{
    std::vector<rtl::Variant> wanted;
    std::vector<bool> text;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Each key is converted once to its field's type, so that the comparison with stored
        // values is between like types.
        wanted.push_back(values[k].IsClear() ? rtl::Variant(rtl::Variant::Null) : keys[k]->Convert(values[k]));
        text.push_back(keys[k]->DataType() == ftString);
    }
    for (int r = 0; r < RecordCount(); ++r) {
        const remote::Row& row = rows_[static_cast<std::size_t>(r)];
        bool match = true;
        for (std::size_t k = 0; match && k < keys.size(); ++k) {
            // FieldNo is the column position counted from 1. A key field without a column gives a
            // negative slot and matches no record.
            const int slot = keys[k]->FieldNo() - 1;
            match = slot >= 0 && KeyMatches(row[static_cast<std::size_t>(slot)], wanted[k], text[k], options);
        }
        if (match)
            return r;
    }
    return -1;
}

bool TDataSet::Locate(const QString& keyFields, const std::vector<rtl::Variant>& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    const std::vector<TField*> keys = GetFieldList(keyFields);
    if (keys.size() != keyValues.size())
        Fail(QStringLiteral("El número de valores no coincide con el de campos de búsqueda '%1'").arg(keyFields));
    Fire(BeforeScroll);
    const int row = FindRow(keys, keyValues, options);
    // A failed search leaves the position alone, though a pending edit has already been posted or
    // cancelled by CheckBrowseMode. The search runs from the first row and takes the first match.
    if (row < 0)
        return false;
    ScrollTo(row);
    return true;
}

bool TDataSet::Locate(const QString& keyFields, const rtl::Variant& keyValues, TLocateOptions options)
{
    // An array supplies one value per key field; a plain value is the key for a single field.
    if (!keyValues.IsArray())
        return Locate(keyFields, std::vector<rtl::Variant>{keyValues}, options);
    return Locate(keyFields, keyValues.Array().Elements(), options);
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    Fire(BeforeRefresh);
    // The position is restored by row number, not by key, so another record may be current if the
    // fetched rows differ.
    const int row = CurrentRow();
    InternalRefresh();
    Resync(row);
    Fire(AfterRefresh);
}

// ---------------------------------------------------------------- editing

void TDataSet::BeginInsertAppend()
{
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
}

void TDataSet::EndInsertAppend()
{
    // Insert and Append must have placed the empty buffer at active_ before this point. editRow_
    // and editBuffer_ are ready before the state event, so controls reading on it see the new
    // record.
    editRow_.assign(columns_.size(), NullVariant());
    editBuffer_ = active_;
    SetState(dsInsert);
    try {
        Fire(OnNewRecord);
    } catch (...) {
        // A handler that raises undoes the insert: the empty buffer goes, the state returns to
        // browse and the window is rebuilt from the stored rows before the exception travels on.
        const int offset = editBuffer_;
        buffers_.erase(buffers_.begin() + offset);
        editBuffer_ = -1;
        active_ = std::max(0, offset - 1);
        SetState(dsBrowse);
        Resync(std::min(insertRow_, RecordCount() - 1));
        throw;
    }
    // Values given by OnNewRecord do not count as a change, so a new record the user leaves
    // untouched is cancelled when moving away.
    modified_ = false;
    DataEvent(deDataSetChange);
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Insert()
{
    BeginInsertAppend();
    const int current = CurrentRow();
    // The new record will stand before the current one, or at row 0 of an empty dataset.
    insertRow_ = current < 0 ? RecordCount() : current;
    Buffer fresh;
    ClearCalc(fresh);
    buffers_.insert(buffers_.begin() + (buffers_.empty() ? 0 : active_), std::move(fresh));
    // The window may not exceed bufferCount_. The buffer dropped is the last, and never the new
    // one, since active_ is below bufferCount_.
    if (BufferedRecordCount() > bufferCount_)
        buffers_.pop_back();
    EndInsertAppend();
}

void TDataSet::Append()
{
    BeginInsertAppend();
    insertRow_ = RecordCount();
    // One buffer is reserved for the new record. With 5 buffers and 20 records, rows 16-19 fill
    // the first four and the new record takes buffer 4; with a single buffer it stands alone.
    const int prior = std::min(bufferCount_ - 1, RecordCount());
    buffers_.clear();
    if (prior > 0)
        RebuildWindow(RecordCount() - prior, prior, 0);
    Buffer fresh;
    ClearCalc(fresh);
    buffers_.push_back(std::move(fresh));
    active_ = prior;
    bof_ = eof_ = false;
    EndInsertAppend();
}

void TDataSet::Edit()
{
    CheckActive();
    if (IsEditing(state_))
        return;
    // With no record to edit, editing an empty dataset starts a new one.
    if (rows_.empty()) {
        Insert();
        return;
    }
    Fire(BeforeEdit);
    // The edit works on a copy, so Cancel has nothing to restore in rows_.
    editRow_ = rows_[static_cast<std::size_t>(CurrentRow())];
    CalculateBuffer(active_);
    editBuffer_ = active_;
    SetState(dsEdit);
    DataEvent(deRecordChange);
    Fire(AfterEdit);
}

void TDataSet::CheckRequiredFields() const
{
    // Read-only fields are passed over, as the user could not fill them in. Post calls this after
    // BeforePost, which lets a handler supply missing values.
    for (const TField* field : fields_)
        if (!field->Calculated() && field->Required() && !field->ReadOnly() && field->IsNull())
            Fail(QStringLiteral("El campo '%1' debe tener un valor").arg(field->DisplayName()));
}

void TDataSet::Post()
{
    UpdateRecord();
    DataEvent(deCheckBrowseMode);
    Fire(BeforePost);
    CheckRequiredFields();
    const bool inserting = state_ == dsInsert;
    const int row = inserting ? insertRow_ : buffers_[static_cast<std::size_t>(editBuffer_)].row;
    // If this raises, the state, editBuffer_ and editRow_ are untouched and the user can correct
    // the record and post again.
    InternalPost(row, inserting, editRow_);
    active_ = editBuffer_;
    // Ended before Resync, or RowOfBuffer would go on serving editRow_ for whatever record lands
    // at that index.
    editBuffer_ = -1;
    SetState(dsBrowse);
    Resync(row);
    Fire(AfterPost);
}

void TDataSet::Cancel()
{
    if (!IsEditing(state_))
        return;
    DataEvent(deCheckBrowseMode);
    Fire(BeforeCancel);
    const bool inserting = state_ == dsInsert;
    int row = 0;
    active_ = editBuffer_;
    if (inserting) {
        buffers_.erase(buffers_.begin() + editBuffer_);
        // An insert in the middle returns to the record it stood before. A cancelled append to 20
        // records had insertRow_ 20 and returns to row 19; in an empty dataset the result is -1,
        // which FillWindow accepts.
        row = std::min(insertRow_, RecordCount() - 1);
        active_ = std::min(active_, std::max(0, BufferedRecordCount() - 1));
    } else {
        row = buffers_[static_cast<std::size_t>(editBuffer_)].row;
    }
    editBuffer_ = -1;
    SetState(dsBrowse);
    Resync(row);
    Fire(AfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    // A record being inserted is not stored yet, so deleting it means cancelling the insert.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (rows_.empty())
        Fail(QStringLiteral("No se puede realizar esta operación en un conjunto de datos vacío"));
    DataEvent(deCheckBrowseMode);
    Fire(BeforeDelete);
    Fire(BeforeScroll);
    // Deleting during an edit removes the record being edited and drops its pending values.
    if (editBuffer_ >= 0)
        active_ = editBuffer_;
    const int row = CurrentRow();
    InternalDelete(row);
    editBuffer_ = -1;
    SetState(dsBrowse);
    // The following record has moved up into this row number and becomes current; after deleting
    // the last record, the new last one does.
    Resync(std::min(row, RecordCount() - 1));
    Fire(AfterDelete);
    Fire(AfterScroll);
}

// ---------------------------------------------------------------- data sources

void TDataSet::AddDataSource(TDataSource* source)
{
    sources_.push_back(source);
    // The new source may have a link that shows more records than the present window holds;
    // RemoveDataSource lets the window shrink again in the same way.
    UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
    UpdateBufferCount();
}

} // namespace db
