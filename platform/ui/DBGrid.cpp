/*
 * Shows a dataset in a Qt table view whose model stores nothing: rows are the records in the
 * link's buffer, columns are the shown columns, and a cell is read by briefly pointing the link at
 * its record. What the dataset does arrives through Link and ends in a repaint or a model reset,
 * after which the current cell and the scroll bar are set from the dataset. What the user does
 * goes the other way, as moves and edits on the dataset. The flags syncing_, editStarting_ and
 * buildingDefaults_ keep the two directions from answering each other. An open cell editor writes
 * only after the person has changed it and the dataset has accepted the edit.
 */
#include "platform/ui/DBGrid.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <bitset>
#include <utility>

namespace ui {

namespace {

// A header measures no more than its first and its last hundred shown sections.
constexpr int kHeaderMeasuredSections = 200;

// Tells the titles of one line whose every character the font has itself: such titles
// are all of one height in that font. Each character is looked up in the font once.
class PlainTitles {
public:
    explicit PlainTitles(const QFont& font) : metrics_(font) {}

    bool operator()(const QString& title)
    {
        // An empty title does not count as plain, so the caller measures it by itself.
        return !title.isEmpty()
               && std::all_of(title.cbegin(), title.cend(), [this](QChar character) { return Plain(character); });
    }

private:
    static constexpr std::size_t kLatin1 = 0x100;

    bool Plain(QChar character)
    {
        // Characters from 0x100 up are never plain, which keeps both bit sets at 256 entries.
        // "Größe" can be plain, "Łódź" cannot.
        const std::size_t code = character.unicode();
        if (code >= kLatin1)
            return false;
        // asked_ records that the font was consulted, and plain_ holds the answer. A false bit in
        // plain_ alone could mean either "no" or "not asked yet".
        if (!asked_[code]) {
            asked_[code] = true;
            plain_[code] = character.isPrint() && metrics_.inFont(character);
        }
        return plain_[code];
    }

    QFontMetrics metrics_;
    std::bitset<kLatin1> asked_;
    std::bitset<kLatin1> plain_;
};

// The header's own measure of one section, which it keeps protected.
struct HeaderMeasure : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};

int SectionHeight(const QHeaderView& header, int section)
{
    // The using declaration makes the protected member nameable, yet the pointer formed from it
    // has the type of a QHeaderView member. It can therefore be called on a header that is not a
    // HeaderMeasure.
    constexpr auto measure = &HeaderMeasure::sectionSizeFromContents;
    return (header.*measure)(section).height();
}

// A header is shown with its view unless hidden: showing it again would still go
// through all of Qt's showing.
void ShowHeader(QHeaderView& header, bool shown)
{
    if (header.isHidden() == shown)
        header.setVisible(shown);
}

} // namespace

// ---- the parts

// Tells the grid what its dataset did, as long as the grid's widget lives (a
// container going first takes it along).
class TDBGrid::Link : public db::TDataLink {
public:
    explicit Link(TDBGrid& grid) : grid_(grid) {}

protected:
    void ActiveChanged() override { Tell(&TDBGrid::LinkActiveChanged); }
    void DataSetChanged() override { Tell(&TDBGrid::LinkDataChanged); }
    void DataSetScrolled(int) override { Tell(&TDBGrid::LinkDataChanged); }
    // A change of layout is handled like opening or closing, because the columns have to bind to
    // the fields again.
    void LayoutChanged() override { Tell(&TDBGrid::LinkActiveChanged); }
    void RecordChanged(db::TField* field) override
    {
        if (grid_.Widget())
            grid_.LinkRecordChanged(field);
    }
    void EditingChanged() override { Tell(&TDBGrid::LinkEditingChanged); }
    void UpdateData() override { Tell(&TDBGrid::LinkUpdateData); }

private:
    // Widget() turns null once the Qt widget is destroyed. A notification that comes after that is
    // dropped, since the view and the model went with the widget.
    void Tell(void (TDBGrid::*notification)())
    {
        if (grid_.Widget())
            (grid_.*notification)();
    }

    TDBGrid& grid_;
};

