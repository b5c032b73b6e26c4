/*
 * Turns the archive library's errors into Czech text: the code picks a message by its position in
 * a table, and the system's reason is appended when the error carries one.
 */
#include "record/ArchiveError.h"

#include "base/SystemError.h"

#include <zip.h>

#include <array>

namespace {

// The library's messages by its error code (ZIP_ER_*), in its order.
const std::array<const char*, 33> Messages = {
    "Bez chyby",
    "Archivy rozdělené na více disků nejsou podporovány",
    "Dočasný soubor nelze přejmenovat",
    "Archiv nelze uzavřít",
    "Chyba při posunu v souboru",
    "Chyba při čtení",
    "Chyba při zápisu",
    "Chyba CRC: data položky jsou poškozená",
    "Archiv byl uzavřen",
    "Soubor neexistuje",
    "Soubor již existuje",
    "Soubor nelze otevřít",
    "Dočasný soubor nelze vytvořit",
    "Chyba knihovny zlib",
    "Nedostatek paměti",
    "Položka byla změněna",
    "Metoda komprese není podporována",
    "Předčasný konec souboru",
    "Neplatný argument",
    "Soubor není archiv ZIP",
    "Vnitřní chyba",
    "Archiv ZIP je poškozený",
    "Soubor nelze odstranit",
    "Položka byla odstraněna",
    "Metoda šifrování není podporována",
    "Archiv je jen pro čtení",
    "Nebylo zadáno heslo",
    "Chybné heslo",
    "Operace není podporována",
    "Prostředek se stále používá",
    "Chyba při zjišťování pozice v souboru",
    "Komprimovaná data jsou neplatná",
    "Operace byla zrušena",
};

} // namespace

QString archiveErrorCodeText(int code)
{
    // The table covers codes 0 to 32, so 19 gives "Soubor není archiv ZIP", while 33 or a negative
    // code falls back to its number instead of reading outside the array.
    return code >= 0 && size_t(code) < Messages.size()
               ? QString::fromUtf8(Messages[size_t(code)])
               : QStringLiteral("Chyba archivu č. %1").arg(code);
}

QString archiveErrorText(zip_error* error)
{
    QString text = archiveErrorCodeText(zip_error_code_zip(error));
    // The system code is an errno only for ZIP_ET_SYS; for other types, such as zlib errors, it
    // means something else and systemReason would name a wrong cause.
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        text += QStringLiteral(": ") + systemReason(zip_error_code_system(error));
    return text;
}
