/*
 * Exercises the application object and the forms it owns: creation through CreateForm, the error
 * box, and showing, closing and running a form modally. The probe classes record what their
 * creation event sees, or fail on purpose, so that the tests can check the order of steps and what
 * remains after a failure. Messages and modal runs go to the fixture's recording service, except
 * where one test removes it to run a real modal loop. Two further tests cover Qt's Spanish dialog
 * texts and the contrast of disabled text.
 */
#include "UiFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"
#include "platform/ui/DataModule.h"
#include "platform/ui/Form.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Edit.h"
#include "platform/ui/QtTranslation.h"

#include <QCoreApplication>

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <stdexcept>

namespace {

using ui::TForm;

// The reference that CreateForm fills, and what the creation event saw of it.
class TProbeForm;
TProbeForm* gForm = nullptr;
QObject* gSeenInCreate = nullptr;

class TProbeForm : public TForm {
    Q_OBJECT
public:
    // Publishing must come before binding, because BindNotify looks the name up at once and raises
    // when it is not found.
    explicit TProbeForm(rtl::TComponent* owner) : TForm(owner)
    {
        SetName(QStringLiteral("ProbeForm"));
        rtl::PublishHandlers<TProbeForm>({{"FormCreate", &TProbeForm::FormCreate}});
        OnCreate = rtl::BindNotify(this, "FormCreate");
    }
    static inline bool failCreate = false;
    // A QPointer becomes null when its object is destroyed, which lets a test see that a failed
    // form was really freed.
    static inline QPointer<QObject> lastInstance;

