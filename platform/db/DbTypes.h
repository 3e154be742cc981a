#pragma once
// The small vocabulary shared by fields, datasets, data sources and links.

#include "platform/remote/DataPacket.h"
#include "platform/rtl/Set.h"

#include <QString>

namespace db {

enum TFieldType { ftUnknown, ftSmallint, ftInteger, ftFloat, ftString, ftDateTime, ftBlob };

// Data fields are columns of the record; calculated fields live only in the record
// buffers and are filled by the dataset's calculation event.
enum TFieldKind { fkData, fkCalculated };

// dsCalcFields is internal: the state while a record's calculated fields are computed.
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

// Whether a record is being edited or inserted: the states in which fields take values.
constexpr bool IsEditing(TDataSetState state) { return state == dsEdit || state == dsInsert; }

// What a dataset tells its data sources, and they their links.
enum TDataEvent {
    deFieldChange,    // one field of the current record changed
    deRecordChange,   // the current record changed as a whole (edit began)
    deDataSetChange,  // the records in the buffers are new
    deDataSetScroll,  // the buffers moved by a distance
    deLayoutChange,   // fields came or went
    deUpdateRecord,   // controls: write back what is pending
    deUpdateState,    // the state changed
    deCheckBrowseMode // an edit is about to end
};

enum class TLocateOption { loCaseInsensitive, loPartialKey };
using enum TLocateOption;
RTL_SET_OPERATORS(TLocateOption)
using TLocateOptions = rtl::TSet<TLocateOption>;

enum class TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive };
using enum TIndexOption;
RTL_SET_OPERATORS(TIndexOption)
using TIndexOptions = rtl::TSet<TIndexOption>;

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// Between the dataset's field types and the column types that travel to providers.
remote::FieldType ToRemoteType(TFieldType type);
TFieldType FromRemoteType(remote::FieldType type);

// The one null value that readers of an absent record get.
const rtl::Variant& NullVariant();

// The names of a list such as "COD_EMPR;COD_GRUT", blanks around each dropped.
QStringList SplitFieldNames(const QString& names);

} // namespace db
