#pragma once
// The link of a data-aware control to one field of its data source's dataset, by
// field name. It tells the control when to show the field again, when editing
// begins or ends and when to write back what it holds; the control marks what the
// user changed as Modified, and only a modified control writes back.

#include "platform/db/DataLink.h"
#include "platform/db/Field.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace ui {

class TFieldDataLink : public db::TDataLink {
public:
    QString FieldName() const { return fieldName_; }
    // Raises EDatabaseError when the open dataset has no field of that name.
    void SetFieldName(const QString& name);
    db::TField* Field() const { return field_; }

    // The field can take a value through this link: a data field that is not
    // read-only, in an active dataset, through a link that is not read-only.
    bool CanModify() const;
    // Puts the dataset in edit when the field can take a value; answers whether the
    // control may now change it.
    bool Edit();
    // Editing, and the field can take a value.
    bool FieldEditing() const { return Editing() && CanModify(); }
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Shows the field again, dropping what the control holds.
    void Reset() { RecordChanged(nullptr); }

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(db::TField* field) override;
    void UpdateData() override;

private:
    void UpdateField();

    QString fieldName_;
    QPointer<db::TField> field_;
    bool modified_ = false;
};

} // namespace ui
