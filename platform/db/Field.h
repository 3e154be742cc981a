#pragma once
// A field of a dataset: a named component owned by the data module or form that
// declares it, attached to a dataset. Its value is a variant with a real null, read
// from the dataset's current record. Every assignment, whatever its form (Value,
// AsString, AsInteger, Clear ...), takes one path: conversion to the field's type
// (a text is cut to the width here, before any validation sees it), the dataset's
// state check, OnValidate, store, recalculation, OnChange, data-change notification.

#include "platform/db/DbTypes.h"
#include "platform/rtl/AnsiString.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace db {

class TDataSet;

class TField : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TField(rtl::TComponent* owner = nullptr);
    ~TField() override;

    virtual TFieldType DataType() const = 0;

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    TFieldKind FieldKind() const { return kind_; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return kind_ == fkCalculated; }

    // Width of a text field in characters; 0 for the other types.
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }

    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Hidden fields are left out of grids and field lists that do not name them.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The label as set; DisplayName is what users see: the label, else the field name.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    // The controls that show the field's title hear of a new one.
    void SetDisplayLabel(const QString& label);
    QString DisplayName() const { return DisplayLabel(); }

    // How the provider uses the column when it writes a row (remote::ProviderFlag).
    std::uint8_t ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(std::uint8_t flags) { providerFlags_ = flags; }

    // Lookup settings, kept as stored; the dataset does not resolve them.
    QString KeyFields() const { return keyFields_; }
    void SetKeyFields(const QString& names) { keyFields_ = names; }
    QString LookupKeyFields() const { return lookupKeyFields_; }
    void SetLookupKeyFields(const QString& names) { lookupKeyFields_ = names; }
    QString LookupResultField() const { return lookupResultField_; }
    void SetLookupResultField(const QString& name) { lookupResultField_ = name; }
    TDataSet* LookupDataSet() const;
    void SetLookupDataSet(TDataSet* dataSet);

    // Attaching appends the field to the dataset's fields; nullptr detaches it. Both
    // are refused while the dataset is open.
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // Position among the dataset's fields, from 0; -1 when not attached.
    int Index() const;
    void SetIndex(int index);
    // Column of the record from 1 for a data field of an open dataset; 0 otherwise.
    int FieldNo() const { return kind_ == fkData && slot_ >= 0 ? slot_ + 1 : 0; }

    // Events; the sender is the field. During OnValidate the field reads as the
    // proposed value, and raising there rejects it: nothing is stored.
    rtl::TNotifyEvent OnValidate;
    rtl::TNotifyEvent OnChange;

    // Reading: the current record's value. Null reads as '' and 0 (and an invalid
    // date-time), Value as null.
    rtl::Variant Value() const { return ValueRef(); }
    const rtl::Variant& ValueRef() const;
    rtl::Variant AsVariant() const { return ValueRef(); }
    QString AsString() const;
    std::int32_t AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    // The text in the process's 8-bit code page.
    rtl::AnsiString AsAnsiString() const { return rtl::AnsiString::FromUnicode(AsString()); }
    bool IsNull() const { return ValueRef().IsClear(); }
    // The value as a control shows it.
    QString DisplayText() const;
    // The value before the current edit began (null for a record being inserted).
    rtl::Variant OldValue() const;

    // Writing: each runs the one assignment path.
    void SetValue(const rtl::Variant& value);
    void SetAsVariant(const rtl::Variant& value) { SetValue(value); }
    void SetAsString(const QString& text) { SetValue(rtl::Variant(text)); }
    void SetAsInteger(std::int32_t value) { SetValue(rtl::Variant(value)); }
    void SetAsFloat(double value) { SetValue(rtl::Variant(value)); }
    void SetAsDateTime(const QDateTime& value) { SetValue(rtl::Variant(value)); }
    void SetAsAnsiString(const rtl::AnsiString& text) { SetAsString(text.ToUnicode()); }
    void Clear() { SetValue(rtl::Variant(rtl::Variant::Null)); }

    // The value converted to this field's type as it would be stored: the first
    // step of an assignment. Raises EConvertError (or EDatabaseError for a number
    // out of the field's range).
    virtual rtl::Variant Convert(const rtl::Variant& value) const = 0;

protected:
    // A stored, non-null value as text and as a control shows it.
    virtual QString FormatText(const rtl::Variant& stored) const;
    virtual QString FormatDisplay(const rtl::Variant& stored) const { return FormatText(stored); }

private:
    friend class TDataSet;
    void Validate(const rtl::Variant& proposed);
    void Changed();

    QString fieldName_;
    QString displayLabel_;
    QString keyFields_;
    QString lookupKeyFields_;
    QString lookupResultField_;
    TDataSet* dataSet_ = nullptr;
    QPointer<QObject> lookupDataSet_;
    const rtl::Variant* proposed_ = nullptr; // while OnValidate runs
    TFieldKind kind_ = fkData;
    int size_ = 0;
    int slot_ = -1; // column of the record, or index among the calculated values
    std::uint8_t providerFlags_ = remote::kDefaultProviderFlags;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
};

// Fields of each type. Each converts what is assigned to its own type; an empty
// text assigned to a number or date field clears it.

class TIntegerField : public TField {
    Q_OBJECT
public:
    explicit TIntegerField(rtl::TComponent* owner = nullptr);
    TFieldType DataType() const override { return ftInteger; }
    rtl::Variant Convert(const rtl::Variant& value) const override;

protected:
    virtual std::int64_t MinValue() const;
    virtual std::int64_t MaxValue() const;
};

class TSmallintField : public TIntegerField {
    Q_OBJECT
public:
    explicit TSmallintField(rtl::TComponent* owner = nullptr);
    TFieldType DataType() const override { return ftSmallint; }

protected:
    std::int64_t MinValue() const override { return -32768; }
    std::int64_t MaxValue() const override { return 32767; }
};

class TFloatField : public TField {
    Q_OBJECT
public:
    explicit TFloatField(rtl::TComponent* owner = nullptr);
    TFieldType DataType() const override { return ftFloat; }
    rtl::Variant Convert(const rtl::Variant& value) const override;

protected:
    QString FormatText(const rtl::Variant& stored) const override;
};

class TStringField : public TField {
    Q_OBJECT
public:
    explicit TStringField(rtl::TComponent* owner = nullptr);
    TFieldType DataType() const override { return ftString; }
    rtl::Variant Convert(const rtl::Variant& value) const override;

    // A fixed-width column (kept as stored; values are not padded).
    bool FixedChar() const { return fixedChar_; }
    void SetFixedChar(bool fixed) { fixedChar_ = fixed; }

private:
    bool fixedChar_ = false;
};

class TDateTimeField : public TField {
    Q_OBJECT
public:
    explicit TDateTimeField(rtl::TComponent* owner = nullptr);
    TFieldType DataType() const override { return ftDateTime; }
    rtl::Variant Convert(const rtl::Variant& value) const override;

protected:
    QString FormatText(const rtl::Variant& stored) const override;
};

// Bytes travel as a text with one character per byte (remote::BlobToVariant).
class TBlobField : public TField {
    Q_OBJECT
public:
    explicit TBlobField(rtl::TComponent* owner = nullptr);
    TFieldType DataType() const override { return ftBlob; }
    rtl::Variant Convert(const rtl::Variant& value) const override;

    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& bytes);

protected:
    QString FormatDisplay(const rtl::Variant& stored) const override;
};

// A new field of the type, owned by `owner`.
TField* CreateField(TFieldType type, rtl::TComponent* owner);

} // namespace db
