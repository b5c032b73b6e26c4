#pragma once

#include <QString>

struct zip_error;

// The archive library's error in Czech, with the system's reason where it has one.
QString archiveErrorText(zip_error* error);
