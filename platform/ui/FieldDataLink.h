#pragma once
// The link of a data-aware control to one field of its data source's dataset, by
// field name. It tells the control when to show the field again, when editing
// begins or ends and when to write back what it holds; the control marks what the
// user changed as Modified, and only a modified control writes back. After its write
// the control shows the field's value again, whatever the field's handlers made of it.

#include "platform/db/DataLink.h"
#include "platform/db/Field.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace ui {

class TControl;

class TFieldDataLink : public db::TDataLink {
public:
    // What a control does when the link speaks. Any handler may be left empty.
    struct Handlers {
        std::function<void()> dataChange = {};
        std::function<void()> editingChange = {};
        std::function<void()> updateData = {};
        std::function<void()> activeChange = {};
    };

    ~TFieldDataLink() override;

    // Hooks the handlers of `control`. Each runs only while the control still has
    // its widget: a container going first takes the widget with it, and the link
    // may still speak while the control goes.
    void Hook(const TControl& control, Handlers handlers);
    void Unhook();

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

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(db::TField* field) override;
    void UpdateData() override;

private:
    void UpdateField();
    void Run(const std::function<void()>& handler) const;

    QString fieldName_;
    QPointer<db::TField> field_;
    bool modified_ = false;
    const TControl* control_ = nullptr;
    Handlers handlers_;
};

} // namespace ui
