// The module's load as the host does it (dlopen, ZOpLoadDllW, the main form embedded
// in the host's window and shown), against a bare Qt widget tree of the same widgets:
// the same Qt classes in the same parents, with the same geometry, visibility and
// texts (the grid's cells too), built and shown in a window of the same size. The
// widgets that Qt's classes make for themselves (a table's headers, a scroll area's
// bars) are left to those classes, in both.

#include "platform/ui/Application.h"
#include "suite/appserver/Registration.h"
#include "suite/forms/LoginGlobals.h"
#include "suite/hostapp/HostWindow.h"
#include "suite/hostapp/ModuleLibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <memory>

namespace {

// Set in main before the first Load, which reads this path and the alias on each call.
QString gPlugin;
QString gAlias;
// Wrong results found by either benchmark. Any value above zero turns the exit code to 1, even
// when the time ratio meets its goal.
int gWrongCounts = 0;

// Borrows the string's own buffer, so the result is valid only while that QString lives unchanged.
// Load passes the global gAlias, which outlives the call.
const char16_t* Utf16(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

// ---- the measured load

struct Loaded {
    std::unique_ptr<hostapp::ModuleLibrary> module;
    std::unique_ptr<hostapp::HostWindow> window;
    // Not owned, and null when no widget has the returned handle. It must not be used after
    // Unload.
    QWidget* form = nullptr;
};

Loaded Load()
{
    Loaded loaded;
    loaded.module = std::make_unique<hostapp::ModuleLibrary>(gPlugin);
    loaded.window = std::make_unique<hostapp::HostWindow>(*loaded.module);
    const std::int32_t handle =
        loaded.module->ZOpLoadDllW(u"", u"sqlite", Utf16(gAlias), u"", u"ADMIN", u"", u"1", u"", u"1.0.0;26/12/2026");
    // The step through uint32 keeps the handle from being sign-extended to a 64-bit WId: a handle
    // of -16 becomes 4294967280, not a number with all its upper bits set.
    loaded.form = QWidget::find(static_cast<WId>(static_cast<std::uint32_t>(handle)));
    // A failed embed returns with the window never shown and raises no error here. BM_LoadMainForm
    // judges the load by the form's visibility and its widget count.
    if (!loaded.window->Embed(handle))
        return loaded;
    loaded.window->show();
    // repaint paints at once instead of queueing a paint event. No event loop runs here, so this
    // puts the first painting inside the measured time.
    loaded.window->repaint();
    return loaded;
}

// The order matters: the module is unloaded while its host window still exists, then the window
// goes, and last the library object the window refers to.
void Unload(Loaded& loaded)
{
    loaded.window->UnloadModule();
    loaded.window.reset();
    loaded.module.reset();
}

// ---- the bare tree

// The Qt class a widget is made of: the first class of its chain that Qt declares.
QString QtClassOf(const QWidget* widget)
{
    // Walks from the most derived class upwards, so a module class derived from QLabel yields
    // QLabel. Names containing "::" are passed over even when they start with Q.
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        if (name.startsWith(QLatin1Char('Q')) && !name.contains(QLatin1String("::")))
            return name;
    }
    return QStringLiteral("QWidget");
}

using Factory = std::function<QWidget*()>;
// Keyed by the names QtClassOf returns. Each call of a factory makes a new widget without a
// parent, which Build must then place in the tree.
const std::map<QString, Factory>& Factories()
{
    static const std::map<QString, Factory> factories{
        {"QWidget", [] { return new QWidget; }},
        {"QFrame", [] { return new QFrame; }},
        {"QLabel", [] { return new QLabel; }},
        {"QLineEdit", [] { return new QLineEdit; }},
        {"QPushButton", [] { return new QPushButton; }},
        {"QToolButton", [] { return new QToolButton; }},
        {"QCheckBox", [] { return new QCheckBox; }},
        {"QRadioButton", [] { return new QRadioButton; }},
        {"QGroupBox", [] { return new QGroupBox; }},
        {"QComboBox", [] { return new QComboBox; }},
        {"QTabWidget", [] { return new QTabWidget; }},
        {"QTabBar", [] { return new QTabBar; }},
        {"QStackedWidget", [] { return new QStackedWidget; }},
        {"QScrollArea", [] { return new QScrollArea; }},
        {"QScrollBar", [] { return new QScrollBar; }},
        {"QTableView", [] { return new QTableView; }},
        {"QMenuBar", [] { return new QMenuBar; }},
        {"QMenu", [] { return new QMenu; }},
    };
    return factories;
}

QWidget* Make(const QString& qtClass)
{
    const auto found = Factories().find(qtClass);
    // A class without a factory becomes a plain QWidget. The node keeps its place, so its children
    // still find a parent and the widget count still agrees.
    return found != Factories().end() ? found->second() : new QWidget;
}

// Widgets whose children are their own make-up, not the form's.
bool Composite(const QString& qtClass)
{
    // Recording stops at these classes because the factory's widget creates such children again by
    // itself. Recording them too would build them twice.
    static const QStringList composite{"QTableView", "QComboBox", "QTabBar",  "QHeaderView",
                                       "QScrollBar", "QMenuBar",  "QLineEdit"};
    return composite.contains(qtClass);
}

// How Build attaches a node: by setParent, by addTab on a tab widget, or by setWidget on a scroll
// area.
enum class Place { Child, Page, Content };

// One widget as plain values, without pointers to the live widget, so the tree stays usable after
// the load it was read from is undone. The parent is an index into the same vector, and -1 marks
// the root.
struct Node {
    QString qtClass;
    int parent = -1;
    Place place = Place::Child; // a page of a tab widget, the content of a scroll area
    QRect geometry;
    bool hidden = false;
    QString text;                   // a page's tab text too
    QStringList items;              // a combo box's entries
    std::vector<QStringList> cells; // a table's header, then its rows
};

// A text of its own: the module's literals go when the module is closed.
QString Own(const QString& text) { return QString(text.constData(), text.size()); }

// Record and RecordChildren call each other, one level of the widget tree at a time.
void Record(const QWidget* widget, int parent, Place place, std::vector<Node>& tree);

void RecordChildren(const QWidget* widget, int index, const QString& qtClass, std::vector<Node>& tree)
{
    // Only the pages are recorded, as direct children of the tab widget. Its inner stack and tab
    // bar are passed over, since addTab on a new QTabWidget uses the ones it already has.
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            Record(tabs->widget(i), index, Place::Page, tree);
            tree.back().text = Own(tabs->tabText(i));
        }
        return;
    }
    // The content widget really sits inside the area's viewport. It is recorded under the area
    // itself, because setWidget puts it back there.
    if (const auto* area = qobject_cast<const QScrollArea*>(widget)) {
        if (area->widget())
            Record(area->widget(), index, Place::Content, tree);
        return;
    }
    if (Composite(qtClass))
        return;
    // Children that are windows of their own, such as popup menus and dialogs, are left out: they
    // are not part of the form's surface.
    for (const QObject* child : widget->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isWindow())
            Record(w, index, Place::Child, tree);
}

