#pragma once
// The record navigator: first, prior, next, last, insert, delete, edit, post, cancel
// and refresh of the dataset of its data source. Each button is enabled by what the
// dataset can do in its present state; a delete asks first. An error of the dataset
// is shown and the dataset keeps its state.

#include "platform/rtl/Set.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Control.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QToolButton;

namespace db {
class TDataSet;
class TDataSource;
} // namespace db

namespace components {

enum TNavigateBtn : int { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
inline constexpr int kNavigateBtnCount = nbRefresh + 1;

// A set of buttons, one bit per TNavigateBtn.
using TButtonSet = rtl::TSet<TNavigateBtn>;
constexpr TButtonSet NavButton(TNavigateBtn button) { return TButtonSet(button); }
inline constexpr TButtonSet kAllNavButtons = TButtonSet::FromBits((1u << kNavigateBtnCount) - 1);

// The sender and the button pressed.
using TNavClick = std::function<void(QObject* sender, TNavigateBtn button)>;

class TZNavegador : public ui::TControl {
    Q_OBJECT
public:
    explicit TZNavegador(rtl::TComponent* owner = nullptr);
    ~TZNavegador() override;

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);
    db::TDataSet* DataSet() const;

    TButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(TButtonSet buttons);
    // One hint per button in button order; a missing or empty line keeps the
    // button's own hint.
    const rtl::TStringList& Hints() const { return hints_; }
    void SetHints(const rtl::TStringList& hints);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // Whether a delete asks first ("¿Borrar el registro?"); on by default.
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }

    // Runs a button's action as a press of it does, errors included: they reach the
    // caller. A press of the widget runs it guarded.
    void BtnClick(TNavigateBtn button);
    bool ButtonEnabled(TNavigateBtn button) const;
    bool ButtonVisible(TNavigateBtn button) const;
    QString ButtonHint(TNavigateBtn button) const;
    // The button's widget, for a test's mouse.
    QToolButton* Button(TNavigateBtn button) const;

    // Before the action; raising (Abort) vetoes it.
    TNavClick BeforeAction;
    // After the action has run.
    TNavClick OnNavClick;

protected:
    void DoKeyDown(int& key, ui::TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    class Link;
    class Strip;
    void ShowKeyboardButton();
    std::vector<int> UsableButtons() const;
    void CreateButtons();
    void RunAction(TNavigateBtn button);
    bool ConfirmedDelete() const;
    void UpdateButtons();
    void UpdateHints();
    void ArrangeButtons();

    std::unique_ptr<Link> link_;
    std::array<QToolButton*, kNavigateBtnCount> buttons_{};
    rtl::TStringList hints_;
    TButtonSet visible_ = kAllNavButtons;
    bool flat_ = false;
    bool confirmDelete_ = true;
    int keyboardButton_ = 0;
};

} // namespace components