// Answers the view's questions straight from the grid, so a change in the dataset needs no
// copying, only a signal that tells the view to ask again. Row numbers are positions in the link's
// buffer and not record numbers.
class TDBGrid::Model : public QAbstractTableModel {
public:
    explicit Model(TDBGrid& grid) : grid_(grid) {}

    void Reset()
    {
        // Nothing stands between the two calls because there is no stored data to swap; the pair
        // only makes the view forget its state and ask for the counts again.
        beginResetModel();
        endResetModel();
    }
    void AllChanged()
    {
        // Unlike Reset, this leaves the current cell and an open editor in place. With no rows or
        // no columns there is no valid index to report, so only the headers are announced.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        HeadersChanged();
    }
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, std::max(columnCount() - 1, 0))); }
    void HeadersChanged()
    {
        emit headerDataChanged(Qt::Horizontal, 0, std::max(columnCount() - 1, 0));
        emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
    }

    // A cell has no children in a table, hence 0 for a valid parent. The count is that of the
    // buffered records, which may be far fewer than the dataset holds.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.link_->RecordCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(grid_.columns_.Shown().size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return grid_.CellText(index.row(), index.column());
        case Qt::BackgroundRole: return grid_.CellColor(index.row(), index.column());
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal) {
            const TColumn* column = grid_.columns_.Shown(section);
            return column ? column->Title() : QString();
        }
        // Only the active record carries a sign in the indicator column, and the sign follows the
        // dataset's state.
        if (section != grid_.link_->ActiveRecord())
            return QString();
        switch (grid_.DataSet() ? grid_.DataSet()->State() : db::dsInactive) {
        case db::dsInsert: return QStringLiteral("*");
        case db::dsEdit: return QStringLiteral("I");
        default: return QStringLiteral("▶");
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Editability is answered for the column alone; OpenEditor and WriteCell are the ones that
        // insist on the active record.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid_.CellEditable(index.column()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        return role == Qt::EditRole && grid_.WriteCell(index.row(), index.column(), value.toString());
    }

private:
    TDBGrid& grid_;
};

// Connects the view's editing to the grid: the grid creates the editors and knows whether the
// person has changed one, and this class moves the text between editor and model.
class TDBGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TDBGrid& grid) : grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return grid_.OpenEditor(parent, option, index);
    }
    // The line editor Qt makes for a cell.
    QWidget* PlainEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // What the person typed stays while the record around it is painted again.
        if (grid_.EditorChanged(editor))
            return;
        // The pick list's box is editable, so a field text that is not in the list can still be
        // shown.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setEditText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // An editor nobody changed writes nothing: the record is only browsed.
        if (!grid_.EditorChanged(editor))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TDBGrid& grid_;
};

// The grid's widget: the table and, at its right, the scroll bar over all records.
class TDBGrid::Frame : public QWidget {
public:
    explicit Frame(TDBGrid* grid) : grid_(grid) {}
    // The grid goes before its widget when a container takes the widget along late.
    void Detach() { grid_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // A container can resize the widget without SetBounds being called, so the layout is done
        // here too. After Detach the event only reaches the base class.
        QWidget::resizeEvent(event);
        if (grid_)
            grid_->LayOutWidgets();
    }

private:
    TDBGrid* grid_;
};

// ---- the grid

TDBGrid::TDBGrid(rtl::TComponent* owner)
    : TControl(owner, new Frame(this)), link_(std::make_unique<Link>(*this)),
      columns_(*this, [this](TColumnsChange change) { ColumnsChanged(change); })
{
    view_ = new QTableView(Widget());
    viewWidget_ = view_;
    viewport_ = view_->viewport();
    bar_ = new QScrollBar(Qt::Vertical, Widget());
    model_ = new Model(*this);
    delegate_ = new Delegate(*this);
    // The view does not take ownership of a model or delegate set on it; as its children, the two
    // are destroyed together with it.
    model_->setParent(view_);
    delegate_->setParent(view_);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->setFocusPolicy(Qt::StrongFocus);
    Widget()->setFocusPolicy(Qt::NoFocus);
    Widget()->setFocusProxy(view_);
    // Keys and focus arrive at the view, while mouse and wheel arrive at its viewport, so both are
    // watched. Installing the same filter object on a widget again does not make it run twice.
    WatchInput(view_);
    WatchInput(view_->viewport());
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    // Only moves that SyncCurrent did not cause go to the dataset; an invalid index comes up when
    // the model is reset.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!syncing_ && current.isValid())
            UserMovedTo(current.row(), current.column());
    });
    // actionTriggered comes from the user's actions and not from setValue. At that moment
    // sliderPosition already holds the new place, while the bar's value may still be the old one.
    connect(bar_, &QScrollBar::actionTriggered, this, [this] { UserScrolled(bar_->sliderPosition()); });
    ApplyOptions();
    SyncScrollBar();
}