void Record(const QWidget* widget, int parent, Place place, std::vector<Node>& tree)
{
    Node node;
    node.qtClass = QtClassOf(widget);
    node.parent = parent;
    node.place = place;
    node.geometry = widget->geometry();
    // isHidden gives the widget's own flag, while isVisible would also be false for a widget under
    // a hidden ancestor.
    node.hidden = widget->isHidden();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        node.text = Own(label->text());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        node.text = Own(button->text());
    else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        node.text = Own(edit->text());
    else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        node.text = Own(box->title());
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            node.items << Own(combo->itemText(i));
    // A table with a model always gets at least the header entry, even with no rows. Empty cells
    // therefore mean that there was no model, and Fill then sets none.
    if (const auto* table = qobject_cast<const QTableView*>(widget); table && table->model()) {
        const QAbstractItemModel* model = table->model();
        QStringList header;
        for (int c = 0; c < model->columnCount(); ++c)
            header << Own(model->headerData(c, Qt::Horizontal).toString());
        node.cells.push_back(header);
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << Own(model->index(r, c).data().toString());
            node.cells.push_back(row);
        }
    }
    // The index is taken before the push and the class name copied before the move empties the
    // node. Pushing the parent ahead of its children gives each parent a lower index than its
    // children, which Build relies on. An index is passed on, not a reference, because the
    // recursion may reallocate the vector.
    const int index = static_cast<int>(tree.size());
    const QString qtClass = node.qtClass;
    tree.push_back(std::move(node));
    RecordChildren(widget, index, qtClass, tree);
}

