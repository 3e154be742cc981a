/*
 * Edits a page setup in a form: the constructor builds the fields and fills them through SetSetup,
 * and Setup reads them back into a new value. Choosing a paper writes its size into the width and
 * height fields; editing those leaves the list as it stands, and Setup takes the size from the
 * fields alone.
 */
#include "platform/report/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace report {

namespace {

// The margins in the order of their fields.
constexpr double TPageSetup::*kMargins[] = {&TPageSetup::leftMargin, &TPageSetup::topMargin, &TPageSetup::rightMargin,
                                            &TPageSetup::bottomMargin};
// Names and captions share their index with kMargins, so the three arrays must keep one order.
constexpr const char* kMarginNames[] = {"MargenIzquierdo", "MargenSuperior", "MargenDerecho", "MargenInferior"};
constexpr const char* kMarginCaptions[] = {"Margen izquierdo", "Margen superior", "Margen derecho", "Margen inferior"};

// Half of the fields' 0.1 mm step: 215.94 still counts as 215.9, while 216.0 does not.
bool Near(double a, double b) { return std::abs(a - b) < 0.05; }

} // namespace

TPageSetupDialog::TPageSetupDialog(const TPageSetup& setup, QWidget* parent)
    : QDialog(parent), paper_(new QComboBox(this)), width_(Measure("Ancho")), height_(Measure("Alto")),
      portrait_(new QRadioButton(QStringLiteral("Vertical"), this)),
      landscape_(new QRadioButton(QStringLiteral("Horizontal"), this))
{
    setObjectName(QString::fromLatin1(kPageSetupDialogName));
    setWindowTitle(QStringLiteral("Preparar página"));
    paper_->setObjectName(QStringLiteral("Papel"));
    for (const TPaper& paper : Papers())
        paper_->addItem(QString::fromUtf8(paper.name), paper.code);
    // Code 0 belongs to no paper, so PaperOfCode gives nullptr for it. This entry must stay last,
    // since SetSetup falls back to the last index.
    paper_->addItem(QStringLiteral("Personalizado"), 0);
    portrait_->setObjectName(QStringLiteral("Vertical"));
    landscape_->setObjectName(QStringLiteral("Horizontal"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Papel"), paper_);
    form->addRow(QStringLiteral("Ancho"), width_);
    form->addRow(QStringLiteral("Alto"), height_);
    form->addRow(portrait_, landscape_);
    for (std::size_t i = 0; i < std::size(margins_); ++i) {
        margins_[i] = Measure(kMarginNames[i]);
        form->addRow(QString::fromUtf8(kMarginCaptions[i]), margins_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    SetSetup(setup);
    // The signal comes only from a user's choice, not from setCurrentIndex, so SetSetup can select
    // an entry without PaperChosen overwriting the sizes.
    connect(paper_, &QComboBox::activated, this, &TPageSetupDialog::PaperChosen);
}

// Runs in the constructor's initializer list, so it must not touch members that are not yet set.
// The field clamps values to its range and rounds them to one decimal.
QDoubleSpinBox* TPageSetupDialog::Measure(const char* name)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, 2000);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

void TPageSetupDialog::SetSetup(const TPageSetup& setup)
{
    width_->setValue(setup.paperWidth);
    height_->setValue(setup.paperHeight);
    int index = paper_->count() - 1;
    // Stops before the custom entry, which keeps the looked-up paper non-null. Sizes compare in
    // portrait: 279.4 by 215.9 matches no paper and stays custom.
    for (int i = 0; i + 1 < paper_->count(); ++i)
        if (const TPaper* paper = PaperOfCode(paper_->itemData(i).toInt());
            Near(paper->width, setup.paperWidth) && Near(paper->height, setup.paperHeight))
            index = i;
    paper_->setCurrentIndex(index);
    (setup.orientation == ui::TPrinterOrientation::poLandscape ? landscape_ : portrait_)->setChecked(true);
    for (std::size_t i = 0; i < std::size(margins_); ++i)
        margins_[i]->setValue(setup.*kMargins[i]);
}

TPageSetup TPageSetupDialog::Setup() const
{
    TPageSetup setup;
    setup.paperWidth = width_->value();
    setup.paperHeight = height_->value();
    // The two radio buttons share a parent and exclude each other, so one of them tells the
    // orientation.
    setup.orientation = landscape_->isChecked() ? ui::TPrinterOrientation::poLandscape : ui::TPrinterOrientation::poPortrait;
    for (std::size_t i = 0; i < std::size(margins_); ++i)
        setup.*kMargins[i] = margins_[i]->value();
    return setup;
}

void TPageSetupDialog::PaperChosen(int index)
{
    // The custom entry finds no paper and leaves the current sizes as a starting point.
    if (const TPaper* paper = PaperOfCode(paper_->itemData(index).toInt())) {
        width_->setValue(paper->width);
        height_->setValue(paper->height);
    }
}

} // namespace report
