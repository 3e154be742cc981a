#pragma once
// The form-based report component: a report laid out by the bands and printable
// controls placed on it in a form's description. It walks its dataset, one detail
// band per row, through the same layout engine as the template reports, and previews,
// prints or exports the pages.
//
// Bands name the report as their parent (TQRBand::SetParent); their controls name the
// band. Every measure is in millimetres.

#include "platform/db/DataSet.h"
#include "platform/report/PageSetup.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/QRPrintEvent.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Set.h"

#include <QPointer>
#include <vector>

namespace report {

class TQRBand;
class TExportFilter;

enum class TQRPaperSize { Letter, Legal, A4, A3, Custom };

struct TQRPage {
    TQRPaperSize paperSize = TQRPaperSize::Letter;
    double width = 215.9; // mm, as the paper stands in portrait
    double length = 279.4;
    ui::TPrinterOrientation orientation = ui::TPrinterOrientation::poPortrait;
    double topMargin = 10, bottomMargin = 10, leftMargin = 10, rightMargin = 10;
    int columns = 1;
    double columnSpace = 0;
    bool continuous = false;

    // Sets the size with its width and length.
    void SetPaperSize(TQRPaperSize size);
};

enum class TQRBin { First, Upper, Lower, Middle, Manual, Envelope, Auto };

// Kept as stored; the report hands the printer its copy count, nothing else.
struct TQRPrinterSettings {
    int copies = 1;
    TQRBin outputBin = TQRBin::First;
    bool duplex = false;
    int firstPage = 0;
    int lastPage = 0;
    bool useStandardPrinter = false;
    bool useCustomBinCode = false;
    int customBinCode = 0;
    bool useCustomPaperCode = false;
    int customPaperCode = 0;
    int extendedDuplex = 0;
    int printQuality = 0;
    int collate = 0;
    int colorOption = 0;
    bool printMetaFile = false;
};

enum class TQuickRepOption { FirstPageHeader, LastPageFooter, Compression };
using enum TQuickRepOption;
RTL_SET_OPERATORS(TQuickRepOption)
using TQuickRepOptions = rtl::TSet<TQuickRepOption>;

enum class TQRUnits { MM, Inches, Pixels, Characters, Native };
enum class TQRZoomState { qrZoomToFit, qrZoomToWidth, qrZoomOther };
enum class TQRSaveType { stQRP, stText, stHTML, stCSV, stPDF };

struct TQRPreviewSettings {
    bool normalStyle = true; // window style and state: normal
    int width = 500, height = 500, left = 0, top = 0;
    TQRZoomState initialZoom = TQRZoomState::qrZoomToFit;
    TQRSaveType defaultSaveType = TQRSaveType::stQRP;
};

class TQuickRep : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TQuickRep(rtl::TComponent* owner = nullptr);
    ~TQuickRep() override;

    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }
    QString ReportTitle() const { return reportTitle_; }
    void SetReportTitle(const QString& title) { reportTitle_ = title; }

    TQRPage Page;
    TQRPrinterSettings PrinterSettings;
    TQuickRepOptions Options = FirstPageHeader | LastPageFooter;
    bool PrintIfEmpty = true;
    TFontSpec Font;
    TQRUnits Units = TQRUnits::MM;
    int Zoom = 100;
    bool SnapToGrid = true;
    TQRPreviewSettings PreviewInitialSettings;

    // Before a run; clearing the flag stops it (no pages).
    TQRPrintEvent BeforePrint;

    // The bands in the order they were given the report.
    const std::vector<TQRBand*>& Bands() const { return bands_; }
    // Printed detail bands of the run so far (the system data's detail count).
    int DetailCount() const { return detailCount_; }
    int PageNumber() const { return pageNumber_; }

    // Builds the pages from the dataset as it stands; true when pages came out.
    bool Prepare();
    const TPreparedReport& PreparedPages() const { return prepared_; }
    // Prepares and shows the preview (modal, through the message service).
    void Preview();
    // Prepares and prints with the report's copy count.
    void Print();
    // Prepares and writes through the filter.
    void ExportToFilter(TExportFilter& filter, const QString& path);

private:
    friend class TQRBand;
    friend class TQuickRepRun;
    void AddBand(TQRBand* band);
    void RemoveBand(TQRBand* band);

    QPointer<db::TDataSet> dataSet_;
    QString reportTitle_;
    std::vector<TQRBand*> bands_;
    TPreparedReport prepared_;
    int detailCount_ = 0;
    int pageNumber_ = 0;
};

} // namespace report
