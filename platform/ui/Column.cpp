/*
 * Describes the columns of a grid and tells the grid when they change. Unset properties fall back
 * on the field or the grid at each read, so they follow later changes there. The column list is
 * either a default set or an explicit one, and the first explicit column replaces the defaults.
 */
#include "platform/ui/Column.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

namespace ui {

TColumn::TColumn(TDBGrid& grid) : grid_(grid) {}

void TColumn::SetFieldName(const QString& name)
{
    fieldName_ = name;
    Changed(true);
}

db::TField* TColumn::Field() const
{
    const db::TDataSet* dataSet = grid_.DataSet();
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
    Changed();
}

void TColumn::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    Changed();
}

QColor TColumn::Color() const { return color_.isValid() ? color_ : grid_.Color(); }

void TColumn::SetColor(const QColor& color)
{
    color_ = color;
    Changed();
}

void TColumn::SetPickList(const QStringList& items) { pickList_ = items; }

// Negative means not set; a width of 0 is kept as given.
int TColumn::Width() const { return width_ >= 0 ? width_ : grid_.DefaultWidth(*this); }

void TColumn::SetWidth(int width)
{
    width_ = width;
    Changed();
}

void TColumn::SetVisible(bool visible)
{
    visible_ = visible;
    Changed(true);
}

int TColumn::Index() const
{
    for (int i = 0; i < grid_.Columns().Count(); ++i)
        if (&grid_.Columns()[i] == this)
            return i;
    return -1;
}

// A changed field or visibility takes the layout path; title, colour, width and read-only take the
// lighter look path.
void TColumn::Changed(bool layout)
{
    if (layout)
        grid_.ColumnsChanged();
    else
        grid_.ColumnLookChanged();
}

// After three AddDefault calls the first Add leaves one column, and a second Add leaves two.
// Dropping the defaults invalidates references to them.
TColumn& TDBGridColumns::Add()
{
    if (default_) {
        columns_.clear();
        default_ = false;
    }
    columns_.push_back(std::make_unique<TColumn>(grid_));
    grid_.ColumnsChanged();
    return *columns_.back();
}

// Writes the field name directly, since SetFieldName would notify the grid; unlike Add, this sends
// no notice.
void TDBGridColumns::AddDefault(const QString& fieldName)
{
    default_ = true;
    columns_.push_back(std::make_unique<TColumn>(grid_));
    columns_.back()->fieldName_ = fieldName;
}

void TDBGridColumns::Clear()
{
    columns_.clear();
    default_ = false;
    grid_.ColumnsChanged();
}

} // namespace ui