    virtual void FormCreate(QObject*)
    {
        // Recorded before the possible throw, so both values are available after a failed creation
        // too.
        gSeenInCreate = gForm;
        lastInstance = this;
        if (failCreate)
            throw rtl::EDatabaseError(QStringLiteral("Falla al crear"));
    }
};

// Takes over the base's creation handler by overriding it, and calls it itself.
class TDerivedForm : public TProbeForm {
    Q_OBJECT
public:
    using TProbeForm::TProbeForm;
    QStringList calls;
    // The inherited constructor binds a pointer to the base's virtual method, and a call through
    // such a pointer dispatches to this override. Nothing has to be published again here.
    void FormCreate(QObject* sender) override
    {
        calls << QStringLiteral("derived");
        TProbeForm::FormCreate(sender);
        calls << QStringLiteral("after base");
    }
};

// Its description binds the creation event to a name nothing publishes.
class TMisspeltForm : public TForm {
    Q_OBJECT
public:
    explicit TMisspeltForm(rtl::TComponent* owner) : TForm(owner)
    {
        rtl::PublishHandlers<TMisspeltForm>({{"FormCreate", &TMisspeltForm::FormCreate}});
        OnCreate = rtl::BindNotify(this, "FormCraete");
    }
    void FormCreate(QObject*) {}
};

// Throws once its TForm base is already complete. C++ then runs the base's destructor, which has
// to leave the owner without a trace of the form.
class TFailingConstruction : public TForm {
public:
    explicit TFailingConstruction(rtl::TComponent* owner) : TForm(owner)
    {
        throw rtl::Exception(QStringLiteral("sin memoria"));
    }
};

class ApplicationTest : public UiTest {
protected:
    // These are static and outlive a test: a failCreate left true would make the next creation of
    // a probe form fail.
    void SetUp() override
    {
        gForm = nullptr;
        gSeenInCreate = nullptr;
        TProbeForm::failCreate = false;
    }
};

TEST_F(ApplicationTest, CreateFormSetsTheReferenceBeforeTheCreationEventAndOwnsTheForm)
{
    app.CreateForm(gForm);
    ASSERT_NE(gForm, nullptr);
    EXPECT_EQ(gSeenInCreate, static_cast<QObject*>(gForm));
    EXPECT_EQ(gForm->Owner(), &app);
    // The lookup by name ignores case: the form is called ProbeForm.
    EXPECT_EQ(app.FindComponent(QStringLiteral("probeform")), gForm);
}

TEST_F(ApplicationTest, DerivedHandlerTakesThePlaceOfTheBaseOneBoundByName)
{
    TDerivedForm* form = nullptr;
    app.CreateForm(form);
    EXPECT_EQ(form->calls, (QStringList{QStringLiteral("derived"), QStringLiteral("after base")}));
    form->calls.clear();
    // A direct call through the base type must take the same path as the bound event, with the
    // base's code running between the two entries.
    static_cast<TProbeForm*>(form)->FormCreate(form);
    EXPECT_EQ(form->calls, (QStringList{QStringLiteral("derived"), QStringLiteral("after base")}));
}

TEST_F(ApplicationTest, MisspeltHandlerNameFailsTheFormsCreationAndSaysWhichName)
{
    TMisspeltForm* form = nullptr;
    try {
        app.CreateForm(form);
        ADD_FAILURE() << "the form was created";
    } catch (const rtl::EInvalidCast& e) {
        // The class name is read from the meta-object, as the message does, so the expected text
        // does not depend on how the name is qualified.
        EXPECT_EQ(e.Message(), QStringLiteral("No existe el manejador 'FormCraete' en %1")
                                   .arg(QString::fromLatin1(TMisspeltForm::staticMetaObject.className())));
    }
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST_F(ApplicationTest, FailedCreationFreesTheInstanceClearsTheReferenceAndRaises)
{
    TProbeForm::failCreate = true;
    // Here the constructor succeeds and the event raises, so CreateForm already has an instance
    // and a filled reference to undo.
    EXPECT_THROW(app.CreateForm(gForm), rtl::EDatabaseError);
    EXPECT_EQ(gForm, nullptr);
    EXPECT_TRUE(TProbeForm::lastInstance.isNull());
    EXPECT_EQ(app.ComponentCount(), 0);

    // Here the constructor itself raises, so the reference must end up null without an instance
    // ever having reached it.
    TFailingConstruction* broken = nullptr;
    EXPECT_THROW(app.CreateForm(broken), rtl::Exception);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST_F(ApplicationTest, DataModuleFiresItsCreationEventThroughCreateForm)
{
    ui::TDataModule* module = nullptr;
    struct TModule : ui::TDataModule {
        explicit TModule(rtl::TComponent* owner) : TDataModule(owner)
        {
            // Set in the constructor, so it can only run if CreateForm fires the event afterwards.
            // It stays false if the sender is not the module itself.
            OnCreate = [this](QObject* sender) { created = sender == this; };
        }
        bool created = false;
    };
    TModule* typed = nullptr;
    app.CreateForm(typed);
    module = typed;
    EXPECT_TRUE(typed->created);
    EXPECT_EQ(module->Owner(), &app);
}

TEST_F(ApplicationTest, ErrorBoxAddsAFullStopWhenTheLastCharacterSortsAfterIt)
{
    // The last character is compared with the full stop by character code. A closing parenthesis
    // (41), a comma (44) and a blank (32) come before it (46) and get nothing, while "1" (49), "?"
    // (63), "]" (93) and letters come after it and get one. A text already ending in a full stop
    // and an empty text stay as they are.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"No existe", "No existe."},
        {"mayor a 31", "mayor a 31."},
        {"[Error]", "[Error]."},
        {"Termina.", "Termina."},
        {"entre (paréntesis)", "entre (paréntesis)"},
        {"con coma,", "con coma,"},
        {"blanco ", "blanco "},
        {"", ""},
        {"¿Qué?", "¿Qué?."},
    };
    for (const auto& c : cases)
        app.HandleException(rtl::Exception(QString::fromUtf8(c.message)));
    // Standard exceptions take the same path, with the text of what() and the same full stop.
    app.HandleException(std::runtime_error("ajeno"));
    QStringList expected;
    for (const auto& c : cases)
        expected << QString::fromUtf8(c.shown);
    expected << QStringLiteral("ajeno.");
    EXPECT_EQ(messages.Errors(), expected);
}

TEST_F(ApplicationTest, GuardedShowsTheErrorEndsTheHandlerAndAbortIsSilent)
{
    bool after = false;
    ui::Guarded([&] {
        throw rtl::EConvertError(QStringLiteral("'x' is not a valid integer value"));
        after = true;
    });
    // Leaves no message, so the list checked below holds only the conversion error.
    ui::Guarded([] { rtl::Abort(); });
    EXPECT_FALSE(after);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("'x' is not a valid integer value.")});
}

TEST_F(ApplicationTest, OneApplicationObjectAtATime)
{
    EXPECT_EQ(&ui::Application(), &app);
    // The attempt must fail without replacing the first object. The tag set next and read back
    // through Application() shows that the first is still the one in use.
    EXPECT_THROW(ui::TApplication second, rtl::Exception);
    app.SetTag(42);
    EXPECT_EQ(ui::Application().Tag(), 42);
}

