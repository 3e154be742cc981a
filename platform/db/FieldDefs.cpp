/*
 * Turns a column definition into a field component, and to and from the column description that
 * travels in a data packet. On the way out the width is kept for text alone and becomes 0 for the
 * other types, while FromColumn takes the width as it comes. Lookup by name scans from the front,
 * so of two definitions with the same name the first is found.
 */
#include "platform/db/FieldDefs.h"

#include "platform/db/Field.h"

namespace db {

TFieldDef::TFieldDef(QString name, TFieldType type, int size, bool required)
    : name_(std::move(name)), type_(type), size_(size), required_(required)
{}

TField* TFieldDef::CreateField(rtl::TComponent* owner) const
{
    TField* field = db::CreateField(type_, owner);
    field->SetFieldName(name_);
    field->SetSize(type_ == ftString ? size_ : 0);
    field->SetRequired(required_);
    // The cast gives null for a field that is not text, and the fixed-width flag is then dropped.
    if (auto* text = qobject_cast<TStringField*>(field))
        text->SetFixedChar(fixedChar_);
    return field;
}

remote::ColumnDef TFieldDef::ToColumn() const
{
    // The provider flags keep their ColumnDef default, since a definition stores none.
    remote::ColumnDef column;
    column.name = name_;
    column.type = ToRemoteType(type_);
    column.size = type_ == ftString ? size_ : 0;
    column.fixed = fixedChar_;
    column.required = required_;
    return column;
}

TFieldDef TFieldDef::FromColumn(const remote::ColumnDef& column)
{
    TFieldDef def(column.name, FromRemoteType(column.type), column.size, column.required);
    def.SetFixedChar(column.fixed);
    return def;
}

TFieldDef& TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required)
{
    // A later Add may move the vector's elements, which leaves this reference dangling.
    defs_.emplace_back(name, type, size, required);
    return defs_.back();
}

int TFieldDefs::IndexOf(const QString& name) const
{
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &defs_[static_cast<std::size_t>(index)];
}

} // namespace db