TDBGrid::~TDBGrid()
{
    // The base class still holds the frame while it is being destroyed, so the frame is cut from
    // the grid first; a late resize would otherwise call into a grid that is gone. The widget may
    // also have been destroyed earlier, hence the test.
    if (auto* frame = static_cast<Frame*>(Widget()))
        frame->Detach();
    // The link goes while the grid's other members are still alive, because its notifications use
    // them.
    link_.reset();
}

db::TDataSource* TDBGrid::DataSource() const { return link_->DataSource(); }

void TDBGrid::SetDataSource(db::TDataSource* source)
{
    link_->SetDataSource(source);
    LinkActiveChanged();
}

db::TDataSet* TDBGrid::DataSet() const { return link_->DataSet(); }

void TDBGrid::SetOptions(TDBGridOptions options)
{
    options_ = options;
    ApplyOptions();
}

// Nothing needs refreshing here, as CellEditable reads the flag each time it is asked.
void TDBGrid::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

void TDBGrid::SetRowColors(const QColor& a, const QColor& b)
{
    rowColorA_ = a;
    rowColorB_ = b;
    // The model hands out colours at paint time, so a repaint is enough. Banding stays off unless
    // both colours are valid.
    view_->viewport()->update();
}

void TDBGrid::SetFocusColor(const QColor& color)
{
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Highlight, color);
    view_->setPalette(palette);
}

// Works from size hints and options, and the result becomes the link's buffer size. With a view
// 300 high, a frame of 1, titles of 24, rows of 20 and no sideways scroll bar, (300 - 2 - 24) / 20
// gives 13 rows. Height is set aside for the sideways bar only when the columns do not fit beside
// the indicator. The result is at least 1, even for a grid with no height yet.
int TDBGrid::VisibleRowCount() const
{
    const int frame = 2 * view_->frameWidth();
    const int titles = options_ & dgTitles ? TitlesHeight() : 0;
    const int indicator = options_ & dgIndicator ? view_->verticalHeader()->sizeHint().width() : 0;
    const int sideways =
        ColumnsWiderThan(view_->width() - indicator - frame) ? view_->horizontalScrollBar()->sizeHint().height() : 0;
    const int rowHeight = std::max(view_->verticalHeader()->defaultSectionSize(), 1);
    return std::max(1, (view_->height() - frame - titles - sideways) / rowHeight);
}

int TDBGrid::SelectedIndex() const { return currentColumn_; }

void TDBGrid::SetSelectedIndex(int index)
{
    // An index out of range goes to the nearest shown column, and to 0 when there are none.
    currentColumn_ = std::clamp(index, 0, std::max(0, model_->columnCount() - 1));
    SyncCurrent();
}

db::TField* TDBGrid::SelectedField() const
{
    const TColumn* column = columns_.Shown(currentColumn_);
    return column ? column->Field() : nullptr;
}

void TDBGrid::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    LayOutWidgets();
}

// Only the table takes part in the keyboard order; the frame and the scroll bar stay out of it.
std::vector<QWidget*> TDBGrid::TabChain() const { return {view_}; }

// ---- columns