// A plain TEST without the fixture, so no application object exists while it runs.
TEST(ApplicationAbsent, ReachingItRaises)
{
    EXPECT_FALSE(ui::HasApplication());
    EXPECT_THROW(ui::Application(), rtl::Exception);
}

class FormTest : public UiTest {
protected:
    // The base fixture is constructed first, so app exists by the time this initializer uses it as
    // the owner.
    TForm* form = new TForm(&app);
};

TEST_F(FormTest, HandleIsTheWindowsNativeIdAndStaysTheSame)
{
    const WId handle = form->Handle();
    EXPECT_NE(handle, WId(0));
    EXPECT_EQ(form->Handle(), handle);
    EXPECT_EQ(QWidget::find(handle), form->Widget());
}

TEST_F(FormTest, ShowFiresOnShowOnceAndTheCloseBoxClosesAndHides)
{
    int shown = 0, closed = 0;
    form->OnShow = [&](QObject*) { ++shown; };
    form->OnClose = [&](QObject*) { ++closed; };
    // The form is already visible, so this second call fires nothing. Only the Show after the
    // close brings the count to 2.
    form->Show();
    form->Show();
    EXPECT_TRUE(form->Widget()->isVisible());
    form->Widget()->close();
    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_FALSE(form->Visible());
    form->Show();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(FormTest, ShowModalPassesThroughTheServiceAndCloseMeansCancel)
{
    form->SetName(QStringLiteral("Dialogo"));
    // The hook runs in place of the modal loop, and ShowModal returns its answer. Close on a modal
    // form sets the cancel result, which the hook passes back.
    messages.OnExecModal = [this](TForm& shown) {
        EXPECT_TRUE(shown.Modal());
        shown.Close();
        return shown.ModalResult();
    };
    EXPECT_EQ(form->ShowModal(), ui::mrCancel);
    EXPECT_FALSE(form->Modal());
    EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::Modal), QStringList{QStringLiteral("Dialogo")});

    // Nothing sets the form's own result this time, so ModalResult can only be mrOk if ShowModal
    // stores the answer it received.
    messages.OnExecModal = [](TForm&) { return ui::mrOk; };
    EXPECT_EQ(form->ShowModal(), ui::mrOk);
    EXPECT_EQ(form->ModalResult(), ui::mrOk);
}

TEST_F(FormTest, RealModalLoopEndsWhenAResultIsSet)
{
    ui::SetMessageService(nullptr); // the default service runs the real loop
    QStringList events;
    form->OnShow = [&](QObject*) { events << QStringLiteral("show"); };
    form->OnClose = [&](QObject*) { events << QStringLiteral("close"); };
    // Queued before ShowModal because that call blocks. A zero timer fires only once an event loop
    // runs, which here is the modal one.
    QTimer::singleShot(0, form->Widget(), [this] { form->SetModalResult(ui::mrYes); });
    EXPECT_EQ(form->ShowModal(), ui::mrYes);
    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_EQ(events, (QStringList{QStringLiteral("show"), QStringLiteral("close")}));
}

} // namespace

#include "ApplicationTest.moc"

TEST(QtTranslationTest, QtsOwnDialogTextsSpeakSpanishWhileTheTranslationLives)
{
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // Stops the test if a translation is already in place, since the comparisons that follow would
    // then prove nothing.
    ASSERT_EQ(cancel(), QStringLiteral("Cancel"));
    {
        // The translation is active as long as this object lives, so the end of the block must
        // bring the English text back.
        const ui::TQtTranslation spanish;
        ASSERT_TRUE(spanish.Loaded()) << "the setup installs Qt's translations";
        EXPECT_EQ(cancel(), QStringLiteral("Cancelar"));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
    }
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

// Relative luminance contrast, as the accessibility guidelines measure it.
static double Contrast(const QColor& a, const QColor& b)
{
    // The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the lighter colour on top makes the order of the arguments irrelevant. The ratio runs
    // from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(ApplicationTest, DisabledTextIsTheSystemGreyTextAndLegibleOnTheInactiveGrey)
{
    ui::TEdit box;
    box.SetColor(ui::clInactiveBorder);
    box.SetEnabled(false);
    // Read from the disabled group of the palette, which Qt paints with when the widget is not
    // enabled.
    const QColor text = box.Widget()->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(text, ui::clGrayText);
    EXPECT_GE(Contrast(text, box.Widget()->palette().color(QPalette::Disabled, QPalette::Base)), 3.0);
}
