#pragma once
// A data grid: one row per record of the data source's dataset, one column per
// TColumn (or, without columns of its own, per visible field). It asks the dataset
// for as many record buffers as it has visible rows and shows that window; moving in
// the grid moves the dataset's current record. The cell editor of an editable column
// opens over the browsed record; the first change typed into it puts the dataset in
// edit, and the field is written when the editor closes. A column with a pick list
// edits through a drop-down of its entries.

#include "platform/rtl/Set.h"
#include "platform/ui/Column.h"
#include "platform/ui/Control.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>

class QTableView;
class QScrollBar;
class QStyleOptionViewItem;
class QModelIndex;

namespace db {
class TDataSet;
class TDataSource;
class TField;
} // namespace db

namespace ui {

enum class TDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit
};
using enum TDBGridOption;
RTL_SET_OPERATORS(TDBGridOption)
using TDBGridOptions = rtl::TSet<TDBGridOption>;
inline constexpr TDBGridOptions dgDefaultOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines
                                                   | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;

class TDBGrid : public TControl {
    Q_OBJECT
public:
    explicit TDBGrid(rtl::TComponent* owner = nullptr);
    ~TDBGrid() override;

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);
    db::TDataSet* DataSet() const;

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    TColumn& Columns(int index) { return columns_[index]; }
    const TColumn& Columns(int index) const { return columns_[index]; }

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // Rows shown one under the other in alternating colours; invalid colours (the
    // default) leave every row in the grid's colour. A column's own colour wins.
    QColor RowColorA() const { return rowColorA_; }
    QColor RowColorB() const { return rowColorB_; }
    void SetRowColors(const QColor& a, const QColor& b);
    // The colour of the current cell.
    void SetFocusColor(const QColor& color);

    // The rows that fit; the dataset keeps as many record buffers for the grid.
    int VisibleRowCount() const;
    // Current column, from 0.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    db::TField* SelectedField() const;
    // The width a column without one of its own takes: its title or its field's size.
    int DefaultColumnWidth(const TColumn& column) const;

    void SetBounds(int left, int top, int width, int height) override;
    std::vector<QWidget*> TabChain() const override;

    QTableView* View() const { return view_; }
    QScrollBar* ScrollBar() const { return bar_; }

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts that Qt's view and the dataset talk to; they work on the grid.
    class Link;
    class Model;
    class Delegate;
    class Frame;

    // Columns
    void ColumnsChanged(TColumnsChange change);
    void LayOutColumns();
    void BuildDefaultColumns();

    // Data
    QString CellText(int row, int column);
    QColor CellColor(int row, int column);
    bool CellEditable(int column) const;
    bool WriteCell(int row, int column, const QString& text);
    // Puts the dataset in edit for the open cell editor; false when it refuses.
    bool BeginCellEdit();
    // Reads with the record of `row` as the current one, then goes back.
    template <class Read>
    auto AtRecord(int row, Read read);

    // Cell editor
    QWidget* OpenEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index);
    bool PersonChanged(QWidget* editor);
    // The open editor, and the person has changed its text.
    bool EditorChanged(const QWidget* editor) const;
    QWidget* OpenCellEditor() const;
    void CommitEditor(QWidget* editor);
    void CloseEditor();

    // Link notifications
    void LinkActiveChanged();
    void LinkDataChanged();
    void LinkRecordChanged(db::TField* field);
    void LinkEditingChanged();
    void LinkUpdateData();

    // View
    void LayOutWidgets();
    void SyncCurrent();
    void SyncScrollBar();
    void ApplyOptions();
    void UserMovedTo(int row, int column);
    void UserScrolled(int value);
    bool HandleGridKey(int key, Qt::KeyboardModifiers modifiers);
    void ResizeSections();
    bool ColumnsWiderThan(int room) const;
    // The width of a title in the bold face of the header's font.
    int TitleWidth(const QString& title) const;
    // The header's font in bold.
    const QFont& TitleFont() const;
    // The height of the titles' row, as the header's size hint gives it.
    int TitlesHeight() const;

    std::unique_ptr<Link> link_;
    TDBGridColumns columns_;
    QTableView* view_ = nullptr;
    // The view and its viewport as plain widgets: events may still come while the
    // view is being destroyed, when only its widget part remains.
    QWidget* viewWidget_ = nullptr;
    QWidget* viewport_ = nullptr;
    QScrollBar* bar_ = nullptr;
    Model* model_ = nullptr;
    Delegate* delegate_ = nullptr;
    QPointer<QWidget> editor_; // the cell editor that is open, if any
    TDBGridOptions options_ = dgDefaultOptions;
    QColor rowColorA_, rowColorB_;
    bool readOnly_ = false;
    bool syncing_ = false;
    bool editStarting_ = false;
    bool editorChanged_ = false; // only a changed editor starts the edit and writes its cell
    bool buildingDefaults_ = false;
    bool sectionsPending_ = false; // the sections wait for the data or the grid's showing
    int shownRows_ = -1;
    int currentColumn_ = 0;
    // Every layout asks for every column's width: the titles are measured once per font.
    mutable QFont titleFont_;
    mutable QHash<QString, int> titleWidths_;
};

} // namespace ui