void TDBGrid::ColumnsChanged(TColumnsChange change)
{
    if (change == TColumnsChange::Look) {
        // Titles, colours and flags: the cells are painted again, an open editor stays.
        model_->AllChanged();
        ResizeSections();
        return;
    }
    // Without the flag, a dataset that gives no field names would leave the count at 0 and lead
    // back to building defaults again. With it, that case falls through to the layout with no
    // columns.
    if (columns_.Count() == 0 && !buildingDefaults_) {
        // Comes back here once the default columns are in.
        BuildDefaultColumns();
        return;
    }
    LayOutColumns();
}

void TDBGrid::LayOutColumns()
{
    // The editor is closed while its index still exists, since the reset invalidates all indexes.
    // The reset also clears the current cell, so SyncCurrent comes last, and the widgets are laid
    // out again because the titles and widths decide how many rows fit.
    CloseEditor();
    model_->Reset();
    shownRows_ = model_->rowCount();
    ResizeSections();
    LayOutWidgets();
    SyncCurrent();
}

// Widths are summed only as far as they need to be: a column's default width measures
// its title.
bool TDBGrid::ColumnsWiderThan(int room) const
{
    int columnsWidth = 0;
    for (const TColumn* column : columns_.Shown()) {
        // Columns that fill the room exactly still fit: widths of 100 and 200 in a room of 300
        // give false.
        columnsWidth += column->Width();
        if (columnsWidth > room)
            return true;
    }
    return false;
}

// Before the data opens, the titles are mostly field names that the open replaces:
// the sections of a grid nobody sees yet wait for the open, or for the grid to be shown.
void TDBGrid::ResizeSections()
{
    const db::TDataSet* dataSet = DataSet();
    // Sections are sized now if the view can be seen or the data is open. Otherwise the flag stays
    // set until the Show event or the next change of columns brings the call back.
    sectionsPending_ = !view_->isVisible() && !(dataSet && dataSet->Active());
    if (sectionsPending_)
        return;
    const std::vector<TColumn*>& shown = columns_.Shown();
    for (std::size_t i = 0; i < shown.size(); ++i)
        view_->horizontalHeader()->resizeSection(static_cast<int>(i), shown[i]->Width());
}

void TDBGrid::BuildDefaultColumns()
{
    buildingDefaults_ = true;
    // The guard lowers the flag on an exception as well; left raised, it would keep default
    // columns from being built again.
    const auto done = qScopeGuard([this] { buildingDefaults_ = false; });
    QStringList names;
    if (const db::TDataSet* dataSet = DataSet(); dataSet && dataSet->Active())
        for (const db::TField* field : dataSet->FieldList())
            if (field->Visible())
                names << field->FieldName();
    // With a closed dataset the list is empty, so the defaults are cleared rather than left from
    // the previous opening.
    columns_.SetDefault(names);
}

int TDBGrid::DefaultColumnWidth(const TColumn& column) const
{
    const QFontMetrics metrics = view_->fontMetrics();
    const db::TField* field = column.Field();
    // A field's size counts up to 30 characters, and a column without a sized field gets 10. At an
    // average of 7 pixels, size 50 gives 30 * 7 + 12 = 222 and size 5 gives 47; a title that needs
    // 68 pixels with its margins widens the second column to 68 and leaves the first alone.
    const int chars = field && field->Size() > 0 ? std::min(field->Size(), 30) : 10;
    const QHeaderView* header = view_->horizontalHeader();
    const int title =
        TitleWidth(column.Title()) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return std::max(title, chars * metrics.averageCharWidth() + 12);
}

// The current column's title is drawn in bold: the title fits in that font.
int TDBGrid::TitleWidth(const QString& title) const
{
    // Has to come before the lookup, because TitleFont empties the stored widths when the header's
    // font has changed.
    const QFont& bold = TitleFont();
    if (const auto known = titleWidths_.constFind(title); known != titleWidths_.cend())
        return known.value();
    const int width = QFontMetrics(bold).horizontalAdvance(title);
    titleWidths_.insert(title, width);
    return width;
}

// One font object for every measure, so that it keeps the font engine it found; the
// widths measured in another font go.
const QFont& TDBGrid::TitleFont() const
{
    QFont bold = view_->horizontalHeader()->font();
    bold.setBold(true);
    if (bold != titleFont_) {
        titleFont_ = bold;
        titleWidths_.clear();
    }
    return titleFont_;
}

