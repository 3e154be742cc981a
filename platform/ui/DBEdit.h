#pragma once
// An edit box bound to a field. It shows the field's display text; what the user
// types puts the dataset in edit and is written back to the field when the box is
// left, when Enter is pressed and when the record is posted. A box over a field that
// takes no value (calculated, read-only) is read-only. Text set by code counts as
// typed: it goes to the field with the next write-back, unless the field is shown
// again first (a scroll, or the start of an edit).

#include "platform/ui/Edit.h"
#include "platform/ui/FieldDataLink.h"

namespace db {
class TDataSource;
class TField;
}

namespace ui {

class TDBEdit : public TEdit {
    Q_OBJECT
public:
    explicit TDBEdit(rtl::TComponent* owner = nullptr);

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }
    // The box's own read-only flag; the field's kind can make it read-only as well.
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly);
    // 0: the width of a text field is the limit.
    void SetMaxLength(int length);

    TFieldDataLink& DataLink() { return link_; }

protected:
    void Change() override;
    void DoKeyDown(int& key, TShiftState shift) override;
    void DoKeyPress(QChar& key) override;
    void DoExit() override;

private:
    void DataChanged();
    void EditingChanged();
    void UpdateData();
    void UpdateReadOnly();
    void UpdateMaxLength();
    // Writes back what the box holds; on a refusal the box keeps the focus and the
    // error goes on.
    void WriteBack();

    TFieldDataLink link_;
};

} // namespace ui
