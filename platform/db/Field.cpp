/*
 * Turns values between what callers assign or read and what the dataset stores for a column.
 * Fields hold no record value of their own: a read goes through ValueRef to the dataset, and an
 * assignment goes through SetValue, where the subclass's Convert brings the value to its stored
 * form or raises before the dataset sees it. Null is the common form of "no value", so the readers
 * test for it before they convert or format. While OnValidate runs, reads give the proposed value
 * instead. Name, position and dataset membership are kept by the dataset, so those setters hand
 * the work to it.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/AnsiString.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace db {

namespace {

bool IsBlankText(const rtl::Variant& value)
{
    return value.Type() == rtl::VarType::Text && value.AsString().trimmed().isEmpty();
}

// Integer fields read text by the runtime's one integer conversion.
std::int64_t ParseInteger(const QString& text) { return rtl::StrToInt(text); }

double ParseFloat(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw rtl::EConvertError(QStringLiteral("'%1' no es un valor de punto flotante válido").arg(text));
    return v;
}

QDateTime ParseDateTime(const QString& text)
{
    // The variant's own error becomes EConvertError, so bad text in a date raises the same type as
    // bad text in a float.
    try {
        return rtl::Variant(text).AsDateTime();
    } catch (const rtl::EVariantError&) {
        throw rtl::EConvertError(QStringLiteral("'%1' no es una fecha y hora válida").arg(text));
    }
}

// The class library counts date-times in days from 30/12/1899.
QDateTime FromDays(double days)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // Days times 86,400,000 ms: 1.5 gives 129,600,000 ms, which is 31/12/1899 12:00. Rounding
    // matters because a product just under a whole millisecond would be truncated by the cast
    // alone.
    return epoch.addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
}

// An assignment of null, empty or a blank text to a number or date field clears it.
bool ClearsValue(const rtl::Variant& value) { return value.IsClear() || IsBlankText(value); }

} // namespace

// ---- TField

TField::TField(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// The dataset lists its fields by raw pointer, so a field has to leave that list before it is
// gone.
TField::~TField()
{
    if (dataSet_)
        dataSet_->RemoveField(this);
}

void TField::SetFieldName(const QString& name)
{
    if (name == fieldName_)
        return;
    const QString old = fieldName_;
    fieldName_ = name;
    // The field already carries the new name here, and the dataset gets the old one as an argument
    // to find the previous entry. If the rename raises, the old name is put back so that field and
    // dataset still agree.
    if (dataSet_) {
        try {
            dataSet_->RenameField(this, old);
        } catch (...) {
            fieldName_ = old;
            throw;
        }
    }
}

void TField::SetFieldKind(TFieldKind kind)
{
    if (dataSet_)
        dataSet_->CheckInactive();
    kind_ = kind;
}

TDataSet* TField::LookupDataSet() const { return qobject_cast<TDataSet*>(lookupDataSet_.data()); }

void TField::SetLookupDataSet(TDataSet* dataSet) { lookupDataSet_ = dataSet; }

// Both datasets are checked before the field moves: a raise from either check leaves it where it
// was.
void TField::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet)
        dataSet->CheckInactive();
    if (dataSet_) {
        dataSet_->CheckInactive();
        dataSet_->RemoveField(this);
    }
    if (dataSet)
        dataSet->AddField(this);
}

int TField::Index() const
{
    if (!dataSet_)
        return -1;
    const auto& fields = dataSet_->FieldList();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == this)
            return static_cast<int>(i);
    return -1;
}

void TField::SetIndex(int index)
{
    if (dataSet_)
        dataSet_->MoveField(this, index);
}

// The source of every reader below. The reference may point at the value under validation, so it
// must not be kept beyond the call that reads it.
const rtl::Variant& TField::ValueRef() const
{
    if (proposed_)
        return *proposed_;
    return dataSet_ ? dataSet_->ReadValue(*this) : NullVariant();
}

QString TField::AsString() const
{
    const rtl::Variant& v = ValueRef();
    return v.IsClear() ? QString() : FormatText(v);
}

std::int32_t TField::AsInteger() const
{
    const rtl::Variant& v = ValueRef();
    if (v.IsClear())
        return 0;
    if (v.Type() == rtl::VarType::Text) {
        const std::int64_t n = ParseInteger(v.AsString());
        // Passing through a variant narrows parsed text to 32 bits by the same conversion that
        // numeric values get, rather than by a cast.
        return rtl::Variant(n).AsInteger();
    }
    return v.AsInteger();
}

double TField::AsFloat() const
{
    const rtl::Variant& v = ValueRef();
    if (v.IsClear())
        return 0.0;
    return v.Type() == rtl::VarType::Text ? ParseFloat(v.AsString()) : v.AsFloat();
}

QDateTime TField::AsDateTime() const
{
    const rtl::Variant& v = ValueRef();
    if (v.IsClear())
        return QDateTime();
    if (v.Type() == rtl::VarType::Text)
        return ParseDateTime(v.AsString());
    return v.AsDateTime();
}

void TField::SetDisplayLabel(const QString& label)
{
    if (label == displayLabel_)
        return;
    displayLabel_ = label;
    // An inactive dataset need not tell: its data sources pass on no layout change in that state.
    if (dataSet_ && dataSet_->Active())
        dataSet_->DataEvent(deLayoutChange);
}

QString TField::DisplayText() const
{
    const rtl::Variant& v = ValueRef();
    return v.IsClear() ? QString() : FormatDisplay(v);
}

rtl::Variant TField::OldValue() const { return dataSet_ ? dataSet_->ReadOldValue(*this) : rtl::Variant(rtl::Variant::Null); }

void TField::SetValue(const rtl::Variant& value)
{
    if (!dataSet_)
        throw rtl::EDatabaseError(QStringLiteral("El campo '%1' no tiene conjunto de datos").arg(DisplayName()));
    // Convert runs first, as an argument, so a value it refuses never reaches AssignValue.
    dataSet_->AssignValue(*this, Convert(value));
}

QString TField::FormatText(const rtl::Variant& stored) const { return stored.AsString(); }

void TField::Validate(const rtl::Variant& proposed)
{
    if (!OnValidate)
        return;
    // Clears the slot on a raise from the handler too; otherwise ValueRef would go on pointing at
    // a proposed value that no longer exists.
    struct Restore {
        const rtl::Variant*& slot;
        ~Restore() { slot = nullptr; }
    } restore{proposed_};
    proposed_ = &proposed;
    OnValidate(this);
}

void TField::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---- numbers

TIntegerField::TIntegerField(rtl::TComponent* owner) : TField(owner) {}

std::int64_t TIntegerField::MinValue() const { return -2147483648LL; }
std::int64_t TIntegerField::MaxValue() const { return 2147483647LL; }

// The bounds are inclusive and compared in 64 bits, before anything narrows: with the limits
// above, an integer 2147483648 is one too many and raises instead of wrapping to a negative
// number.
rtl::Variant TIntegerField::Convert(const rtl::Variant& value) const
{
    if (ClearsValue(value))
        return rtl::Variant(rtl::Variant::Null);
    const std::int64_t n = value.Type() == rtl::VarType::Text ? ParseInteger(value.AsString()) : value.AsInt64();
    if (n < MinValue() || n > MaxValue())
        throw rtl::EDatabaseError(
            QStringLiteral("%1 no es un valor válido para el campo '%2'. El rango permitido es de %3 a %4")
                .arg(n)
                .arg(DisplayName())
                .arg(MinValue())
                .arg(MaxValue()));
    return rtl::Variant(n);
}

TSmallintField::TSmallintField(rtl::TComponent* owner) : TIntegerField(owner) {}

TFloatField::TFloatField(rtl::TComponent* owner) : TField(owner) {}

rtl::Variant TFloatField::Convert(const rtl::Variant& value) const
{
    if (ClearsValue(value))
        return rtl::Variant(rtl::Variant::Null);
    return rtl::Variant(value.Type() == rtl::VarType::Text ? ParseFloat(value.AsString()) : value.AsFloat());
}

// Fifteen significant digits hide binary rounding noise: 0.30000000000000004 reads "0.3". From
// 1e15 on the text turns to exponent form, "1e+15".
QString TFloatField::FormatText(const rtl::Variant& stored) const { return QString::number(stored.AsFloat(), 'g', 15); }

// ---- texts

TStringField::TStringField(rtl::TComponent* owner) : TField(owner) { SetSize(20); }

// Unlike numbers and dates, a text of blanks stays a value here. The cut comes after the code page
// conversion, so Size measures the text that is stored: with the default 20, a text of 25
// characters keeps its first 20. A Size of 0 means no cut.
rtl::Variant TStringField::Convert(const rtl::Variant& value) const
{
    if (value.IsClear())
        return rtl::Variant(rtl::Variant::Null);
    // The column holds 8-bit text: what the code page lacks is "?" already here, so
    // what is stored reads back equal and the record can still be found to change.
    const QString text = rtl::InCodePage(value.AsString());
    return rtl::Variant(Size() > 0 ? rtl::LeftCharacters(text, Size()) : text);
}

// ---- date-times

TDateTimeField::TDateTimeField(rtl::TComponent* owner) : TField(owner) {}

rtl::Variant TDateTimeField::Convert(const rtl::Variant& value) const
{
    if (ClearsValue(value))
        return rtl::Variant(rtl::Variant::Null);
    switch (value.Type()) {
    case rtl::VarType::DateTime: return value;
    case rtl::VarType::Text: return rtl::Variant(ParseDateTime(value.AsString()));
    // Plain numbers count as days, so 2 becomes 01/01/1900.
    case rtl::VarType::Integer:
    case rtl::VarType::Float: return rtl::Variant(FromDays(value.AsFloat()));
    default: return rtl::Variant(value.AsDateTime());
    }
}

QString TDateTimeField::FormatText(const rtl::Variant& stored) const
{
    const QDateTime dt = stored.AsDateTime();
    // Midnight is taken as "no time given" and shows the date alone. Milliseconds are compared but
    // not printed: half a second past midnight reads "00:00:00".
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// ---- blobs

TBlobField::TBlobField(rtl::TComponent* owner) : TField(owner) {}

// Neither cut nor put through the code page, unlike a string field, since either could alter the
// bytes that BlobToVariant packed into the text.
rtl::Variant TBlobField::Convert(const rtl::Variant& value) const
{
    if (value.IsClear())
        return rtl::Variant(rtl::Variant::Null);
    return rtl::Variant(value.AsString());
}

QByteArray TBlobField::AsBytes() const { return remote::VariantToBlob(ValueRef()); }

void TBlobField::SetAsBytes(const QByteArray& bytes) { SetValue(remote::BlobToVariant(bytes)); }

// Stands in for the content on display; a null blob still shows empty, because DisplayText tests
// for null before calling this.
QString TBlobField::FormatDisplay(const rtl::Variant&) const { return QStringLiteral("(BLOB)"); }

// ---- factory

TField* CreateField(TFieldType type, rtl::TComponent* owner)
{
    // There is no default case, so a compiler that checks enum switches can point out a type added
    // later. Unknown types fall through to a string field.
    switch (type) {
    case ftSmallint: return new TSmallintField(owner);
    case ftInteger: return new TIntegerField(owner);
    case ftFloat: return new TFloatField(owner);
    case ftDateTime: return new TDateTimeField(owner);
    case ftBlob: return new TBlobField(owner);
    case ftString:
    case ftUnknown: break;
    }
    return new TStringField(owner);
}

} // namespace db
