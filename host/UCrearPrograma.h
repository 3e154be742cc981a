#pragma once
// Load and unload of the module: the host's nine texts into the login globals, the
// extra-parameter parser, the server identification and the module's instances.

#include <QString>
#include <array>
#include <cstdint>

namespace nmvolpa {

// The nine load texts in the host's order (index 0 is argument 1).
using LoadTexts = std::array<QString, 9>;

// The fixed identification of the module's application server.
inline constexpr char16_t kServerGUID[] = u"{11836887-8716-4424-B9A1-2B56E19E077F}";
inline constexpr char16_t kServerName[] = u"ZNmVolpa.ZNmVolpaDmr";
inline constexpr char16_t kServerGUIDNet[] = u"{EFFF9084-1587-4CED-B062-A36B8510D536}";
inline constexpr char16_t kServerNameNet[] = u"ZNmVolpaBD.ZNmVolpa";
inline constexpr char16_t kPublicKeyToken[] = u"" ZV_PUBLIC_KEY_TOKEN;

constexpr bool IsPublicKeyToken(const char16_t* text)
{
    for (int i = 0; i < 16; ++i)
        if (!((text[i] >= u'0' && text[i] <= u'9') || (text[i] >= u'a' && text[i] <= u'f')))
            return false;
    return text[16] == u'\0';
}
static_assert(IsPublicKeyToken(kPublicKeyToken), "ZV_PUBLIC_KEY_TOKEN must be 16 lower-case hexadecimal digits");

// Takes the extra-parameter text apart into a new forms::gSlParams: blank-separated
// words and double-quoted phrases, trimmed; then every entry that begins with "AND"
// (any letter case) leaves the list, and `text` becomes the first of them (empty
// when there is none). Linear in the length of the text, whatever its length.
void SepararParametros(QString& text);

struct ClientVersion {
    QString version;
    QString date;
};
// Argument 9: the version before the first ";", the date after it (a further ";"
// stays part of the date); a missing part is empty.
ClientVersion SepararVersionCliente(const QString& text);

// Steps 1 to 5 of a load: the texts, the parser and the identification into the
// login globals.
void CopiarTextosCarga(const LoadTexts& texts);
// Creates the data module, the main form, the report form and the lookup dialog
// through the application object, in this order, and sets the references.
void CrearFormas();
// A whole load: the texts, the instances, and the main form's window handle.
std::int32_t CargarModulo(const LoadTexts& texts);
// Frees the instances that exist, lookup dialog first, and clears the references;
// nothing when none exists.
void DescargarModulo();

} // namespace nmvolpa
