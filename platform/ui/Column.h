#pragma once
// A column of a data grid: bound to a field by name, titled with the field's display
// label unless given a title of its own, with its own read-only flag, colour (the
// grid's unless assigned), width and pick list.

#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {
class TField;
}

namespace ui {

class TDBGrid;

class TColumn {
public:
    explicit TColumn(TDBGrid& grid);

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
    friend class TDBGridColumns;
    // layout: the columns shown or their fields changed, not only their look.
    void Changed(bool layout = false);

    TDBGrid& grid_;
    QString fieldName_;
    QString title_;
    QColor color_;
    QStringList pickList_;
    int width_ = -1;
    bool readOnly_ = false;
    bool visible_ = true;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid& grid) : grid_(grid) {}

    // A new last column. The first column added replaces the columns that the grid
    // made from the fields.
    TColumn& Add();
    int Count() const { return static_cast<int>(columns_.size()); }
    TColumn& operator[](int index) const { return *columns_.at(static_cast<std::size_t>(index)); }
    TColumn& Items(int index) const { return (*this)[index]; }
    void Clear();
    // The columns were made by the grid, one per visible field of the dataset.
    bool DefaultColumns() const { return default_; }

private:
    friend class TDBGrid;
    void AddDefault(const QString& fieldName);

    TDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    bool default_ = false;
};

} // namespace ui
