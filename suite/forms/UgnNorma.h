#pragma once
// The master form of the suite: grid and detail in one place, the menu panel, the
// audit panel and the company selector. Module forms derive from it and take over
// its handlers by declaring slots of the same name.

#include "platform/ui/Form.h"

namespace forms {

class TfrmFormaMaestro : public ui::TForm {
    Q_OBJECT
public:
    explicit TfrmFormaMaestro(rtl::TComponent* owner);
    ~TfrmFormaMaestro() override;

    // Resizes the form (pixels); the host fits module forms into its frame.
    void CambiarTamano(int width, int height);
    void CambiarAltura(int height);

public slots:
    void FormCreate(QObject* sender);
};

} // namespace forms
