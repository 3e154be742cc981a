/*
 * Lays out the work-group report on the bands inherited from the base form and turns two coded
 * fields into readable captions. The base constructor has already made the bands and header
 * controls, so this one only rearranges the header, enlarges the detail band and adds the group
 * lines and the step table. Each data text takes its dataset from the data module while it is
 * built, so without that module the constructor throws. FormCreate later binds the report itself
 * to the same dataset, and the before-print handler reads the coded fields from there.
 */
#include "reports/RNmVolpa.h"

#include "host/Instances.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRBand.h"
#include "platform/report/QRDBImage.h"
#include "platform/report/QRDBText.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRSysData.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"
#include "suite/components/SClientDataSet.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"

namespace nmvolpa {

using qr::Bold;
using qr::Regular;
using ui::TAlignment;

namespace {

// FormCreate converts this with fromUtf8 because of the accented letter; fromLatin1 would turn its
// two UTF-8 bytes into two characters.
constexpr const char* kTitle = "NOMINA - Definición de Grupos de Trabajo.";
// Must hold the last step row: row 32 starts at 22.0 + 4.2 * 31 = 152.2 and ends at 155.7. Raising
// the pitch or the first row's top means checking this again.
constexpr double kDetailHeight = 159.3;
constexpr double kLineHeight = 3.5;
constexpr double kFirstStepTop = 22.0;
constexpr double kStepPitch = 4.2;

// The rotation types by their exact code; any other value has no caption.
struct RotationType {
    const char* code;
    const char* caption;
};
constexpr RotationType kRotationTypes[] = {
    {"D", "Diaria"},
    {"S", "Semanal"},
    {"Q", "Quincenal"},
    {"M", "Mensual"},
};

constexpr const char* kTakesRest = "S";

// The comparison is case-sensitive: "Q" gives "Quincenal", while "q" or an empty code runs through
// the whole table and gives a null string, which leaves the caption blank.
QString RotationCaption(const QString& code)
{
    for (const RotationType& type : kRotationTypes)
        if (code == QLatin1String(type.code))
            return QString::fromLatin1(type.caption);
    return QString();
}

// Two-way choice with no blank result: anything but an exact "S", so also an empty value or "s",
// reads as "No".
QString TakeRestCaption(const QString& flag)
{
    return flag == QLatin1String(kTakesRest) ? QStringLiteral("Si") : QStringLiteral("No");
}

// Checks the global pointer on every call, so a missing module shows up as an exception with a
// message instead of a null dereference.
TDtmNmVolpa& DataModule()
{
    if (!DtmNmVolpa)
        throw rtl::Exception(QStringLiteral("El módulo de datos DtmNmVolpa no existe"));
    return *DtmNmVolpa;
}

db::TDataSet* WorkGroups() { return DataModule().QryVolpa; }

// The step-table columns: left edge and width of each.
struct Column {
    double left;
    double width;
};
constexpr Column kNumberColumn{0.0, 12.0};
constexpr Column kShiftColumn{15.0, 22.0};
constexpr Column kNameColumn{42.0, 70.0};
constexpr Column kDurationColumn{115.0, 18.0};
constexpr Column kRestColumn{136.0, 18.0};

// Gives headings and step cells the same left edge and width, which keeps each heading above its
// column.
qr::Box At(const Column& column, double top) { return {column.left, top, column.width, kLineHeight}; }

} // namespace

TRptNmVolpa::TRptNmVolpa(rtl::TComponent* owner) : TFrmFormaReporte50(owner)
{
    // Replaces the name the base constructor has just given the form.
    SetName(QStringLiteral("RptNmVolpa"));
    ArrangePageHeader();
    DetailBand1->SetHeight(kDetailHeight);
    CreateGroupLines();
    CreateStepHeadings();
    for (const StepNames& step : kSteps)
        CreateStepRow(step);
    // The handler is published before it is bound, because the binding refers to it by name; the
    // two strings must match.
    rtl::PublishHandlers<TRptNmVolpa>({{"DetailBand1BeforePrint", &TRptNmVolpa::DetailBand1BeforePrint}});
    DetailBand1->BeforePrint = report::BindPrintEvent(this, "DetailBand1BeforePrint");
}

TRptNmVolpa::~TRptNmVolpa() = default;

// Steps count from 1 and the array from 0. Step 33 throws std::out_of_range, and so does step 0,
// because -1 becomes a huge index when cast to size_t.
const TRptNmVolpa::StepRow& TRptNmVolpa::Step(int step) const { return steps_.at(static_cast<std::size_t>(step - 1)); }

// ---------------------------------------------------------------- description

// The company name at the top right of a narrower logo, free to grow downward; the tax
// number, the title and the description each on a line of their own below it.
void TRptNmVolpa::ArrangePageHeader()
{
    // The logo shrinks from the base form's 19.8 to 17.7, which makes room for the texts that now
    // start at 19.0.
    QRDBImgBMP_REPO->SetBounds(0.0, 0.8, 17.7, 22.8);
    QRDBTxtNOM_EMPR->SetBounds(19.0, 0.5, 152.1, 5.0);
    QRDBTxtNOM_EMPR->AutoStretch = true;
    QRLblNIT->SetBounds(19.0, 6.0, 7.0, 3.7);
    QRDBTxtNIT_EMPR->SetBounds(26.5, 6.0, 40.0, 3.7);
    QRSysDatReportTitle->SetBounds(19.0, 10.3, 152.1, 4.2);
    QRLblDescripcion->SetBounds(19.0, 15.0, 152.1, 3.7);
}

void TRptNmVolpa::CreateGroupLines()
{
    // The group lines sit at 1.0, 6.0 and 11.0, above the step headings at 17.0 and the first step
    // row at 22.0.
    QRLblGrupo = Label("QRLblGrupo", QStringLiteral("Grupo de Trabajo :"), {2.0, 1.0, 30.0, kLineHeight}, Bold);
    QRDBTxtCOD_GRUT = Value("COD_GRUT", {33.0, 1.0, 10.0, kLineHeight}, TAlignment::taRightJustify);
    QRDBTxtNOM_GRUT = Value("NOM_GRUT", {45.0, 1.0, 85.0, kLineHeight});

    QRLblTipoRotacion =
        Label("QRLblTipoRotacion", QStringLiteral("Tipo de Rotación :"), {2.0, 6.0, 30.0, kLineHeight}, Bold);
    // Made without a caption, like QRLblTomDeem; DetailBand1BeforePrint fills both in for each
    // row.
    QRLblTipRota = Label("QRLblTipRota", QString(), {33.0, 6.0, 25.0, kLineHeight}, Regular);
    QRLblNumEmpleados = Label("QRLblNumEmpleados", QStringLiteral("Número de Empleados"), {62.0, 6.0, 55.0, kLineHeight},
                              Bold, TAlignment::taCenter);

    QRLblDiaRotacion = Label("QRLblDiaRotacion", QStringLiteral("Día de Rotación :"), {2.0, 11.0, 30.0, kLineHeight}, Bold);
    QRDBTxtDIA_ROTT = Value("DIA_ROTT", {33.0, 11.0, 10.0, kLineHeight});
    QRLblMinimo = Label("QRLblMinimo", QStringLiteral("Mínimo :"), {62.0, 11.0, 15.0, kLineHeight}, Bold);
    QRDBTxtMIN_EMPL = Value("MIN_EMPL", {77.0, 11.0, 10.0, kLineHeight});
    QRLblMaximo = Label("QRLblMaximo", QStringLiteral("Máximo :"), {92.0, 11.0, 15.0, kLineHeight}, Bold);
    QRDBTxtMAX_EMPL = Value("MAX_EMPL", {107.0, 11.0, 10.0, kLineHeight});
    QRLblTomarDescanso =
        Label("QRLblTomarDescanso", QStringLiteral("Tomar Descanso Empleado :"), {125.0, 11.0, 42.0, kLineHeight}, Bold);
    QRLblTomDeem = Label("QRLblTomDeem", QString(), {168.0, 11.0, 10.0, kLineHeight}, Regular);
}

void TRptNmVolpa::CreateStepHeadings()
{
    constexpr double top = 17.0;
    QRLblTurno = Label("QRLblTurno", QStringLiteral("Turno"), At(kNumberColumn, top), Bold);
    QRLblCodigoTurno = Label("QRLblCodigoTurno", QStringLiteral("Código Turno"), At(kShiftColumn, top), Bold);
    QRLblNombre = Label("QRLblNombre", QStringLiteral("Nombre"), At(kNameColumn, top), Bold);
    QRLblDuracion = Label("QRLblDuracion", QStringLiteral("Duración"), At(kDurationColumn, top), Bold);
    QRLblDescanso = Label("QRLblDescanso", QStringLiteral("Descanso"), At(kRestColumn, top), Bold);
}

void TRptNmVolpa::CreateStepRow(const StepNames& step)
{
    const double top = kFirstStepTop + kStepPitch * (step.number - 1);
    // This index is unchecked, unlike the one in Step, so the numbers in kSteps must stay within 1
    // to 32.
    StepRow& row = steps_[static_cast<std::size_t>(step.number - 1)];
    row.number = Label(QStringLiteral("QR") + QLatin1String(step.label), QStringLiteral("%1.").arg(step.number),
                       At(kNumberColumn, top), Bold, TAlignment::taRightJustify);
    row.shift = Value(step.shiftField, At(kShiftColumn, top), TAlignment::taRightJustify);
    row.name = Value(step.nameField, At(kNameColumn, top));
    row.duration = Value(step.durationField, At(kDurationColumn, top), TAlignment::taCenter);
    row.rest = Value(step.restField, At(kRestColumn, top), TAlignment::taCenter);
}

report::TQRLabel* TRptNmVolpa::Label(const QString& name, const QString& caption, const qr::Box& box, unsigned style,
                                     TAlignment alignment)
{
    return qr::MakeLabel(*this, name, *DetailBand1, box, qr::Font("Arial", 8, style), caption, alignment);
}

report::TQRDBText* TRptNmVolpa::Value(const char* field, const qr::Box& box, TAlignment alignment)
{
    // The field name also builds the control name, so "COD_GRUT" becomes "QRDBTxtCOD_GRUT". A
    // second text on the same field would get the same name.
    const QString name = QString::fromLatin1(field);
    return qr::MakeDBText(*this, QStringLiteral("QRDBTxt") + name, *DetailBand1, box, qr::Font("Arial", 8), WorkGroups(),
                          name, alignment);
}

// ---------------------------------------------------------------- handlers

void TRptNmVolpa::FormCreate(QObject* sender)
{
    QCKReporte->SetDataSet(WorkGroups());
    TFrmFormaReporte50::FormCreate(sender);
    QCKReporte->SetReportTitle(QString::fromUtf8(kTitle));
    // Removes the placeholder text the base form gave this label.
    QRLblDescripcion->SetCaption(QString());
}

// The band flag is left as it was passed in, so this handler sets captions but never suppresses a
// row.
void TRptNmVolpa::DetailBand1BeforePrint(QObject*, bool&)
{
    QRLblTipRota->SetCaption(RotationCaption(RowText("TIP_ROTT")));
    QRLblTomDeem->SetCaption(TakeRestCaption(RowText("TOM_DEEM")));
}

// Reads through the report's dataset, which FormCreate sets, so it can't be used before that has
// run.
QString TRptNmVolpa::RowText(const char* field) const
{
    return QCKReporte->DataSet()->FieldByName(QString::fromLatin1(field)).AsString();
}

} // namespace nmvolpa
