#include "host/UCrearPrograma.h"

#include "host/ExportArguments.h"
#include "host/Exports.h"
#include "host/Instances.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "reports/RNmVolpa.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

#include <QStringView>
#include <memory>

namespace nmvolpa {

TDtmNmVolpa* DtmNmVolpa = nullptr;
TFrmNmVolpa* FrmNmVolpa = nullptr;
TRptNmVolpa* RptNmVolpa = nullptr;
TCaptura* Captura = nullptr;
TFrmNmVolpa* gFrmPrincipal = nullptr;

namespace {

bool isTrimmed(QChar c) { return c.unicode() <= 0x20; }

// The parser's cursor over the text. The remaining text is always a suffix of the
// whole, so its trimmed end is the same for every entry and found once.
class EntryReader {
public:
    explicit EntryReader(QStringView text) : text_(text), end_(text.size())
    {
        while (end_ > 0 && isTrimmed(text_[end_ - 1]))
            --end_;
    }

    // False when only blanks and control characters remain.
    bool SkipToEntry()
    {
        while (pos_ < end_ && isTrimmed(text_[pos_]))
            ++pos_;
        return pos_ < end_;
    }

    // One entry from a position where SkipToEntry found one: a phrase when it starts
    // with a double quote (running to the end when the quote is not closed), a word
    // up to the next blank otherwise.
    QString Next()
    {
        if (text_[pos_] == u'"') {
            const qsizetype close = find(u'"', pos_ + 1);
            const QStringView phrase = text_.sliced(pos_ + 1, close - pos_ - 1);
            pos_ = close < end_ ? close + 1 : end_;
            return rtl::Trim(phrase.toString());
        }
        const qsizetype blank = find(u' ', pos_);
        const QStringView word = text_.sliced(pos_, blank - pos_);
        pos_ = blank;
        return rtl::Trim(word.toString());
    }

private:
    qsizetype find(char16_t c, qsizetype from) const
    {
        const qsizetype at = text_.sliced(from, end_ - from).indexOf(QChar(c));
        return at < 0 ? end_ : from + at;
    }

    QStringView text_;
    qsizetype end_;
    qsizetype pos_ = 0;
};

bool isAndClause(const QString& entry) { return rtl::UpperCase(entry.left(3)) == QLatin1String("AND"); }

// Every AND entry leaves the list, and the one that stood first ends in `text`: what
// a walk from the last entry down to the first leaves, made in one pass so that many
// such entries cost no more than few.
void takeOutAndClauses(rtl::TStringList& list, QString& text)
{
    QStringList kept;
    kept.reserve(list.Count());
    bool found = false;
    for (const QString& entry : list.Items()) {
        if (!isAndClause(entry))
            kept.append(entry);
        else if (!found) {
            found = true;
            text = rtl::Trim(entry);
        }
    }
    if (kept.size() == list.Count())
        return;
    list.Clear();
    for (const QString& entry : kept)
        list.Add(entry);
}

} // namespace

void SepararParametros(QString& text)
{
    auto list = std::make_shared<rtl::TStringList>();
    forms::gSlParams = list;
    {
        EntryReader reader(text);
        while (reader.SkipToEntry())
            list->Add(reader.Next());
    }
    text.clear();
    takeOutAndClauses(*list, text);
}

ClientVersion SepararVersionCliente(const QString& text)
{
    const qsizetype semicolon = text.indexOf(u';');
    if (semicolon < 0)
        return {text, QString()};
    return {text.left(semicolon), text.mid(semicolon + 1)};
}

void CopiarTextosCarga(const LoadTexts& texts)
{
    forms::gStParSrv = texts[3];
    forms::gStParUsu = texts[4];
    forms::gStParPas = texts[5];
    forms::gStParEmp = texts[6];
    forms::gStParHpv = texts[7];
    forms::gStAliasCnx = texts[2];
    if (!rtl::Trim(forms::gStParHpv).isEmpty())
        SepararParametros(forms::gStParHpv);
    forms::gStProtocolo = texts[1];
    forms::gStServerGUID = QString::fromUtf16(kServerGUID);
    forms::gStServerName = QString::fromUtf16(kServerName);
    forms::gStServerGUIDNet = QString::fromUtf16(kServerGUIDNet);
    forms::gStServerNameNet = QString::fromUtf16(kServerNameNet);
    forms::gStPublicKeyToken = QString::fromUtf16(kPublicKeyToken);
    ClientVersion client = SepararVersionCliente(texts[8]);
    forms::gStVersionCliente = std::move(client.version);
    forms::gStFechaCliente = std::move(client.date);
}

void CrearFormas()
{
    ui::TApplication& application = ui::Application();
    application.CreateForm(DtmNmVolpa);
    application.CreateForm(FrmNmVolpa);
    application.CreateForm(RptNmVolpa);
    application.CreateForm(Captura);
    gFrmPrincipal = FrmNmVolpa;
}

std::int32_t CargarModulo(const LoadTexts& texts)
{
    CopiarTextosCarga(texts);
    CrearFormas();
    // Native ids of the platforms the host runs on fit 32 bits, as window handles do.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(gFrmPrincipal->Handle()));
}

void DescargarModulo()
{
    delete Captura;
    delete RptNmVolpa;
    if (FrmNmVolpa) {
        FrmNmVolpa->Close();
        delete FrmNmVolpa;
    }
    delete DtmNmVolpa;
    Captura = nullptr;
    RptNmVolpa = nullptr;
    FrmNmVolpa = nullptr;
    DtmNmVolpa = nullptr;
    gFrmPrincipal = nullptr;
}

} // namespace nmvolpa

// Argument 1 of either load may hold any value, so it is never looked at.
std::int32_t ZOpLoadDllW(ZvText, ZvText a2, ZvText a3, ZvText a4, ZvText a5, ZvText a6, ZvText a7, ZvText a8, ZvText a9)
{
    using nmvolpa::FromWideText;
    return nmvolpa::CargarModulo({QString(), FromWideText(a2), FromWideText(a3), FromWideText(a4), FromWideText(a5),
                                  FromWideText(a6), FromWideText(a7), FromWideText(a8), FromWideText(a9)});
}

#if ZV_REVERSED_STACK_ARGUMENTS
std::int32_t ZOpLoadDll(rtl::OleStr, rtl::OleStr a2, rtl::OleStr a3, rtl::OleStr a9, rtl::OleStr a8, rtl::OleStr a7,
                        rtl::OleStr a6, rtl::OleStr a5, rtl::OleStr a4)
#else
std::int32_t ZOpLoadDll(rtl::OleStr, rtl::OleStr a2, rtl::OleStr a3, rtl::OleStr a4, rtl::OleStr a5, rtl::OleStr a6,
                        rtl::OleStr a7, rtl::OleStr a8, rtl::OleStr a9)
#endif
{
    using rtl::FromOleStr;
    return nmvolpa::CargarModulo({QString(), FromOleStr(a2), FromOleStr(a3), FromOleStr(a4), FromOleStr(a5), FromOleStr(a6),
                                  FromOleStr(a7), FromOleStr(a8), FromOleStr(a9)});
}

void ZOpUnLoadDll() { nmvolpa::DescargarModulo(); }