// The counterpart of what Record reads: the same casts in the same order, so that each recorded
// value returns to the same kind of widget.
void Fill(QWidget* widget, const Node& node)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(node.text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(node.text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(node.text);
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(node.text);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->addItems(node.items);
    if (auto* table = qobject_cast<QTableView*>(widget); table && !node.cells.empty()) {
        // The first entry is the header, so 4 entries make a model of 3 rows and entry 1 lands in
        // row 0. The table is the model's parent and deletes it.
        auto* model =
            new QStandardItemModel(static_cast<int>(node.cells.size()) - 1, static_cast<int>(node.cells[0].size()), table);
        model->setHorizontalHeaderLabels(node.cells[0]);
        for (std::size_t r = 1; r < node.cells.size(); ++r)
            for (int c = 0; c < node.cells[r].size(); ++c)
                model->setItem(static_cast<int>(r) - 1, c, new QStandardItem(node.cells[r][c]));
        table->setModel(model);
    }
}

// Builds the tree under `root`.
void Build(const std::vector<Node>& tree, QWidget* root)
{
    // Widgets by node index. A parent stands before its children in the tree, so its slot is
    // already filled when a child asks for it. Each widget ends up owned by its Qt parent, and
    // deleting the root's window frees them all.
    std::vector<QWidget*> made(tree.size(), nullptr);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const Node& node = tree[i];
        QWidget* parent = node.parent < 0 ? root : made[static_cast<std::size_t>(node.parent)];
        QWidget* widget = Make(node.qtClass);
        // The casts hold because Record gives Page only to children of a QTabWidget and Content
        // only to the child of a QScrollArea, and the factories make those very classes.
        if (node.place == Place::Page)
            static_cast<QTabWidget*>(parent)->addTab(widget, node.text);
        else if (node.place == Place::Content)
            static_cast<QScrollArea*>(parent)->setWidget(widget);
        else
            widget->setParent(parent);
        // Set after the parent, since the recorded geometry is relative to it.
        widget->setGeometry(node.geometry);
        Fill(widget, node);
        // Must follow the parenting: setHidden(false) on a widget without a parent would open it
        // as a separate window.
        widget->setHidden(node.hidden);
        made[i] = widget;
    }
}

// The widgets of a tree, the Qt classes' own make-up left out.
int CountTree(const QWidget* widget)
{
    // Counts by recording, so the loaded form and the bare tree are held to the same rules about
    // what is left out. The widget itself is included.
    std::vector<Node> tree;
    Record(widget, -1, Place::Child, tree);
    return static_cast<int>(tree.size());
}

// Filled once in main from a first load, before the benchmarks run, and only read afterwards. Both
// benchmarks compare their widget counts with this load.
std::vector<Node> gTree;
int gFormWidgets = 0;
QSize gWindowSize;