// What the header's size hint would say, without it measuring every title: the
// highest of one plain title and each of the others, as the header measures them.
int TDBGrid::TitlesHeight() const
{
    const QHeaderView* header = view_->horizontalHeader();
    // Beyond this count the header's own hint looks at only part of the sections, so going through
    // all of them would cost more and could give a different height.
    if (header->count() > kHeaderMeasuredSections)
        return header->sizeHint().height();
    PlainTitles plainTitle(TitleFont());
    bool plainMeasured = false;
    int height = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const TColumn* column = columns_.Shown(section);
        const bool plain = plainTitle(column ? column->Title() : QString());
        // The first plain title is measured and stands for all the later ones. Of "Name", "City"
        // and "Łódź", "Name" and "Łódź" are measured and "City" is skipped. A title that is not
        // plain leaves plainMeasured untouched because the && stops before the exchange.
        if (plain && std::exchange(plainMeasured, true))
            continue;
        height = std::max(height, SectionHeight(*header, section));
    }
    return height;
}

// ---- data

template <class Read>
auto TDBGrid::AtRecord(int row, Read read)
{
    // Fields read from the link's active record, so the link is pointed at the wanted row for the
    // length of one read. The result is returned by value and is complete before the guard puts
    // the old record back, which also happens when the read throws.
    const int active = link_->ActiveRecord();
    link_->SetActiveRecord(row);
    const auto restore = qScopeGuard([this, active] { link_->SetActiveRecord(active); });
    return read();
}

QString TDBGrid::CellText(int row, int column)
{
    const TColumn* shown = columns_.Shown(column);
    const db::TField* field = shown ? shown->Field() : nullptr;
    // The view can ask for a row that has just left the buffer; it gets an empty text instead of a
    // read past the end.
    if (!field || row >= link_->RecordCount())
        return QString();
    return AtRecord(row, [field] { return field->DisplayText(); });
}

QColor TDBGrid::CellColor(int row, int column)
{
    const TColumn* shown = columns_.Shown(column);
    // A column's own colour wins over the row bands.
    if (shown && shown->HasColor())
        return shown->Color();
    if (!rowColorA_.isValid() || !rowColorB_.isValid())
        return Color();
    const db::TDataSet* dataSet = DataSet();
    const int recNo = dataSet ? AtRecord(row, [dataSet] { return dataSet->RecNo(); }) : 0;
    // Bands follow the record number so that a record keeps its colour while the grid scrolls:
    // record 5 gives position 4 and the first colour whichever row it is on. When the dataset
    // reports no number, the row in the buffer is used.
    const int position = recNo > 0 ? recNo - 1 : row;
    return position % 2 == 0 ? rowColorA_ : rowColorB_;
}

bool TDBGrid::CellEditable(int column) const
{
    const TColumn* shown = columns_.Shown(column);
    const db::TField* field = shown ? shown->Field() : nullptr;
    // The field is non-null only when the column is, so testing it first also covers the later use
    // of shown.
    return (options_ & dgEditing) && !readOnly_ && !link_->ReadOnly() && field && !shown->ReadOnly() && !field->ReadOnly()
           && !field->Calculated() && DataSet()->CanModify();
}

bool TDBGrid::BeginCellEdit()
{
    // While this flag is up, LinkDataChanged repaints instead of closing the editor whose first
    // keystroke started the edit.
    editStarting_ = true;
    const auto done = qScopeGuard([this] { editStarting_ = false; });
    bool editing = false;
    // An exception is shown by Guarded and leaves editing false, so the caller treats it as a
    // refusal.
    Guarded([&] { editing = link_->Edit(); });
    return editing;
}

bool TDBGrid::WriteCell(int row, int column, const QString& text)
{
    const TColumn* shown = columns_.Shown(column);
    db::TField* field = shown ? shown->Field() : nullptr;
    // Writing goes to the active record, so a text meant for any other row is turned away rather
    // than stored in the wrong record.
    if (!field || row != link_->ActiveRecord() || !CellEditable(column))
        return false;
    return Guarded([&] {
        if (link_->Edit())
            field->SetAsString(text);
    });
}

