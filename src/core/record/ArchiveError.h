#pragma once

#include <QString>

struct zip_error;

// The archive library's error in Czech, with the system's reason where it has one.
QString archiveErrorText(zip_error* error);

// The library's message for one of its error codes (ZIP_ER_*).
QString archiveErrorCodeText(int code);
