// The work-group report of 1,000 groups to PDF (open, preparation with its shift
// look-ups, export), against the raw work it stands for: the same rows and the same
// 32,000 look-ups fetched by prepared SQLite statements, and QPdfWriter drawing the
// same texts in the same boxes and fonts, with the same frames, lines and logo.

#include "ReportBench.h"

#include "platform/report/TextMeasure.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlRecord>
#include <string>

namespace {

// Two benchmarks run against one world that main seeds with kGroups groups. The first times the
// report's own preparation and export. The second prepares the report once before its timed loop
// and flattens the prepared pages into boxes, lines and font indexes. Each of its iterations then
// fetches the raw rows and replays those pages through a painter, so layout costs stay out of its
// time. Both check their counts inside the loop and stop at the first mismatch.
constexpr int kGroups = 1000;
constexpr int kResolution = 600;

// The name is appended directly to the world's path, so a path ending in "x.db" gives
// "x.db-report.pdf" beside it.
QString PdfPath(const char* name) { return wgbench::World::Get().Path() + QString::fromLatin1(name); }

// What one prepared page draws, as plain painter calls in device pixels.
struct RawPage {
    struct Text {
        QRectF box;
        // Index into RawReport::fonts, valid because that vector only grows while the pages are
        // flattened.
        int font;
        int flags;
        QString text;
    };
    std::vector<Text> texts;
    std::vector<QLineF> lines;
    std::vector<QRectF> images;
};

struct RawReport {
    std::vector<RawPage> pages;
    std::vector<QFont> fonts;
    std::size_t texts = 0;
    QSizeF pageMm;
};

RawReport Flatten(const report::TPreparedReport& prepared)
{
    RawReport raw;
    // Item positions are in millimetres and the painter works in device pixels: 600 / 25.4 is
    // about 23.62 pixels per millimetre, so an item 10 mm from the edge lands near pixel 236.
    const double px = kResolution / 25.4;
    QHash<QString, int> fonts;
    // The first page's size stands for the whole document, as DrawRaw sets the page layout once.
    if (!prepared.IsEmpty())
        raw.pageMm = QSizeF(prepared.Page(0).width, prepared.Page(0).height);
    for (int p = 0; p < prepared.PageCount(); ++p) {
        const report::TPreparedPage& page = prepared.Page(p);
        RawPage out;
        for (const report::TDrawItem& item : page.items) {
            const QRectF box(item.rect.topLeft() * px, item.rect.bottomRight() * px);
            switch (item.kind) {
            case report::TDrawKind::Text: {
                const QFont font = report::TTextMeasure::ToFont(item.font);
                const QString key = font.toString();
                // Fonts are shared by their textual description. The index is the vector's size
                // before the push, so the first font gets 0 and an equal one later reuses it.
                if (!fonts.contains(key)) {
                    fonts.insert(key, static_cast<int>(raw.fonts.size()));
                    raw.fonts.push_back(font);
                }
                const int h = item.hAlign == report::THAlign::Center  ? Qt::AlignHCenter
                              : item.hAlign == report::THAlign::Right ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
                const int v = item.vAlign == report::TVAlign::Center   ? Qt::AlignVCenter
                              : item.vAlign == report::TVAlign::Bottom ? Qt::AlignBottom
                                                                       : Qt::AlignTop;
                const double gx = report::TTextMeasure::kGapX * px, gy = report::TTextMeasure::kGapY * px;
                // Only the text is moved inwards by the gaps; the frame lines below use the full
                // box.
                out.texts.push_back({box.adjusted(gx, gy, -gx, -gy), fonts.value(key),
                                     h | v | (item.wordWrap ? Qt::TextWordWrap : 0), item.text});
                ++raw.texts;
                // The frame is a set of bits, so each side is tested on its own, and a fully
                // framed text adds four lines.
                if (item.frame & report::frLeft)
                    out.lines.emplace_back(box.topLeft(), box.bottomLeft());
                if (item.frame & report::frTop)
                    out.lines.emplace_back(box.topLeft(), box.topRight());
                if (item.frame & report::frRight)
                    out.lines.emplace_back(box.topRight(), box.bottomRight());
                if (item.frame & report::frBottom)
                    out.lines.emplace_back(box.bottomLeft(), box.bottomRight());
                break;
            }
            // A line item runs between opposite corners of its box; a box of zero height gives a
            // horizontal line.
            case report::TDrawKind::Line: out.lines.emplace_back(box.topLeft(), box.bottomRight()); break;
            case report::TDrawKind::Rect:
            case report::TDrawKind::Ellipse:
                // An ellipse is replayed as the four sides of its bounding box, like a rectangle.
                out.lines.emplace_back(box.topLeft(), box.topRight());
                out.lines.emplace_back(box.topRight(), box.bottomRight());
                out.lines.emplace_back(box.bottomRight(), box.bottomLeft());
                out.lines.emplace_back(box.bottomLeft(), box.topLeft());
                break;
            // Only the box is kept: DrawRaw puts the same logo into each image box.
            case report::TDrawKind::Image: out.images.push_back(box); break;
            }
        }
        raw.pages.push_back(std::move(out));
    }
    return raw;
}

// The rows, the company and the shift names as raw prepared queries.
long FetchRaw()
{
    QSqlDatabase& db = wgbench::World::Get().Raw();
    QSqlQuery company(db);
    company.prepare(QStringLiteral("SELECT * FROM GN_EMPRE WHERE COD_EMPR = ?"));
    company.addBindValue(1);
    company.exec();
    long values = company.next() ? company.record().count() : 0;
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    rows.prepare(QStringLiteral("SELECT * FROM NM_VOLPA WHERE COD_EMPR = 1 ORDER BY COD_GRUT"));
    rows.exec();
    QSqlQuery shift(db);
    shift.setForwardOnly(true);
    shift.prepare(QStringLiteral("SELECT COD_EMPR, COD_TURN, NOM_TURN FROM NM_TURNO WHERE COD_EMPR = ? AND COD_TURN = ?"));
    std::vector<int> shiftColumns;
    // Column positions are resolved by name once, so the row loop reads the shift codes by index.
    for (const nmvolpa::StepNames& s : nmvolpa::kSteps)
        shiftColumns.push_back(rows.record().indexOf(QString::fromLatin1(s.shiftField)));
    const int columns = rows.record().count();
    while (rows.next()) {
        // Reading each column makes SQLite and Qt deliver its value, and DoNotOptimize keeps the
        // compiler from dropping the unused reads.
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(rows.value(c));
        for (int column : shiftColumns) {
            // The statement was prepared once before the loop; each look-up only binds new values
            // and executes it again.
            shift.bindValue(0, 1);
            shift.bindValue(1, rows.value(column));
            shift.exec();
            if (shift.next())
                benchmark::DoNotOptimize(shift.value(2).toString());
            ++values;
        }
    }
    return values;
}

void DrawRaw(const RawReport& raw, const QImage& logo, const QString& path)
{
    QPdfWriter writer(path);
    // Resolution and page layout must be set before the painter starts, or the first page would
    // not have them. Zero margins put the painter's origin at the page corner.
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(raw.pageMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&writer);
    QPen pen(Qt::black);
    // A 0.2 mm pen, which is about 4.7 device pixels at 600 dpi.
    pen.setWidthF(0.2 * kResolution / 25.4);
    for (std::size_t p = 0; p < raw.pages.size(); ++p) {
        // The writer already has its first page open, so a call for page 0 would leave a blank
        // sheet in front.
        if (p > 0)
            writer.newPage();
        const RawPage& page = raw.pages[p];
        painter.setPen(pen);
        for (const QLineF& line : page.lines)
            painter.drawLine(line);
        for (const QRectF& box : page.images)
            painter.drawImage(box, logo);
        for (const RawPage::Text& text : page.texts) {
            painter.setFont(raw.fonts[static_cast<std::size_t>(text.font)]);
            painter.drawText(text.box, text.flags, text.text);
        }
    }
}

void BM_ReportToPdf(benchmark::State& state)
{
    nmvolpa::TDtmNmVolpa& dm = wgbench::World::Get().Module();
    wgbench::OpenCompany(dm);
    for (auto _ : state) {
        const wgbench::ReportRun run = wgbench::ReportToPdf(dm, PdfPath("-report.pdf"));
        // With 32 steps per group, exactly 32,000 calls are expected; one more or fewer ends the
        // run.
        if (!wgbench::Expect(state, run.prepareCalls == static_cast<long>(kGroups) * nmvolpa::kStepCount,
                             "server calls of the preparation: " + std::to_string(run.prepareCalls))
            || !wgbench::Expect(state, run.pages >= kGroups, "pages: " + std::to_string(run.pages)))
            break;
        state.counters["pages"] = run.pages;
    }
    state.counters["pdf_bytes"] = static_cast<double>(QFile(PdfPath("-report.pdf")).size());
}
// One iteration per repetition: each repetition is one whole report, and only the aggregates are
// printed.
BENCHMARK(BM_ReportToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(wgbench::kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Iterations(1);

void BM_RawDataAndPdf(benchmark::State& state)
{
    nmvolpa::TDtmNmVolpa& dm = wgbench::World::Get().Module();
    // What the report draws, taken from one preparation outside the measure.
    wgbench::OpenCompany(dm);
    dm.QryVolpa->Close();
    dm.QryVolpa->Open();
    dm.frxRptNmVolpa->PrepareReport(true);
    const RawReport raw = Flatten(dm.frxRptNmVolpa->PreparedPages());
    QSqlQuery logoQuery(wgbench::World::Get().Raw());
    logoQuery.exec(QStringLiteral("SELECT BMP_REPO FROM GN_EMPRE WHERE COD_EMPR = 1"));
    const QByteArray logoBytes = logoQuery.next() ? logoQuery.value(0).toByteArray() : QByteArray();
    for (auto _ : state) {
        const long values = FetchRaw();
        // The logo's bytes were read before the loop, but decoding them is part of the measured
        // work. Without a company row the bytes are empty and the image is null, which the check
        // below reports.
        const QImage logo = QImage::fromData(logoBytes);
        DrawRaw(raw, logo, PdfPath("-raw.pdf"));
        // At least, not exactly, because the company's columns are counted on top of the look-ups.
        if (!wgbench::Expect(state, values >= static_cast<long>(kGroups) * nmvolpa::kStepCount, "raw look-ups")
            || !wgbench::Expect(state, !logo.isNull(), "the logo decodes"))
            break;
    }
    state.counters["pages"] = static_cast<double>(raw.pages.size());
    state.counters["texts"] = static_cast<double>(raw.texts);
}
BENCHMARK(BM_RawDataAndPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(wgbench::kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The two names must match the registered benchmark functions, so renaming a function means
    // changing its text here.
    return wgbench::Main(
        argc, argv, [](wgbench::World& world) { wgbench::SeedReport(world, kGroups); },
        {{"report of 1,000 groups to PDF / raw data and drawing", "BM_ReportToPdf", "BM_RawDataAndPdf", 1.5}});
}