// ---- cell editor

// The editor opens over the browsed record: entering a cell is no change.
QWidget* TDBGrid::OpenEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Returning null keeps the view from opening an editor.
    if (index.row() != link_->ActiveRecord() || !DataSet() || !DataSet()->Active())
        return nullptr;
    editorChanged_ = false;
    const TColumn* column = columns_.Shown(index.column());
    if (!column || column->PickList().isEmpty()) {
        auto* edit = qobject_cast<QLineEdit*>(delegate_->PlainEditor(parent, option, index));
        const db::TField* field = column ? column->Field() : nullptr;
        if (edit && field && field->DataType() == db::ftString && field->Size() > 0)
            edit->setMaxLength(field->Size());
        // textEdited reports typing but not setText, so loading the field's text into the editor
        // does not begin an edit.
        if (edit)
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { PersonChanged(edit); });
        editor_ = edit;
        return edit;
    }
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->addItems(column->PickList());
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo] { PersonChanged(combo); });
    // A choice from the list is the cell's new text at once.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // PersonChanged has to come first: setModelData writes only for an editor marked as
        // changed, and a refused edit must not be committed.
        if (PersonChanged(combo))
            CommitEditor(combo);
    });
    editor_ = combo;
    return combo;
}

// The first change of the person's begins the edit; when the dataset refuses it, the
// editor goes and the cell shows the field again.
bool TDBGrid::PersonChanged(QWidget* editor)
{
    // An editor that the view has already let go may still send a signal, and that must not start
    // an edit.
    if (editor != OpenCellEditor())
        return false;
    if (editorChanged_)
        return true;
    // Set before the edit begins, because beginning it repaints the cells and calls setEditorData.
    // With the flag still down, that call would replace what was just typed with the field's old
    // text.
    editorChanged_ = true;
    if (BeginCellEdit())
        return true;
    // Lowered before closing, so the refused text no longer counts as a change to be written.
    editorChanged_ = false;
    CloseEditor();
    return false;
}

bool TDBGrid::EditorChanged(const QWidget* editor) const { return editorChanged_ && editor == OpenCellEditor(); }

// The view hides an editor that it lets go and deletes it later.
QWidget* TDBGrid::OpenCellEditor() const { return editor_ && !editor_->isHidden() ? editor_.data() : nullptr; }

// The signal makes the view call setModelData, which ends in WriteCell.
void TDBGrid::CommitEditor(QWidget* editor) { emit delegate_->commitData(editor); }

