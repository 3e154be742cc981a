// Every text of the module's windows fits the control that shows it, at the fonts the
// setup installs: captions, labels, buttons, group titles, tab titles, the grid's
// headers (the current column's in bold, as it is drawn) and the module's messages in
// the boxes that show them. One walk over every widget of every form finds any cut.

#include "tests/workgroups/MainFormFixture.h"

#include "host/Instances.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PageControl.h"
#include "reports/RNmVolpa.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/ZPField.h"
#include "suite/components/ZorvelDBgrid.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/UNmVolpa.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextLayout>
#include <QToolButton>
#include <memory>

namespace mftest {

namespace {

// What a control shows without its mnemonic marks.
QString Shown(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// Measures the text as drawn, without the mark that underlines a letter: "&Buscar" counts as
// "Buscar", and a doubled && counts as one &.
int TextWidth(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(Shown(text)); }

// The lines of a text laid out at a width.
QStringList Lines(const QFont& font, const QString& text, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up, which ends the loop; an empty
    // text needs no special case.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line is read, because it decides where the line breaks
        // and so its start and length.
        line.setLineWidth(width);
        // Trimming removes the space at a break, so the length of a line counts only what is seen.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// One finding per text that does not fit: where, what, and by how much.
class FitChecker {
public:
    // Findings add up over several walks, so one checker can cover many windows and report them
    // together.
    QStringList faults;

    void Walk(QWidget& root)
    {
        // findChildren leaves out the root, so it is checked by itself.
        Check(root);
        for (QWidget* widget : root.findChildren<QWidget*>())
            if (widget->isVisibleTo(&root))
                Check(*widget);
    }

private:
    void Fault(const QWidget& widget, const QString& text, int need, int have)
    {
        faults << QStringLiteral("%1 \"%2\": %3 px in %4").arg(Name(widget), text).arg(need).arg(have);
    }
    static QString Name(const QWidget& widget)
    {
        // Climbs to the nearest ancestor with a name of its own, passing over Qt's internal qt_
        // names. An unnamed label inside a box named grp is reported as grp/QLabel, because the
        // class is still that of the widget at fault.
        for (const QWidget* w = &widget; w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName() + QLatin1Char('/') + QString::fromLatin1(widget.metaObject()->className());
        return QString::fromLatin1(widget.metaObject()->className());
    }

    void Check(QWidget& widget)
    {
        // The casts also accept subclasses. A vertical header fails the last condition, and other
        // kinds of widget are passed over without a finding.
        if (auto* label = qobject_cast<QLabel*>(&widget))
            CheckLabel(*label);
        else if (auto* box = qobject_cast<QCheckBox*>(&widget))
            CheckIndicated(*box);
        else if (auto* radio = qobject_cast<QRadioButton*>(&widget))
            CheckIndicated(*radio);
        else if (auto* button = qobject_cast<QPushButton*>(&widget))
            CheckButton(*button);
        else if (auto* group = qobject_cast<QGroupBox*>(&widget))
            CheckGroup(*group);
        else if (auto* tabs = qobject_cast<QTabBar*>(&widget))
            CheckTabs(*tabs);
        else if (auto* header = qobject_cast<QHeaderView*>(&widget); header && header->orientation() == Qt::Horizontal)
            CheckHeader(*header);
    }

    void CheckLabel(const QLabel& label)
    {
        const QString text = label.text();
        // Text marked as rich holds tags, and measuring it as plain text would count them in the
        // width.
        if (text.isEmpty() || label.textFormat() == Qt::RichText)
            return;
        // The room left inside the label's frame and margins, not its outer size.
        const QRect room = label.contentsRect();
        // A label without wrapping is measured in both directions and can give two findings; the
        // one for the height is marked "(alto)".
        if (!label.wordWrap()) {
            const int need = TextWidth(label.font(), text);
            if (need > room.width())
                Fault(label, text, need, room.width());
            const int tall = QFontMetrics(label.font()).height();
            if (tall > room.height())
                Fault(label, text + QStringLiteral(" (alto)"), tall, room.height());
            return;
        }
        const QStringList lines = Lines(label.font(), text, room.width());
        // With a line spacing of 16 px, three lines need 48 px, and a label with 40 px of room
        // gives a finding.
        const int need = lines.size() * QFontMetrics(label.font()).lineSpacing();
        if (need > room.height())
            Fault(label, text, need, room.height());
        // A wrapped text that leaves a lone scrap (a final "1.") on its last line.
        if (lines.size() > 1 && lines.back().size() < 4)
            faults << QStringLiteral("%1 \"%2\": its last line is \"%3\"").arg(Name(label), text, lines.back());
    }

    // Check boxes and radio buttons: indicator, spacing and text, as the style lays them out.
    void CheckIndicated(const QAbstractButton& button)
    {
        if (button.text().isEmpty())
            return;
        // The size hint comes from the style and already includes the indicator and its spacing,
        // so nothing is added here.
        const int need = button.sizeHint().width();
        if (need > button.width())
            Fault(button, button.text(), need, button.width());
    }

    void CheckButton(const QPushButton& button)
    {
        if (button.text().isEmpty())
            return;
        // Allows 4 px between icon and text and 8 px around them. A 16 px icon with 60 px of text
        // needs 16 + 4 + 60 + 8 = 88 px.
        const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        const int need = TextWidth(button.font(), button.text()) + icon + 8;
        if (need > button.width())
            Fault(button, button.text(), need, button.width());
    }

    void CheckGroup(const QGroupBox& group)
    {
        if (group.title().isEmpty())
            return;
        // QGroupBox fills its style option in a protected method, so the fields that place the
        // title are set by hand from the group's public properties.
        QStyleOptionGroupBox option;
        option.initFrom(&group);
        option.text = group.title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = group.alignment();
        option.lineWidth = 1;
        option.features = group.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
        // Only the left edge is taken from the style; the width is measured from the text itself.
        // A title starting at 9 px and 100 px wide needs a group of at least 109 px.
        const int need = title.left() + TextWidth(group.font(), group.title());
        if (need > group.width())
            Fault(group, group.title(), need, group.width());
    }

    void CheckTabs(const QTabBar& tabs)
    {
        for (int i = 0; i < tabs.count(); ++i) {
            // Compares the bare text with the whole tab, so the padding the style adds is not
            // asked for.
            const int need = TextWidth(tabs.font(), tabs.tabText(i));
            if (need > tabs.tabRect(i).width())
                Fault(tabs, tabs.tabText(i), need, tabs.tabRect(i).width());
        }
    }

    // Any column can become the current one, and the current column's title is
    // drawn in bold.
    void CheckHeader(const QHeaderView& header)
    {
        // Works on a copy, so the header keeps its own font while the bold width is measured.
        QFont bold = header.font();
        bold.setBold(true);
        // The margin counts twice, once for each side of the title.
        const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int section = 0; section < header.count(); ++section) {
            // Qt gives a hidden section the size 0, so any title there would look cut.
            if (header.isSectionHidden(section))
                continue;
            const QString title = header.model()->headerData(section, Qt::Horizontal).toString();
            const int need = TextWidth(bold, title) + margins;
            if (need > header.sectionSize(section))
                Fault(header, title, need, header.sectionSize(section));
        }
    }
};

// Adds the main form and the report form to what the base fixture sets up. The base SetUp has to
// run first, because the forms are created through the application object that it provides.
class TextFitTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        CreateMainForm();
        app->CreateForm(nmvolpa::RptNmVolpa);
    }

    // GoogleTest builds a new fixture for each test, so the findings of one test do not show up in
    // another.
    FitChecker checker;
};

TEST_F(TextFitTest, EveryTextOfEveryFormFitsItsControl)
{
    form->Show();
    // Lets the pending layout and show events run, so that the widgets have their final sizes when
    // they are measured.
    app->ProcessMessages();
    // The grid and the detail are walked one after the other, since a walk sees only what is
    // visible at that moment.
    form->MostrarGrilla();
    checker.Walk(*form->Widget());
    form->MostrarDetalle();
    // One walk per page, each after that page has been made the active one.
    for (int page = 0; page < form->pgc1->PageCount(); ++page) {
        form->pgc1->SetActivePageIndex(page);
        checker.Walk(*form->Widget());
    }
    form->pgc1->SetActivePageIndex(0);

    // The lookup dialog as a step's lookup shows it, and the report form.
    messages.OnExecModal = [this](ui::TForm& shown) {
        shown.Show();
        app->ProcessMessages();
        checker.Walk(*shown.Widget());
        shown.Hide();
        return ui::mrCancel;
    };
    // The lookup is opened with the record in edit, and Cancel below drops that edit again.
    dm->QryVolpa->Edit();
    form->Step(1).lookupButton->Click();
    dm->QryVolpa->Cancel();
    // Proves that the dialog was opened and so walked. Without this a click that did nothing would
    // pass as a dialog without faults.
    EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::Modal), QStringList{QStringLiteral("Captura")});
    nmvolpa::RptNmVolpa->Show();
    app->ProcessMessages();
    checker.Walk(*nmvolpa::RptNmVolpa->Widget());
    nmvolpa::RptNmVolpa->Hide();
    // Widgets outside the pages are visited again at every walk, so the same finding can be there
    // several times.
    checker.faults.removeDuplicates();
    // The joined list is printed on failure, so one run names every cut that was found and not
    // just the first.
    EXPECT_TRUE(checker.faults.isEmpty()) << checker.faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TextFitTest, TheModulesMessagesFitTheirBoxes)
{
    // Texts with variable parts are written out with sample values, because the width depends on
    // the filled-in message.
    const QStringList texts{
        QStringLiteral("Turno no existe en la base de datos"),
        QStringLiteral("Los valores permitidos son S o  N."),
        QStringLiteral("El Día de Rotación Debe Estar Entre 1 y 7 Ya Que es Semanal."),
        QStringLiteral("El Día de Rotación Debe Estar Entre 1 y 31 Ya Que es Mensual."),
        QStringLiteral("Día validación rotación descanso no debe ser mayor a 31."),
        QStringLiteral("Registro duplicado: ya existe la llave Empresa = 1, Grupo de Trabajo = 1."),
        QStringLiteral("[Error en TITULOS][Falta definicion de titulos]"),
        QStringLiteral("[Error en VARIABLES][Linea (1) vacia ]"),
        QStringLiteral("[Error en VARIABLES][no existe variable <COD_TURN> en Query ]"),
        QStringLiteral("[Error en DESTINO][Linea (1) vacia ]"),
        QStringLiteral(" Error de parametrización de componente [ZPFldTUR_ROT1] campo LookUpField [cod_turn] no "
                       "encontrado en query de consulta "),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The box is built by the same function that the platform layer offers for its messages,
        // so the font and wrapping measured are those it sets. The smart pointer deletes each box
        // at the end of its turn.
        const std::unique_ptr<QMessageBox> box =
            ui::MakeMessageBox(QMessageBox::Critical, QStringLiteral("zvhost"), text, ui::mbOK);
        // Shown without a modal loop, so the test goes on by itself after the events have been
        // handled.
        box->show();
        app->ProcessMessages();
        checker.Walk(*box);
        box->hide();
    }
    // Checked once after the loop, so the findings of all messages come out together.
    EXPECT_TRUE(checker.faults.isEmpty()) << checker.faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

} // namespace mftest
