#include "platform/ui/Column.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

namespace ui {

TColumn::TColumn(TDBGridColumns& owner) : owner_(owner) {}

void TColumn::SetFieldName(const QString& name)
{
    fieldName_ = name;
    owner_.Changed(TColumnsChange::Layout);
}

db::TField* TColumn::Field() const
{
    const db::TDataSet* dataSet = owner_.Grid().DataSet();
    return dataSet && dataSet->Active() && !fieldName_.isEmpty() ? dataSet->FindField(fieldName_) : nullptr;
}

QString TColumn::Title() const
{
    if (!title_.isEmpty())
        return title_;
    if (const db::TField* field = Field())
        return field->DisplayLabel();
    return fieldName_;
}

void TColumn::SetTitle(const QString& title)
{
    title_ = title;
    owner_.Changed(TColumnsChange::Look);
}

void TColumn::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    owner_.Changed(TColumnsChange::Look);
}

QColor TColumn::Color() const { return color_.isValid() ? color_ : owner_.Grid().Color(); }

void TColumn::SetColor(const QColor& color)
{
    color_ = color;
    owner_.Changed(TColumnsChange::Look);
}

void TColumn::SetPickList(const QStringList& items) { pickList_ = items; }

int TColumn::Width() const { return width_ >= 0 ? width_ : owner_.Grid().DefaultColumnWidth(*this); }

void TColumn::SetWidth(int width)
{
    width_ = width;
    owner_.Changed(TColumnsChange::Look);
}

void TColumn::SetVisible(bool visible)
{
    visible_ = visible;
    owner_.Changed(TColumnsChange::Layout);
}

int TColumn::Index() const
{
    for (int i = 0; i < owner_.Count(); ++i)
        if (&owner_[i] == this)
            return i;
    return -1;
}

// ---- the list

TDBGridColumns::TDBGridColumns(TDBGrid& grid, TChanged changed) : grid_(grid), changed_(std::move(changed)) {}

TColumn& TDBGridColumns::Add()
{
    BeginUpdate();
    if (default_)
        ClearDefault();
    columns_.push_back(std::make_unique<TColumn>(*this));
    Changed(TColumnsChange::Layout);
    EndUpdate();
    return *columns_.back();
}

void TDBGridColumns::Clear()
{
    columns_.clear();
    default_ = false;
    Changed(TColumnsChange::Layout);
}

void TDBGridColumns::SetDefault(const QStringList& fieldNames)
{
    BeginUpdate();
    columns_.clear();
    for (const QString& name : fieldNames) {
        columns_.push_back(std::make_unique<TColumn>(*this));
        columns_.back()->SetFieldName(name);
    }
    default_ = !fieldNames.isEmpty();
    Changed(TColumnsChange::Layout);
    EndUpdate();
}

void TDBGridColumns::ClearDefault()
{
    if (!default_ && !columns_.empty())
        return;
    columns_.clear();
    default_ = false;
    Changed(TColumnsChange::Layout);
}

void TDBGridColumns::EndUpdate()
{
    if (updating_ > 0 && --updating_ > 0)
        return;
    // Once laid out, the cells are painted anew as well.
    const bool layout = std::exchange(pendingLayout_, false);
    const bool look = std::exchange(pendingLook_, false);
    if (layout || look)
        changed_(layout ? TColumnsChange::Layout : TColumnsChange::Look);
}

const std::vector<TColumn*>& TDBGridColumns::Shown() const { return shown_; }

TColumn* TDBGridColumns::Shown(int index) const
{
    return index >= 0 && index < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(index)] : nullptr;
}

void TDBGridColumns::Changed(TColumnsChange change)
{
    if (change == TColumnsChange::Layout) {
        Recount();
        pendingLayout_ = true;
    } else {
        pendingLook_ = true;
    }
    if (updating_ == 0)
        EndUpdate();
}

void TDBGridColumns::Recount()
{
    shown_.clear();
    for (const std::unique_ptr<TColumn>& column : columns_)
        if (column->Visible())
            shown_.push_back(column.get());
}

} // namespace ui
