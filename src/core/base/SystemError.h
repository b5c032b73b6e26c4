#pragma once

#include <QString>

// The system's reason for an error number, in Czech, as a message box of this program tells it.
QString systemReason(int error);
