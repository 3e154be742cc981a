#pragma once
// Field definitions: the columns a dataset's records have. A client dataset takes
// them from each data packet; a dataset without persistent fields makes its fields
// from them when it opens.

#include "platform/db/DbTypes.h"

#include <QString>
#include <memory>
#include <vector>

namespace rtl {
class TComponent;
}

namespace db {

class TField;

class TFieldDef {
public:
    TFieldDef(QString name, TFieldType type, int size = 0, bool required = false);

    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TFieldType DataType() const { return type_; }
    void SetDataType(TFieldType type) { type_ = type; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool FixedChar() const { return fixedChar_; }
    void SetFixedChar(bool fixed) { fixedChar_ = fixed; }

    // A field of this definition, owned by `owner` (not yet attached).
    TField* CreateField(rtl::TComponent* owner) const;
    remote::ColumnDef ToColumn() const;
    static TFieldDef FromColumn(const remote::ColumnDef& column);

private:
    QString name_;
    TFieldType type_;
    int size_;
    bool required_;
    bool fixedChar_ = false;
};

class TFieldDefs {
public:
    TFieldDef& Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    int Count() const { return static_cast<int>(defs_.size()); }
    TFieldDef& Items(int index) { return defs_.at(static_cast<std::size_t>(index)); }
    const TFieldDef& Items(int index) const { return defs_.at(static_cast<std::size_t>(index)); }
    // Position by name, letter case ignored; -1 when absent.
    int IndexOf(const QString& name) const;
    const TFieldDef* Find(const QString& name) const;
    void Clear() { defs_.clear(); }
    void Assign(std::vector<TFieldDef> defs) { defs_ = std::move(defs); }

private:
    std::vector<TFieldDef> defs_;
};

} // namespace db
