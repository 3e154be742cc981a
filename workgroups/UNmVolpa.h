#pragma once
// The module's main form: the work groups over the master form's frame.

#include "suite/forms/UgnNorma.h"

namespace nmvolpa {

class TFrmNmVolpa : public forms::TfrmFormaMaestro {
    Q_OBJECT
public:
    explicit TFrmNmVolpa(rtl::TComponent* owner);
    ~TFrmNmVolpa() override;

public slots:
    void FormCreate(QObject* sender);
};

} // namespace nmvolpa