void TDBGrid::CloseEditor()
{
    // Closing does not commit, so a text not yet written is dropped; LinkUpdateData is the place
    // where it gets saved.
    if (QWidget* editor = OpenCellEditor())
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---- link notifications

void TDBGrid::LinkActiveChanged()
{
    // The fields came or went: the grid's own columns bind again, default ones are made anew.
    columns_.BeginUpdate();
    columns_.ClearDefault();
    columns_.Changed(TColumnsChange::Layout);
    columns_.EndUpdate();
    // The column layout does not touch the scroll bar, so the data part runs as well.
    LinkDataChanged();
}

void TDBGrid::LinkDataChanged()
{
    if (editStarting_) {
        // The edit that the editor's first change began: same records, painted again.
        model_->AllChanged();
        return;
    }
    CloseEditor();
    const int rows = model_->rowCount();
    // A reset is needed only when the number of rows differs from what the view was last told.
    // Going from 12 to 13 buffered records resets; scrolling with 13 before and after only
    // repaints.
    if (rows != shownRows_) {
        model_->Reset();
        shownRows_ = rows;
    } else {
        model_->AllChanged();
    }
    SyncCurrent();
    SyncScrollBar();
}

void TDBGrid::LinkRecordChanged(db::TField*)
{
    // The whole row is repainted, whichever field changed, and the headers too, because the
    // indicator's sign may have changed with the record's state.
    model_->RowChanged(link_->ActiveRecord());
    model_->HeadersChanged();
}

void TDBGrid::LinkEditingChanged() { model_->HeadersChanged(); }

void TDBGrid::LinkUpdateData()
{
    // The open cell editor, if any, writes its text.
    if (QWidget* editor = OpenCellEditor())
        delegate_->setModelData(editor, model_, view_->currentIndex());
}

// ---- view

void TDBGrid::LayOutWidgets()
{
    // The bar gets its preferred width and the table the rest: at a width of 300 and a bar of 16,
    // the table takes 284 and the bar starts at 284. A grid narrower than its bar leaves the table
    // 0.
    const int barWidth = bar_->sizeHint().width();
    view_->setGeometry(0, 0, std::max(Width() - barWidth, 0), Height());
    bar_->setGeometry(std::max(Width() - barWidth, 0), 0, barWidth, Height());
    // Comes last because VisibleRowCount reads the geometry just given to the view.
    link_->SetBufferCount(VisibleRowCount());
}

void TDBGrid::SyncCurrent()
{
    // Setting the current index emits currentChanged, which would otherwise come back through
    // UserMovedTo as a move by the user.
    syncing_ = true;
    const auto done = qScopeGuard([this] { syncing_ = false; });
    const int rows = model_->rowCount();
    const int columns = model_->columnCount();
    if (rows == 0 || columns == 0)
        return;
    // The column is kept across changes of layout and pulled back into range when fewer columns
    // are left.
    currentColumn_ = std::clamp(currentColumn_, 0, columns - 1);
    const QModelIndex current = model_->index(std::clamp(link_->ActiveRecord(), 0, rows - 1), currentColumn_);
    view_->selectionModel()->setCurrentIndex(
        current, QItemSelectionModel::ClearAndSelect
                     | (options_ & dgRowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void TDBGrid::SyncScrollBar()
{
    // Setting the range and the value here must not be reported as scrolling.
    const QSignalBlocker quiet(bar_);
    const db::TDataSet* dataSet = DataSet();
    const int count = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    // The bar counts from 0 and records from 1: 50 records give a range of 0 to 49, and record 7
    // stands at 6.
    bar_->setRange(0, std::max(count - 1, 0));
    bar_->setPageStep(std::max(link_->BufferCount(), 1));
    bar_->setValue(dataSet && dataSet->RecNo() > 0 ? dataSet->RecNo() - 1 : 0);
}

void TDBGrid::ApplyOptions()
{
    ShowHeader(*view_->horizontalHeader(), options_.Contains(dgTitles));
    ShowHeader(*view_->verticalHeader(), options_.Contains(dgIndicator));
    view_->horizontalHeader()->setSectionResizeMode(options_ & dgColumnResize ? QHeaderView::Interactive
                                                                              : QHeaderView::Fixed);
    // The view has a single switch for its grid, so either line option draws the lines in both
    // directions.
    view_->setShowGrid(!(options_ & (dgColLines | dgRowLines)).Empty());
    view_->setSelectionBehavior(options_ & dgRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view_->setEditTriggers(options_ & dgEditing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                      | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                                : QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(options_.Contains(dgTabs));
    // Showing or hiding the titles or the indicator changes how many rows fit, and so the size of
    // the link's buffer.
    LayOutWidgets();
}

void TDBGrid::UserMovedTo(int row, int column)
{
    currentColumn_ = column;
    // Both numbers are rows of the buffer, so their difference is the distance in records: from
    // active row 2 to row 5 the dataset moves by 3.
    const int distance = row - link_->ActiveRecord();
    if (distance != 0 && DataSet())
        Guarded([this, distance] { DataSet()->MoveBy(distance); });
    // If the move was refused or ended elsewhere, this takes the view back to the record that is
    // really active.
    SyncCurrent();
}

void TDBGrid::UserScrolled(int value)
{
    db::TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    // With the slider at 9 and the dataset on record 4, the move is 9 + 1 - 4 = 6, which ends on
    // record 10.
    Guarded([dataSet, value] { dataSet->MoveBy(value + 1 - dataSet->RecNo()); });
    // Puts the slider where the dataset actually landed, also after a failed move.
    SyncScrollBar();
}

bool TDBGrid::HandleGridKey(int key, Qt::KeyboardModifiers modifiers)
{
    db::TDataSet* dataSet = DataSet();
    // While a cell editor is open, the keys belong to it and to the view.
    if (!dataSet || !dataSet->Active() || OpenCellEditor())
        return false;
    const bool control = modifiers & Qt::ControlModifier;
    // Returns true even when the action failed and its error was shown, since the key has been
    // used. In the cases below, a condition that fails before run gives false and leaves the key
    // to the view; Home without Ctrl is one such key.
    const auto run = [](const std::function<void()>& action) {
        Guarded(action);
        return true;
    };
    switch (key) {
    case Qt::Key_Up: return run([dataSet] { dataSet->MoveBy(-1); });
    case Qt::Key_Down:
        return run([this, dataSet] {
            // Eof is looked at after the move, so a new record is appended only when there was
            // nothing further down. A record already being inserted does not lead to another one.
            dataSet->MoveBy(1);
            if (dataSet->Eof() && CellEditable(currentColumn_) && dataSet->State() != db::dsInsert)
                dataSet->Append();
        });
    case Qt::Key_PageUp: return run([this, dataSet] { dataSet->MoveBy(-VisibleRowCount()); });
    case Qt::Key_PageDown: return run([this, dataSet] { dataSet->MoveBy(VisibleRowCount()); });
    case Qt::Key_Home: return control && run([dataSet] { dataSet->First(); });
    case Qt::Key_End: return control && run([dataSet] { dataSet->Last(); });
    case Qt::Key_Insert: return (options_ & dgEditing) && !readOnly_ && run([dataSet] { dataSet->Insert(); });
    case Qt::Key_Delete:
        return control && (options_ & dgEditing) && !readOnly_ && run([this, dataSet] {
                   if (!(options_ & dgConfirmDelete)
                       || MessageDlg(QStringLiteral("¿Borrar el registro?"), TMsgDlgType::mtConfirmation, mbOKCancel)
                              == mrOk)
                       dataSet->Delete();
               });
    // With no edit to cancel, Escape is not consumed here.
    case Qt::Key_Escape: return db::IsEditing(dataSet->State()) && run([dataSet] { dataSet->Cancel(); });
    default: return false;
    }
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The control's own events (key, mouse, focus) first.
    if (TControl::eventFilter(watched, event))
        return true;
    if (!viewWidget_ || (watched != viewWidget_ && watched != viewport_))
        return false;
    // The view already counts as visible when this event arrives, so ResizeSections does not put
    // the work off a second time.
    if (watched == viewWidget_ && event->type() == QEvent::Show && sectionsPending_)
        ResizeSections();
    if (watched == viewWidget_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key handled here is kept from the view, which would otherwise move its own current
        // cell as well.
        return HandleGridKey(key->key(), key->modifiers());
    }
    if (watched == viewport_ && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // One notch of the wheel is 120, so a delta of 240 moves two records back. Deltas smaller
        // than a notch give 0 steps and move nothing.
        const int steps = wheel->angleDelta().y() / 120;
        if (steps != 0 && DataSet() && DataSet()->Active())
            Guarded([this, steps] { DataSet()->MoveBy(-steps); });
        // Consumed even without a move, so that the table does not scroll inside the buffered rows
        // by itself.
        return true;
    }
    // Focus that goes to a popup or to a widget inside the view, such as a cell editor, does not
    // count as leaving. The event is not consumed, so the view still handles its own loss of
    // focus.
    if (watched == viewWidget_ && event->type() == QEvent::FocusOut && (options_ & dgCancelOnExit)) {
        // Leaving the grid drops a new record that nothing was typed into.
        if (db::TDataSet* dataSet = DataSet(); dataSet && dataSet->State() == db::dsInsert && !dataSet->Modified()
                                               && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
                                               && !viewWidget_->isAncestorOf(QApplication::focusWidget()))
            Guarded([dataSet] { dataSet->Cancel(); });
    }
    return false;
}

} // namespace ui