void BM_LoadMainForm(benchmark::State& state)
{
    for (auto _ : state) {
        // Only Load is timed. The checks and the unloading run while the timer is paused, and the
        // form must be inspected before Unload, which ends its life.
        Loaded loaded = Load();
        state.PauseTiming();
        const bool shown = loaded.form && loaded.form->isVisible();
        int widgets = 0;
        if (loaded.form)
            widgets = CountTree(loaded.form);
        Unload(loaded);
        state.ResumeTiming();
        if (!shown || widgets != gFormWidgets) {
            ++gWrongCounts;
            state.SkipWithError("the main form was not shown with its widgets");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.counters["widgets"] = gFormWidgets;
}
// Ten repetitions reported only as aggregates, from which MedianReporter picks the median. The
// baseline uses the same settings and unit, so the two medians divide directly.
BENCHMARK(BM_LoadMainForm)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_BareWidgetTree(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        auto* container = new QWidget(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout stretches the container over the window, so the later resize reaches the
        // tree's root parent as well.
        layout->addWidget(container);
        Build(gTree, container);
        window->resize(gWindowSize);
        window->show();
        window->repaint();
        state.PauseTiming();
        // Only node 0 has no recorded parent, so the container's single direct child widget is the
        // copy of the form. An empty tree would give null and a count of 0.
        const QWidget* form = container->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const int widgets = form ? CountTree(form) : 0;
        // The whole tree is destroyed with the timer paused, as the module's unloading is in the
        // other benchmark.
        window.reset();
        state.ResumeTiming();
        if (widgets != gFormWidgets) {
            ++gWrongCounts;
            std::fprintf(stderr, "bare tree: %d widgets of %d\n", widgets, gFormWidgets);
            state.SkipWithError("the bare tree lacks widgets");
            break;
        }
    }
    state.counters["widgets"] = gFormWidgets;
}
BENCHMARK(BM_BareWidgetTree)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Keeps printing through the console reporter while collecting what main needs for the ratio.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                errors = true;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    bool errors = false;
};

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when QApplication is constructed, so the default must be set before. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    gAlias = dir.filePath(QStringLiteral("demo.db"));
    // applicationDirPath needs the QApplication made above. The module is looked for in the lib
    // directory beside the program's own.
    gPlugin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/libCNmVolpa.so"));
    // Qt's font cache keeps family names that point into the module's literals, so the
    // module stays mapped between the loads: each load still opens it and closes it.
    void* keep = dlopen(gPlugin.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!keep) {
        std::fprintf(stderr, "no module at %s\n", qPrintable(gPlugin));
        return 1;
    }
    int code = 0;
    {
        // The inner scope ends this object before main returns, while the QApplication it runs on
        // still exists.
        ui::TApplication application;
        // The lambda reads the protocol and alias globals when it is called, not at this
        // registration.
        appserver::RegisterServer([] { return appserver::StorageSettings{forms::gStProtocolo, forms::gStAliasCnx, true}; });
        {
            // The tree the baseline builds, read from one load.
            Loaded loaded = Load();
            if (!loaded.form) {
                std::fprintf(stderr, "the module did not load\n");
                return 1;
            }
            Record(loaded.form, -1, Place::Child, gTree);
            gFormWidgets = static_cast<int>(gTree.size());
            // The host window's size, not the form's, because the baseline resizes its own outer
            // window to it. It has to be read before Unload destroys the window.
            gWindowSize = loaded.window->size();
            Unload(loaded);
        }
        std::printf("main form: %d widgets\n", gFormWidgets);
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto m = reporter.times.find("BM_LoadMainForm");
        const auto b = reporter.times.find("BM_BareWidgetTree");
        // A median is missing when a filter left the benchmark out or it failed. The test for zero
        // also guards the division.
        if (m != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
            // Medians of 45 ms and 30 ms give 1.50, which still meets the goal, while 48 ms and 30
            // ms give 1.60 and print MISSED.
            const double ratio = m->second / b->second;
            std::printf("RATIO|load to the shown main form / bare widget tree|%.2f|1.5|%s\n", ratio,
                        ratio <= 1.5 ? "met" : "MISSED");
        } else {
            std::printf("RATIO|load to the shown main form / bare widget tree|-|1.5|not measured\n");
        }
        // A missed or unmeasured goal is only printed. The program fails for wrong widget counts
        // or benchmark errors alone.
        code = gWrongCounts > 0 || reporter.errors ? 1 : 0;
        appserver::UnregisterServer();
    }
    return code;
}
