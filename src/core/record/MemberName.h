#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A member's name as the archive stores it: its bytes, and whether the archive marks them as
// UTF-8 (general-purpose bit 11, or the Info-ZIP Unicode path field).
struct StoredMemberName {
    QByteArray bytes;
    bool utf8 = false;
};

// The text of a stored member name. A marked name is UTF-8. An unmarked one comes from a ZIP
// tool of Windows, which writes the OEM code page (CP852 for Czech), or from a Linux tool, which
// writes UTF-8: it is CP852 when that decoding spells one of the record's members, in any case
// of letters; else UTF-8 whenever the bytes are valid UTF-8, else CP852.
QString memberNameText(const StoredMemberName& name, const QStringList& recordMembers = {});
