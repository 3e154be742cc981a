#pragma once
// The preview's page set-up: paper (a known one or a size of its own), orientation and
// margins, in millimetres.

#include "platform/report/PageSetup.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace report {

inline constexpr const char* kPageSetupDialogName = "PageSetupDialog";

class TPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupDialog(const TPageSetup& setup, QWidget* parent = nullptr);

    TPageSetup Setup() const;
    void SetSetup(const TPageSetup& setup);

private:
    void PaperChosen(int index);
    QDoubleSpinBox* Measure(const char* name);

    QComboBox* paper_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
    QDoubleSpinBox* margins_[4];
};

} // namespace report
