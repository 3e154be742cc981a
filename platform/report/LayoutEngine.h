#pragma once
// The one banded layout engine of both front ends. A front end describes its bands
// (what they print, how tall they are once their texts have grown) and the rows of the
// master data; the engine puts the bands on pages: page header at the top of every
// page (the first one too unless told), column header under it, one data band per
// master row (a new page per row when the band asks), the summary after the last
// row, the page footer at the bottom of every page (the last one too unless told).

#include "platform/report/PageSetup.h"
#include "platform/report/PreparedReport.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class TDataSet;
}

namespace report {

enum class TBandKind { ReportTitle, PageHeader, ColumnHeader, MasterData, Summary, PageFooter };

// What the bands can read while they print.
struct TLayoutState {
    int page = 0;                   // the page being filled, from 1
    int row = 0;                    // the master row being printed, from 1; 0 outside the rows
    int detailCount = 0;            // master rows printed so far
    QHash<QString, int> bandCounts; // prints of each band so far, by name in upper case
    QDateTime preparedAt;
    QString title;

    int Count(const QString& bandName) const { return bandCounts.value(bandName.toUpper()); }
};

class IBand {
public:
    virtual ~IBand() = default;
    virtual TBandKind Kind() const = 0;
    virtual QString Name() const = 0;
    virtual double DesignHeight() const = 0;
    // A data band that starts a new page for every row after the first.
    virtual bool StartNewPage() const { return false; }
    // Page headers and footers: whether they print on the first and on the last page.
    virtual bool PrintOnFirstPage() const { return true; }
    virtual bool PrintOnLastPage() const { return true; }
    // Runs before every print of the band; false leaves this print out.
    virtual bool BeforePrint(const TLayoutState& state) { return true; }
    // Appends what the band prints, in millimetres from the band's top-left corner,
    // and answers the height it takes (its design height, or more when it grows).
    virtual double Render(const TLayoutState& state, double width, std::vector<TDrawItem>& items) = 0;
};

// The master rows: a cursor that the engine walks once.
class IRowSource {
public:
    virtual ~IRowSource() = default;
    // Moves to the first row; false when there is none.
    virtual bool First() = 0;
    // Moves to the next row; false after the last one.
    virtual bool Next() = 0;
};

// The rows of a dataset, as they stand; the dataset is back on its record and its
// controls are told once when the walk ends. A closed dataset has no rows.
class TDataSetRows : public IRowSource {
public:
    explicit TDataSetRows(db::TDataSet* dataSet);
    ~TDataSetRows() override;
    TDataSetRows(const TDataSetRows&) = delete;
    TDataSetRows& operator=(const TDataSetRows&) = delete;
    bool First() override;
    bool Next() override;

private:
    db::TDataSet* dataSet_;
    int savedRecNo_ = 0;
    bool disabled_ = false;
};

// A fixed number of rows without data.
class TCountedRows : public IRowSource {
public:
    explicit TCountedRows(int count) : count_(count) {}
    bool First() override
    {
        current_ = 0;
        return count_ > 0;
    }
    bool Next() override { return ++current_ < count_; }

private:
    int count_;
    int current_ = 0;
};

struct TLayoutSettings {
    TPageSetup page;
    bool printIfEmpty = true;    // false: a master without rows gives no pages at all
    bool firstPageHeader = true; // the page header prints on the first page
    bool lastPageFooter = true;  // the page footer prints on the last page
};

class TLayoutEngine {
public:
    // `master` may be null: the data bands then print once. Bands of one kind print
    // in the order given.
    TPreparedReport Run(const TLayoutSettings& settings, const std::vector<IBand*>& bands, IRowSource* master,
                        TLayoutState& state);
};

} // namespace report
