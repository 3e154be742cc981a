#pragma once
// An edit box bound to a field. It shows the field's display text; what the user
// types puts the dataset in edit and is written back to the field when the box is
// left, when Enter is pressed and when the record is posted. A box over a field that
// takes no value (calculated, read-only) is read-only. Text set by code counts as
// typed: it goes to the field with the next write-back, unless the field is shown
// again first (a scroll, or the start of an edit).

#include "platform/ui/Edit.h"
#include "platform/ui/DataBound.h"

#include <QPointer>
#include <QValidator>

namespace db {
class TDataSource;
class TField;
} // namespace db

namespace ui {

class TDBEdit : public TEdit, public TDataBound {
    Q_OBJECT
public:
    explicit TDBEdit(rtl::TComponent* owner = nullptr);

    // The box's own read-only flag; the field's kind can make it read-only as well.
    using TDataBound::ReadOnly;
    using TDataBound::SetReadOnly;
    // 0: the width of a text field is the limit.
    void SetMaxLength(int length);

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
    void ApplyReadOnly();
    void BindingChanged() override { UpdateReadOnly(); }
    void UpdateMaxLength();
    // 0: no count but the box's own limit.
    void LimitCharacters(int limit);
    // Writes back what the box holds; on a refusal the box keeps the focus and the
    // error goes on.
    void WriteBack();

    bool readOnlyDeferred_ = false;
    // The validator that counts a text field's characters, while the field has a width.
    QPointer<QValidator> characterLimit_;
};

} // namespace ui
