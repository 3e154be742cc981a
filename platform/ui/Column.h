#pragma once
// A column of a data grid: bound to a field by name, titled with the field's display
// label unless given a title of its own, with its own read-only flag, colour (the
// grid's unless assigned), width and pick list.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class TField;
}

namespace ui {

class TDBGrid;
class TDBGridColumns;

class TColumn {
public:
    explicit TColumn(TDBGridColumns& owner);

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field of the grid's dataset; nullptr when the dataset is closed or lacks it.
    db::TField* Field() const;

    // The title as shown: the one given, else the field's display label, else the
    // field name.
    QString Title() const;
    void SetTitle(const QString& title);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // The assigned colour, else the grid's.
    QColor Color() const;
    bool HasColor() const { return color_.isValid(); }
    void SetColor(const QColor& color);
    QStringList PickList() const { return pickList_; }
    void SetPickList(const QStringList& items);
    // In pixels; the default fits the title and the field's width.
    int Width() const;
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Position among the grid's columns.
    int Index() const;

private:
    TDBGridColumns& owner_;
    QString fieldName_;
    QString title_;
    QColor color_;
    QStringList pickList_;
    int width_ = -1;
    bool readOnly_ = false;
    bool visible_ = true;
};

// What a change of the columns asks of the grid.
enum class TColumnsChange {
    Look,   // titles, colours, widths, flags: painted again
    Layout, // the columns shown or their fields: laid out again
};

class TDBGridColumns {
public:
    using TChanged = std::function<void(TColumnsChange)>;

    // `changed` hears every change, or one for a whole batch.
    TDBGridColumns(TDBGrid& grid, TChanged changed);

    TDBGrid& Grid() const { return grid_; }

    // A new last column. The first column added replaces the columns that the grid
    // made from the fields.
    TColumn& Add();
    int Count() const { return static_cast<int>(columns_.size()); }
    TColumn& operator[](int index) { return *columns_.at(static_cast<std::size_t>(index)); }
    const TColumn& operator[](int index) const { return *columns_.at(static_cast<std::size_t>(index)); }
    TColumn& Items(int index) { return (*this)[index]; }
    const TColumn& Items(int index) const { return (*this)[index]; }
    void Clear();
    // The columns were made by the grid, one per visible field of the dataset.
    bool DefaultColumns() const { return default_; }
    // Columns made by the grid from these fields, in place of the default ones.
    void SetDefault(const QStringList& fieldNames);
    // Drops the default columns; columns of one's own stay.
    void ClearDefault();

    // Changes between the two reach the grid once, at the last EndUpdate, so that a
    // grid configured column by column lays itself out once.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    // The visible columns in order, kept until the columns change.
    const std::vector<TColumn*>& Shown() const;
    // The visible column at `index`; nullptr outside them.
    TColumn* Shown(int index) const;

    // A column tells its list what changed.
    void Changed(TColumnsChange change);

private:
    TDBGrid& grid_;
    TChanged changed_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    void Recount();

    std::vector<TColumn*> shown_;
    int updating_ = 0;
    bool pendingLook_ = false;
    bool pendingLayout_ = false;
    bool default_ = false;
};

} // namespace ui
