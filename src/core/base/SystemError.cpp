/*
 * Maps an errno value to a fixed Czech phrase through one switch, with no state and no use of the
 * C library's own message table. A number outside the list still gives a text, so the result can
 * go straight into a message.
 */
#include "base/SystemError.h"

#include <cerrno>

// The number is a parameter and errno is not read here: a caller has to save errno right after the
// failing call, since later library calls may overwrite it.
QString systemReason(int error)
{
    // The reasons a user of a card index meets; the C library speaks English here.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Na disku není volné místo");
    case EDQUOT:
        return QStringLiteral("Byla překročena disková kvóta");
    case EROFS:
        return QStringLiteral("Systém souborů je jen pro čtení");
    case EACCES:
        return QStringLiteral("Přístup odepřen");
    case EPERM:
        return QStringLiteral("Operace není povolena");
    case EISDIR:
        return QStringLiteral("Je to složka");
    case ENOTDIR:
        return QStringLiteral("Součást cesty není složka");
    case ENAMETOOLONG:
        return QStringLiteral("Název souboru je příliš dlouhý");
    case ENOENT:
        return QStringLiteral("Soubor nebo složka neexistuje");
    case EEXIST:
        return QStringLiteral("Soubor již existuje");
    case EIO:
        return QStringLiteral("Chyba vstupu nebo výstupu");
    case EFBIG:
        return QStringLiteral("Soubor je příliš velký");
    // The process's own limit on open files and the limit of the whole system share one text.
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Je otevřeno příliš mnoho souborů");
    case ENOMEM:
        return QStringLiteral("Nedostatek paměti");
    case EBUSY:
        return QStringLiteral("Zařízení nebo prostředek se používá");
    case ETXTBSY:
        return QStringLiteral("Soubor se používá");
    case EXDEV:
        return QStringLiteral("Soubor nelze přesunout na jiný disk");
    case ELOOP:
        return QStringLiteral("Příliš mnoho symbolických odkazů");
    case ENXIO:
        return QStringLiteral("Zařízení neexistuje");
    case EAGAIN:
        return QStringLiteral("Prostředek je dočasně nedostupný");
    case EINVAL:
        return QStringLiteral("Neplatný argument");
    case ENOTEMPTY:
        return QStringLiteral("Složka není prázdná");
    // The number stays in the text so that an unlisted reason can still be looked up: 9999 gives
    // "Systémová chyba č. 9999".
    default:
        return QStringLiteral("Systémová chyba č. %1").arg(error);
    }
}
