#pragma once
// A one-line edit box. OnChange runs on every change of the text: typed (guarded, as
// a user event) or set by code (directly, so that an error goes to the code that set
// it).

#include "platform/ui/Control.h"

class QLineEdit;

namespace ui {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TControl {
    Q_OBJECT
public:
    explicit TEdit(rtl::TComponent* owner = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    // 0: no limit of the box's own.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }
    void SelectAll();
    void Clear() { SetText(QString()); }

    rtl::TNotifyEvent OnChange;

protected:
    QLineEdit* LineEdit() const;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    // Runs the change event.
    virtual void Change();
    // The text typed by the user, after the box took it.
    virtual void UserEdited();

private:
    int maxLength_ = 0;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};

} // namespace ui
