#pragma once

#include <QString>
#include <stdexcept>

// An error meant for the user: its text is shown in the error box at the command boundary.
class VelmoraError : public std::runtime_error {
public:
    explicit VelmoraError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A step refused before it changed anything, for a reason the user can mend (a record too large
// to save, an archive that is gone): it ends the command that asked for the step, as an error
// does, and is told in a plain message box.
class VelmoraRefusal : public VelmoraError {
public:
    using VelmoraError::VelmoraError;
};

// The text of any exception, as the error box shows it.
inline QString errorText(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const VelmoraError*>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}
