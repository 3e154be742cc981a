#pragma once
// The binding every data-aware control offers: a data source, the name of its field
// and a read-only flag of its own, all kept by the control's field link.

#include "platform/ui/FieldDataLink.h"

#include <QString>

namespace db {
class TDataSource;
class TField;
} // namespace db

namespace ui {

class TDataBound {
public:
    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source)
    {
        link_.SetDataSource(source);
        BindingChanged();
    }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly)
    {
        link_.SetReadOnly(readOnly);
        BindingChanged();
    }

    TFieldDataLink& DataLink() { return link_; }

protected:
    TDataBound() = default;
    virtual ~TDataBound() = default;
    // A new data source or read-only flag, for a control whose look depends on
    // whether its field can take a value.
    virtual void BindingChanged() {}

    TFieldDataLink link_;
};

} // namespace ui
