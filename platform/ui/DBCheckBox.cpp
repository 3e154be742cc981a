/*
 * Keeps a check box and a dataset field in step through a data link. The link's callbacks, hooked
 * in the constructor, show the field by way of FieldState and write the box back by way of
 * UpdateData. A click lands in Toggled, which turns the box only after the link has granted edit
 * mode and then just marks the link modified. The field is written later, when DoExit or the link
 * itself asks for the update.
 */
#include "platform/ui/DBCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace ui {

namespace {

bool Matches(const QString& text, const QString& values)
{
    // Only the listed values are trimmed, not the field's text: "Yes; Y" matches "y" but not " y".
    for (const QString& value : values.split(QLatin1Char(';')))
        if (text.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString FirstValue(const QString& values) { return values.section(QLatin1Char(';'), 0, 0).trimmed(); }

} // namespace

TDBCheckBox::TDBCheckBox(rtl::TComponent* owner) : TCheckBox(owner)
{
    link_.Hook(*this, {.dataChange = [this] { DataChanged(); }, .updateData = [this] { UpdateData(); }});
}

void TDBCheckBox::SetValueChecked(const QString& value)
{
    valueChecked_ = value;
    DataChanged();
}

void TDBCheckBox::SetValueUnchecked(const QString& value)
{
    valueUnchecked_ = value;
    DataChanged();
}

TCheckBoxState TDBCheckBox::FieldState() const
{
    const db::TField* field = Field();
    const TCheckBoxState other = AllowGrayed() ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked;
    if (!field || field->IsNull())
        return other;
    const QString text = field->AsString();
    // The ticked list is asked first, so a text found in both lists shows as ticked.
    if (Matches(text, valueChecked_))
        return TCheckBoxState::cbChecked;
    if (Matches(text, valueUnchecked_))
        return TCheckBoxState::cbUnchecked;
    return other;
}

void TDBCheckBox::DataChanged() { SetState(FieldState()); }

void TDBCheckBox::UpdateData()
{
    db::TField* field = Field();
    if (State() == TCheckBoxState::cbGrayed)
        field->Clear();
    else
        field->SetAsString(FirstValue(Checked() ? valueChecked_ : valueUnchecked_));
}

void TDBCheckBox::Toggled()
{
    // The toolkit has already turned the box; the turn happens here, once the
    // dataset is in edit, as the class library's does.
    // The turn goes unchecked, greyed (when allowed), checked, unchecked.
    const Qt::CheckState turned = Box()->checkState();
    // Steps that cycle back by one: a box now checked was greyed if AllowGrayed is on, otherwise
    // unchecked.
    const Qt::CheckState before = turned == Qt::Unchecked                            ? Qt::Checked
                                  : turned == Qt::PartiallyChecked || !AllowGrayed() ? Qt::Unchecked
                                                                                     : Qt::PartiallyChecked;
    {
        // Without the blocker, setting the box back would be signalled as another change of state.
        const QSignalBlocker quiet(Box());
        Box()->setCheckState(before);
    }
    Guarded([this, turned] {
        if (!link_.Edit())
            return;
        SetState(turned == Qt::Checked     ? TCheckBoxState::cbChecked
                 : turned == Qt::Unchecked ? TCheckBoxState::cbUnchecked
                                           : TCheckBoxState::cbGrayed);
        link_.Modified();
    });
}

void TDBCheckBox::DoExit()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        // A refused value keeps the person in the box, and the rethrow skips the inherited exit.
        SetFocus();
        throw;
    }
    TCheckBox::DoExit();
}

} // namespace ui
